// The console's explanation of a line reads the save region by its named parts: bytes that no
// part names (free for later fields) never show as a change, and a change beside them is
// explained as the one field it is.
#include "sim/views/state_change.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "mission/core/save_region_layout.h"
#include "sim/game/world.h"
#include "sim/text/region_bytes.h"

namespace {

using Region = std::vector<unsigned char>;

// Marks every byte that some leaf part of `parts` names.
void markNamed(const saved::Part* parts, std::size_t count, std::size_t base,
               std::vector<bool>& named) {
    for (std::size_t p = 0; p < count; ++p) {
        const saved::Part& part = parts[p];
        for (std::size_t i = 0; i < part.count; ++i) {
            if (part.members != nullptr) {
                markNamed(part.members, part.memberCount, base + part.at(i), named);
            } else {
                for (std::size_t b = 0; b < part.size; ++b) named[base + part.at(i) + b] = true;
            }
        }
    }
}

TEST(StateChange, ABytePartOfNoFieldIsNoChange) {
    std::vector<bool> named(saved::kRegionSize, false);
    markNamed(saved::kFields, std::size(saved::kFields), 0, named);
    const Region before(saved::kRegionSize, 0);
    const sim::World world;
    int free = 0;
    for (std::size_t at = 0; at < saved::kRegionSize; ++at) {
        if (named[at]) continue;
        ++free;
        Region after = before;
        after[at] = 0xff;
        EXPECT_EQ(sim::regionChanges(before, after, world), std::vector<std::string>())
            << "the free byte at " << at;
    }
    EXPECT_GT(free, 0);
}

TEST(StateChange, AFieldWrittenBesideFreeBytesIsExplainedAlone) {
    const Region before(saved::kRegionSize, 0);
    Region after = before;
    unsigned char* location = sim::partAt(after.data(), saved::kSpawnLocations, 3);
    *sim::partAt(location, saved::kLocationWeight) = 2;
    // The bytes behind the weight, as a later field kept there would fill them.
    std::memset(location + saved::kLocationWeight.end(), 0x41,
                saved::kSpawnLocations.size - saved::kLocationWeight.end());
    const sim::World world;
    EXPECT_EQ(sim::joinChanges(sim::regionChanges(before, after, world)),
              "location 3 set to -31,1 weight 2");
}

}  // namespace
