// The desktop program's window backend: the library beside the program (discup-window.so), loaded
// the first time a window opens. A headless run never loads it, nor SDL and the libraries it
// brings.
#include <dlfcn.h>
#include <elf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/core/Backend.h"

namespace discup {
namespace {

// Why the file cannot be a whole shared library of this machine's kind; "" when it can. The loader
// maps every loadable segment straight from the file and reads the pages when they are touched: a
// file cut short (a copy or an install that stopped) would end the program with SIGBUS inside
// dlopen instead of failing it.
std::string incompleteLibrary(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return "";  // dlopen says why it cannot open it
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return "";
    Elf64_Ehdr header{};
    if (!f.read(reinterpret_cast<char*>(&header), sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64)
        return "";  // not a 64-bit ELF file: dlopen refuses it without mapping it
    if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phoff > size ||
        header.e_phnum > (size - header.e_phoff) / sizeof(Elf64_Phdr))
        return "its program headers lie outside the file";
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    f.seekg(static_cast<std::streamoff>(header.e_phoff));
    if (!f.read(reinterpret_cast<char*>(segments.data()),
                static_cast<std::streamsize>(segments.size() * sizeof(Elf64_Phdr))))
        return "its program headers cannot be read";
    for (const Elf64_Phdr& s : segments)
        if (s.p_type == PT_LOAD && (s.p_offset > size || s.p_filesz > size - s.p_offset))
            return "the file is cut short (" + std::to_string(size) + " bytes, its segments need " +
                   std::to_string(s.p_offset + s.p_filesz) + ")";
    return "";
}

}  // namespace

std::unique_ptr<Backend> makeWindowBackend(std::string& whyNot) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string path =
        (ec ? std::filesystem::path("discup-window.so") : exe.parent_path() / "discup-window.so").string();
    const auto refused = [&whyNot](const std::string& why) {
        whyNot = "cannot load the window backend: " + why;
        return nullptr;
    };
    if (const std::string cut = incompleteLibrary(path); !cut.empty()) return refused(path + ": " + cut);
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        return refused(why ? why : path);
    }
    using Make = Backend* (*)();
    auto make = reinterpret_cast<Make>(dlsym(library, "discupNewWindowBackend"));
    if (!make) return refused(path + " has no discupNewWindowBackend");
    // The library stays loaded for the rest of the run: the backend's code and SDL's threads live
    // in it.
    return std::unique_ptr<Backend>(make());
}

}  // namespace discup
