#pragma once
// Kills a process that writes the preference store at each of its file steps in turn: every
// write, sync and delete that SQLite makes to the store's files (a kill just before a sync or a
// delete is what a crash or a power cut at that point leaves behind).
#include <functional>
#include <string>

namespace discup::test {

// For n = 1, 2, ...: prepare() makes the store at path afresh (in this process); a child process
// opens it, then runs work() and is killed just before its n-th file step; check(killed) then reads
// the store here. Stops after the first run that work() finishes unkilled and returns the number of
// file steps of that run (0 when work() could not be run; a test failure says why).
int killAtEveryStep(const std::string& path, const std::function<void()>& prepare, const std::function<void()>& work,
                    const std::function<void(bool killed)>& check);

// Runs body(k) in `copies` child processes on the store at path, released together; each opens the
// store first. Returns each copy's exit code (body's result), or -1 for a copy that did not exit.
std::vector<int> runCopiesTogether(const std::string& path, int copies, const std::function<int(int k)>& body);

}  // namespace discup::test
