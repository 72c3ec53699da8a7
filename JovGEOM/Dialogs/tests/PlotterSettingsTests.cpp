// The plotter settings and the paper formats of the plotter dialog, on a profile of their own.
#include <Dialogs/PlotterSettings.h>

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

namespace
{
// Each test runs on an ini file in its own temporary folder, installed as the program profile for
// as long as the fixture lives. The folder is declared before the profile because the profile's
// path is built from it. The destructor body clears the global pointer before the profile member
// is destroyed.
struct PlotterProfile : ::testing::Test
{
    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
    PlotterProfile() { SetProgramProfile(&profile); }
    ~PlotterProfile() override { SetProgramProfile(nullptr); }
    std::string Get(const char* key) { return profile.GetProfileString("Traceur", key, "<none>"); }
};
} // namespace

TEST(PaperFormatRecord, SplitsAndFormatsItsFields)
{
    std::string text = "A3;0;1";
    std::string out;
    SplitFirstField(text, out);
    EXPECT_EQ(out, "A3");
    EXPECT_EQ(text, "0;1");
    // Without a semicolon there is no field to take: the text stays whole and the output is
    // emptied. The "x" put in beforehand shows that an old value does not survive.
    text = "no field";
    out = "x";
    SplitFirstField(text, out);
    EXPECT_EQ(out, "");
    EXPECT_EQ(text, "no field");

    // Built-in formats count from 1, while the rows of the configuration count from 0. Each limit
    // is written with two decimals and padded with spaces to seven characters, so 297 becomes
    // "297.00 ".
    EXPECT_EQ(FormatPaperFormatRecord(BuiltInPaperFormat(1)), "A4 Portrait;0.00   ;0.00   ;297.00 ;210.00 ;1");
    const PaperFormat back = ParsePaperFormatRecord("Mine;1.5 ;2;300;200.25;1");
    EXPECT_EQ(back.name, "Mine");
    EXPECT_FLOAT_EQ(back.left, 1.5f);
    EXPECT_FLOAT_EQ(back.top, 200.25f);
    EXPECT_EQ(back.orientation, 1);
    // A record cut short reads its missing fields as 0.
    const PaperFormat shortRecord = ParsePaperFormatRecord("Short;10");
    EXPECT_FLOAT_EQ(shortRecord.left, 10.0f);
    EXPECT_FLOAT_EQ(shortRecord.right, 0.0f);
    EXPECT_EQ(shortRecord.orientation, 0);
}

TEST_F(PlotterProfile, AFreshProfileListsTheBuiltInFormatsAndOkWritesThem)
{
    PlotterConfiguration c;
    c.Load();
    ASSERT_EQ(c.rows.size(), 11u);
    EXPECT_EQ(c.rows[0].name, "A4 Portrait");
    EXPECT_EQ(c.rows[10].name, "Rouleau");
    EXPECT_EQ(c.settings.formatIndex, 0);
    EXPECT_FLOAT_EQ(c.settings.right, 297.0f);
    EXPECT_EQ(c.settings.orientation, 1);
    EXPECT_EQ(c.settings.buffer, 80u);
    EXPECT_EQ(c.settings.delay, 500u);
    EXPECT_EQ(c.settings.text, 8);
    EXPECT_FLOAT_EQ(c.settings.scale, 1.0f);

    // Only the top limit is edited, so the stored record 1 may differ from the built-in one in its
    // fourth number alone: 210.00 becomes 200.00.
    c.settings.top = 200.0f;
    ASSERT_TRUE(c.Store());
    EXPECT_EQ(profile.GetProfileInt("Traceur", "Nb Formats Papier Standards", 0), 11);
    EXPECT_EQ(Get("Format Papier Standard 2"), "A4 Paysage;0.00   ;0.00   ;297.00 ;210.00 ;0");
    // The chosen format's record takes the values shown.
    EXPECT_EQ(Get("Format Papier Standard 1"), "A4 Portrait;0.00   ;0.00   ;297.00 ;200.00 ;1");
    EXPECT_EQ(Get("haut"), "200.000000");
    EXPECT_EQ(Get("Format Papier"), "0");
}

TEST_F(PlotterProfile, ChoosingAFormatTakesItsLimitsAndOkRewritesItsRecord)
{
    PlotterConfiguration c;
    c.Load();
    // The index counts from 0 and the records from 1, so index 3 is stored as "Format Papier
    // Standard 4". Both apply calls run, and the custom one must leave the limits of a standard
    // choice alone.
    c.settings.formatIndex = 3; // "A3 Paysage"
    c.ApplyStandardFormat();
    c.ApplyCustomFormat();
    EXPECT_FLOAT_EQ(c.settings.left, 0.0f);
    EXPECT_FLOAT_EQ(c.settings.right, 420.0f);
    EXPECT_FLOAT_EQ(c.settings.top, 297.0f);
    EXPECT_EQ(c.settings.orientation, 0);
    c.settings.right = 400.0f;
    ASSERT_TRUE(c.Store());
    EXPECT_EQ(Get("Format Papier Standard 4"), "A3 Paysage;0.00   ;0.00   ;400.00 ;297.00 ;0");

    PlotterConfiguration again;
    again.Load();
    EXPECT_EQ(again.settings.formatIndex, 3);
    EXPECT_FLOAT_EQ(again.settings.right, 400.0f);
}

TEST_F(PlotterProfile, CustomFormatsFollowTheStandardOnesAndKeepTheirOwnRecords)
{
    // The count covers the record numbers in use, including the empty number 2, so 3 is needed for
    // record 3 to be reached.
    profile.WriteProfileInt("Traceur", "Nb Formats Papier Personalisés", 3);
    profile.WriteProfileString("Traceur", "Format Papier Personalisé 1", "Box;1;2;100;50;0");
    // Record 2 is empty, so the list leaves it out; the row after it is still record 3.
    profile.WriteProfileString("Traceur", "Format Papier Personalisé 3", "Tray;0;0;700;500;1");
    // The index runs over the rows as listed: 11 standard ones at 0 to 10, then "Box" at 11 and
    // "Tray" at 12. Storing must lead from row 12 back to custom record 3, not to 2.
    profile.WriteProfileInt("Traceur", "Format Papier", 12);
    PlotterConfiguration c;
    c.Load();
    ASSERT_EQ(c.rows.size(), 13u);
    EXPECT_EQ(c.rows[11].name, "Box");
    EXPECT_EQ(c.rows[12].name, "Tray");
    EXPECT_FLOAT_EQ(c.settings.right, 700.0f);
    EXPECT_EQ(c.settings.orientation, 1);
    c.settings.top = 480.0f;
    ASSERT_TRUE(c.Store());
    EXPECT_EQ(Get("Format Papier Personalisé 3"), "Tray;0.00   ;0.00   ;700.00 ;480.00 ;1");
    EXPECT_EQ(Get("Format Papier Personalisé 2"), "<none>");
}
