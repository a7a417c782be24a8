#pragma once
// The 40 keys of the program's piano as they are laid out: which keys are black, the keys' sizes
// and their left edges, in twips.  The keyboard game screens place their keys by it
// (games/common/piano.h) and the picture generator draws its pianos by it
// (resources/pictures/keyboard.cpp), so the pictures of a piano match the screens' piano.  Plain
// C++ without the screens: the picture generator includes this header.

#include <array>

namespace media {

inline constexpr int kKeyCount = 40;
inline constexpr int kMiddleCKey = 20;

// Key k's note is flat (a black key): solb, lab, sib, reb and mib of each octave counted from
// fa (key 1); false for a number outside 1 to 40.
constexpr bool est_touche_noire(int key)
{
    if (key < 1 || key > kKeyCount)
        return false;
    const int place = (key - 1) % 12;
    return place == 1 || place == 3 || place == 5 || place == 8 || place == 10;
}

inline constexpr double kWhiteKeyHeight = 3615;
inline constexpr double kBlackKeyHeight = 2295;
inline constexpr double kBlackKeyWidth = 375;

// The width of key k: white keys 520 (key 5: 525, key 39: 555), black keys 375.
constexpr double largeur_touche(int key)
{
    if (est_touche_noire(key))
        return kBlackKeyWidth;
    if (key == 5)
        return 525;
    if (key == 39)
        return 555;
    return 520;
}

// The left edges of keys 1 to 40 from the piano's left edge, as the staff-to-keyboard screen
// places them (the name-to-keyboard screen moves a few by 5 twips).
inline constexpr std::array<double, kKeyCount> kKeyLefts{
    0,    270,  520,  840,  1040, 1380, 1560, 2080, 2340, 2600, 2940, 3120, 3640, 3900,
    4160, 4470, 4680, 5040, 5190, 5715, 6000, 6240, 6600, 6760, 7280, 7560, 7800, 8130,
    8320, 8700, 8840, 9360, 9660, 9880, 10200, 10400, 10920, 11190, 11440, 11730};

} // namespace media
