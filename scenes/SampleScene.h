#pragma once
// A developer scene that proves the loop end to end: a disc is flicked at a ball, which bounces
// off the walls into a trigger.

namespace discup {

class Scene;
void buildSampleScene(Scene& scene);

}  // namespace discup
