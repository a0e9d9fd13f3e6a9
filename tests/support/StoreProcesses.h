#pragma once
// Processes on one preference store: a writer killed at each of its file steps in turn, and copies
// of the game that go on at once.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace discup::test {

// The running test's own folder under the temporary one, removed if an earlier run left it: named
// for the process and the test, so that test processes running at once never share one.
std::filesystem::path freshTestDir(const std::string& prefix);

// Kills a writer of the store at each of its file steps in turn: every write, sync and delete that
// SQLite makes to the store's files (a kill just before a sync or a delete is what a crash or a
// power cut at that point leaves behind). For n = 1, 2, ...: prepare() makes the store at path afresh (in this
// process); a child process opens it, then runs work() and is killed just before its n-th file step; check(killed) then
// reads the store here. Stops after the first run that work() finishes unkilled and returns the number of file steps of
// that run (0 when work() could not be run; a test failure says why).
int killAtEveryStep(const std::string& path, const std::function<void()>& prepare, const std::function<void()>& work,
                    const std::function<void(bool killed)>& check);

// Runs body(k) in `copies` child processes that all go on at once (when a pipe they wait on closes),
// each once its ready(k), when given, has run; the log counts its lines into errors. body returns
// the child's exit code. Returns the children's wait statuses, in order.
std::vector<int> runCopiesAtOnce(int copies, const std::function<int(int k, int& errors)>& body,
                                 const std::function<void(int k)>& ready = {});

// A process of its own that holds the store's write lock (an open write transaction) for ms
// milliseconds; returns once the lock is held, with the process's id (-1, with a test failure,
// when it could not be taken). Copies meanwhile can read, but not begin to write.
int holdWriteLock(const std::string& path, int ms);

}  // namespace discup::test
