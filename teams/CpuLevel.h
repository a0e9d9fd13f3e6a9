#pragma once
// How well the computer plays. Easy takes the normal shooter with its aim off by a random angle and
// a weaker flick; Normal is the computer's classic play; Hard plans its flick (ShotPlanner).
#include <optional>
#include <string_view>

namespace discup {

enum class CpuLevel { Easy = 0, Normal = 1, Hard = 2 };

// Who plays which side by computer. Side 2's level is the stored "CpuLevel" unless overridden;
// side 1 is played by the computer only when its level is set (the menu's demo match, --simulate).
struct CpuLevels {
    static std::optional<CpuLevel> side1;
    static std::optional<CpuLevel> side2Override;
    static bool demo;  // the running match is the main menu's demo (DemoMatch)
    static void reset();
    // "CpuLevel": 0 Easy, 1 Normal, 2 Hard; absent or any other value: Normal.
    static CpuLevel stored();
    static CpuLevel side2() { return side2Override.value_or(stored()); }
};

// "easy", "normal", "hard"; empty for any other text.
std::optional<CpuLevel> parseCpuLevel(std::string_view name);
const char* cpuLevelName(CpuLevel level);

}  // namespace discup
