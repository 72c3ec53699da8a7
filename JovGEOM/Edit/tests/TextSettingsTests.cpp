#include "DatabaseFixtures.h"
#include "ProfilePeer.h"

#include <Edit/TextSettings.h>

#include <clocale>
#include <locale>

namespace
{
using Entries = std::vector<std::pair<std::string, std::string>>;

class TextSettingsProfile : public ProgramProfileTest
{
protected:
    TextSettingsProfile() { TextSettings = CTextSettings(); }
    ~TextSettingsProfile() override { TextSettings = CTextSettings(); }
};
} // namespace

TEST_F(TextSettingsProfile, AnEmptyProfileGivesTheDefaults)
{
    EXPECT_EQ(TextSettings.faceName, "");  // before any load
    EXPECT_EQ(TextSettings.size, 0.0f);
    LoadTextSettings();
    const CTextSettings& s = TextSettings;
    EXPECT_EQ(s.labelOrigin, 0);
    EXPECT_EQ(s.style, 0);
    EXPECT_EQ(s.orientation, 0.0f);
    EXPECT_EQ(s.size, 3.0f);
    EXPECT_EQ(s.alignOnLine, 0);
    EXPECT_EQ(s.lineDistance, 1.0f);
    EXPECT_EQ(s.useWindowsFont, 1);
    // Kept by name although the system may lack it: the font engine substitutes.
    EXPECT_EQ(s.faceName, "Courier New");
    EXPECT_EQ(s.underline, 0);
    EXPECT_EQ(s.fontWeight, 0);
}

TEST_F(TextSettingsProfile, StoredValuesAreReadFromTheirLeadingNumbers)
{
    const Entries stored = {{"LORG", "2"},           {"STYLE", "1"},    {"ORIENTATION", "-37.5 deg"},
                            {"SIZE", "4,5"},         {"SLIGN", "1"},    {"DISTLIGN", "-2.25"},
                            {"USEWINDOWSFONT", "0"}, {"FONT", "DejaVu Sans Mono"},
                            {"UNDERLINE", "1"},      {"FONTWEIGHT", "700"}};
    for (const auto& [key, value] : stored)
        ASSERT_TRUE(profile.WriteProfileString("TEXTES", key, value));
    LoadTextSettings();
    const CTextSettings& s = TextSettings;
    EXPECT_EQ(s.labelOrigin, 2);
    EXPECT_EQ(s.style, 1);
    EXPECT_EQ(s.orientation, -37.5f);
    EXPECT_EQ(s.size, 4.0f);  // a decimal comma ends the number
    EXPECT_EQ(s.alignOnLine, 1);
    EXPECT_EQ(s.lineDistance, -2.25f);
    EXPECT_EQ(s.useWindowsFont, 0);
    EXPECT_EQ(s.faceName, "DejaVu Sans Mono");
    EXPECT_EQ(s.underline, 1);
    EXPECT_EQ(s.fontWeight, 700);
}

TEST_F(TextSettingsProfile, SavedSettingsKeepOneDecimalWhateverTheLocale)
{
    const char* found = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (found == nullptr)
        found = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    ASSERT_NE(found, nullptr) << "setup installs the French and German locales";
    std::locale previous = std::locale::global(std::locale(found));

    CTextSettings& s = TextSettings;
    s.labelOrigin = 3;
    s.style = 1;
    s.orientation = 90.0f;
    s.size = 2.25f;
    s.alignOnLine = 0;
    s.lineDistance = 0.75f;
    s.useWindowsFont = 1;
    s.faceName = "Courier New";
    s.underline = 0;
    s.fontWeight = 400;
    SaveTextSettings();
    std::locale::global(previous);
    std::setlocale(LC_NUMERIC, "C");

    const Entries expected = {{"LORG", "3"},           {"STYLE", "1"},    {"ORIENTATION", "90.0"},
                              {"SIZE", "2.2"},         {"SLIGN", "0"},    {"DISTLIGN", "0.8"},
                              {"USEWINDOWSFONT", "1"}, {"FONT", "Courier New"},
                              {"UNDERLINE", "0"},      {"FONTWEIGHT", "400"}};
    EXPECT_EQ(ReadSectionWithPython(profilePath, "TEXTES"), expected);

    TextSettings = CTextSettings();
    LoadTextSettings();
    EXPECT_EQ(TextSettings.size, 2.2f);
    EXPECT_EQ(TextSettings.lineDistance, 0.8f);
    EXPECT_EQ(TextSettings.fontWeight, 400);
}
