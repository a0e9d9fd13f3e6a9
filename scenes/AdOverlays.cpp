#include "scenes/AdOverlays.h"

#include <algorithm>

#include "ads/DeploymentSettings.h"
#include "ads/gdprshowing.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/services/Services.h"
#include "scenes/ScreenKit.h"
#include "ui/TapHandler.h"

namespace discup {
namespace {

using namespace screen;

constexpr const char* kRoot = "AdOverlay";
constexpr const char* kConsent = "ConsentFormConsent";
constexpr const char* kDoNotConsent = "ConsentFormDoNotConsent";
constexpr const char* kPrivacy = "ConsentFormPrivacyPolicy";
constexpr const char* kClose = "HouseAdvertClose";
// Distance of the overlay in front of the camera, world units (beyond the near plane).
constexpr float kDistance = 1.0f;

// Reads the taps of the overlay (release style, as the screens' buttons) and counts down the
// advert's close button.
class AdOverlay : public Component {
public:
    AdOverlay() : tap_(*this, canTap_, TapDetection::Release, TapLock::None, 0.0f) {}
    TextLabel* closeCaption = nullptr;

    void update() override {
        if (closeCaption) {
            const float left = GameAdPresenter::kCloseAfter - gameAdPresenter().secondsOpen();
            closeCaption->text = left > 0.0f ? std::to_string(static_cast<int>(left) + 1) : "X";
        }
        if (GameObject* hit = tap_.tappedObject()) gameAdPresenter().tapped(hit->name());
    }

private:
    bool canTap_ = true;
    TapHandler tap_;
};

// The root hangs on the camera and is scaled so that the screens' layout box (±8.9 × ±5, 16:9)
// fills the view at 16:9 and stays whole in view at any other shape, whatever the camera's size.
GameObject& overlayRoot(Scene& scene, Camera& camera) {
    GameObject& root = scene.create(kRoot, "Untagged", &camera.gameObject());
    const float half = camera.halfViewHeight() / camera.viewHeightScale() * (camera.orthographic ? 1.0f : kDistance);
    const glm::vec3 parentScale = camera.gameObject().transform().localScale();
    const float s = half / 5.0f;
    root.transform().setLocalPosition({0.0f, 0.0f, kDistance / parentScale.z});
    root.transform().setLocalScale({s / parentScale.x, s / parentScale.y, s / parentScale.z});
    // A dark veil over everything that also takes every tap that misses the overlay's buttons.
    GameObject& veil =
        quad(scene, "AdOverlay-Veil", "white", {0.0f, 0.0f, 0.3f}, {60.0f, 30.0f}, color(0x000000, 0.7f), &root);
    veil.addComponent<BoxCollider>(glm::vec3(1.0f, 1.0f, 0.01f));
    return root;
}

void buildConsentForm(Scene& scene, GameObject& root) {
    panel(scene, "ConsentFormPanel", {0.0f, 0.0f, 0.2f}, {12.4f, 7.0f}, 0.96f, &root);
    label(scene, "ConsentFormTitle", Tr{"consent.form.title"}, {0.0f, 2.55f, -0.1f}, 0.5f, color(0xF5C542), &root);
    const char* lines[] = {"consent.form.line1", "consent.form.line2", "consent.form.line3", "consent.form.line4"};
    float y = 1.45f;
    for (const char* line : lines) {
        label(scene, "ConsentFormText", Tr{line}, {0.0f, y, -0.1f}, 0.3f, color(0xE8EEF6), &root);
        y -= 0.5f;
    }
    button(scene, kConsent, Tr{"consent.form.consent"}, {-2.75f, -1.35f}, {4.9f, 1.05f}, "button-green", 0.42f, &root);
    button(scene, kDoNotConsent, Tr{"consent.form.doNotConsent"}, {2.75f, -1.35f}, {4.9f, 1.05f}, "button-grey", 0.42f,
           &root);
    button(scene, kPrivacy, Tr{"consent.privacyPolicy"}, {0.0f, -2.65f}, {3.4f, 0.6f}, "pill", 0.28f, &root);
}

// cover: how much larger than the layout box the screen is, in its larger direction.
TextLabel* buildAdvert(Scene& scene, GameObject& root, const HouseCard& card, float cover) {
    quad(scene, "HouseAdvertPicture", "bg-" + card.look, {0.0f, 0.0f, 0.25f},
         glm::vec2(2 * kHalfWidth + 0.4f, 10.4f) * cover, color(0x9A9A9A), &root);
    panel(scene, "HouseAdvertCard", {0.0f, -0.3f, 0.2f}, {12.0f, 5.6f}, 0.82f, &root);
    label(scene, "HouseAdvertTag", Tr{"advert.tag"}, {-7.9f, 4.45f, -0.1f}, 0.26f, color(0x9AA8BC), &root);
    quad(scene, "HouseAdvertLogo", "logo", {0.0f, 1.35f, 0.1f}, {4.6f, 1.44f}, glm::vec4(1.0f), &root);
    label(scene, "HouseAdvertTitle", Tr{"advert." + card.key + ".title"}, {0.0f, -0.35f, -0.1f}, 0.78f, color(0xF5C542),
          &root);
    label(scene, "HouseAdvertSubtitle", Tr{"advert." + card.key + ".subtitle"}, {0.0f, -1.3f, -0.1f}, 0.36f,
          color(0xE8EEF6), &root);
    label(scene, "HouseAdvertCall", Tr{"advert.call"}, {0.0f, -2.25f, -0.1f}, 0.3f, color(0x4ED37A), &root);
    GameObject& close = button(scene, kClose, "2", {8.2f, 4.4f}, {0.85f, 0.85f}, "button-round", 0.42f, &root);
    return caption(close);
}

}  // namespace

GameAdPresenter& gameAdPresenter() {
    static GameAdPresenter presenter;
    return presenter;
}

bool GameAdPresenter::canPresent() const {
    Scene* scene = SceneManager::activeScene();
    if (!scene) return false;
    for (const auto& object : scene->objects())
        if (auto* popup = object->getComponent<gdprshowing>())
            if (popup->gdprpopup && popup->gdprpopup->activeInHierarchy()) return false;
    return true;
}

void GameAdPresenter::openConsentForm(std::function<void(bool)> answered) {
    kind_ = Kind::ConsentForm;
    answered_ = std::move(answered);
    secondsOpen_ = 0.0f;
    attach();
}

void GameAdPresenter::openAdvert(const HouseCard& card, std::function<void()> closed) {
    kind_ = Kind::Advert;
    card_ = card;
    closed_ = std::move(closed);
    secondsOpen_ = 0.0f;
    // An advert holds the game still until it is closed, in this scene and any that loads meanwhile.
    Time::hold(this);
    attach();
}

void GameAdPresenter::frame() {
    if (kind_ == Kind::None) return;
    secondsOpen_ += Time::unscaledDeltaTime();
    // The overlay has the player's whole attention: no key reaches the game beneath (pause,
    // restart, the brackets' development keys), as no tap does through the veil.
    InputState& input = InputState::get();
    std::fill(std::begin(input.keyDown), std::end(input.keyDown), false);
    std::fill(std::begin(input.keyUp), std::end(input.keyUp), false);
    if (attachedToLoad_ != SceneManager::loadCount()) attach();
}

void GameAdPresenter::attach() {
    Scene* scene = SceneManager::activeScene();
    Camera* camera = Camera::main();
    if (!scene || !camera) {
        attachedToLoad_ = -1;  // try again next frame
        return;
    }
    attachedToLoad_ = SceneManager::loadCount();
    GameObject& root = overlayRoot(*scene, *camera);
    auto& overlay = root.addComponent<AdOverlay>();
    if (kind_ == Kind::ConsentForm) {
        buildConsentForm(*scene, root);
        return;
    }
    const float cover = std::max(camera->aspect() / Camera::referenceAspect, camera->viewHeightScale());
    overlay.closeCaption = buildAdvert(*scene, root, card_, cover);
}

void GameAdPresenter::tapped(const std::string& name) {
    if (kind_ == Kind::ConsentForm && (name == kConsent || name == kDoNotConsent)) {
        auto answered = std::move(answered_);
        finish();
        if (answered) answered(name == kConsent);
    } else if (kind_ == Kind::ConsentForm && name == kPrivacy) {
        const std::string& page = deploymentSettings().privacyPolicyPage;
        if (page.empty())
            Log::error("No privacy-policy page in the deployment settings.");
        else
            WebPage::open(page);
    } else if (kind_ == Kind::Advert && name == kClose && secondsOpen_ >= kCloseAfter) {
        auto closed = std::move(closed_);
        finish();
        if (closed) closed();
    }
}

void GameAdPresenter::finish() {
    Time::letGo(this);
    kind_ = Kind::None;
    // The overlay goes at the end of this frame: until then it still takes this tap from the
    // screen beneath.
    if (Scene* scene = SceneManager::activeScene())
        if (GameObject* root = scene->find(kRoot)) scene->destroy(*root);
}

void GameAdPresenter::reset() {
    Time::letGo(this);
    kind_ = Kind::None;
    answered_ = nullptr;
    closed_ = nullptr;
    attachedToLoad_ = -1;
}

}  // namespace discup
