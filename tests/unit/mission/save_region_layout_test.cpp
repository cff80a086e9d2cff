// The save region's description as docs/architecture.md shows it: the fields with what commands
// make of them, and the bytes no field names, generated between two marker lines from
// mission/core/save_region_layout.h. UPDATE=1 rewrites the page's part from the description.
#include "mission/core/save_region_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using saved::Part;

std::string number(std::int64_t value) { return std::to_string(value); }

std::string madeText(const Part& part) {
    std::string text;
    if (part.ranged()) {
        text = part.lowest == part.highest ? number(part.lowest)
                                           : number(part.lowest) + " to " + number(part.highest);
    }
    if (*part.made != '\0') text += (text.empty() ? "" : "; ") + std::string(part.made);
    return text;
}

// The index of an element, one letter for each level of elements in elements.
std::string indexed(const std::string& name, const Part& part) {
    if (part.count == 1) return name;
    const auto depth = static_cast<char>(std::count(name.begin(), name.end(), '['));
    return name + "[" + std::string(1, static_cast<char>('i' + depth)) + "]";
}

std::string bytesText(const Part& part) {
    return part.count == 1 ? number(part.size) : number(part.count) + " × " + number(part.size);
}

// One row a part, its members below it named by the path to them; `base` is the region offset
// of the part's first enclosing element.
void fieldRows(const Part& part, const std::string& path, std::size_t base, std::string& rows) {
    const std::string name = path.empty() ? part.name : path + "." + part.name;
    const std::string element = indexed(name, part);
    rows += "| `" + element + "` | " + number(base + part.offset) + " | " + bytesText(part) +
            " | " + madeText(part) + " |\n";
    for (std::size_t m = 0; m < part.memberCount; ++m) {
        fieldRows(part.members[m], element, base + part.offset, rows);
    }
}

struct Free {
    std::string where;
    std::size_t offset;  // in the region, of the first time it occurs
    std::size_t size;
    std::size_t stride;  // from one element's free bytes to the next's; 0 when it occurs once
    std::size_t times;
};

// The bytes in [from, to) of `parts`' room that none of them names, and those inside each of
// their elements.
void freeBytes(const Part* parts, std::size_t count, std::size_t room, const std::string& path,
               std::size_t base, std::size_t stride, std::size_t times, std::vector<Free>& found) {
    std::size_t next = 0;
    std::string after = path.empty() ? "the start" : "the start of `" + path + "`";
    for (std::size_t i = 0; i <= count; ++i) {
        const std::size_t begin = i < count ? parts[i].offset : room;
        if (begin > next) {
            found.push_back({"after " + after, base + next, begin - next, stride, times});
        }
        if (i == count) break;
        const Part& part = parts[i];
        const std::string name = (path.empty() ? "" : path + ".") + part.name;
        if (part.members != nullptr) {
            freeBytes(part.members, part.memberCount, part.size, indexed(name, part), base + part.offset,
                      part.count == 1 ? stride : part.size, times * part.count, found);
        }
        after = "`" + name + "`";
        next = part.end();
    }
}

std::string regionReference() {
    std::string text =
        "| field | region offset | bytes | what commands make of it |\n|---|---|---|---|\n";
    for (const Part& field : saved::kFields) fieldRows(field, "", 0, text);
    std::vector<Free> free;
    freeBytes(saved::kFields, std::size(saved::kFields), saved::kRegionSize, "", 0, 0, 1, free);
    std::size_t total = 0;
    text += "\n| free bytes | region offset | bytes |\n|---|---|---|\n";
    for (const Free& gap : free) {
        std::string offsets = number(gap.offset);
        if (gap.size > 1) offsets += " to " + number(gap.offset + gap.size - 1);
        if (gap.times > 1) offsets += ", then every " + number(gap.stride) + " bytes";
        text += "| " + gap.where + " | " + offsets + " | " +
                (gap.times > 1 ? number(gap.times) + " × " : "") + number(gap.size) + " |\n";
        total += gap.size * gap.times;
    }
    text += "\n" + number(total) + " free bytes in all.\n";
    return text;
}

constexpr const char* kBegin =
    "<!-- save region: generated from mission/core/save_region_layout.h -->\n";
constexpr const char* kEnd = "<!-- save region end -->\n";

TEST(SaveRegionLayout, TheArchitecturePageShowsTheDescription) {
    std::ifstream in(ARCHITECTURE_FILE, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << ARCHITECTURE_FILE;
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t begin = page.find(kBegin);
    const std::size_t end = page.find(kEnd);
    ASSERT_NE(begin, std::string::npos) << "no save region marker in the page";
    ASSERT_NE(end, std::string::npos) << "no end marker of the save region in the page";
    const std::size_t from = begin + std::string(kBegin).size();
    const std::string rendered = "\n" + regionReference() + "\n";
    const char* update = std::getenv("UPDATE");
    if (update != nullptr && std::string(update) == "1") {
        page.replace(from, end - from, rendered);
        std::ofstream(ARCHITECTURE_FILE, std::ios::binary) << page;
        return;
    }
    EXPECT_EQ(page.substr(from, end - from), rendered)
        << "the page's save region differs from save_region_layout.h; UPDATE=1 "
           "build/bin/save_region_layout_tests rewrites it";
}

}  // namespace
