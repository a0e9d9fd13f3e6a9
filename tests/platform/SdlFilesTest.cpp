// Shipped files read the way a phone build reads them, through SDL, give what the plain files do.
#include <gtest/gtest.h>

#include "platform/services/SdlFiles.h"
#include "tests/support/RunProgram.h"

namespace discup::test {
namespace {

// The plain read runs first, while no reader is set, so its text can serve as the reference for
// the SDL read.
TEST(SdlFiles, ShippedFilesReadThroughSdlAsFromDiskWithTheSameLimits) {
    TempDir dir("sdl-files");
    std::filesystem::create_directories(dir.path / "Languages");
    dir.write("Languages/xx", "key=value\n");
    Resources::setDir(dir.path.string());
    std::string fromDisk, throughSdl;
    ASSERT_TRUE(Resources::readText("Languages/xx", fromDisk));

    // This folder carries a trailing slash, while the one given to setDir has none.
    Resources::setReader(sdlResourceReader(dir.path.string() + "/"));
    EXPECT_TRUE(Resources::readText("Languages/xx", throughSdl));
    EXPECT_EQ(throughSdl, fromDisk);
    std::string text;
    EXPECT_FALSE(Resources::readText("Languages/missing", text));
    // The file holds ten bytes, so a limit of 4 must make the read fail.
    EXPECT_FALSE(Resources::readText("Languages/xx", text, 4)) << "over the size limit";
    EXPECT_FALSE(Resources::readText("../sdl-files/Languages/xx", text)) << "no path leaves the resources";

    // Reader and folder are shared by the whole process, so they are put back before the temporary
    // folder they name goes.
    Resources::setReader(nullptr);
    Resources::setDir("");
    EXPECT_TRUE(appDataFolder().empty()) << "the desktop keeps its default store path";
}

}  // namespace
}  // namespace discup::test
