// The Windows host's chat call site: where it leads, and (for tests) another instruction put in
// its place, as another build of the game executable might have there.
#include "sim/platform/call_site_windows.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "sim/platform/platform.h"
#include "sim/platform/wide_text_windows.h"

extern "C" void kestraneHostChatTarget(char const* text, int player);

namespace sim {

namespace {

// The relative call's displacement lies after its opcode and counts from the next instruction.
constexpr std::uintptr_t kCallSite = 0x0040FD85;
constexpr std::uintptr_t kDisplacement = kCallSite + 1;
constexpr std::uintptr_t kNextInstruction = kDisplacement + 4;
constexpr std::size_t kCallLength = kNextInstruction - kCallSite;
constexpr unsigned char kRelativeCall = 0xE8;

std::string hexText(std::uintptr_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

std::string bytesText(const unsigned char* bytes, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, i == 0 ? "%02x" : " %02x", bytes[i]);
        text += byte;
    }
    return text;
}

}  // namespace

std::string callSiteLine() {
    const auto* site = reinterpret_cast<const unsigned char*>(kCallSite);
    if (site[0] != kRelativeCall) return "call site: bytes " + bytesText(site, kCallLength);
    std::int32_t displacement = 0;
    std::memcpy(&displacement, reinterpret_cast<const void*>(kDisplacement), sizeof displacement);
    const std::uintptr_t target = kNextInstruction + displacement;
    if (target == reinterpret_cast<std::uintptr_t>(&kestraneHostChatTarget)) {
        return "call site: host";
    }
    HMODULE owner = nullptr;
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<const char*>(target), &owner)) {
        const std::string path = utf8FromWide(modulePath(owner).c_str());
        if (!path.empty()) return "call site: " + path.substr(path.find_last_of('\\') + 1);
    }
    return "call site: " + hexText(target);
}

std::string placeChatCallSite(const std::string& hexBytes) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    const char* const wrongForm = "takes ten hex digits, the five bytes to place";
    if (hexBytes.size() != 2 * kCallLength) return wrongForm;
    unsigned char bytes[kCallLength];
    for (std::size_t i = 0; i < kCallLength; ++i) {
        const int high = digit(hexBytes[2 * i]);
        const int low = digit(hexBytes[2 * i + 1]);
        if (high < 0 || low < 0) return wrongForm;
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    // The host's own code: its protection changes without a trace (only the module's calls are
    // traced) and is put back after the write.
    DWORD previous = 0;
    void* site = reinterpret_cast<void*>(kCallSite);
    if (!VirtualProtect(site, kCallLength, PAGE_EXECUTE_READWRITE, &previous)) {
        return "the call site cannot be made writable";
    }
    std::memcpy(site, bytes, kCallLength);
    VirtualProtect(site, kCallLength, previous, &previous);
    FlushInstructionCache(GetCurrentProcess(), site, kCallLength);
    return "";
}

}  // namespace sim
