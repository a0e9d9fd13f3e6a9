// libFuzzer target: any bytes as a command line, one argument per NUL-separated piece. Parsing
// never crashes; a good command line keeps every option in its range, a bad one gives a reason.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0')
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    const discup::ParseResult r = discup::parseCommandLine(args);
    if (!r.error.empty()) {
        for (char c : discup::oneLine(r.error))
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
        return 0;
    }
    const discup::Options& o = r.options;
    if (o.fps < 1 || o.fps > 1000) std::abort();
    if (o.width < 64 || o.height < 64 || o.width > 16384 || o.height > 16384) std::abort();
    if (o.runSeconds && (!std::isfinite(*o.runSeconds) || *o.runSeconds < 0)) std::abort();
    for (const auto& s : o.screenshots)
        if (!std::isfinite(s.at) || s.at < 0) std::abort();
    return 0;
}
