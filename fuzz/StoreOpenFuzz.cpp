// libFuzzer target: any bytes as the preference store file. Opening never crashes; whatever the
// file, the store the game gets reads back what it writes; a refused file is left byte for byte,
// and a file set aside keeps every byte under its new name.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace fs = std::filesystem;

namespace {

fs::path dir;

std::string readBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    discup::Log::setQuiet(true);
    // tmpfs when there is one: every write is synced.
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    dir = base / ("discup-store-fuzz-" + std::to_string(::getpid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "prefs.sqlite3";
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary) << input;
    {
        discup::PrefsStore s(path.string(), 10);
        (void)s.getInt("PlayerMoney");
        (void)s.getString("_language", "en");
        s.setInt("PlayerMoney", 7);
        s.setString("_language", "fr");
        if (s.getInt("PlayerMoney") != 7 || s.getString("_language") != "fr") std::abort();
        if (!s.refusal().empty() && readBytes(path) != input) std::abort();
    }
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && name.find("-journal") == std::string::npos &&
            readBytes(e.path()) != input)
            std::abort();
    }
    fs::remove_all(dir);
    return 0;
}
