/*
 * Lays out the online screen once and hands its changing parts to a single OnlineMenu component.
 * The ways in stand on the left; on the right a code label sits above two groups, the key pad and
 * the list of games, which cover the same area. Labels that start empty are passed on as pointers,
 * so the objects must exist before the menu is wired at the end.
 */
#include "scenes/OnlineScene.h"

#include <string>

#include "net/RoomCode.h"
#include "online/OnlineMenu.h"
#include "platform/core/Scene.h"
#include "scenes/ScreenKit.h"

namespace discup {

using namespace screen;

void buildOnlineScene(Scene& scene) {
    camera(scene, color(0x0F2238));
    background(scene, "bg-world", glm::vec4(glm::vec3(kBackdropDim), 1.0f));
    topBar(scene);
    label(scene, "Title", Tr{"online.title"}, {0.0f, 4.4f, kPanelZ - 0.1f}, 0.6f, color(0xF5C542));
    button(scene, "GoBack", "X", {8.3f, 4.4f}, {0.85f, 0.85f}, "button-round", 0.42f);

    // The ways in, on the left; everything within a 4 : 3 screen's width.
    panel(scene, "OnlinePanel", {-4.1f, 0.2f, kPanelZ}, {5.0f, 6.4f});
    struct Row {
        const char* name;
        const char* caption;
        const char* face;
    };
    static constexpr Row rows[] = {
        {"Online-Host", "online.host", "button-green"},
        {"Online-Join", "online.join", "button-blue"},
        {"Online-Search", "online.search", "button-blue"},
        {"Online-Back", "online.back", "button-grey"},
    };
    float y = 2.5f;
    for (const Row& r : rows) {
        button(scene, r.name, Tr{r.caption}, {-4.1f, y}, {4.4f, 1.1f}, r.face, 0.36f);
        // Centres run 2.5, 1.05, -0.4, -1.85, which leaves 0.35 between buttons 1.1 tall and keeps
        // the last one inside the panel, whose lower edge is at -3.0.
        y -= 1.45f;
    }

    // The code, and under it the pad to type one or the games found nearby.
    TextLabel& code = label(scene, "Online-Code", "", {3.3f, 3.1f, kPanelZ - 0.1f}, 0.8f, color(0xFFFFFF));
    GameObject& pad = group(scene, "Online-Pad");
    for (std::size_t i = 0; i < net::kRoomCodeAlphabet.size(); ++i) {
        const char c = net::kRoomCodeAlphabet[i];
        // Eight keys to a row, centred on x = 3.3: column 0 lands at 0.43 and column 7 at 6.17.
        const float x = 3.3f + (static_cast<float>(i % 8) - 3.5f) * 0.82f;
        // Rows step down from 1.9 by 1.12, so the fourth is at -1.46; an alphabet of more than 32
        // characters would put a fifth at -2.58, on top of Delete and Go.
        const float ky = 1.9f - static_cast<float>(i / 8) * 1.12f;
        button(scene, std::string("Online-Key-") + c, std::string(1, c), {x, ky}, {0.76f, 1.04f}, "button-grey", 0.42f,
               &pad);
    }
    button(scene, "Online-Key-Del", Tr{"online.delete"}, {1.7f, -2.6f}, {2.6f, 1.04f}, "button-red", 0.34f, &pad);
    button(scene, "Online-Key-Go", Tr{"online.go"}, {4.9f, -2.6f}, {2.6f, 1.04f}, "button-green", 0.34f, &pad);
    GameObject& games = group(scene, "Online-Games");
    std::array<GameObject*, 3> gameButtons{};
    std::array<TextLabel*, 3> gameCaptions{};
    // Slot i of both arrays belongs to the same button, while object names count from 1: slot 0 is
    // "Online-Game-1".
    for (int i = 0; i < 3; ++i) {
        GameObject& b = button(scene, "Online-Game-" + std::to_string(i + 1), "", {3.3f, 1.9f - 1.4f * i}, {6.0f, 1.1f},
                               "button-blue", 0.36f, &games);
        gameButtons[i] = &b;
        gameCaptions[i] = caption(b);
    }

    TextLabel& status = label(scene, "Online-Status", "", {0.0f, -3.75f, kPanelZ - 0.1f}, 0.36f, color(0xE8EEF6));
    TextLabel& record = label(scene, "Online-Record", "", {0.0f, -4.4f, kPanelZ - 0.1f}, 0.3f, color(0xB4C0D2));

    GameObject& controller = scene.create("OnlineController");
    auto& menu = controller.addComponent<OnlineMenu>();
    menu.status = &status;
    menu.code = &code;
    menu.record = &record;
    menu.pad = &pad;
    menu.games = &games;
    menu.gameButtons = gameButtons;
    menu.gameCaptions = gameCaptions;
}

}  // namespace discup
