#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The window themes and colour schemes of the display options. A theme is a widget style with a
// way of showing the bars' buttons and a size of their icons; a scheme is a palette. The names
// come from the language in use, in the order of the stored numbers (themes 0 to 17, schemes 0
// to 5).
std::vector<std::string> ThemeNames();
std::vector<std::string> ColourSchemeNames();
// The theme and scheme on the whole program at once: the application's style and palette, the
// buttons of every main window's bars. Numbers out of range take the defaults (2 and 1).
void ApplyApplicationLook(int32_t theme, int32_t scheme);
// The look the profile names ("Preferences", "Theme" and "ThemeCouleur").
void ApplyStoredApplicationLook();
