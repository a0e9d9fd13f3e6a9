#pragma once
// The state dump (--dump-state): the running scene's objects in creation order, and under "state"
// the game's process-wide fields, written by providers the game registers. The engine knows
// nothing of what the providers write.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace discup {

class StateDump {
public:
    using Provider = std::function<void(nlohmann::json& state)>;
    // Adds a provider; every provider writes its fields into the one "state" object.
    static void addProvider(Provider provider);
    static void clearProviders();
    // The whole dump of the running scene as one JSON object.
    static nlohmann::json capture();
    // capture() as the text --dump-state writes, indented by two. Texts that are not UTF-8 (a
    // label from a damaged file) are written with U+FFFD for each bad byte instead of failing.
    static std::string text();
};

}  // namespace discup
