// Every screen at the shapes of today's phones and tablets: each button lies inside the safe part
// of the screen, overlaps no other, and is tall enough for a finger.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "localization/GameMultiLang.h"
#include "localization/Languages.h"
#include "online/OnlineMatch.h"
#include "platform/input/Script.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/Screen.h"
#include "platform/render/TextFit.h"
#include "platform/render/TextRenderer.h"
#include "scenes/SceneRegistry.h"
#include "tests/support/ConsentAnswered.h"
#include "tests/support/PenaltyWorld.h"

namespace discup::test {
namespace {

struct Rect {
    float x0, y0, x1, y1;
};

class Layout : public PenaltyWorld {
public:
    void SetUp() override {
        PenaltyWorld::SetUp();
        Prefs::setInt("IsPenalty", 0);
        for (auto [key, value] : kConsentAnswered) Prefs::setInt(key, value);
        registerGameScenes();
    }
    // The drawing's font, for the tests that measure drawn text; false, with a failure, without it.
    bool openFont() {
        std::string error;
        const bool opened = font.open("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", error);
        EXPECT_TRUE(opened) << error;
        return opened;
    }
    // Chooses a language: the next scenes show its texts.
    void choose(const ShippedLanguage& language) {
        Prefs::setString("_language", std::string(language.code));
        GameMultiLang::reset();
    }
    // Loads each scene of the game (not the rendering's own scenes), runs it for `seconds` and checks it.
    void forEachGameScene(double seconds, const std::function<void(const std::string& name)>& check) {
        for (const std::string& name : SceneManager::sceneNames()) {
            if (name == "Sample" || name == "RenderShowcase") continue;
            SceneManager::loadNow(name);
            runFor(seconds);
            check(name);
        }
    }
    TextRenderer font;
    static Rect rectOf(const BoxCollider& box) {
        const glm::vec3 c = box.worldCenter();
        const glm::vec3 h = box.worldSize() * 0.5f;
        Rect r{1e9f, 1e9f, -1e9f, -1e9f};
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const glm::vec3 s = Camera::main()->worldToScreenPoint(c + glm::vec3(sx * h.x, sy * h.y, -h.z));
                r.x0 = std::min(r.x0, s.x), r.y0 = std::min(r.y0, s.y);
                r.x1 = std::max(r.x1, s.x), r.y1 = std::max(r.y1, s.y);
            }
        return r;
    }
};

// The buttons a player can tap on the running scene: enabled boxes of active objects that have a
// caption or a button face (the pitch's walls and goal triggers are boxes too).
std::vector<std::pair<std::string, const BoxCollider*>> buttonsOf(Scene& scene) {
    std::vector<std::pair<std::string, const BoxCollider*>> out;
    for (const auto& o : scene.objects()) {
        if (!o->activeInHierarchy()) continue;
        auto* box = o->getComponent<BoxCollider>();
        if (!box || !box->enabled()) continue;
        const auto* r = o->getComponent<MeshRenderer>();
        const bool face = r && r->material.mainTexture.rfind("button-", 0) == 0;
        if (!face && !scene.findIncludingInactive(o->name() + "-caption")) continue;
        out.emplace_back(o->name(), box);
    }
    return out;
}

struct Shape {
    const char* name;
    int width, height;
    float minHeight;  // pixels
};
// 7 mm on a 400 dpi phone is 110 px at 1080; a 16:9 screen keeps that share of its height. The
// picture is composed for 16:9 and shows more height on a narrower screen, so at 4:3 a button
// keeps three quarters of it.
constexpr Shape kShapes[] = {
    {"19.5:9 phone", 2340, 1080, 110.0f},
    {"20:9 phone", 2400, 1080, 110.0f},
    {"16:9", 1280, 720, 110.0f * 720 / 1080},
    {"4:3 tablet", 1024, 768, 110.0f * 768 / 1080 * 0.75f},
};

bool under(const GameObject& o, const std::string& ancestor) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().name() == ancestor) return true;
    return false;
}

