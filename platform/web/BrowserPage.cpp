#include "platform/web/BrowserPage.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/core/Resources.h"
#include "platform/core/StateDump.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/store/Prefs.h"

namespace discup {

void openBrowserPage() {
    Resources::setDir("/resources");
    // The page copies the store's folder to IndexedDB, one copy at a time, again when a commit
    // came while one was under way.
    PrefsStore::setCommitListener([] { EM_ASM(if (Module.discupStoreWritten) Module.discupStoreWritten();); });
}

void browserWindowSize(int& width, int& height) {
    width = EM_ASM_INT({ return window.innerWidth; });
    height = EM_ASM_INT({ return window.innerHeight; });
}

std::string browserGpuName() {
    char* name = reinterpret_cast<char*>(EM_ASM_INT({
        var gl = Module.ctx;
        var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
        var text = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
        var size = lengthBytesUTF8(text) + 1;
        var at = _malloc(size);
        stringToUTF8(text, at, size);
        return at;
    }));
    std::string text = name ? name : "";
    std::free(name);
    return text;
}

void browserRunEnded(int code) {
    EM_ASM(
        {
            if (Module.discupRunEnded) Module.discupRunEnded($0);
        },
        code);
}

}  // namespace discup

// window.discupPagePoint(x, y, z): where a point of the world shows on the page, in CSS pixels
// from the top left, as "[x, y]"; "null" without a camera. Tests aim taps and flicks with it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* discup_page_point(float x, float y, float z) {
    static std::string text;
    discup::Camera* camera = discup::Camera::main();
    if (!camera) return "null";
    const glm::vec3 s = camera->worldToScreenPoint({x, y, z});
    const double ratio = EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; });
    const double left = (s.x + discup::Screen::originX()) / ratio;
    const double top = (discup::Screen::windowHeight() - s.y - discup::Screen::originY()) / ratio;
    text = "[" + std::to_string(left) + ", " + std::to_string(top) + "]";
    return text.c_str();
}

// window.discupDumpState(): the JSON --dump-state writes, of the scene running now.
extern "C" EMSCRIPTEN_KEEPALIVE const char* discup_dump_state() {
    static std::string text;
    text = discup::StateDump::text();
    return text.c_str();
}
