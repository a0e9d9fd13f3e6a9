// discup-server: the relay of online matches (server/Relay.h). Runs until SIGINT or SIGTERM.
//   discup-server [--port P] [--max-rooms N] [--bind ADDR]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "net/Protocol.h"
#include "platform/core/Log.h"
#include "server/Relay.h"

namespace {
// A signal handler may portably write little more than a volatile sig_atomic_t, so it only raises
// this flag. The main loop sees it once the current serve call, which waits up to 100 ms, returns.
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

constexpr const char* kUsage =
    "usage: discup-server [--port P] [--max-rooms N] [--bind ADDR]\n"
    "  --port P       the first UDP port (default 7777); one more port per 2000 rooms\n"
    "  --max-rooms N  rooms open at once (default 2000); memory is bounded by it\n"
    "  --bind ADDR    listen on this address only (default every address)\n";

// The copy gives strtol the terminating null that a string_view does not promise. The whole text
// must be a number: "80x" stops at the x and fails. On failure out may already be overwritten.
bool readNumber(std::string_view text, long min, long max, long& out) {
    char* end = nullptr;
    const std::string s(text);
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0' && out >= min && out <= max;
}
}  // namespace

int main(int argc, char** argv) {
    long port = 7777;
    discup::net::RelayLimits limits;
    std::string bind;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        long value = 0;
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Keeps every argv[++i] below inside the argument list.
        if (i + 1 >= argc && (arg == "--port" || arg == "--max-rooms" || arg == "--bind")) {
            std::fprintf(stderr, "discup-server: %s needs a value\n", argv[i]);
            return 2;
        }
        // When the number is refused, i has already moved on, so the last branch prints the value
        // rather than the option: "--port 70000" reports 70000.
        if (arg == "--port" && readNumber(argv[++i], 1, 65535, value)) {
            port = value;
        } else if (arg == "--max-rooms" && readNumber(argv[++i], 1, 1000000, value)) {
            limits.maxRooms = static_cast<std::size_t>(value);
        } else if (arg == "--bind") {
            bind = argv[++i];
        } else {
            std::fprintf(stderr, "discup-server: bad option or value: %s\n%s", argv[i], kUsage);
            return 2;
        }
    }
    std::string error;
    // The cast loses nothing, since port is 7777 or a value checked to lie in 1..65535.
    auto relay = discup::net::Relay::open(static_cast<std::uint16_t>(port), limits, error, bind);
    if (!relay) {
        std::fprintf(stderr, "discup-server: %s\n", error.c_str());
        return 1;
    }
    // Installed only after the ports are open; until then a signal keeps its default action.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    discup::Log::info("Relay on port " + std::to_string(port) + " (" + std::to_string(relay->hostCount()) +
                      " port(s)), protocol " + std::to_string(discup::net::kProtocolVersion) + ", up to " +
                      std::to_string(limits.maxRooms) + " rooms");
    while (!stopRequested) relay->serve(100);
    discup::Log::info("Relay stopped");
    return 0;
}
