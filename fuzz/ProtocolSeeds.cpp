// Writes seed files for the protocol fuzz target into the directory given: one message of each
// kind, made here so that no binary file is kept in the repository.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "net/Protocol.h"

using namespace discup::net;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: protocol_seeds DIR\n");
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    Settled settled;
    settled.flags = kOpponentsTurn;
    settled.hash = settledHash(settled);
    const Body bodies[] = {CreateRoom{},
                           RoomCreated{{'7', 'K', 'Q', '2', 'M', '9', 'Z'}},
                           Refused{},
                           Redirect{7778},
                           Hello{3, 1},
                           Welcome{1, 2, 180.0f, 7},
                           Flick{2, -1.0f, 0.5f, 60},
                           Tap{},
                           Leave{},
                           Snapshot{},
                           settled,
                           MatchEvent{},
                           Ping{5},
                           Discover{},
                           DiscoverReply{7778, 3}};
    int n = 0;
    for (const Body& body : bodies) {
        const auto bytes = encode(body, static_cast<std::uint16_t>(n));
        std::ofstream(std::filesystem::path(argv[1]) / ("seed-" + std::to_string(n++)), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}
