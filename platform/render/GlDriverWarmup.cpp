#include "platform/render/GlDriverWarmup.h"

#include "platform/core/MemoryCount.h"

#if defined(__linux__) && !defined(__ANDROID__) && !defined(DISCUP_PHONE_BUILD)
#include <dlfcn.h>

#include <cstdlib>
#endif

namespace discup {

#if defined(__linux__) && !defined(__ANDROID__) && !defined(DISCUP_PHONE_BUILD)
namespace {

// Xlib and GLX, looked up at run time: the window links neither directly, and a machine without
// them simply skips the warm-up.
using OpenDisplay = void* (*)(const char*);
using CloseDisplay = int (*)(void*);
using DefaultScreen = int (*)(void*);
using InitThreads = int (*)();
using Free = int (*)(void*);
using GetFBConfigs = void* (*)(void*, int, int*);

template <typename F>
F lookUp(void* library, const char* name) {
    return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
}

}  // namespace

void GlDriverWarmup::start() {
    if (thread_.joinable() || !std::getenv("DISPLAY")) return;
    x11_ = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    const auto initThreads = lookUp<InitThreads>(x11_, "XInitThreads");
    // Two threads talk to the X server from here on, each on its own connection.
    if (!initThreads || !initThreads()) return;
    thread_ = std::thread([this] {
        const MemoryCount::DriverCall driver;  // all of it is the driver's own start
        const auto openDisplay = lookUp<OpenDisplay>(x11_, "XOpenDisplay");
        const auto defaultScreen = lookUp<DefaultScreen>(x11_, "XDefaultScreen");
        const auto xFree = lookUp<Free>(x11_, "XFree");
        gl_ = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
        const auto getConfigs = lookUp<GetFBConfigs>(gl_, "glXGetFBConfigs");
        if (!openDisplay || !defaultScreen || !xFree || !getConfigs) return;
        display_ = openDisplay(nullptr);
        if (!display_) return;
        int count = 0;
        if (void* configs = getConfigs(display_, defaultScreen(display_), &count)) xFree(configs);
    });
}

void GlDriverWarmup::finish() {
    if (thread_.joinable()) thread_.join();
    if (display_) {
        if (const auto closeDisplay = lookUp<CloseDisplay>(x11_, "XCloseDisplay")) closeDisplay(display_);
        display_ = nullptr;
    }
    if (gl_) dlclose(gl_);
    if (x11_) dlclose(x11_);
    gl_ = x11_ = nullptr;
}

#else

void GlDriverWarmup::start() {}
void GlDriverWarmup::finish() {}

#endif

}  // namespace discup
