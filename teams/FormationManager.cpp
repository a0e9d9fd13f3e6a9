/*
 * Looks up disc positions, info values and names in one constant table whose row index is the
 * formation id. The lookups accept any id and answer a fixed fallback for one off the table.
 */
#include "teams/FormationManager.h"

namespace discup {
namespace {

struct Spot {
    float x;
    float c;  // y before yFixer
};

struct Formation {
    const char* name;
    std::array<float, 4> info;
    Spot units[5];
};

// Row order is the id, so reordering changes what a stored id means. The row count must match
// `formations`: a missing row would be zero-filled, with a null name.
constexpr Formation kFormations[FormationManager::formations] = {
    {"1-2-2", {100, 1, 0, 0}, {{-15, 0}, {-10, 5}, {-10, -5}, {-4.5f, 2}, {-4.5f, -2}}},
    {"1-3-1", {100, 1, 0, 0}, {{-14, 0}, {-9.5f, 0}, {-7, 3.5f}, {-7, -3.5f}, {-3, 0}}},
    {"1-2-1-1", {100, 1, 0, 0}, {{-15, 0}, {-11, 3.5f}, {-11, -3.5f}, {-6, 0}, {-3, 0}}},
    {"1-4-0", {200, 1, 0, 0}, {{-14, 0}, {-11, 5.5f}, {-11, 2}, {-11, -2}, {-11, -5.5f}}},
    {"1-1-1-1-1", {300, 1, 0, 0}, {{-15, 0}, {-12.5f, 2.5f}, {-9, 4.5f}, {-5, 5.5f}, {-1.5f, 5.5f}}},
};
constexpr std::array<float, 4> kDefaultInfo{300, 1, 0, 0};

}  // namespace

glm::vec3 FormationManager::getPositionInFormation(int _formationIndex, int _UnitIndex) {
    if (!isFormation(_formationIndex) || _UnitIndex < 0 || _UnitIndex >= 5) return glm::vec3(0.0f);
    const Spot& s = kFormations[_formationIndex].units[_UnitIndex];
    // Unit 1 of formation 0 is stored as (-10, 5) and comes out as (-10, 4.25, -0.5).
    return glm::vec3(s.x, yFixer + s.c, fixedZ);
}

std::array<float, 4> FormationManager::getFormationInfo(int _formationID) {
    return isFormation(_formationID) ? kFormations[_formationID].info : kDefaultInfo;
}

std::string FormationManager::getFormationString(int _formationID) {
    return isFormation(_formationID) ? kFormations[_formationID].name : kFormations[0].name;
}

}  // namespace discup
