// The options sheet's preferences and their profile keys.
#include <Dialogs/OptionSettings.h>

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/Pathes.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

namespace
{
// The program profile is a shared pointer to this fixture's own member. It is set once the members
// exist and cleared in the destructor body, which runs before they are destroyed, so no later test
// can reach a dead profile.
class Options : public ::testing::Test
{
protected:
    Options() { SetProgramProfile(&profile); }
    ~Options() override { SetProgramProfile(nullptr); }
    std::string Text(const char* section, const char* key) { return profile.GetProfileString(section, key, "<none>"); }
    int32_t Int(const char* section, const char* key) { return profile.GetProfileInt(section, key, -99); }

    // Must stay declared before the profile, whose initialiser uses its path.
    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
};
} // namespace

TEST_F(Options, StoredThemesOutsideTheListsAreShownAndWrittenAsTheDefaults)
{
    // 25 lies above the list of themes and -1 below the list of colour schemes. Both are replaced
    // on loading, and Save then writes the defaults over the bad values.
    profile.WriteProfileInt("Preferences", "Theme", 25);
    profile.WriteProfileInt("Preferences", "ThemeCouleur", -1);
    profile.WriteProfileString("Preferences", "language", "DEU");
    DisplayOptions display;
    display.Load();
    EXPECT_EQ(display.theme, 2);
    EXPECT_EQ(display.colourScheme, 1);
    // The language shown is the one in use (English before the program chose one); a stored
    // one that does not ship stays stored until the user picks another.
    EXPECT_EQ(display.LanguageCode(), "ENU");
    display.Save();
    EXPECT_EQ(Int("Preferences", "Theme"), 2);
    EXPECT_EQ(Int("Preferences", "ThemeCouleur"), 1);
    EXPECT_EQ(Text("Preferences", "language"), "DEU");
}

TEST_F(Options, AnEmptyProfileShowsTheLanguageInUseAndTheOriginMarker)
{
    DisplayOptions display;
    display.Load();
    EXPECT_EQ(display.languages, std::vector<std::string>{"ENU"});
    EXPECT_EQ(display.LanguageCode(), "ENU");
    EXPECT_TRUE(display.origin);
    EXPECT_FALSE(display.whiteBackground);
    display.Save();
    // Loading and saving without a choice must not store a language, or the one in use by chance
    // would become a setting.
    EXPECT_EQ(Text("Preferences", "language"), "<none>");
}

TEST(OptionTolerance, IsWrittenWithThreeDecimalsAndNoNumberAsZero)
{
    EXPECT_EQ(ToleranceText("0.03"), "0.030");
    EXPECT_EQ(ToleranceText("abc"), "0.000");
    // Reading stops at the first character that is not part of the number, so the trailing letter
    // does no harm.
    EXPECT_EQ(ToleranceText("0.03f"), "0.030");
}

TEST_F(Options, FoldersAutosaveAndToleranceFollowTheirRules)
{
    FolderOptions folders;
    folders.Load();
    EXPECT_EQ(folders.workFolder, Pathes::GetTempDirectory());
    EXPECT_EQ(folders.tolerance, "0.030");
    // An emptied work folder is not stored as empty: Save writes the temporary directory in its
    // place.
    folders.workFolder.clear();
    folders.defaultFolder = "/data/";
    // One key holds both the switch and the period: 0 means off, any other number is the period.
    // Turning autosave off therefore stores 0 and not 300, but the object keeps its period, so
    // turning it on again writes 300.
    folders.autosave = false;
    folders.period = 300;
    folders.tolerance = "x";
    folders.Save();
    EXPECT_EQ(Text("FILES", "REP TRAVAUX"), Pathes::GetTempDirectory());
    EXPECT_EQ(Text("FILES", "REP DEFAUT"), "/data/");
    EXPECT_EQ(Int("Preferences", "sauvegarde auto"), 0);
    EXPECT_EQ(Text("Preferences", "PRECPTINT"), "0.000");
    folders.autosave = true;
    folders.Save();
    EXPECT_EQ(Int("Preferences", "sauvegarde auto"), 300);
}

TEST_F(Options, InvertedBoxesAreCheckedWhenTheKeyHoldsZero)
{
    struct Case
    {
        // A reference and not a copy, so the lists of checks have to outlive the table of cases.
        const OptionCheck& option;
        bool checkedByDefault;
    };
    const Case cases[] = {
        {FolderChecks()[1], true},       // "Segment droite" 0
        {FolderChecks()[2], true},       // "ZeroTable" 1
        {NativeFileChecks()[6], false},  // "FichiersAfficheMsgErr" 1, inverted
        {NativeFileChecks()[3], true},   // "FichiersIncluSsd" 1
        {ExchangeFileChecks()[1], false} // "DXFConvType" 1, inverted
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.option.key);
        // Nothing has been written for this key yet, so the built-in default is read. For an
        // inverted option a default of 1 means an unchecked box.
        EXPECT_EQ(ReadOptionCheck(c.option), c.checkedByDefault);
        WriteOptionCheck(c.option, true);
        EXPECT_EQ(Int(c.option.section, c.option.key), c.option.inverted ? 0 : 1);
        WriteOptionCheck(c.option, false);
        EXPECT_EQ(Int(c.option.section, c.option.key), c.option.inverted ? 1 : 0);
    }
}

TEST_F(Options, CataloguesAndExchangeSettingsRoundTrip)
{
    CatalogueOptions catalogues;
    catalogues.Load();
    catalogues.windowKind = 1;
    // The array counts from 0 and the keys from 1, so index 7 is stored as CAT8.
    catalogues.paths[7] = "/cat/eight.cat";
    catalogues.Save();
    EXPECT_EQ(Text("DEFAUTCATALOGUES", "CAT8"), "/cat/eight.cat");
    EXPECT_EQ(Int("DEFAUTCATALOGUES", "CATALOGUESAFFTYPEWIN"), 1);
    ExchangeOptions exchange;
    exchange.Load();
    // Nothing was stored for it, so 8 is the built-in height.
    EXPECT_EQ(exchange.plotTextHeight, 8);
}
