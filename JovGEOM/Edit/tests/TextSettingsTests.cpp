/*
 * Checks how text settings travel between the profile's TEXTES section, the global TextSettings
 * object and new text entities. Loading fills the global, saving writes it back, and
 * CreateTextEntity combines it with the engine's current values. Because the global outlives a
 * test, the fixtures reset it on both sides of each one.
 */
#include "DatabaseFixtures.h"
#include "ProfilePeer.h"

#include <Database/CBddText.h>
#include <Services/ProgramContextReset.h>
#include <Input/SharedEntityCount.h>
#include <Input/TextSettings.h>
#include <Output/CEG.h>
#include <TestSupport/RecordingDC.h>

#include <clocale>
#include <locale>

namespace
{
using Entries = std::vector<std::pair<std::string, std::string>>;

// Gives each test a default-constructed TextSettings and leaves one behind, so values loaded or
// set by one test cannot reach the next.
class TextSettingsProfile : public ProgramProfileTest
{
protected:
    TextSettingsProfile() { TextSettings = CTextSettings(); }
    ~TextSettingsProfile() override { TextSettings = CTextSettings(); }
};
} // namespace

TEST_F(TextSettingsProfile, AnEmptyProfileGivesTheDefaults)
{
    // A default-constructed object is still blank; size 3 and Courier New below come from the
    // load, so settings must be loaded before use.
    EXPECT_EQ(TextSettings.faceName, ""); // before any load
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

// Every value differs from its default, so a key that was not read would show. Reading stops at
// the first character that cannot belong to the number: "-37.5 deg" gives -37.5.
TEST_F(TextSettingsProfile, StoredValuesAreReadFromTheirLeadingNumbers)
{
    const Entries stored = {
        {"LORG", "2"},      {"STYLE", "1"},        {"ORIENTATION", "-37.5 deg"}, {"SIZE", "4,5"},
        {"SLIGN", "1"},     {"DISTLIGN", "-2.25"}, {"USEWINDOWSFONT", "0"},      {"FONT", "DejaVu Sans Mono"},
        {"UNDERLINE", "1"}, {"FONTWEIGHT", "700"}};
    for (const auto& [key, value] : stored)
        ASSERT_TRUE(profile.WriteProfileString("TEXTES", key, value));
    LoadTextSettings();
    const CTextSettings& s = TextSettings;
    EXPECT_EQ(s.labelOrigin, 2);
    EXPECT_EQ(s.style, 1);
    EXPECT_EQ(s.orientation, -37.5f);
    EXPECT_EQ(s.size, 4.0f); // a decimal comma ends the number
    EXPECT_EQ(s.alignOnLine, 1);
    EXPECT_EQ(s.lineDistance, -2.25f);
    EXPECT_EQ(s.useWindowsFont, 0);
    EXPECT_EQ(s.faceName, "DejaVu Sans Mono");
    EXPECT_EQ(s.underline, 1);
    EXPECT_EQ(s.fontWeight, 700);
}

TEST_F(TextSettingsProfile, SavedSettingsKeepOneDecimalWhateverTheLocale)
{
    // Both locales write a decimal comma. Saving through them would store 90,0, which a load cuts
    // to 90, and 2,2 would come back as 2.
    const char* found = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (found == nullptr)
        found = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    // Must stop the test, since std::locale cannot be built from a null name.
    ASSERT_NE(found, nullptr) << "setup installs the French and German locales";
    // The C and the C++ locale are both switched, so number formatting through either is covered.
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
    // Put back before the checks, so a failing one cannot leave a comma locale to later tests.
    std::locale::global(previous);
    std::setlocale(LC_NUMERIC, "C");

    // 2.25 and 0.75 are exact in binary and lie halfway between two tenths; they go to the even
    // digit, 2.2 and 0.8. The comparison covers the order of the keys too.
    const Entries expected = {{"LORG", "3"},           {"STYLE", "1"},          {"ORIENTATION", "90.0"},
                              {"SIZE", "2.2"},         {"SLIGN", "0"},          {"DISTLIGN", "0.8"},
                              {"USEWINDOWSFONT", "1"}, {"FONT", "Courier New"}, {"UNDERLINE", "0"},
                              {"FONTWEIGHT", "400"}};
    EXPECT_EQ(ReadSectionWithPython(profilePath, "TEXTES"), expected);

    // Blanked first, so the values below can only come from the profile. The rounding is lasting:
    // 2.25 comes back as 2.2.
    TextSettings = CTextSettings();
    LoadTextSettings();
    EXPECT_EQ(TextSettings.size, 2.2f);
    EXPECT_EQ(TextSettings.lineDistance, 0.8f);
    EXPECT_EQ(TextSettings.fontWeight, 400);
}

namespace
{
// Sets the engine to values unlike the settings' defaults, so each field of a new text shows where
// it came from. The settings are loaded last, after the context reset.
class TextCreation : public TextSettingsProfile
{
protected:
    TextCreation()
    {
        ResetProgramContext();
        engine.SetDeviceSize(1000, 1000, 100.0f);
        engine.SetImposedDirection(-30.0f);
        engine.SetImposedDimension(4.5f);
        engine.SetCurrentLayer(2);
        engine.SetCurrentGroup(3);
        engine.SetCurrentLineType(LineTypes::Crease);
        LoadTextSettings();
    }
    ~TextCreation() override { ResetProgramContext(); }

    // The text CreateTextEntity adds with these arguments.
    CBddText* Create(uint8_t layer = 0, uint8_t group = 0, LineType lineType = 0)
    {
        // Counted on each call, so Create can be used repeatedly in one test.
        const int32_t before = base.GetCount();
        EXPECT_EQ(TextSettings.CreateTextEntity(10, 20, "Hello", &dc, &engine, &base, layer, group, lineType), 1);
        EXPECT_EQ(base.GetCount(), before + 1);
        // The new entity is the last one, and keys start at 1. The cast gives null if it is not a
        // text.
        return dynamic_cast<CBddText*>(base.GetEntityAt(base.GetCount()));
    }

    CEG engine;
    CSuperBase base;
    TestSupport::RecordingDC dc;
};
} // namespace

TEST_F(TextCreation, ANewTextTakesTheSettingsAndTheEngine)
{
    CBddText* t = Create();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetType(), 34);
    EXPECT_EQ(t->GetX(), 10.0f);
    EXPECT_EQ(t->GetY(), 20.0f);
    // Angle and height are the engine's imposed -30 and 4.5, not the 0 and 3 of the loaded
    // settings.
    EXPECT_EQ(t->GetAngle(), -30.0f);
    EXPECT_EQ(t->GetRadius(), 4.5f);
    EXPECT_EQ(t->GetText(), "Hello");
    // Create passed 0 for layer, group and line type, which stands for the engine's current ones.
    EXPECT_EQ(t->GetLayer(), 2);
    EXPECT_EQ(t->GetGroup(), 3);
    EXPECT_EQ(t->GetLineType(), LineTypes::Crease);
    EXPECT_EQ(t->GetSlant(), 0.0f);
    // One more than labelOrigin: 0 gives 1 here, and 2 gives 3 in the next test.
    EXPECT_EQ(t->GetOption1(), 1);
    EXPECT_EQ(t->GetOption2(), 1);
    EXPECT_EQ(t->GetFontName(), "Courier New");
    EXPECT_EQ(t->GetFontWeight(), 0);
    EXPECT_EQ(t->GetUnderline(), 0);
    EXPECT_EQ(t->IsHidden(), 0);
    EXPECT_EQ(t->GetAssoList().GetCount(), 0);
    EXPECT_EQ(SharedEntityCount(), 1);
    // Drawn on the context: measured in its outline font.
    EXPECT_GT(t->GetMeasuredWidth(), 0);
    // Given values stand.
    CBddText* given = Create(5, 6, LineTypes::Cut);
    // Arguments other than 0 win over the engine's 2, 3 and Crease.
    EXPECT_EQ(given->GetLayer(), 5);
    EXPECT_EQ(given->GetGroup(), 6);
    EXPECT_EQ(given->GetLineType(), LineTypes::Cut);
    EXPECT_EQ(SharedEntityCount(), 2);
    // Nothing without an engine or a base.
    EXPECT_EQ(TextSettings.CreateTextEntity(0, 0, "x", &dc, nullptr, &base, 0, 0, 0), 0);
    EXPECT_EQ(TextSettings.CreateTextEntity(0, 0, "x", &dc, &engine, nullptr, 0, 0, 0), 0);
    // The refused calls changed neither the drawing nor the shared count.
    EXPECT_EQ(base.GetCount(), 2);
    EXPECT_EQ(SharedEntityCount(), 2);
}

TEST_F(TextCreation, StyleOriginAndFontFollowTheSettings)
{
    TextSettings.style = 1;
    TextSettings.labelOrigin = 2;
    TextSettings.underline = 1;
    TextSettings.fontWeight = 700;
    CBddText* t = Create();
    // Style 1 slants the text by -15; style 0 left it at 0 above.
    EXPECT_EQ(t->GetSlant(), -15.0f);
    EXPECT_EQ(t->GetOption1(), 3);
    EXPECT_EQ(t->GetUnderline(), 1);
    EXPECT_EQ(t->GetFontWeight(), 700);
    // The stroke font when the settings ask for it, or while the older format is written.
    TextSettings.useWindowsFont = 0;
    EXPECT_EQ(Create()->GetFontName(), "");
    // Switched back on, so that only the preference written next can change the font.
    TextSettings.useWindowsFont = 1;
    // Written after the settings were loaded and followed without a new load, so the preference is
    // looked up when the text is created.
    ASSERT_TRUE(profile.WriteProfileInt("Preferences", "FichiersForcerV8", 1));
    EXPECT_EQ(Create()->GetFontName(), "");
}
