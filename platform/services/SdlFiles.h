#pragma once
// Files through SDL, for phone builds: the app's own writable folder and the files shipped inside
// the app package (Android's APK assets, an iOS bundle), which are no plain files beside a program.
#include <cstddef>
#include <string>

#include "platform/core/Resources.h"

namespace discup {

// Android and iOS builds (DISCUP_PHONE_BUILD from CMake).
#if defined(__ANDROID__) || defined(DISCUP_PHONE_BUILD)
inline constexpr bool kPhoneBuild = true;
#else
inline constexpr bool kPhoneBuild = false;
#endif

// The browser build (emscripten): one thread, WebGL 2, the page's canvas as the window.
#ifdef __EMSCRIPTEN__
inline constexpr bool kWebBuild = true;
#else
inline constexpr bool kWebBuild = false;
#endif

// SDL's per-app folder (internal storage on Android, Application Support on iOS), ending in a
// separator, on a phone build; empty on the desktop, where the store's default path applies.
// On a phone build, shipped files are read from the app package; nothing on the desktop. (The
// desktop forms need no SDL: a headless desktop run never loads it.)
#if defined(__ANDROID__) || defined(DISCUP_PHONE_BUILD)
std::string appDataFolder();
void usePhoneResources();
#else
inline std::string appDataFolder() { return {}; }
inline void usePhoneResources() {}
#endif

// Reads shipped files with SDL_RWFromFile under `base` ("resources/" inside an Android package,
// where SDL reads the APK's assets), refusing files over maxBytes.
Resources::Reader sdlResourceReader(std::string base);

}  // namespace discup
