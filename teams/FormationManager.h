#pragma once
// A constant table, whatever its name: the five formations, compiled in. Positions are for the side
// defending the -x half; the side on the +x half uses them with x negated.
#include <array>
#include <glm/vec3.hpp>
#include <string>

namespace discup {

class FormationManager {
public:
    static constexpr int formations = 5;     // ids 0..4
    static constexpr float fixedZ = -0.5f;   // depth of every position: the plane the discs stand in
    static constexpr float yFixer = -0.75f;  // added to the y of every position

    // World position of unit `_UnitIndex` (0 = rearmost) in formation `_formationIndex`;
    // (0, 0, 0) when either is outside 0..4.
    static glm::vec3 getPositionInFormation(int _formationIndex, int _UnitIndex);
    // Where the Easy computer's keeper (unit 0) lines up in every formation: beside its goal, out of
    // the mouth and clear of every formation's other units. A beginner leaves its goal open.
    static glm::vec3 keeperBesideGoal() { return {-14.0f, yFixer + 6.0f, fixedZ}; }
    // Price-like first value, availability (1 = free), two unused values; (300, 1, 0, 0) off the table.
    static std::array<float, 4> getFormationInfo(int _formationID);
    // "1-2-2", "1-3-1", "1-2-1-1", "1-4-0", "1-1-1-1-1"; "1-2-2" for any id off the table.
    static std::string getFormationString(int _formationID);
    static bool isFormation(int _formationID) { return _formationID >= 0 && _formationID < formations; }
};

}  // namespace discup
