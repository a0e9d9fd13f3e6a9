// libFuzzer target: any bytes as a script file. Parsing never crashes and a refusal is one line
// naming the line; a script that parses is then played once against no scene.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/Script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    discup::Log::setQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script = discup::Script::parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!script) {
        if (error.rfind("script line ", 0) != 0 || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    if (!error.empty()) std::abort();
    for (double now : {0.0, 1.0, 1e9, 2e9}) {
        discup::InputState::get().beginFrame();
        script->apply(now);
    }
    return 0;
}
