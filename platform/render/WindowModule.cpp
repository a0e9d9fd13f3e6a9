// The window backend as a library loaded at run time: the desktop program loads it only when a
// window opens, so that headless runs and --simulate never map SDL, the GL driver, the audio and
// the font libraries. Its engine symbols resolve against the program that loads it.
#include "platform/render/WindowBackend.h"

// A new window backend, owned by the caller. WindowBackend is named directly (not through
// makeWindowBackend(), which the loading program defines as the loader itself).
extern "C" __attribute__((visibility("default"))) discup::Backend* discupNewWindowBackend() {
    return new discup::WindowBackend();
}
