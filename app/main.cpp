#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Runner.h"
#include "platform/core/Log.h"
#include "platform/services/SdlFiles.h"

#ifdef DISCUP_PHONE_BUILD
// SDL's app project on a phone calls SDL_main, which this header makes of main().
#include <SDL_main.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>

#include "platform/web/BrowserPage.h"

namespace {
// In a browser, main() returns at once and the page calls one frame at each display refresh.
std::unique_ptr<discup::GameRun> browserRun;

void browserFrame() {
    if (browserRun->frame()) return;
    const int code = browserRun->finish();
    browserRun.reset();
    emscripten_cancel_main_loop();
    discup::browserRunEnded(code);
}

int runInBrowser(const discup::Options& options) {
    discup::openBrowserPage();
    int code = 0;
    browserRun = discup::GameRun::start(options, code);
    if (!browserRun) {
        discup::browserRunEnded(code);
        return code;
    }
    emscripten_set_main_loop(browserFrame, 0, false);
    return 0;
}
}  // namespace
#endif

int main(int argc, char** argv) {
    discup::usePhoneResources();
    std::vector<std::string> args(argv + 1, argv + argc);
    discup::ParseResult parsed = discup::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "discup: " << discup::oneLine(parsed.error) << '\n';
        return 2;
    }
    for (const std::string& note : parsed.notes) std::cerr << "discup: " << discup::oneLine(note) << '\n';
    if (parsed.options.help || parsed.options.version) {
        if (parsed.options.help)
            std::cout << discup::usageText(discup::gameSceneNames());
        else
            std::cout << discup::versionText() << '\n';
        if (std::cout.flush()) return 0;
        std::cerr << "discup: cannot write to stdout (" << std::strerror(errno) << ")\n";
        return 1;
    }
#ifdef __EMSCRIPTEN__
    return runInBrowser(parsed.options);
#else
    const int code = discup::runGame(parsed.options);
    // A log file whose writes failed has said so on stderr; the run did not do all it was asked.
    return code == 0 && discup::Log::fileFailed() ? 1 : code;
#endif
}
