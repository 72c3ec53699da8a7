// The page set-up record and its profile keys.
#include <Dialogs/PageSetup.h>

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

namespace
{
// Each test gets a new, empty profile in its own temporary folder, so the defaults checked below
// cannot be coloured by values another test stored.
class PageSetupProfile : public ::testing::Test
{
protected:
    PageSetupProfile() { SetProgramProfile(&profile); }
    ~PageSetupProfile() override { SetProgramProfile(nullptr); }

    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
};
} // namespace

TEST_F(PageSetupProfile, AnEmptyProfileGivesTheBuiltInSetUp)
{
    PAGESETUP setup;
    LoadPageSetup(setup);
    EXPECT_EQ(setup.header, "File: &f  Date &d ");
    EXPECT_EQ(setup.footer, "&u &s  Scale &e. Printed at &h by &a.");
    EXPECT_EQ(setup.topMargin, 10u);
    EXPECT_EQ(setup.leftMargin, 0u);
    // The size is padded to four places: two spaces before 12, three before 8.
    EXPECT_EQ(FontDescription(setup.headerFont, setup.headerSize), "Arial,  12");
    EXPECT_EQ(setup.headerFont.italic, 0);
    EXPECT_EQ(FontDescription(setup.footerFont, setup.footerSize), "Arial,   8");
    EXPECT_EQ(setup.footerFont.italic, 1);
    EXPECT_EQ(setup.footerFont.weight, 400);
    EXPECT_EQ(setup.footerFont.pitchAndFamily, 32);
}

TEST_F(PageSetupProfile, EveryValueRoundTripsThroughTheProfile)
{
    PAGESETUP setup;
    // Larger than 255, so a margin cut down to one byte anywhere on the way would show.
    setup.topMargin = 297;
    setup.rightMargin = 7;
    setup.header = "&f";
    setup.origin = 1;
    setup.orientation = 2;
    setup.headerFont.faceName = "DejaVu Sans";
    setup.headerFont.weight = 700;
    setup.headerFont.charSet = 238;
    setup.footerSize = 20;
    ASSERT_TRUE(StockPageSetup(setup));
    // Reading the keys directly catches a wrong key name, which storing and loading through the
    // same mistake would hide.
    EXPECT_EQ(profile.GetProfileInt("POLICE PIED PAGE", "Size", -1), 20);
    EXPECT_EQ(profile.GetProfileString("MISE EN PAGE", "Entete", ""), "&f");

    // A new record, so that every value compared below has to come from the profile.
    PAGESETUP read;
    LoadPageSetup(read);
    EXPECT_EQ(read.topMargin, 297u);
    EXPECT_EQ(read.rightMargin, 7u);
    EXPECT_EQ(read.header, "&f");
    EXPECT_EQ(read.origin, 1);
    EXPECT_EQ(read.orientation, 2);
    EXPECT_EQ(read.headerFont.faceName, "DejaVu Sans");
    EXPECT_EQ(read.headerFont.weight, 700);
    EXPECT_EQ(read.headerFont.charSet, 238);
    EXPECT_EQ(read.footerSize, 20);
}

TEST_F(PageSetupProfile, OverlongTextsAreCutToTheirFieldsOnWholeCharacters)
{
    // Each accented letter takes two bytes in UTF-8, and the first one fills bytes 255 and 256.
    // The text ends after the 254 plain letters rather than keeping half a character.
    profile.WriteProfileString("MISE EN PAGE", "Entete", std::string(254, 'a') + "\u00e9\u00e9");
    profile.WriteProfileString("POLICE ENTETE", "FaceName", std::string(40, 'f'));
    PAGESETUP setup;
    LoadPageSetup(setup);
    EXPECT_EQ(setup.header, std::string(254, 'a'));
    EXPECT_EQ(setup.headerFont.faceName, std::string(31, 'f'));
}

TEST(PageSetupFonts, PointSizesAndHeightsConvertAtTheDevicesResolution)
{
    // Heights are negative: 12 * 96 / 72 = 16 gives -16.
    EXPECT_EQ(FontHeightForPoints(12, 96), -16);
    EXPECT_EQ(FontPointsForHeight(-16, 96), 12);
    // 20 * 600 / 72 = 166.67 is cut to 166. On the way back 166 * 72 / 600 = 19.92 is cut to 19,
    // so one point is lost.
    EXPECT_EQ(FontHeightForPoints(20, 600), -166);
    EXPECT_EQ(FontPointsForHeight(-166, 600), 19) << "one multiplication, one division, each truncated";
    // A resolution of 0 gives 0 points instead of a division by zero.
    EXPECT_EQ(FontPointsForHeight(-16, 0), 0);
    // FontDialogHeight has to make up for that loss, so every size comes back unchanged. For 20
    // points at 600 the height must be at least 167, since 167 * 72 / 600 = 20.04 is cut to 20.
    for (int32_t ppi : {72, 96, 600})
        for (int32_t points : {8, 12, 20, 72})
            EXPECT_EQ(FontPointsForHeight(FontDialogHeight(points, ppi), ppi), points) << points << " at " << ppi;
}
