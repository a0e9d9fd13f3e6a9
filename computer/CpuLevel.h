#pragma once
// How well the computer plays. Easy takes the normal shooter with its aim off by a random angle and
// a weaker flick; Normal is the computer's classic play; Hard plans its flick (LookAheadPlanner).
// Which side the computer plays, and at which level, is the match's set-up (MatchSetup::computer).
#include <optional>
#include <string_view>

#include "state/Match.h"

namespace discup {

// The stored "CpuLevel" of the player's store: absent or any other value than 0..2, Normal.
CpuLevel storedCpuLevel();

// "easy", "normal", "hard"; empty for any other text.
std::optional<CpuLevel> parseCpuLevel(std::string_view name);
const char* cpuLevelName(CpuLevel level);

}  // namespace discup