// The running scene's buttons (and drop-downs) at one shape, those under `only` when it is named:
// each inside the screen and tall enough, no two overlapping. Returns how many it checked.
std::size_t checkButtons(Scene& scene, const Shape& shape, const std::string& only = "") {
    std::vector<std::pair<std::string, Rect>> buttons;
    for (const auto& [button, box] : buttonsOf(scene))
        if (only.empty() || under(box->gameObject(), only)) buttons.emplace_back(button, Layout::rectOf(*box));
    // The flat UI's drop-downs are tapped too.
    for (const auto& o : scene.objects())
        if (auto* d = o->getComponent<Dropdown>(); d && o->activeInHierarchy() && only.empty()) {
            const PixelRect p = d->headerRect();
            buttons.emplace_back(o->name(), Rect{p.min.x, p.min.y, p.min.x + p.size.x, p.min.y + p.size.y});
        }
    for (const auto& [button, r] : buttons) {
        const std::string where = std::string(shape.name) + " " + scene.name() + " " + button;
        EXPECT_GE(r.x0, -0.5f) << where;
        EXPECT_GE(r.y0, -0.5f) << where;
        EXPECT_LE(r.x1, shape.width + 0.5f) << where;
        EXPECT_LE(r.y1, shape.height + 0.5f) << where;
        EXPECT_GE(r.y1 - r.y0, shape.minHeight) << where;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const Rect& a = buttons[i].second;
            const Rect& b = buttons[j].second;
            const bool overlap = a.x0 < b.x1 - 0.5f && b.x0 < a.x1 - 0.5f && a.y0 < b.y1 - 0.5f && b.y0 < a.y1 - 0.5f;
            EXPECT_FALSE(overlap) << shape.name << " " << scene.name() << ": " << buttons[i].first << " overlaps "
                                  << buttons[j].first;
        }
    return buttons.size();
}

