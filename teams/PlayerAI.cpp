/*
 * Lines up the human sides at the start of a match and provides the two sliding moves that the
 * computer's side uses as well. start turns the stored set-up into checked ids, writes them to the
 * match's lineUp, dresses the discs and then starts one move per side. The moves are coroutines
 * that advance once a frame with the discs' colliders off. dumpState reports the disc lists of the
 * active scene beside the line-up of the match shown.
 */
#include "teams/PlayerAI.h"

#include <nlohmann/json.hpp>

#include "platform/core/Assert.h"
#include "platform/core/Easing.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderers.h"
#include "state/Match.h"
#include "state/StoredKeys.h"
#include "teams/DiscFace.h"
#include "teams/FormationManager.h"
#include "teams/LineUpUnit.h"

namespace discup {

namespace {

void setCollider(GameObject* disc, bool on) {
    if (auto* c = disc->getComponent<Collider>()) c->setEnabled(on);
}

}  // namespace

int PlayerAI::validFormation(const char* key, int id) {
    if (FormationManager::isFormation(id)) return id;
    Log::error(std::string("Stored ") + key + " " + std::to_string(id) + " is not a formation; playing formation 0");
    return 0;
}

// An absent id takes the fallback without an error, unless the fallback has no picture either.
// With 52 pictures, a stored 60 logs an error and gives the fallback. The fallback is returned
// even when it lies outside the list, so dress checks the upper bound again.
int PlayerAI::validTeam(const char* key, std::optional<int> stored, int fallback) const {
    const int id = stored.value_or(fallback);
    if (id >= 0 && id < static_cast<int>(availableFlags.size())) return id;
    Log::error(std::string("Stored ") + key + " " + std::to_string(id) + " is not a team; showing team " +
               std::to_string(fallback));
    return fallback;
}

// Expects a flag of 0 or more, which validTeam gives for the fallbacks used here. A flag past the
// end of the list leaves the texture unchanged, but the disc is still named and numbered.
void PlayerAI::dress(std::vector<GameObject*>& team, const std::string& prefix, int flag) {
    int n = 1;
    for (GameObject* disc : team) {
        disc->setName(prefix + std::to_string(n));
        if (auto* unit = disc->getComponent<LineUpUnit>()) unit->unitIndex = n;
        if (MeshRenderer* face = discFace(*disc); face && flag < static_cast<int>(availableFlags.size()))
            face->material.mainTexture = availableFlags[static_cast<std::size_t>(flag)];
        ++n;
    }
}

// Checked here because start reads the match through this pointer without a test of its own.
void PlayerAI::awake() { DISCUP_ASSERT(match, "the line-up is given the scene's match"); }

void PlayerAI::start() {
    const MatchSetup& setup = match->setup;
    MatchLineUp& played = match->lineUp;
    // The checked ids go into lineUp and the set-up keeps what was stored, so a replaced id shows
    // up only in the line-up.
    played.playerFormation = validFormation(keys::PlayerFormation, setup.playerFormation);
    played.playerFlag = validTeam(keys::PlayerFlag, setup.playerFlag, 0);
    playerTeam = scene().findAllWithTag(tags::Player);
    dress(playerTeam, "PlayerUnit-", played.playerFlag);

    // Only game mode 1 has a second human side; in other modes player2Team and the second half of
    // lineUp are left untouched here.
    const bool twoPlayers = match->gameMode == 1;
    if (twoPlayers) {
        played.player2Formation = validFormation(keys::Player2Formation, setup.player2Formation);
        played.player2Flag = validTeam(keys::Player2Flag, setup.player2Flag, 1);
        player2Team = scene().findAllWithTag(tags::Player2);
        dress(player2Team, "Player2Unit-", played.player2Flag);
    }

    if (match->isPenaltyKick)
        startRoutine(goToPosition(playerTeam, match->playerDestination, 1.0f));
    else
        startRoutine(changeFormation(playerTeam, played.playerFormation, 1.0f, +1));
    if (twoPlayers) {
        // Side 2 takes the same penalty destination as the computer's side does in OpponentAI.
        if (match->isPenaltyKick)
            startRoutine(goToPosition(player2Team, match->AIDestination, 1.0f));
        else
            startRoutine(changeFormation(player2Team, played.player2Formation, 1.0f, -1));
    }
}

// The team is taken by value because the coroutine runs on over many frames; a reference could
// dangle or change under it. An empty team moves nothing but still runs for the full time.
Routine PlayerAI::changeFormation(std::vector<GameObject*> _team, int _formationIndex, float _speed, int _dir) {
    std::vector<glm::vec3> from;
    from.reserve(_team.size());
    for (GameObject* disc : _team) {
        from.push_back(disc->transform().position());
        // Off for the whole slide, so that discs crossing each other's paths do not collide.
        setCollider(disc, false);
    }
    // The Easy computer's keeper lines up beside its goal instead of in it.
    const Match* live = MatchRecord::live();
    // Side 1 reads entry 0 and side 2 entry 1. Without a live match the keeper takes its normal
    // place.
    const bool keeperOut = live && live->setup.computer[_dir > 0 ? 0 : 1] == CpuLevel::Easy;
    float t = 0.0f;
    do {
        t += Time::deltaTime() * _speed;
        const float s = smoothStep(t);
        for (std::size_t i = 0; i < _team.size(); ++i) {
            const glm::vec3 to = keeperOut && i == 0
                                     ? FormationManager::keeperBesideGoal()
                                     : FormationManager::getPositionInFormation(_formationIndex, static_cast<int>(i));
            // Blends from the recorded start, not from the current position, so the steps do not
            // add up. With _dir -1, a table x of -6, a start at 0 and s = 0.5, x becomes 3. The
            // depth is set at once, not blended.
            _team[i]->transform().setPosition({static_cast<float>(_dir) * to.x * s + from[i].x * (1.0f - s),
                                               to.y * s + from[i].y * (1.0f - s), FormationManager::fixedZ});
        }
        co_await nextFrame();
    } while (t < 1.0f);
    // Reached one frame after the last step, because the loop yields before it tests t.
    for (GameObject* disc : _team) setCollider(disc, true);
}

Routine PlayerAI::goToPosition(std::vector<GameObject*> unit, glm::vec3 pos, float _speed) {
    if (unit.empty()) co_return;
    GameObject* disc = unit.front();
    if (auto* body = disc->getComponent<Rigidbody>()) {
        // Motion left over from play would otherwise push the disc off the path set below.
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
    Log::info(disc->name() + " position is fixed.");
    const glm::vec3 from = disc->transform().position();
    setCollider(disc, false);
    float t = 0.0f;
    do {
        t += Time::deltaTime() * _speed;
        const float s = smoothStep(t);
        // Keeps the disc's own z, unlike changeFormation, which puts discs at fixedZ.
        disc->transform().setPosition({pos.x * s + from.x * (1.0f - s), pos.y * s + from.y * (1.0f - s), from.z});
        co_await nextFrame();
    } while (t < 1.0f);
    setCollider(disc, true);
}

void PlayerAI::dumpState(nlohmann::json& state) {
    auto names = [](const std::vector<GameObject*>& team) {
        nlohmann::json list = nlohmann::json::array();
        for (GameObject* disc : team) list.push_back(disc->name());
        return list;
    };
    Scene* scene = SceneManager::activeScene();
    GameObject* object = scene ? scene->findWithTag(tags::PlayerAI) : nullptr;
    const PlayerAI* lineUp = object ? object->getComponent<PlayerAI>() : nullptr;
    // A named empty list lets both choices below bind as references, without a copy or a
    // temporary.
    static const std::vector<GameObject*> none;
    const MatchLineUp& played = MatchRecord::shown().lineUp;
    state["playerTeam"] = names(lineUp ? lineUp->playerTeam : none);
    state["playerFormation"] = played.playerFormation;
    state["playerFlag"] = played.playerFlag;
    state["player2Team"] = names(lineUp ? lineUp->player2Team : none);
    state["player2Formation"] = played.player2Formation;
    state["player2Flag"] = played.player2Flag;
}

}  // namespace discup
