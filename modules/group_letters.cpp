/*
 * Translates between the letters of grp commands and host type ids: parsing looks letters up in
 * two small tables, writing a definition back looks ids up in the same tables, and checking a
 * stored vehicle and second type uses reverse arrays built from them at compile time.
 */
#include "modules/group_letters.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace qvn {

namespace {

struct Letter {
    char letter;
    std::uint8_t id;
};

// Letters are case-sensitive, so 'e' and 'E' name different types; no id here is 0, which leaves 0
// free to mean no letter.
constexpr Letter kSecondTypes[] = {
    {'A', 59}, {'e', 60}, {'L', 61}, {'M', 62}, {'R', 63}, {'r', 64}, {'s', 65},
    {'N', 66}, {'E', 70}, {'S', 71}, {'T', 72}, {'C', 73},
};

constexpr Letter kVehicles[] = {{'C', 4}, {'L', 5}, {'P', 6}, {'T', 7}};

// 'C' is the one letter in both tables: second type C with vehicle L fails the pairing, while A
// with L, or C with C, passes.
constexpr char kPairedLetter = 'C';

template <std::size_t N>
std::uint8_t idOf(const Letter (&table)[N], char letter) {
    for (const Letter& entry : table) {
        if (entry.letter == letter) return entry.id;
    }
    return 0;
}

template <std::size_t N>
char letterOf(const Letter (&table)[N], std::uint8_t id) {
    for (const Letter& entry : table) {
        if (entry.id == id) return entry.letter;
    }
    return '?';
}

}  // namespace

std::uint8_t secondTypeOfLetter(char letter) {
    return idOf(kSecondTypes, letter);
}

std::uint8_t vehicleOfLetter(char letter) {
    return idOf(kVehicles, letter);
}

bool lettersPair(char secondTypeLetter, char vehicleLetter) {
    return (secondTypeLetter == kPairedLetter) == (vehicleLetter == kPairedLetter);
}

namespace {

// The letter of each id, '\0' for none: the tables above turned around once, at compile time,
// so that the range checks of a saved game's definitions cost a lookup per triple.
template <std::size_t N>
constexpr std::array<char, 256> lettersById(const Letter (&table)[N]) {
    std::array<char, 256> letters{};
    for (const Letter& entry : table) letters[entry.id] = entry.letter;
    return letters;
}

constexpr std::array<char, 256> kVehicleLetters = lettersById(kVehicles);
constexpr std::array<char, 256> kSecondTypeLetters = lettersById(kSecondTypes);

}  // namespace

// Both ids are bytes, so each index stays inside the 256-entry arrays.
bool isUnitKind(std::uint8_t vehicle, std::uint8_t secondType) {
    const char vehicleLetter = kVehicleLetters[vehicle];
    const char secondTypeLetter = kSecondTypeLetters[secondType];
    return vehicleLetter != '\0' && secondTypeLetter != '\0' &&
           lettersPair(secondTypeLetter, vehicleLetter);
}

char letterOfSecondType(std::uint8_t id) {
    return letterOf(kSecondTypes, id);
}

char letterOfVehicle(std::uint8_t id) {
    return letterOf(kVehicles, id);
}

}  // namespace qvn