// The screen rectangle of a flat quad facing the camera (its scale is its size), each side moved
// in by `inset` world units.
Rect screenRectOfQuad(const Transform& t, glm::vec2 inset = {}) {
    const glm::vec3 h(glm::vec2(t.lossyScale()) * 0.5f - inset, 0.0f);
    const glm::vec3 a = Camera::main()->worldToScreenPoint(t.position() - h);
    const glm::vec3 b = Camera::main()->worldToScreenPoint(t.position() + h);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The screen-wide bars at the top and bottom of the menus reach past both sides of the screen by
// more than their rounded ends, so that no picture shows beside them.
void checkBars(Scene& scene, const Shape& shape) {
    for (const char* name : {"TopBar", "BottomBar"}) {
        const GameObject* bar = scene.find(name);
        if (!bar) continue;
        const float end = bar->transform().lossyScale().y / 2;
        const Rect r = screenRectOfQuad(bar->transform(), {end, 0.0f});
        const std::string where = std::string(shape.name) + " " + scene.name() + " " + name;
        EXPECT_LE(r.x0, 0.0f) << where;
        EXPECT_GE(r.x1, float(shape.width)) << where;
    }
}

TEST_F(Layout, EveryButtonFitsOverlapsNoneAndIsTallEnoughAtEveryShape) {
    for (const Shape& shape : kShapes) {
        Screen::setSize(shape.width, shape.height);
        forEachGameScene(1.5, [&](const std::string&) {
            checkButtons(scene(), shape);
            checkBars(scene(), shape);
        });
    }
    Screen::setSize(1280, 720);
}

// The screen rectangle a label's text is drawn in, sized as the drawing sizes it, and how much
// smaller than its set size the drawing makes it to fit (1: not at all).
struct DrawnText {
    Rect rect;
    float shrink;
};
DrawnText drawnText(const TextLabel& l, TextRenderer& font) {
    const Camera& camera = *Camera::main();
    const glm::mat4 m = l.gameObject().transform().localToWorld();
    auto screen = [&](float x, float y) { return camera.worldToScreenPoint(glm::vec3(m * glm::vec4(x, y, 0, 1))); };
    const glm::vec3 o = screen(0, 0);
    const float pxX = glm::length(glm::vec2(screen(1, 0) - o)), pxY = glm::length(glm::vec2(screen(0, 1) - o));
    const int size = labelPixelSize(l.characterSize * pxY);
    const float unitsPerPixel = l.characterSize / static_cast<float>(font.lineSkip(size, l.bold));
    const TextFit fit =
        fitText(size, l.maxWidth / unitsPerPixel, [&](int s) { return font.widestLine(l.text, s, l.bold); });
    const float drawn = unitsPerPixel * fit.scale;
    const float w = static_cast<float>(font.widestLine(l.text, fit.pixelSize, l.bold)) * drawn * pxX;
    const auto lines = static_cast<float>(std::count(l.text.begin(), l.text.end(), '\n') + 1);
    const float h = lines * static_cast<float>(font.lineSkip(fit.pixelSize, l.bold)) * drawn * pxY;
    const float x0 = l.align == TextAlign::Left ? o.x : l.align == TextAlign::Right ? o.x - w : o.x - w / 2;
    return {{x0, o.y - h / 2, x0 + w, o.y + h / 2},
            static_cast<float>(fit.pixelSize) * fit.scale / static_cast<float>(size)};
}

// A caption drawn smaller than this to fit its button is too small to read: its text is too long.
constexpr float kLeastShrink = 0.7f;

bool inside(const Rect& a, const Rect& b) { return a.x0 >= b.x0 && a.x1 <= b.x1 && a.y0 >= b.y0 && a.y1 <= b.y1; }
bool overlap(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// The screen rectangle of a flat picture (a quad, or a disc seen face on), or nothing for another mesh.
std::optional<Rect> pictureRect(const GameObject& o) {
    const auto* r = o.getComponent<MeshRenderer>();
    if (!r || !r->enabled()) return std::nullopt;
    glm::vec2 size = glm::vec2(o.transform().lossyScale());
    if (r->mesh == "disc")
        size *= 2.0f;
    else if (r->mesh != "quad")
        return std::nullopt;
    const glm::vec3 a = Camera::main()->worldToScreenPoint(o.transform().position() - glm::vec3(size / 2.0f, 0.0f));
    const glm::vec3 b = Camera::main()->worldToScreenPoint(o.transform().position() + glm::vec3(size / 2.0f, 0.0f));
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Every text of the running scene's buttons (its caption and the labels laid on it), drawn: inside
// its button with a margin at both ends (a fifth of its height, or of half its width when it is
// taller than wide, as a round end or corner takes), not drawn below
// kLeastShrink of its size, and over no picture of the button (the emblem beside a caption, a
// coin beside a price) unless that picture is the text's backing.
void checkCaptions(Scene& scene, TextRenderer& font, const std::string& where) {
    for (const auto& [name, box] : buttonsOf(scene)) {
        const GameObject& button = box->gameObject();
        std::vector<const TextLabel*> texts;
        std::vector<std::pair<std::string, Rect>> pictures;
        for (const auto& o : scene.objects()) {
            if (o.get() == &button || !o->activeInHierarchy()) continue;
            const bool on = under(*o, name) || o->name().starts_with(name + "-");
            if (!on) continue;
            if (const auto* l = o->getComponent<TextLabel>(); l && !l->text.empty() && under(*o, name))
                texts.push_back(l);
            else if (auto r = pictureRect(*o))
                pictures.emplace_back(o->name(), *r);
        }
        const Rect b = Layout::rectOf(*box);
        const float margin = 0.2f * std::min(b.y1 - b.y0, (b.x1 - b.x0) / 2);
        for (const TextLabel* l : texts) {
            const DrawnText t = drawnText(*l, font);
            const std::string what = where + " " + l->gameObject().name() + " \"" + l->text + "\"";
            EXPECT_GE(t.rect.x0, b.x0 + margin - 0.5f) << what;
            EXPECT_LE(t.rect.x1, b.x1 - margin + 0.5f) << what;
            EXPECT_GE(t.shrink, kLeastShrink) << what << ": too long to fit";
            for (const auto& [picture, r] : pictures)
                EXPECT_FALSE(overlap(t.rect, r) && !inside(t.rect, r)) << what << " runs over " << picture;
        }
    }
}

// The drop-downs of the running scene: each inside the top bar when the screen has one, and
// every option's name (any may be the one shown) fits beside the box's arrow without being drawn
// below kLeastShrink of its size.
void checkDropdowns(Scene& scene, TextRenderer& font, const std::string& where) {
    const GameObject* bar = scene.find("TopBar");
    for (const auto& o : scene.objects()) {
        const auto* d = o->getComponent<Dropdown>();
        if (!d || !o->activeInHierarchy()) continue;
        const PixelRect box = d->headerRect();
        if (bar) {
            const Rect r = pictureRect(*bar).value();
            EXPECT_TRUE(inside({box.min.x, box.min.y, box.min.x + box.size.x, box.min.y + box.size.y},
                               {r.x0 - 0.5f, r.y0 - 0.5f, r.x1 + 0.5f, r.y1 + 0.5f}))
                << where << " " << o->name() << " lies outside the top bar";
        }
        for (const std::string& option : d->options) {
            const int size = d->textPixelSize();
            const TextFit fit = fitText(size, d->headerTextRoom(), [&](int s) { return font.width(option, s, true); });
            EXPECT_LE(static_cast<float>(font.width(option, fit.pixelSize, true)) * fit.scale,
                      d->headerTextRoom() + 0.5f)
                << where << " " << option;
            EXPECT_GE(static_cast<float>(fit.pixelSize) * fit.scale / static_cast<float>(size), kLeastShrink)
                << where << " " << option << ": too long to fit";
        }
    }
}

TEST_F(Layout, EveryCaptionFitsItsButtonInEveryLanguageAtEveryShape) {
    ASSERT_TRUE(openFont());
    for (const ShippedLanguage& language : kShippedLanguages) {
        choose(language);
        for (const Shape& shape : kShapes) {
            Screen::setSize(shape.width, shape.height);
            forEachGameScene(1.1, [&](const std::string& name) {
                const std::string where = std::string(language.code) + " " + shape.name + " " + name;
                checkCaptions(scene(), font, where);
                checkDropdowns(scene(), font, where);
            });
        }
    }
    Screen::setSize(1280, 720);
}

// The Online screen's free lines, in every language at every shape: the status with each thing it
// says, the record with large counts and the code, with the code pad or the list of games up. Each is
// drawn inside the screen, not below kLeastShrink of its size, over no button and over no other line.
TEST_F(Layout, TheOnlineScreensLinesFitTheScreenAndLieUnderNothing) {
    ASSERT_TRUE(openFont());
    for (const char* key : {"online.wins", "online.draws", "online.losses", "online.abandoned"})
        Prefs::setInt(key, 99999);
    const char* said[] = {
        "online.intro",
        "online.unavailable",
        "online.typeCode",
        "online.connecting",
        "online.waitingNearby",
        "online.waitingCode",
        "online.searching",
        "online.noneNearby",
        "online.pickGame",
        "online.error.serverUnreachable",
        "online.error.hostUnreachable",
        "online.error.noRoom",
        "online.error.roomFull",
        "online.error.version",
        "online.error.lost",
    };
    for (const ShippedLanguage& language : kShippedLanguages) {
        choose(language);
        for (const Shape& shape : kShapes) {
            Screen::setSize(shape.width, shape.height);
            SceneManager::loadNow("Online");
            runFor(0.5);
            TextLabel& status = *object("Online-Status").getComponent<TextLabel>();
            object("Online-Code").getComponent<TextLabel>()->text = "7KQ2M9Z";
            for (const char* shown : {"Online-Pad", "Online-Games"}) {
                object("Online-Pad").setActive(std::string(shown) == "Online-Pad");
                object("Online-Games").setActive(std::string(shown) == "Online-Games");
                for (int i = 1; i <= 3; ++i) {
                    GameObject& game = object("Online-Game-" + std::to_string(i));
                    game.setActive(true);
                    object(game.name() + "-caption").getComponent<TextLabel>()->text = "192.168.100.200:7778";
                }
                for (const char* key : said) {
                    status.text = GameMultiLang::GetTraduction(key, {"7KQ2M9Z"});
                    std::vector<std::pair<const TextLabel*, Rect>> lines;
                    for (const char* name : {"Online-Status", "Online-Record", "Online-Code"}) {
                        const TextLabel& l = *object(name).getComponent<TextLabel>();
                        lines.emplace_back(&l, drawnText(l, font).rect);
                    }
                    for (std::size_t i = 0; i < lines.size(); ++i) {
                        const auto& [l, r] = lines[i];
                        const std::string what = std::string(language.code) + " " + shape.name + " " + shown + " " +
                                                 l->gameObject().name() + " \"" + l->text + "\"";
                        EXPECT_TRUE(inside(r, {0.0f, 0.0f, float(shape.width), float(shape.height)})) << what;
                        EXPECT_GE(drawnText(*l, font).shrink, kLeastShrink) << what << ": too long to fit";
                        for (const auto& [button, box] : buttonsOf(scene()))
                            EXPECT_FALSE(overlap(r, rectOf(*box))) << what << " lies under " << button;
                        for (const char* picture : {"OnlinePanel", "TopBar"})
                            EXPECT_FALSE(overlap(r, pictureRect(object(picture)).value()))
                                << what << " runs over " << picture;
                        for (std::size_t j = i + 1; j < lines.size(); ++j)
                            EXPECT_FALSE(overlap(r, lines[j].second))
                                << what << " runs over " << lines[j].first->gameObject().name();
                    }
                }
            }
        }
    }
    Screen::setSize(1280, 720);
}

// The online match's notice (a failure's words over the count-down, or the abandoned match), drawn at
// the size a match scene draws it, fits across the screen in every language at every shape.
TEST_F(Layout, TheOnlineMatchsNoticeFitsAcrossTheScreen) {
    ASSERT_TRUE(openFont());
    for (const ShippedLanguage& language : kShippedLanguages) {
        choose(language);
        std::vector<std::string> notices{GameMultiLang::GetTraduction("online.abandoned")};
        for (const char* failure :
             {"online.error.serverUnreachable", "online.error.hostUnreachable", "online.error.noRoom",
              "online.error.roomFull", "online.error.version", "online.error.lost"})
            notices.push_back(GameMultiLang::GetTraduction(failure) + "\n" +
                              GameMultiLang::GetTraduction("online.waiting", {"30"}));
        for (const Shape& shape : kShapes) {
            // Drawn as a screen text is: its size grows with the screen's height.
            const int size =
                static_cast<int>(std::lround(OnlineMatch::kNoticeSize * static_cast<float>(shape.height) / 720.0f));
            for (const std::string& notice : notices)
                EXPECT_LE(font.widestLine(notice, size, true), shape.width * 0.95f)
                    << language.code << " " << shape.name << " \"" << notice << "\"";
        }
    }
}

// The first match's flick hint, in every language at every shape: its text drawn inside its
// backing, and clear of the ball at kick-off.
TEST_F(Layout, TheFirstMatchsFlickHintFitsItsBackingAndLeavesTheBallClear) {
    ASSERT_TRUE(openFont());
    for (const ShippedLanguage& language : kShippedLanguages) {
        choose(language);
        for (const Shape& shape : kShapes) {
            const std::string where = std::string(language.code) + " " + shape.name;
            Screen::setSize(shape.width, shape.height);
            Prefs::deleteKey("HintsShown");
            SceneManager::loadNow("GameWorld");
            runFor(1.5);
            ASSERT_TRUE(object("FlickHint").activeInHierarchy()) << where;
            const Rect text = drawnText(*object("FlickHint-Text").getComponent<TextLabel>(), font).rect;
            const Rect back = pictureRect(object("FlickHint-Back")).value();
            EXPECT_TRUE(inside(text, {back.x0, back.y0 - 1.0f, back.x1, back.y1 + 1.0f})) << where;
            const Transform& ball = object("Ball").transform();
            const glm::vec3 r(ball.lossyScale().x, ball.lossyScale().x, 0.0f);
            const glm::vec3 a = Camera::main()->worldToScreenPoint(ball.position() - r);
            const glm::vec3 b = Camera::main()->worldToScreenPoint(ball.position() + r);
            EXPECT_FALSE(overlap(back, {a.x, a.y, b.x, b.y})) << where << ": the hint lies across the ball";
        }
    }
    Screen::setSize(1280, 720);
}

TEST_F(Layout, TheFirstRunsConsentQuestionFitsAtEveryShape) {
    for (const Shape& shape : kShapes) {
        for (auto [key, value] : kConsentAnswered) Prefs::deleteKey(key);
        Screen::setSize(shape.width, shape.height);
        SceneManager::loadNow("Menu");
        runFor(1.5);
        ASSERT_TRUE(object("gdprpopup").activeInHierarchy()) << "a first run asks";
        checkButtons(scene(), shape, "gdprpopup");
    }
    Screen::setSize(1280, 720);
}

// The see-through covers under `root` (names ending in "Shade") cover the whole screen, so that
// nothing beside them stays bright or takes a tap.
void checkShades(Scene& scene, const Shape& shape, const std::string& root, const std::string& where) {
    for (const auto& o : scene.objects()) {
        const std::string& name = o->name();
        if (!o->activeInHierarchy() || !name.ends_with("Shade") || !under(*o, root)) continue;
        const Rect r = screenRectOfQuad(o->transform());
        EXPECT_LE(r.x0, 0.0f) << where << " " << name;
        EXPECT_LE(r.y0, 0.0f) << where << " " << name;
        EXPECT_GE(r.x1, float(shape.width)) << where << " " << name;
        EXPECT_GE(r.y1, float(shape.height)) << where << " " << name;
    }
}

// The match's panels, opened as a player opens them: each of their buttons fits, overlaps none of
// the panel's others and is tall enough, its captions fit it, and their shade covers the screen,
// in every language and every theme's match at every shape.
TEST_F(Layout, TheMatchPanelsButtonsFitAndAreTallEnoughAtEveryShape) {
    auto tap = [this](const char* name) {
        const glm::vec2 at = screenOf(position(name));
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, true, at); });
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, false, at); });
    };
    auto endInADraw = [this] {
        liveMatch().playerGoals = liveMatch().opponentGoals = 1;
        liveMatch().gameIsFinished = true;
        manager().manageGameFinishState();
        frames(1);
    };
    struct Panel {
        const char* name;  // the panel's root object
        int isTournament;  // stored before the match loads
        std::size_t buttons;
        std::function<void()> open;
    };
    const Panel panels[] = {
        {"PausePage", 0, 4, [&] { frames(1, 1.0 / 60.0, [] { InputState::get().key(Key::P, true); }); }},
        {"FormationPanel", 0, 6, [&] { tap("P1-newFormationButton"); }},
        {"GameStatusPlane", 0, 2, endInADraw},  // extra time and restart
        {"GameStatusPlane", 2, 2, endInADraw},  // extra time and the tournament's continue
        {"ReplayOffer", 0, 1,
         [&] {
             manager().startRoutine(manager().managePostGoal(Side::One));
             runFor(0.9);  // the banner holds in the middle
         }},
    };
    ASSERT_TRUE(openFont());
    for (const ShippedLanguage& language : kShippedLanguages) {
        choose(language);
        for (const Shape& shape : kShapes) {
            Screen::setSize(shape.width, shape.height);
            for (const MatchTheme& theme : matchThemes())
                for (const Panel& panel : panels) {
                    const std::string where =
                        std::string(language.code) + " " + shape.name + " " + theme.scene + " " + panel.name;
                    Prefs::setInt("IsTournament", panel.isTournament);
                    SceneManager::loadNow(theme.scene);
                    runFor(1.5);
                    panel.open();
                    GameObject* root = scene().find(panel.name);
                    ASSERT_TRUE(root && root->activeInHierarchy()) << where << " is not shown";
                    EXPECT_EQ(checkButtons(scene(), shape, panel.name), panel.buttons) << where;
                    checkShades(scene(), shape, panel.name, where);
                    checkCaptions(scene(), font, where);
                    InputState::get().reset();
                }
        }
    }
    Prefs::setInt("IsTournament", 0);
    Screen::setSize(1280, 720);
}

