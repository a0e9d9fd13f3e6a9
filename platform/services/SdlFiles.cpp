/*
 * Finds a phone build's writable folder through SDL and makes readers that deliver a shipped file
 * whole or return false.
 */
#include "platform/services/SdlFiles.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace discup {

#if defined(__ANDROID__) || defined(DISCUP_PHONE_BUILD)
std::string appDataFolder() {
    char* folder = SDL_GetPrefPath("Discup", "discup");
    if (!folder) {
        Log::error(std::string("No per-app folder (") + SDL_GetError() + "); using the default store path");
        return {};
    }
    std::string path = folder;
    SDL_free(folder);
    return path;
}

void usePhoneResources() { Resources::setReader(sdlResourceReader("resources/")); }
#endif

Resources::Reader sdlResourceReader(std::string base) {
    return [base = std::move(base)](const std::string& relativePath, std::string& text, std::size_t maxBytes) {
        SDL_RWops* file = SDL_RWFromFile((base + relativePath).c_str(), "rb");
        if (!file) return false;
        const Sint64 size = SDL_RWsize(file);
        // A negative size means SDL could not tell it; testing that first keeps the cast from
        // making it a huge count.
        bool ok = size >= 0 && static_cast<std::size_t>(size) <= maxBytes;
        if (ok) {
            text.resize(static_cast<std::size_t>(size));
            // An empty file succeeds without a read; a short read fails, with text already
            // resized.
            ok = size == 0 || SDL_RWread(file, text.data(), 1, text.size()) == text.size();
        }
        SDL_RWclose(file);
        return ok;
    };
}

}  // namespace discup
