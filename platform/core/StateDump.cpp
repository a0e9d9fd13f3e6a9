/*
 * Turns the running scene and the registered providers' fields into one JSON object. capture()
 * walks the scene's objects first and then lets each provider, in registration order, write into a
 * shared "state" object; text() prints the result. With no scene running, the name is empty and
 * the object list is an empty array, but the providers still run.
 */
#include "platform/core/StateDump.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderers.h"

namespace discup {

namespace {
// Built on first use, so a provider can be added even from another file's static initialiser.
std::vector<StateDump::Provider>& providers() {
    static std::vector<StateDump::Provider> p;
    return p;
}
nlohmann::json vec(const glm::vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
}  // namespace

void StateDump::addProvider(Provider provider) { providers().push_back(std::move(provider)); }
void StateDump::clearProviders() { providers().clear(); }

nlohmann::json StateDump::capture() {
    nlohmann::json out;
    Scene* scene = SceneManager::activeScene();
    out["scene"] = scene ? scene->name() : "";
    out["time"] = Time::timeSinceLevelLoad();
    nlohmann::json objects = nlohmann::json::array();
    if (scene) {
        for (const auto& o : scene->objects()) {
            // Objects already marked destroyed can still be in the scene's list until they are
            // removed; the dump leaves them out.
            if (o->destroyed()) continue;
            nlohmann::json j;
            j["name"] = o->name();
            j["tag"] = o->tag();
            j["active"] = o->activeInHierarchy();
            // The position is in world space while the scale below is local, so a parent's scale
            // doesn't show in a child's entry.
            j["position"] = vec(o->transform().position());
            j["scale"] = vec(o->transform().localScale());
            // One "text" key serves both kinds of label; on an object that has both, TextLabel
            // wins.
            if (auto* l = o->getComponent<TextLabel>())
                j["text"] = l->text;
            else if (auto* u = o->getComponent<UIText>())
                j["text"] = u->text;
            if (auto* r = o->getComponent<MeshRenderer>()) {
                // The key is absent for an untextured material, whereas the colour is written for
                // every mesh renderer.
                if (!r->material.mainTexture.empty()) j["texture"] = r->material.mainTexture;
                const glm::vec4& c = r->material.color;
                j["color"] = nlohmann::json::array({c.r, c.g, c.b, c.a});
                j["rendererEnabled"] = r->enabled();
            }
            if (auto* c = o->getComponent<Collider>()) j["colliderEnabled"] = c->enabled();
            objects.push_back(std::move(j));
        }
    }
    out["objects"] = std::move(objects);
    // Starts as an explicit object so that it is dumped as {} and not null when no provider writes
    // anything. Providers share its keys: a later one overwrites an equal key of an earlier one.
    nlohmann::json state = nlohmann::json::object();
    for (auto& p : providers()) p(state);
    out["state"] = std::move(state);
    return out;
}

std::string StateDump::text() { return capture().dump(2, ' ', false, nlohmann::json::error_handler_t::replace); }

}  // namespace discup