TEST(ScreenView, TheViewIsTheSafePartOfTheWindowAndNeverNarrowerThanFourToThree) {
    struct Case {
        int w, h;
        Insets insets;
        ViewRect expected;
    } cases[] = {
        {1280, 720, {}, {0, 0, 1280, 720}},
        {2340, 1080, {120, 0, 0, 0}, {120, 0, 2220, 1080}},  // a notch on the left in landscape
        {2340, 1080, {0, 0, 96, 40}, {0, 40, 2244, 1040}},   // right notch, home bar at the bottom
        {1024, 768, {}, {0, 0, 1024, 768}},                  // 4:3 itself is not letterboxed
        {1080, 2340, {}, {0, 765, 1080, 810}},               // portrait: a 4:3 band across the middle
        {1080, 2340, {0, 100, 0, 0}, {0, 715, 1080, 810}},   // ... in the safe part
        {100, 100, {80, 80, 80, 80}, {80, 80, 1, 1}},        // insets larger than the window: never empty
    };
    for (const Case& c : cases) {
        const ViewRect r = Screen::fit(c.w, c.h, c.insets);
        EXPECT_EQ(std::tie(r.x, r.y, r.width, r.height),
                  std::tie(c.expected.x, c.expected.y, c.expected.width, c.expected.height))
            << c.w << "x" << c.h << " insets " << c.insets.left << "," << c.insets.top << "," << c.insets.right << ","
            << c.insets.bottom << ": got " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
}

TEST_F(Layout, WithANotchTheScreensKeepClearOfItAndScriptedWindowPixelsStillHitTheirButtons) {
    Screen::setSafeArea({120, 0, 0, 0});
    Screen::layOut(2340, 1080);
    ASSERT_EQ(Screen::width(), 2220);
    SceneManager::loadNow("Menu");
    runFor(1.5);
    for (const auto& [button, box] : buttonsOf(scene()))
        EXPECT_GE(rectOf(*box).x0 + Screen::originX(), 120.0f) << button << " lies under the notch";
    // A press in window pixels, as a script or the window gives it, over the button seen there.
    const glm::vec3 at = Camera::main()->worldToScreenPoint(position("worldLeague"));
    const int x = static_cast<int>(at.x) + Screen::originX();
    const int y = Screen::windowHeight() - (static_cast<int>(at.y) + Screen::originY());
    std::string error;
    auto script = Script::parse("0 press " + std::to_string(x) + " " + std::to_string(y) + "\n0.05 release " +
                                    std::to_string(x) + " " + std::to_string(y) + "\n",
                                error);
    ASSERT_TRUE(script) << error;
    double now = 0.0;
    for (int i = 0; i < 90; ++i, now += 1.0 / 60.0) {
        InputState::get().beginFrame();
        script->apply(now);
        engine->frame(1.0 / 60.0);
    }
    EXPECT_EQ(scene().name(), "MenuWorld");
    Screen::setSafeArea({});
    Screen::setSize(1280, 720);
}

}  // namespace
}  // namespace discup::test
