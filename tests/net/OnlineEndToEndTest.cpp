// Online matches as players meet them, on loopback: a relay (discup-server) and two headless games,
// each a process of its own with a script, their logs and state dumps compared at the end.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "online/OnlineMatch.h"
#include "platform/store/Prefs.h"
#include "state/Match.h"
#include "tests/support/RunProgram.h"

namespace discup::test {
namespace {

using namespace std::chrono_literals;

// One program running beside the test, ended (SIGKILL) by kill() or when the object goes.
class Process {
public:
    // Forks and runs args[0] in the child, which must be a path because execv does not search
    // PATH. If fork fails, pid_ stays -1, kill() does nothing and wait() returns -1 at once.
    Process(const std::vector<std::string>& args, const std::string& errFile) {
        pid_ = fork();
        if (pid_ == 0) {
            // The program's stderr becomes the log that the tests search. Mode "w" empties a file
            // left by an earlier process of the same name.
            std::freopen(errFile.c_str(), "w", stderr);
            std::freopen("/dev/null", "w", stdout);
            // The pointers borrow from args, which outlives the call, and execv needs the closing
            // null to find the end of the list.
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv failed. _exit skips the exit handlers and stream flushing
            // inherited from the test process, which would otherwise run twice.
            _exit(127);
        }
    }
    ~Process() { kill(); }
    // The exit code, or -1 when it did not end within `seconds` (it is then killed).
    int wait(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (pid_ > 0 && std::chrono::steady_clock::now() < until) {
            int status = 0;
            // WNOHANG makes waitpid return at once while the child runs, so the loop can keep to
            // its deadline.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                // The child is reaped now and the system may reuse its number, so it is forgotten
                // before the destructor could signal it. A death by signal is reported as -1, like
                // a timeout.
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        kill();
        return -1;
    }
    bool running() {
        if (pid_ <= 0) return false;
        int status = 0;
        return waitpid(pid_, &status, WNOHANG) == 0;
    }
    // SIGKILL cannot be caught, so the program gets no chance to say goodbye to its peer, which
    // the dropped-connection tests rely on, and the blocking waitpid returns soon. Clearing pid_
    // makes a second call harmless.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// A file that does not exist yet reads as an empty string, so waitForLine can start before the
// program has created its log.
std::string readFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A UDP port of loopback nobody holds now.
int freePort() {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 from the zeroed struct, which asks the system to pick a free one;
    // getsockname then reads the choice back. The socket is closed before returning so that the
    // server can bind the port itself.
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    close(s);
    return ntohs(a.sin_port);
}

// Waits (bounded) for a line of the log that matches; its first group, or empty.
std::string waitForLine(const std::string& log, const std::string& pattern, double seconds) {
    const std::regex re(pattern);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        std::smatch m;
        // The whole log is read anew on each pass, so a line written before the call is found as
        // well.
        const std::string text = readFile(log);
        // A pattern without a group returns the whole match: "Room code: ([0-9A-Z]{7})" yields
        // just the code, while "Online: final score [0-9]+-[0-9]+" yields the full text.
        if (std::regex_search(text, m, re)) return m.size() > 1 ? m[1].str() : m[0].str();
        std::this_thread::sleep_for(50ms);
    }
    return "";
}

// The lines both ends must agree on: every shot, goal, turn, the final score and the result.
std::string matchLines(const std::string& log) {
    std::istringstream in(readFile(log));
    std::string out;
    // Lines are kept whole and in log order, so comparing two results as strings also catches a
    // changed number or two swapped events.
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, std::regex("Online: (shot|goal|side|final|result)"))) out += line + "\n";
    return out;
}

// A key that was never written reads as 0, so an expected 0 covers both an untouched and a missing
// entry.
int storedInt(const std::string& store, const std::string& key) {
    PrefsStore s(store);
    return s.getInt(key, 0);
}

// Gives each test its own relay and scratch directory. The usual order is host(), which starts the
// host and yields the room code, then game() with that code for the guest, then wait() on both
// before their dumps and stores are read.
class OnlineRun : public ::testing::Test {
protected:
    OnlineRun() : dir("online-e2e") {}
    void SetUp() override {
        port = std::to_string(freePort());
        server = std::make_unique<Process>(
            std::vector<std::string>{DISCUP_SERVER_BINARY, "--port", port, "--bind", "127.0.0.1"},
            dir.file("server.log"));
        // The relay has to be listening before a game tries to reach it, so no test body starts
        // until its log says so.
        ASSERT_FALSE(waitForLine(dir.file("server.log"), "Relay on port", 10).empty());
    }
    // The name decides the script, store, dump and log files, so two games running at once need
    // different names or they would share a store. Both ends get the same seed.
    std::unique_ptr<Process> game(const std::string& name, const std::vector<std::string>& online,
                                  const std::string& script, double matchSeconds, double runSeconds) {
        dir.write(name + ".txt", script);
        std::vector<std::string> args{DISCUP_BINARY,     "--headless",
                                      "--prefs",         dir.file(name + ".sqlite3"),
                                      "--script",        dir.file(name + ".txt"),
                                      "--dump-state",    dir.file(name + ".json"),
                                      "--match-seconds", std::to_string(matchSeconds),
                                      "--run-seconds",   std::to_string(runSeconds),
                                      "--seed",          "7"};
        args.insert(args.end(), online.begin(), online.end());
        return std::make_unique<Process>(args, dir.file(name + ".log"));
    }
    std::string relay() const { return "127.0.0.1:" + port; }
    // Starts the host and returns its room code.
    std::string host(const std::string& script, double matchSeconds, double runSeconds) {
        // The process is kept in hostGame so that it outlives this call. If no code appears within
        // 15 s the result is empty, which the callers' check for 7 characters catches.
        hostGame = game("host", {"--host", "--server", relay()}, script, matchSeconds, runSeconds);
        return waitForLine(dir.file("host.log"), "Room code: ([0-9A-Z]{7})", 15);
    }
    // Declared first and therefore destroyed last: the processes are killed before the directory
    // holding their files goes.
    TempDir dir;
    std::string port;
    std::unique_ptr<Process> server, hostGame;
};

// Each line starts with its time in seconds. The two scripts interleave so that each flick falls
// in its own side's turn: host at 1.5, guest at 4.5, host at 8.0, guest at 11.0, all before the 14
// s match is over.
constexpr const char* kHostScript =
    "1.5 flick PlayerUnit-3 -1.6 -0.4\n"
    "8.0 flick PlayerUnit-4 -2.2 0.8 0.2\n";
constexpr const char* kGuestScript =
    "4.5 flick Player2Unit-3 1.6 0.4\n"
    "11.0 flick Player2Unit-2 2.0 -0.3\n";

// The run of 20 s is longer than the match of 14 s, which leaves a few seconds after the result in
// which both games still run and the relay can be seen to free the room.
TEST_F(OnlineRun, AScriptedMatchThroughTheRelayEndsAlikeOnBothEnds) {
    const std::string code = host(kHostScript, 14, 20);
    ASSERT_EQ(code.size(), 7u) << readFile(dir.file("host.log"));
    auto guest = game("guest", {"--join", code, "--server", relay()}, kGuestScript, 14, 20);
    // The match over, both ends let go of the link and the relay frees the room while they still run.
    ASSERT_FALSE(waitForLine(dir.file("host.log"), "Online: result", 60).empty()) << readFile(dir.file("host.log"));
    EXPECT_FALSE(waitForLine(dir.file("server.log"), "room closed: the host left", 5).empty())
        << readFile(dir.file("server.log"));
    // Asked before wait(), this shows that the room closed because the match was over and not
    // because the host's process had exited.
    EXPECT_TRUE(hostGame->running());
    ASSERT_EQ(hostGame->wait(60), 0) << readFile(dir.file("host.log"));
    ASSERT_EQ(guest->wait(60), 0) << readFile(dir.file("guest.log"));

    const std::string lines = matchLines(dir.file("host.log"));
    // Without this check and the next, two logs with no matching lines at all would compare as
    // equal.
    EXPECT_NE(lines.find("Online: shot by side 2"), std::string::npos) << "the guest's flick was played\n" << lines;
    EXPECT_NE(lines.find("Online: final score"), std::string::npos) << lines;
    EXPECT_EQ(matchLines(dir.file("guest.log")), lines);

    nlohmann::json h = readJson(dir.file("host.json")), g = readJson(dir.file("guest.json"));
    EXPECT_EQ(h["state"]["online.state"], "closed");
    EXPECT_EQ(g["state"]["online.state"], "closed");
    // These three describe each end's own connection and may differ, so they are removed before
    // the rest is compared. The contains check fails the test if a field is renamed, where erase
    // alone would silently do nothing.
    for (const char* field : {"online.state", "online.roomCode", "online.rttMs"}) {
        ASSERT_TRUE(h["state"].contains(field)) << field;
        h["state"].erase(field);
        g["state"].erase(field);
    }
    EXPECT_EQ(h["state"], g["state"]);
    // The ball and the four discs that the scripts flick. The positions are compared without a
    // tolerance, so the guest must finish on exactly the host's values.
    for (const std::string body : {"ball", "PlayerUnit-3", "PlayerUnit-4", "Player2Unit-2", "Player2Unit-3"})
        EXPECT_EQ(dumpedObject(h, body)["position"], dumpedObject(g, body)["position"]) << body;
    // The dump is read again because the room code was erased from g above.
    EXPECT_EQ(readJson(dir.file("guest.json"))["state"]["online.roomCode"], code);

    // Results of their own; the local game's wallet and wins untouched.
    for (const char* end : {"host", "guest"}) {
        const std::string store = dir.file(std::string(end) + ".sqlite3");
        // Whatever the score was, exactly one of the three counters must have gone up by one in
        // each store.
        EXPECT_EQ(
            storedInt(store, "online.wins") + storedInt(store, "online.draws") + storedInt(store, "online.losses"), 1)
            << end;
        EXPECT_EQ(storedInt(store, "PlayerMoney"), 0) << end;
        EXPECT_EQ(storedInt(store, "PlayerWins"), 0) << end;
    }
}

// The guest chooses a formation between 2.0 and 3.0 s, pauses at 3.5 and resumes at 4.5. The
// host's log must show these as the guest's actions, in that order.
TEST_F(OnlineRun, TheGuestsPauseHoldsBothEndsAndItsFormationIsSide2s) {
    const std::string code = host("", 12, 16);
    ASSERT_EQ(code.size(), 7u) << readFile(dir.file("host.log"));
    auto guest = game("guest", {"--join", code, "--server", relay()},
                      "2.0 tap P2-newFormationButton\n"
                      "2.5 tap BtnFormation-03\n"
                      "3.0 tap BtnDone\n"
                      "3.5 key P\n"
                      "4.5 key P\n",
                      12, 16);
    ASSERT_EQ(hostGame->wait(60), 0) << readFile(dir.file("host.log"));
    ASSERT_EQ(guest->wait(60), 0) << readFile(dir.file("guest.log"));
    const std::string hostLog = readFile(dir.file("host.log"));
    // [^]* matches any text including line breaks, so the pattern demands this order but allows
    // other lines in between. Formations count from 0, so the button ending in 03 is logged as
    // formation 2.
    const std::regex order(
        "Online: the guest's formation 2[^]*Online: the guest pauses[^]*Game is Paused[^]*"
        "Online: the guest resumes[^]*Unpause");
    EXPECT_TRUE(std::regex_search(hostLog, order)) << hostLog;
    EXPECT_EQ(hostLog.find("refused the guest's tap"), std::string::npos) << hostLog;
    EXPECT_EQ(readJson(dir.file("host.json"))["state"]["isPaused"], false);
}

// The host's pause lasts from 3.5 to 6.0 s and the guest presses P at 4.8, which leaves more than
// a second on either side for the two games' clocks to differ.
TEST_F(OnlineRun, TheHostsPauseAndFormationShowOnTheGuestAndOnlyTheHostLiftsItsPause) {
    const std::string code = host(
        "1.5 tap P2-newFormationButton\n"  // the guest's side: not the host's to choose
        "2.0 tap P1-newFormationButton\n"
        "2.5 tap BtnFormation-04\n"
        "3.0 tap BtnDone\n"
        "3.5 key P\n"
        "6.0 key P\n",
        12, 16);
    ASSERT_EQ(code.size(), 7u) << readFile(dir.file("host.log"));
    // The guest's player tries to lift the host's pause.
    auto guest = game("guest", {"--join", code, "--server", relay()}, "4.8 key P\n", 12, 16);
    ASSERT_EQ(hostGame->wait(60), 0) << readFile(dir.file("host.log"));
    ASSERT_EQ(guest->wait(60), 0) << readFile(dir.file("guest.log"));
    const std::string guestLog = readFile(dir.file("guest.log"));
    const std::regex order(
        "Online: the host's formation 3[^]*Online: the host pauses[^]*Game is Paused[^]*"
        "Online: the host's pause stands[^]*Online: the host resumes[^]*Unpause");
    EXPECT_TRUE(std::regex_search(guestLog, order)) << guestLog;
    // The guest's key press must be answered with "the host's pause stands"; a resume logged as
    // the guest's would mean that it had lifted a pause it does not own.
    EXPECT_EQ(guestLog.find("Online: the guest resumes"), std::string::npos) << "nothing of the guest's to lift\n"
                                                                             << guestLog;
    const std::string hostLog = readFile(dir.file("host.log"));
    EXPECT_EQ(hostLog.find("refused the guest's tap"), std::string::npos) << hostLog;
    // The host's first tap was on side 2's formation button, and this shows that it stored nothing
    // for that side.
    EXPECT_EQ(hostLog.find("saved for Player 2"), std::string::npos) << hostLog;
    for (const char* end : {"host", "guest"}) {
        const nlohmann::json dump = readJson(dir.file(std::string(end) + ".json"));
        EXPECT_EQ(dump["state"]["isPaused"], false) << end;
    }
}

TEST_F(OnlineRun, AGuestKilledMidMatchRejoinsWithTheSameCodeAndTheMatchEnds) {
    const std::string code = host(kHostScript, 16, 30);
    ASSERT_EQ(code.size(), 7u) << readFile(dir.file("host.log"));
    auto first = game("first", {"--join", code, "--server", relay()}, kGuestScript, 16, 30);
    // The first shot in the guest's log proves that play is under way, so the kill lands in
    // mid-match and not during the join.
    ASSERT_FALSE(waitForLine(dir.file("first.log"), "Online: shot by side 1", 20).empty());
    first->kill();
    ASSERT_FALSE(waitForLine(dir.file("host.log"), "the guest dropped", 20).empty()) << readFile(dir.file("host.log"));
    // The new name gives the returning guest an empty store and a log of its own, so it has
    // nothing but the code to rejoin with. Its script is empty, so it makes no flicks.
    auto back = game("back", {"--join", code, "--server", relay()}, "", 16, 25);
    ASSERT_EQ(hostGame->wait(60), 0);
    ASSERT_EQ(back->wait(60), 0) << readFile(dir.file("back.log"));
    const std::string hostLog = readFile(dir.file("host.log"));
    EXPECT_NE(hostLog.find("Online: play resumes"), std::string::npos) << hostLog;
    EXPECT_EQ(hostLog.find("abandoned"), std::string::npos) << hostLog;
    // One second is enough because the host has already exited and its log is complete. The
    // matched text, score included, must then appear in the returning guest's log.
    const std::string final = waitForLine(dir.file("host.log"), "Online: final score [0-9]+-[0-9]+", 1);
    ASSERT_FALSE(final.empty()) << hostLog;
    EXPECT_NE(readFile(dir.file("back.log")).find(final), std::string::npos);
}

// A match of 60 s cannot finish within the guest's run of 45 s, so the loss of the host is what
// ends it. The guest still exits with 0, and the match counts as abandoned without touching the
// wallet.
TEST_F(OnlineRun, AGuestWhoseHostIsGoneSeesConnectionLostAndTheMatchIsAbandoned) {
    const std::string code = host("", 60, 60);
    ASSERT_EQ(code.size(), 7u);
    auto guest = game("guest", {"--join", code, "--server", relay()}, "", 60, 45);
    ASSERT_FALSE(waitForLine(dir.file("guest.log"), "Online: side 1 to play", 20).empty());
    hostGame->kill();
    ASSERT_EQ(guest->wait(90), 0);
    const std::string log = readFile(dir.file("guest.log"));
    EXPECT_NE(log.find("connection lost"), std::string::npos) << log;
    EXPECT_NE(log.find("Online: the match is abandoned"), std::string::npos) << log;
    EXPECT_EQ(storedInt(dir.file("guest.sqlite3"), "online.abandoned"), 1);
    EXPECT_EQ(storedInt(dir.file("guest.sqlite3"), "PlayerMoney"), 0);
}

TEST_F(OnlineRun, AJoinThatCannotHappenSaysWhyAndStops) {
    const struct {
        std::vector<std::string> args;
        const char* words;
    } cases[] = {
        {{"--join", "7KQ2M9Z", "--server", relay()}, "no such room"},
        {{"--join", "127.0.0.1:9"}, "host unreachable"},
    };
    // The cases share one name, but each start empties the log, so the words of the first case
    // cannot satisfy the second.
    for (const auto& c : cases) {
        auto g = game("refused", c.args, "", 10, 20);
        // An exit code of 1 means that the game stopped by itself; a hang or a crash by signal
        // would give -1.
        EXPECT_EQ(g->wait(30), 1) << c.words;
        EXPECT_NE(readFile(dir.file("refused.log")).find(c.words), std::string::npos)
            << readFile(dir.file("refused.log"));
    }
}

// The host's checks of a guest's flick, on a match value.
TEST(GuestFlick, TheHostRefusesWhatAGuestCannotDo) {
    Match guestsTurn;
    guestsTurn.gameMode = 1;
    guestsTurn.opponentsTurn = true;
    guestsTurn.humanMayFlick = true;
    // Each variant is copied from a state in which the flick is allowed and changes only whose
    // turn it is or whether a flick is still open, so each refusal has a single cause.
    Match hostsTurn = guestsTurn;
    hostsTurn.opponentsTurn = false;
    hostsTurn.playersTurn = true;
    Match flickedAlready = guestsTurn;
    flickedAlready.humanMayFlick = false;
    // The pulls lie on both sides of the limits: (1.5, 0.5) is about 1.58 long and is played,
    // (3.0, 1.0) is about 3.16 and too long, (0.5, 0.0) is 0.5 and too short.
    const struct {
        const char* what;
        const Match& match;
        net::Flick flick;
        const char* refusal;  // empty: played
    } cases[] = {
        {"its own disc in its turn", guestsTurn, {8, 1.5f, 0.5f, 0}, ""},
        {"out of turn", hostsTurn, {8, 1.5f, 0.5f, 0}, "not the guest's turn"},
        {"a host's disc", guestsTurn, {3, 1.5f, 0.5f, 0}, "not one of the guest's discs"},
        {"a second flick in a turn", flickedAlready, {8, 1.5f, 0.5f, 0}, "the guest already flicked this turn"},
        {"a pull longer than a human's", guestsTurn, {8, 3.0f, 1.0f, 0}, "a pull longer than a human's"},
        {"a pull too short to flick", guestsTurn, {8, 0.5f, 0.0f, 0}, "a pull too short to flick"},
    };
    for (const auto& c : cases) EXPECT_EQ(refuseGuestFlick(c.match, c.flick), c.refusal) << c.what;
}

TEST(GuestTap, TheHostRefusesWhatAGuestCannotDo) {
    Match playing;
    playing.gameMode = 1;
    Match over = playing;
    over.gameIsFinished = true;
    using net::TapKind;
    // The match value is the same for both resumes, so guestPaused alone decides between them.
    // Formations run from 0 to 4, which makes 5 the first one refused.
    const struct {
        const char* what;
        const Match& match;
        net::Tap tap;
        bool guestPaused;
        const char* refusal;  // empty: acted on
    } cases[] = {
        {"a pause", playing, {TapKind::Pause, 0}, false, ""},
        {"a resume of its own pause", playing, {TapKind::Resume, 0}, true, ""},
        {"a resume of the host's pause", playing, {TapKind::Resume, 0}, false, "the guest did not pause"},
        {"the last formation", playing, {TapKind::Formation, 4}, false, ""},
        {"a formation off the table", playing, {TapKind::Formation, 5}, false, "no such formation"},
        {"a pause after the end", over, {TapKind::Pause, 0}, false, "the match is over"},
    };
    for (const auto& c : cases) EXPECT_EQ(refuseGuestTap(c.match, c.tap, c.guestPaused), c.refusal) << c.what;
}

}  // namespace
}  // namespace discup::test
