/*
 * Converts the computer's level from its stored number and to and from its name; both name
 * functions must keep the same spellings.
 */
#include "computer/CpuLevel.h"

#include "platform/store/Prefs.h"
#include "state/StoredKeys.h"

namespace discup {

CpuLevel storedCpuLevel() { return cpuLevelOf(Prefs::getInt(keys::CpuLevel, 1)); }

// Matches exactly, case included: "Hard" gives nullopt.
std::optional<CpuLevel> parseCpuLevel(std::string_view name) {
    if (name == "easy") return CpuLevel::Easy;
    if (name == "normal") return CpuLevel::Normal;
    if (name == "hard") return CpuLevel::Hard;
    return std::nullopt;
}

const char* cpuLevelName(CpuLevel level) {
    switch (level) {
        case CpuLevel::Easy:
            return "easy";
        case CpuLevel::Hard:
            return "hard";
        case CpuLevel::Normal:
            // Shares the final return, which also covers values outside the enum.
            break;
    }
    return "normal";
}

}  // namespace discup
