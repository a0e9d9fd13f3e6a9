#pragma once
// The tournament bracket scenes.
#include <cstddef>

namespace discup {

class Scene;
// member: row of kTournaments.
void buildBracketScene(Scene& scene, std::size_t member);

}  // namespace discup
