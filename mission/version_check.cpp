/*
 * Writes and checks the version text that saved games carry in the region's first bytes.
 * writeVersionBuffer stores the mark, then the version with its NUL. checkSavegameVersion compares
 * what a loaded region holds, showing an error box and aborting the process on any difference.
 */
#include "mission/version_check.h"

#include <cstdlib>
#include <cstring>

#include "mission/core/save_region.h"
#include "mission/system.h"
#include "mission/core/version.h"

namespace {

constexpr char kMarker[] = "aBcDeFgHiJ";
constexpr std::size_t kMarkerLength = sizeof(kMarker) - 1;
// The ten-character mark must fill its member exactly, and the mark plus the version with its NUL
// must end within the stored version member.
static_assert(kMarkerLength == saved::kVersionMark.size &&
                  kMarkerLength + sizeof(kVersionText) <= saved::kStoredVersion.end(),
              "the version mark and text fit where the region keeps them");

}  // namespace

void writeVersionBuffer(char* region) {
    std::memcpy(region, kMarker, sizeof(kMarker));
    // The mark's own NUL, copied above, is overwritten here, since the version starts right after
    // the mark's ten characters.
    std::memcpy(region + kMarkerLength, kVersionText, sizeof(kVersionText));
}

std::string versionError(const char* region, std::size_t size) {
    if (std::strncmp(region, kMarker, kMarkerLength) != 0) {
        return "The version verification buffer is invalid";
    }
    // The stored text ends at its NUL, or at the end of the region if it has none.
    const char* stored = region + kMarkerLength;
    // The bound keeps a region with no NUL from being read past its end.
    std::string storedText(stored, strnlen(stored, size - kMarkerLength));
    if (storedText == kVersionText) return std::string();
    return "Loading a savegame of version " + storedText + " with version " + kVersionText +
           " failed";
}

void checkSavegameVersion() {
    std::string error = versionError(reinterpret_cast<const char*>(&saveRegion), sizeof(saveRegion));
    if (error.empty()) return;
    MessageBoxA(nullptr, error.c_str(), "Version error", MB_SETFOREGROUND | MB_ICONERROR);
    std::abort();
}
