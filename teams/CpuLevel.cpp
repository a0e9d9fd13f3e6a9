/*
 * Keeps the computer levels shared by the whole program and translates them from the stored number
 * and to and from their text names.
 */
#include "teams/CpuLevel.h"

#include "platform/store/Prefs.h"
#include "state/StoredKeys.h"

namespace discup {

std::optional<CpuLevel> CpuLevels::side1;
std::optional<CpuLevel> CpuLevels::side2Override;
bool CpuLevels::demo = false;

// Leaves `demo` alone, so whoever ends a demo match must clear that flag separately.
void CpuLevels::reset() {
    side1.reset();
    side2Override.reset();
}

CpuLevel CpuLevels::stored() {
    const int v = Prefs::getInt(keys::CpuLevel, 1);
    return v == 0 ? CpuLevel::Easy : v == 2 ? CpuLevel::Hard : CpuLevel::Normal;
}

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
            break;
    }
    // Normal shares this return with any value outside the enumerators, so the result is never
    // null.
    return "normal";
}

}  // namespace discup
