/*
 * Checks how writeMapPicture picks its format. A name ending in .png or .svg, in any letter case
 * and even in a subfolder not yet made, gives a non-empty file and a picture of positive width.
 * Any other ending, no ending, or a path through an ordinary file throws ScenarioError.
 */
#include "sim/map/map_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sim/text/scenario_error.h"
#include "tests/support/scratch_folder.h"

namespace {

class MapPicture : public ::testing::Test {
protected:
    testing_support::ScratchFolder scratch{"map_picture_test",
                                           testing_support::ScratchFolder::Contents::nothing};
    const std::filesystem::path folder = scratch.path();
};

TEST_F(MapPicture, TheExtensionChoosesTheFormatInAnyCase) {
    const sim::World world;
    for (const char* name : {"a.png", "b.SVG", "deeper/c.Png"}) {
        const sim::PictureSize size = sim::writeMapPicture(world, nullptr, folder / name);
        EXPECT_GT(size.width, 0) << name;
        EXPECT_GT(std::filesystem::file_size(folder / name), 0u) << name;
    }
}

TEST_F(MapPicture, RefusesOtherFormatsAndFilesItCannotWrite) {
    // The ordinary file named plain makes plain/map.png and plain/map.svg unwritable, although
    // their endings are accepted.
    std::ofstream(folder / "plain").put('x');
    const sim::World world;
    for (const char* name : {"map.jpg", "map", "map.png.txt", "plain/map.png", "plain/map.svg"}) {
        EXPECT_THROW(sim::writeMapPicture(world, nullptr, folder / name), sim::ScenarioError) << name;
    }
}

}  // namespace
