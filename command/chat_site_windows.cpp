// On Windows the host's chat call is a relative call in the host's code: its displacement is
// rewritten so that the call lands in interceptChat, and written back at unload.
#include <windows.h>

#include <cstring>

#include "command/chat_site.h"
#include "command/event_handler.h"

namespace chatsite {

namespace {

// A call's displacement counts from the first byte after it.
std::uint32_t nextInstruction(std::uint32_t patchAddress) {
    return patchAddress + sizeof(std::uint32_t);
}

std::uint32_t readDisplacement(std::uint32_t patchAddress) {
    std::uint32_t displacement = 0;
    std::memcpy(&displacement, reinterpret_cast<const void*>(patchAddress), sizeof displacement);
    return displacement;
}

// Whether `length` bytes from `address` lie inside the image of the executable that loaded the
// module, as large as its own headers say it is (reading there cannot fault).
bool insideHostImage(std::uint32_t address, std::uint32_t length) {
    const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleA(nullptr));
    if (base == nullptr) return false;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const std::uint32_t size = headers->OptionalHeader.SizeOfImage;
    const std::uint32_t offset = address - static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(base));
    return offset < size && length <= size - offset;
}

void writeDisplacement(std::uint32_t patchAddress, std::uint32_t displacement) {
    std::memcpy(reinterpret_cast<void*>(patchAddress), &displacement, sizeof displacement);
}

}  // namespace

// The displacement is rewritten only where a relative call into the executable's own code
// stands.
bool holdsExpectedCall(std::uint32_t patchAddress) {
    constexpr unsigned char kRelativeCall = 0xE8;
    const std::uint32_t opcodeAddress = patchAddress - 1;
    if (!insideHostImage(opcodeAddress, 1 + sizeof(std::uint32_t))) return false;
    if (*reinterpret_cast<const unsigned char*>(opcodeAddress) != kRelativeCall) return false;
    return insideHostImage(readDisplacement(patchAddress) + nextInstruction(patchAddress), 1);
}

std::uint32_t redirect(std::uint32_t patchAddress) {
    DWORD previous = 0;
    // The page stays writable: the unload writes the old displacement back without asking.
    if (!VirtualProtect(reinterpret_cast<void*>(patchAddress), sizeof(std::uint32_t),
                        PAGE_EXECUTE_READWRITE, &previous)) {
        return 0;
    }
    const std::uint32_t hostTarget = readDisplacement(patchAddress) + nextInstruction(patchAddress);
    const auto receiver = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&interceptChat));
    writeDisplacement(patchAddress, receiver - nextInstruction(patchAddress));
    return hostTarget;
}

void restore(std::uint32_t patchAddress, std::uint32_t savedTarget) {
    writeDisplacement(patchAddress, savedTarget - nextInstruction(patchAddress));
}

}  // namespace chatsite
