// Every shader of the renderer, checked offline by the Khronos reference compiler as GLSL ES 3.00
// (what a phone's driver takes) and as desktop GLSL 3.30 core, so a desktop-only construct is
// caught without a phone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/render/Shaders.h"
#include "tests/support/RunProgram.h"

namespace discup::test {
namespace {

struct Verdict {
    bool ok = false;
    std::string output;
};

Verdict validate(const TempDir& dir, const std::string& file, const std::string& source) {
    dir.write(file, source);
    const std::string log = dir.file(file + ".log");
    const std::string cmd = "glslangValidator " + shellQuote(dir.file(file)) + " >" + shellQuote(log) + " 2>&1";
    Verdict v;
    v.ok = std::system(cmd.c_str()) == 0;
    std::ifstream f(log);
    std::stringstream ss;
    ss << f.rdbuf();
    v.output = ss.str();
    return v;
}

TEST(Shaders, EveryProgramCompilesAsGlslEs300AndAsDesktopCore) {
    ASSERT_EQ(std::system("command -v glslangValidator >/dev/null 2>&1"), 0)
        << "glslangValidator is missing: tools/install-deps.sh installs it (Debian's glslang-tools)";
    TempDir dir("shaders");
    struct Kind {
        const char* tag;
        const char* version;
    } kinds[] = {{"es", shaders::esVersion}, {"core", shaders::desktopVersion}};
    for (const Kind& k : kinds) {
        for (const shaders::Program& p : shaders::programs) {
            // The stage comes from the file's extension.
            const std::string base = std::string(p.name) + "-" + k.tag;
            const Verdict vs = validate(dir, base + ".vert", std::string(k.version) + p.vertex);
            EXPECT_TRUE(vs.ok) << p.name << " vertex shader as " << k.tag << ":\n" << vs.output;
            const Verdict fs = validate(dir, base + ".frag", std::string(k.version) + p.fragment);
            EXPECT_TRUE(fs.ok) << p.name << " fragment shader as " << k.tag << ":\n" << fs.output;
        }
    }
}

}  // namespace
}  // namespace discup::test
