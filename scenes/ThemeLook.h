#pragma once
// How each theme looks on its screens, in the order of kMenuThemes (egypt, Mexico, WorldCupTow,
// world): background picture, accent colour of headings and the face of its main buttons.
#include <array>
#include <cstdint>
#include <string_view>

namespace discup {

struct ThemeLook {
    std::string_view background;
    std::uint32_t accent;     // headings, bar fills
    std::uint32_t clear;      // camera clear colour behind the background
    std::string_view face;    // main buttons
    std::string_view flag;    // the theme button's emblem on the main menu
};

inline constexpr std::array<ThemeLook, 4> kThemeLooks{{
    {"bg-egypt", 0xF2C14E, 0x3B2A14, "button-orange", "flag-7"},
    {"bg-mexico", 0x4ED37A, 0x123322, "button-green", "flag-12"},
    {"bg-worldcuptow", 0xE05A5A, 0x2E1216, "button-red", "flag-3"},
    {"bg-world", 0x5AB4F0, 0x0F2238, "button-blue", "flag-0"},
}};

}  // namespace discup
