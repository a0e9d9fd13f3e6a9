#pragma once
// How well the computer plays. Easy lines its keeper up beside its goal instead of in it; when the
// ball's way to the middle of the goal it attacks is open (now and then, to a gap beside it) it
// shoots at full strength from a disc with a clear line behind the ball, a little off; else a disc
// of its standing in the ball's way to its own goal steps aside, with a weaker flick; else it chases
// the ball with its disc nearest it from the wrong side (else any of its discs), its aim off by up
// to most of the angle that still meets it, with a weaker flick; Normal is the computer's classic
// play; Hard plans its flick (LookAheadPlanner), no stronger than a person's of its team, picking
// among its near-best flicks with its aim a little off, and at its own kick-off plays the ball on
// rather than shooting. Which side the computer plays, and at which level, is the match's set-up
// (MatchSetup::computer).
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
