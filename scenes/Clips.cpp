/*
 * Builds clips by pairing a name with its looked-up length.
 */
#include "scenes/Clips.h"

#include "content/Sounds.h"
#include "platform/core/Log.h"

namespace discup {

AudioClip clip(const char* name) {
    // Logging doesn't stop the call: an unknown name still yields a clip.
    if (!content::hasSound(name)) Log::error(std::string("No sound named ") + name);
    return {name, content::soundLength(name)};
}

}  // namespace discup
