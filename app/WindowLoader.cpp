// The desktop program's window backend: the library beside the program (discup-window.so), loaded
// the first time a window opens. A headless run never loads it, nor SDL and the libraries it
// brings.
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "platform/core/Backend.h"
#include "platform/core/Log.h"

namespace discup {

std::unique_ptr<Backend> makeWindowBackend() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string path =
        (ec ? std::filesystem::path("discup-window.so") : exe.parent_path() / "discup-window.so").string();
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        Log::error("Cannot load the window backend: " + std::string(why ? why : path));
        return nullptr;
    }
    using Make = Backend* (*)();
    auto make = reinterpret_cast<Make>(dlsym(library, "discupNewWindowBackend"));
    if (!make) {
        Log::error("Cannot load the window backend: " + path + " has no discupNewWindowBackend");
        return nullptr;
    }
    // The library stays loaded for the rest of the run: the backend's code and SDL's threads live
    // in it.
    return std::unique_ptr<Backend>(make());
}

}  // namespace discup
