/*
 * Plays whole matches on a fixed frame step and adds up the first player's results.
 * simulateMatches gives each match a slot by its number, lets forked children fill slots through
 * pipes where the platform has processes, then plays the slots still empty in this process. A
 * match is set by its number, the base seed and the two players, so any process can play it. The
 * sums run over the slots once the playing is done, and printSimulation only formats them.
 */
#include "app/Simulate.h"

// The browser build has no processes: its simulator plays on one.
#ifndef __EMSCRIPTEN__
#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#define DISCUP_SIMULATE_ON_PROCESSES 1
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>
#include <vector>

#include "pitch/BallManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "state/Match.h"
#include "state/StoredKeys.h"

namespace discup {
namespace {

constexpr const char* kScene = "GameWorld";
constexpr double kFrame = 1.0 / 60.0;
// 72,000 frames. A match that reaches the limit keeps the score it has and is counted like a
// finished one.
constexpr int kFrameLimit = 60 * 60 * 20;  // 20 minutes of play: far beyond any match

// One match, by side: side 1 is index 0.
struct MatchOutcome {
    int goals[2] = {0, 0};
    int ownGoals[2] = {0, 0};  // goals a side put in its own net (counted in the other side's goals)
    double cpuMs = 0.0;
};

// Processor time of this process alone, so matches running beside it in other processes are not
// counted in. 2 s and 500,000,000 ns give 2500 ms.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::uint64_t standInSeed(std::uint64_t matchSeed, int side) {
    return (matchSeed + 1) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(side);
}

// The match from `seed`, on a throwaway store of its own, so that no match depends on the ones
// before it.
MatchOutcome playMatch(const SimPlayer& side1, const SimPlayer& side2, std::uint64_t seed) {
    MatchOutcome o;
    MatchSetup setup = MatchSetup::computerOnly(CpuLevel::Normal, CpuLevel::Normal);
    // A person on side 2 makes it a match of two players, side 1 played by the computer.
    setup.gameMode = std::holds_alternative<StandInKind>(side2) ? 1 : 0;
    // Drops the levels given to computerOnly, so that only a seat holding a CpuLevel gets one.
    setup.computer = {};
    if (const CpuLevel* l = std::get_if<CpuLevel>(&side1)) setup.computer[0] = *l;
    if (const CpuLevel* l = std::get_if<CpuLevel>(&side2)) setup.computer[1] = *l;
    std::vector<StandIn> people;
    if (const StandInKind* k = std::get_if<StandInKind>(&side1)) people.emplace_back(*k, 1, standInSeed(seed, 1));
    if (const StandInKind* k = std::get_if<StandInKind>(&side2)) people.emplace_back(*k, 2, standInSeed(seed, 2));

    Random::seed(seed);
    const double start = cpuMs();
    {
        Engine engine;
        MatchRecord::handOver(setup);
        SceneManager::loadNow(kScene);
        const Match* match = MatchRecord::live();
        Scene* scene = SceneManager::activeScene();
        GameObject* ballObject = scene ? scene->findWithTag(tags::Ball) : nullptr;
        BallManager* ball = ballObject ? ballObject->getComponent<BallManager>() : nullptr;
        // A stand-in's press in the frame the whistle goes can land on the end screen's buttons and
        // load another scene, which takes the match with it: the score is read while it is live.
        const long loads = SceneManager::loadCount();
        for (int f = 0; match && scene && f < kFrameLimit && !match->gameIsFinished; ++f) {
            InputState::get().beginFrame();
            for (StandIn& p : people) p.beforeFrame(*scene, Time::sceneTimePrecise());
            const int goals1 = match->playerGoals, goals2 = match->opponentGoals;
            engine.frame(kFrame);
            // `match` and `ball` may be gone after another load, so nothing is read through them;
            // the score copied at the end of the previous frame stands.
            if (SceneManager::loadCount() != loads) break;
            const int touched = ball ? ball->lastTouchSide : 0;
            // A goal for side 1 last touched by side 2 is side 2's own goal. Going from 1-0 to 2-0
            // with `touched` at 2 makes ownGoals {0, 1} and goals {2, 0}.
            if (match->playerGoals > goals1 && touched == 2) ++o.ownGoals[1];
            if (match->opponentGoals > goals2 && touched == 1) ++o.ownGoals[0];
            o.goals[0] = match->playerGoals;
            o.goals[1] = match->opponentGoals;
        }
        SceneManager::unload();
        InputState::get().reset();
    }
    o.cpuMs = cpuMs() - start;
    return o;
}

// The first player seats on side 1 in even matches.
bool firstOnSide1(int match) { return match % 2 == 0; }

MatchOutcome playMatchNumber(int i, const SimPlayer& a, const SimPlayer& b, std::uint64_t seed) {
    const std::uint64_t s = seed + static_cast<std::uint64_t>(i);
    return firstOnSide1(i) ? playMatch(a, b, s) : playMatch(b, a, s);
}

#ifdef DISCUP_SIMULATE_ON_PROCESSES
// write may take only part of the data, so the loop goes on from where it stopped. An interruption
// by a signal is retried; another failure returns false, perhaps with part of the data sent.
bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Travels through the pipe as raw bytes, which works because a forked child shares its parent's
// layout. Keep it free of pointers, strings and other members that own memory.
struct Record {
    int match;
    MatchOutcome outcome;
};

// Plays the matches on `jobs` child processes, match i on child i mod jobs; every match a child
// could not report comes back unplayed (false in `played`).
void playOnChildren(std::vector<MatchOutcome>& out, std::vector<bool>& played, int jobs, const SimPlayer& a,
                    const SimPlayer& b, std::uint64_t seed) {
    const int matches = static_cast<int>(out.size());
    // Text left in the buffers would be copied into each child and could be printed more than
    // once.
    std::cout.flush();
    std::cerr.flush();
    // The pipes first: when the process runs out of file descriptors, the jobs that have one share
    // out every match, instead of leaving the others' matches to be played here one by one.
    std::vector<std::array<int, 2>> ends;
    for (int j = 0; j < jobs; ++j) {
        std::array<int, 2> fds{};
        if (pipe(fds.data()) != 0) break;
        ends.push_back(fds);
    }
    // This count is the stride of the children's loops, so it must be final before the first fork.
    // With no pipe at all it is 0, and the caller plays every match.
    jobs = static_cast<int>(ends.size());
    std::vector<pid_t> children;
    std::vector<pollfd> pipes;
    std::vector<std::string> pending;  // bytes read from each pipe, not yet a whole record
    for (int j = 0; j < jobs; ++j) {
        const auto [readEnd, writeEnd] = ends[static_cast<std::size_t>(j)];
        const pid_t pid = fork();
        if (pid < 0) {  // this job's matches (and those after it) are played here
            // The children already running keep their stride: if the third of 4 forks fails,
            // matches 2, 3, 6, 7 and so on stay unplayed.
            for (int k = j; k < jobs; ++k)
                for (int fd : ends[static_cast<std::size_t>(k)]) close(fd);
            break;
        }
        if (pid == 0) {
            // A write end left open in a sibling would keep the parent from seeing the end of that
            // pipe. The parent closes its own copies after each fork for the same reason.
            for (int k = 0; k < jobs; ++k) {  // the earlier jobs' write ends are closed already
                close(ends[static_cast<std::size_t>(k)][0]);
                if (k > j) close(ends[static_cast<std::size_t>(k)][1]);
            }
            // Each result is sent once its match ends, so a child that dies loses only what it has
            // not sent. With 10 matches and 4 jobs, child 1 plays 1, 5 and 9.
            for (int i = j; i < matches; i += jobs) {
                const Record r{i, playMatchNumber(i, a, b, seed)};
                if (!writeAll(writeEnd, &r, sizeof r)) _exit(1);
            }
            // _exit skips the exit handlers and stream flushes that belong to the state copied
            // from the parent.
            _exit(0);
        }
        close(writeEnd);
        children.push_back(pid);
        pipes.push_back({readEnd, POLLIN, 0});
        pending.emplace_back();
    }
    for (int open = static_cast<int>(pipes.size()); open > 0;) {
        if (poll(pipes.data(), pipes.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t k = 0; k < pipes.size(); ++k) {
            // poll skips negative descriptors, so a finished pipe drops out without shifting the
            // indexes shared with `pending`. A hang-up is still read, since records may remain in
            // the pipe.
            if (pipes[k].fd < 0 || !(pipes[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = read(pipes[k].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                close(pipes[k].fd);
                pipes[k].fd = -1;
                --open;
                continue;
            }
            pending[k].append(buffer, static_cast<std::size_t>(n));
            // A read can end inside a record. If a record takes 32 bytes, 80 bytes give two
            // records and leave 16 waiting for the next read.
            while (pending[k].size() >= sizeof(Record)) {
                Record r;
                std::memcpy(&r, pending[k].data(), sizeof r);
                pending[k].erase(0, sizeof r);
                if (r.match >= 0 && r.match < matches) {
                    out[static_cast<std::size_t>(r.match)] = r.outcome;
                    played[static_cast<std::size_t>(r.match)] = true;
                }
            }
        }
    }
    for (pid_t pid : children) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

#endif

// ownFor is already part of forGoals, and ownAgainst part of against, so neither changes who won.
void add(SeatResult& r, int forGoals, int against, int ownFor, int ownAgainst) {
    ++r.matches;
    r.goalsFor += forGoals;
    r.goalsAgainst += against;
    r.ownGoalsFor += ownFor;
    r.ownGoalsAgainst += ownAgainst;
    ++(forGoals > against ? r.wins : forGoals < against ? r.losses : r.draws);
}

nlohmann::json toJson(const SeatResult& r) {
    return {{"matches", r.matches},
            {"wins", r.wins},
            {"draws", r.draws},
            {"losses", r.losses},
            {"goalsFor", r.goalsFor},
            {"goalsAgainst", r.goalsAgainst},
            {"ownGoalsFor", r.ownGoalsFor},
            {"ownGoalsAgainst", r.ownGoalsAgainst}};
}

}  // namespace

std::optional<SimPlayer> parseSimPlayer(std::string_view name) {
    if (std::optional<CpuLevel> l = parseCpuLevel(name)) return SimPlayer(*l);
    if (std::optional<StandInKind> k = parseStandIn(name)) return SimPlayer(*k);
    return std::nullopt;
}

const char* simPlayerName(const SimPlayer& player) {
    if (const CpuLevel* l = std::get_if<CpuLevel>(&player)) return cpuLevelName(*l);
    return standInName(std::get<StandInKind>(player));
}

int machineJobs() {
#ifndef DISCUP_SIMULATE_ON_PROCESSES
    return 1;
#else
    cpu_set_t set;
    // Counts only the processors this process is allowed: 4 when it is bound to 4 of 16. The
    // fallback below can report 0 for unknown, hence its floor of 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#endif
}

SimulationResult simulateMatches(int matches, SimPlayer a, SimPlayer b, std::uint64_t seed, int jobs) {
    std::vector<MatchOutcome> outcomes(static_cast<std::size_t>(std::max(0, matches)));
    std::vector<bool> played(outcomes.size(), false);
    // No more jobs than matches: 8 jobs for 3 matches become 3. The inner max keeps the upper
    // bound at 1 or more, as std::clamp needs when `matches` is 0 or negative.
    jobs = std::clamp(jobs, 1, std::max(1, matches));
#ifdef DISCUP_SIMULATE_ON_PROCESSES
    if (jobs > 1) playOnChildren(outcomes, played, jobs, a, b, seed);
#endif
    int missing = 0;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        if (played[i]) continue;
        // With one job every match is played here by plan, so none counts as lost.
        if (jobs > 1) ++missing;
        outcomes[i] = playMatchNumber(static_cast<int>(i), a, b, seed);
    }
    if (missing > 0)
        Log::error(std::to_string(missing) + " simulated matches were lost by their job and played again here");

    SimulationResult r;
    double cpu = 0.0;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const MatchOutcome& o = outcomes[i];
        const int seat = firstOnSide1(static_cast<int>(i)) ? 0 : 1;
        const int other = 1 - seat;
        // Match 3 seats the first player on side 2, so `seat` is 1. Goals {1, 2} with ownGoals {1,
        // 0} give it a win with 2 for and 1 against, one of the 2 being the other side's own goal.
        add(r, o.goals[seat], o.goals[other], o.ownGoals[other], o.ownGoals[seat]);
        add(seat == 0 ? r.asSide1 : r.asSide2, o.goals[seat], o.goals[other], o.ownGoals[other], o.ownGoals[seat]);
        cpu += o.cpuMs;
    }
    r.cpuMsPerMatch = r.matches ? cpu / r.matches : 0.0;
    return r;
}

void printSimulation(std::ostream& out, const SimulationResult& r, const SimPlayer& a, const SimPlayer& b,
                     std::uint64_t seed, bool json) {
    if (json) {
        nlohmann::json j = toJson(r);
        j["cpuMsPerMatch"] = r.cpuMsPerMatch;
        j["asSide1"] = toJson(r.asSide1);
        j["asSide2"] = toJson(r.asSide2);
        out << j.dump() << '\n';
        return;
    }
    out << simPlayerName(a) << " against " << simPlayerName(b) << ", " << r.matches << " matches from seed " << seed
        << ", " << simPlayerName(a) << " on side 1 in half of them; " << simPlayerName(a) << "'s results\n";
    // The widths must match those in `row`. The last two columns are ownGoalsAgainst, then
    // ownGoalsFor.
    out << std::setw(12) << "" << std::setw(8) << "matches" << std::setw(7) << "wins" << std::setw(7) << "draws"
        << std::setw(8) << "losses" << std::setw(11) << "goals for" << std::setw(15) << "goals against" << std::setw(11)
        << "own goals" << std::setw(15) << "own goals for"
        << "\n";
    auto row = [&](const char* name, const SeatResult& s) {
        out << std::setw(12) << std::left << name << std::right << std::setw(8) << s.matches << std::setw(7) << s.wins
            << std::setw(7) << s.draws << std::setw(8) << s.losses << std::setw(11) << s.goalsFor << std::setw(15)
            << s.goalsAgainst << std::setw(11) << s.ownGoalsAgainst << std::setw(15) << s.ownGoalsFor << "\n";
    };
    row("all", r);
    row("on side 1", r.asSide1);
    row("on side 2", r.asSide2);
    out << "CPU ms per match: " << std::fixed << std::setprecision(1) << r.cpuMsPerMatch << "\n";
}

}  // namespace discup
