/*
 * Checks two sixteen-pen tables, one for the screen and one for the printer, against the profile
 * they are loaded from and saved to. The fixture writes values under the PARAMETRES section,
 * LoadParamPen fills the tables from them, getters expose the data and the pens built from it, and
 * StockParamPen writes the tables back. The tables and the default perforation are reached through
 * free functions, not through the fixture, so a test loads after storing its values and before
 * checking the tables. The last test covers the conversion of framework pens and colours to Qt.
 */
#include <Output/PenTables.h>

#include <Database/CPerfo.h>
#include <Output/LineType.h>
#include <Framework/QtPen.h>
#include <Profile/CProfile.h>
#include <TestSupport/TraceFile.h>

#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
constexpr int32_t kScreen = 0;
constexpr int32_t kPrinter = 1;

class PenTablesTest : public ProgramProfileTest
{
protected:
    // The assertion is fatal only to this helper: after a failed write Store returns, but the
    // calling test runs on.
    void Store(int32_t pen, int32_t printer, const std::string& value)
    {
        ASSERT_TRUE(profile.WriteProfileString("PARAMETRES", PenTables::PenKey(pen, printer), value));
    }
    // Reads through a new CProfile on the same path, not through the object Store writes with. The
    // fallback "missing" tells an absent key from a stored value.
    std::string Stored(int32_t pen, int32_t printer) const
    {
        return Profile::CProfile(profilePath)
            .GetProfileString("PARAMETRES", PenTables::PenKey(pen, printer), "missing");
    }
};
} // namespace

// A one-digit pen number is padded with a trailing blank, which is part of the key: pen 1 is
// "STYLO1 ", pen 16 is "STYLO16". Looking up "STYLO1" without the blank asks for another key.
TEST(PenTables, KeysCarryThePenNumberInTwoCharacters)
{
    EXPECT_EQ(PenTables::PenKey(1, kScreen), "STYLO1 ");
    EXPECT_EQ(PenTables::PenKey(9, kPrinter), "NB STYLO9 ");
    EXPECT_EQ(PenTables::PenKey(16, kScreen), "STYLO16");
    EXPECT_EQ(PenTables::PenKey(10, kPrinter), "NB STYLO10");
}

TEST_F(PenTablesTest, AnEmptyProfileGivesTheBuiltInPensWithTheirLanguageNames)
{
    LoadParamPen();

    const PENDATA& cut = GetPenData(1, kScreen);
    EXPECT_EQ(cut.style, PS_SOLID);
    EXPECT_EQ(cut.width, 0);
    EXPECT_EQ(cut.colourIndex, 12);
    EXPECT_EQ(cut.auxValue, 2);
    // Colours hold red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
    EXPECT_EQ(GetPenColour(1, kScreen), 0x0000FF);
    EXPECT_EQ(cut.name, LineTypeText(LineTypes::Cut));
    EXPECT_EQ(GetPenData(13, kScreen).name, LineTypeText(LineTypes::Area));
    EXPECT_EQ(GetPenData(11, kPrinter).name, LineTypeText(LineTypes::Stripping));
    EXPECT_EQ(GetPenData(14, kScreen).name, "Origine");
    EXPECT_EQ(GetPenData(16, kPrinter).name, "Ponts");

    // Printer pens are the width ratio times wider when solid.
    EXPECT_EQ(GetPenWidthRatio(), 5);
    EXPECT_EQ(GetPenWidth(1, kPrinter), 2);
    // Stored width 2 times ratio 5 gives 10; GetPenWidth above still reports the unscaled 2.
    EXPECT_EQ(GetLinePen(1, kPrinter), CPen(PS_SOLID, 10, 0x0000FF));
    EXPECT_EQ(GetSolidPen(1, kPrinter), CPen(PS_SOLID, 10, 0x0000FF));
    EXPECT_EQ(GetLinePen(1, kScreen), CPen(PS_SOLID, 0, 0x0000FF));
    EXPECT_EQ(GetLinePen(3, kScreen), CPen(PS_SOLID, 1, 7798903));
    // A styled pen: the screen draws it one pixel wide, the printer at its own width.
    EXPECT_EQ(GetLinePen(11, kScreen), CPen(PS_DASH, 0, 255));
    EXPECT_EQ(GetSolidPen(11, kScreen), CPen(PS_SOLID, 1, 255));
    EXPECT_EQ(GetLinePen(11, kPrinter), CPen(PS_DASH, 1, 255));
    // The ratio applies to the solid pen only: width 1 becomes 5 here, while the dashed pen above
    // stays at 1.
    EXPECT_EQ(GetSolidPen(11, kPrinter), CPen(PS_SOLID, 5, 255));

    // The profile started empty, so 16 instead of the fallback 0 shows that loading itself writes
    // the pen count.
    EXPECT_EQ(profile.GetProfileInt("PARAMETRES", "NBSTYLOS", 0), 16);
    EXPECT_EQ(DefaultPerfo().GetSkip(), 3);
    EXPECT_EQ(DefaultPerfo().GetCut(), 3);
}

TEST_F(PenTablesTest, PensSharingAColourIndexKeepTheirOwnColours)
{
    // Screen pens 2 and 6 both name entry 14; pens 11 and 14 both name entry 15.
    Store(2, kScreen, "1,0,14,3,65280,mine");
    LoadParamPen();
    EXPECT_EQ(GetPenColour(2, kScreen), 0x00FF00);
    EXPECT_EQ(GetPenColour(6, kScreen), 0xFF0000);
    EXPECT_EQ(GetPenColour(11, kScreen), 255);
    EXPECT_EQ(GetPenColour(14, kScreen), 0x808080);
    EXPECT_EQ(GetLinePen(2, kScreen).GetColour(), 0x00FF00);
    // The colour table stays the palette that names the indexes.
    EXPECT_EQ(GetColourTable(kScreen)[14].colour, 0x00FFFF);
    EXPECT_EQ(GetColourTable(kScreen)[14].name, "Jaune");

    StockParamPen();
    // The colour read from the profile is saved again, but "mine" is not: pen 2 takes its name
    // from the language texts.
    EXPECT_EQ(Stored(2, kScreen), "1,0,14,3,65280," + LineTypeText(LineTypes::PerfoCrease));
    EXPECT_EQ(Stored(6, kScreen), "0,0,14,3,16711680," + LineTypeText(LineTypes::Crease));
    EXPECT_EQ(Stored(11, kScreen), "1,1,15,1,255," + LineTypeText(LineTypes::Stripping));
}

TEST_F(PenTablesTest, TablesMakeTheRoundTripThroughTheProfileFile)
{
    Store(14, kScreen, "2,3,7,9,1193046,Origine, bleue");
    Store(15, kPrinter, "0,1,16,0,7798784,Grille");
    Store(4, kPrinter, "4,2,4,1,119,ignored");
    ASSERT_TRUE(profile.WriteProfileInt("PARAMETRES", "Ratio Largeur", 3));
    ASSERT_TRUE(profile.WriteProfileInt("PARAMETRES", "NBSTYLOS", 12));
    ASSERT_TRUE(profile.WriteProfileInt("PERFO", "Saut", 7));
    ASSERT_TRUE(profile.WriteProfileInt("PERFO", "Coupe", 2));
    LoadParamPen();

    const PENDATA& origin = GetPenData(14, kScreen);
    EXPECT_EQ(origin.style, 2);
    EXPECT_EQ(origin.width, 3);
    EXPECT_EQ(origin.colourIndex, 7);
    EXPECT_EQ(origin.auxValue, 9);
    EXPECT_EQ(origin.colour, 1193046);
    EXPECT_EQ(origin.name, " bleue"); // the text after the last comma
    EXPECT_EQ(GetPenData(4, kPrinter).name, LineTypeText(LineTypes::Perfo));
    // Width 2 times the stored ratio 3.
    EXPECT_EQ(GetSolidPen(1, kPrinter).GetWidth(), 6);
    EXPECT_EQ(DefaultPerfo().GetSkip(), 7);
    EXPECT_EQ(DefaultPerfo().GetCut(), 2);
    // Loading replaced the stored 12 with 16, so a smaller count does not survive a load.
    EXPECT_EQ(Profile::CProfile(profilePath).GetProfileInt("PARAMETRES", "NBSTYLOS", 0), 16);

    StockParamPen();
    EXPECT_EQ(Stored(14, kScreen), "2,3,7,9,1193046, bleue");
    EXPECT_EQ(Stored(15, kPrinter), "0,1,16,0,7798784,Grille");
    EXPECT_EQ(Stored(1, kScreen), "0,0,12,2,255," + LineTypeText(LineTypes::Cut));
    EXPECT_EQ(Stored(1, kPrinter), "0,2,12,2,255," + LineTypeText(LineTypes::Cut));
    EXPECT_EQ(Stored(16, kScreen), "0,0,10,0,16742777,Ponts");
    EXPECT_EQ(Stored(9, kPrinter), "0,0,14,3,16711680," + LineTypeText(LineTypes::ReversedCrease));

    // What was saved loads back to the same tables.
    const PENDATA before = GetPenData(14, kScreen);
    LoadParamPen();
    EXPECT_EQ(GetPenData(14, kScreen).name, before.name);
    EXPECT_EQ(GetPenData(14, kScreen).colour, before.colour);

    // Binary mode keeps the line ends as they are in the file, so the searches below can check for
    // \r\n and for the blank before the equals sign.
    std::ifstream file(profilePath, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    EXPECT_NE(bytes.str().find("\r\nSTYLO1 =0,0,12,2,255,"), std::string::npos);
    EXPECT_NE(bytes.str().find("\r\nNB STYLO1 =0,2,12,2,255,"), std::string::npos);
    EXPECT_NE(bytes.str().find("\r\nSTYLO16=0,0,10,0,16742777,Ponts\r\n"), std::string::npos);
}

TEST_F(PenTablesTest, ValuesThatCannotBeReadWholeKeepTheDefaultsFromThere)
{
    Store(14, kScreen, "abc");
    // Reading stops at the first field that fails. Here 1 and " 3 " are taken, blanks included,
    // then x leaves the colour index at its default 16.
    Store(15, kScreen, "1, 3 ,x,4");
    // The style is out of range, so the width after it is not read either and stays 0, although
    // the text holds a valid 1.
    Store(16, kScreen, "99999,1,2,3,4,big style");
    Store(13, kScreen, "0,0,12,2,99999999999,too big");
    LoadParamPen();
    EXPECT_EQ(GetPenData(14, kScreen).style, 0);
    EXPECT_EQ(GetPenColour(14, kScreen), 8421504);
    EXPECT_EQ(GetPenData(14, kScreen).name, "Origine");
    EXPECT_EQ(GetPenData(15, kScreen).style, 1);
    EXPECT_EQ(GetPenData(15, kScreen).width, 3);
    EXPECT_EQ(GetPenData(15, kScreen).colourIndex, 16);
    EXPECT_EQ(GetPenData(16, kScreen).style, 0);
    EXPECT_EQ(GetPenData(16, kScreen).width, 0);
    EXPECT_EQ(GetPenColour(13, kScreen), 32768);
}

TEST_F(PenTablesTest, PenNumbersOutsideTheTablesAreRefused)
{
    // Colour indexes 99 and -3 lie outside the palette, yet the pens load, because their colour
    // comes from the fifth field. The index is also saved back unchanged.
    Store(14, kScreen, "0,0,99,0,4210752,Origine");
    Store(15, kScreen, "0,0,-3,0,8388608,Grille");
    LoadParamPen();
    EXPECT_EQ(GetPenColour(14, kScreen), 4210752);
    EXPECT_EQ(GetPenColour(15, kScreen), 8388608);

    // Valid pens run from 1 to 16. For others the width and colour getters return -1, the setters
    // must do nothing, and GetLinePen gives a default pen; only GetPenData throws.
    for (int32_t pen : {0, 17, 18, -1})
    {
        SCOPED_TRACE(pen);
        EXPECT_EQ(GetPenWidth(pen, kScreen), -1);
        EXPECT_EQ(GetPenColour(pen, kPrinter), -1);
        SetPenWidth(pen, 4, kScreen);
        SetPenColour(pen, 4, kPrinter);
        EXPECT_EQ(GetLinePen(pen, kScreen), CPen());
    }
    EXPECT_THROW(GetPenData(18, kScreen), std::out_of_range);

    // A pen count above the table's sixteen pens counts as sixteen.
    ASSERT_TRUE(profile.WriteProfileInt("PARAMETRES", "NBSTYLOS", 18));
    EXPECT_EQ(GetPenWidth(17, kScreen), -1);
    EXPECT_EQ(GetPenWidth(16, kScreen), 0);
    StockParamPen();
    EXPECT_EQ(Stored(17, kScreen), "missing");
    EXPECT_EQ(Stored(18, kPrinter), "missing");
    EXPECT_EQ(Stored(14, kScreen), "0,0,99,0,4210752,Origine");

    // A smaller count leaves the pens above it out.
    ASSERT_TRUE(profile.WriteProfileInt("PARAMETRES", "NBSTYLOS", 12));
    // No load happens in between, so the getter consults the count in the profile at each call.
    EXPECT_EQ(GetPenWidth(13, kScreen), -1);
    EXPECT_EQ(GetPenWidth(12, kScreen), 0);
}

TEST_F(PenTablesTest, WidthAndColourChangesRebuildThatTablesPens)
{
    LoadParamPen();
    SetPenWidth(1, 3, kPrinter);
    EXPECT_EQ(GetPenWidth(1, kPrinter), 3);
    EXPECT_EQ(GetLinePen(1, kPrinter), CPen(PS_SOLID, 15, 0x0000FF));
    EXPECT_EQ(GetLinePen(1, kScreen), CPen(PS_SOLID, 0, 0x0000FF));

    SetPenWidth(2, 2, kScreen);
    // On screen the new width reaches only the solid pen; the dashed one stays at 0.
    EXPECT_EQ(GetLinePen(2, kScreen), CPen(PS_DASH, 0, 0xFF0000));
    EXPECT_EQ(GetSolidPen(2, kScreen), CPen(PS_SOLID, 2, 0xFF0000));

    SetPenWidth(2, 2, kPrinter);
    EXPECT_EQ(GetLinePen(2, kPrinter), CPen(PS_DASH, 2, 8388608));
    SetPenColour(2, 0x123456, kPrinter);
    EXPECT_EQ(GetPenColour(2, kPrinter), 0x123456);
    EXPECT_EQ(GetPenColour(6, kPrinter), 8388608);
    // After the colour change the dashed printer pen has width 0, while the solid pen still
    // follows the stored width: 2 times 5 is 10.
    EXPECT_EQ(GetLinePen(2, kPrinter), CPen(PS_DASH, 0, 0x123456));
    EXPECT_EQ(GetSolidPen(2, kPrinter), CPen(PS_SOLID, 10, 0x123456));
    EXPECT_EQ(GetPenColour(2, kScreen), 0xFF0000);
}

TEST_F(PenTablesTest, SavingIsTraced)
{
    LoadParamPen();
    // Tracing starts after the load, so the single expected line belongs to the save alone.
    TestSupport::TraceFile trace;
    StockParamPen();
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{"1: Dans StockParamPen"});
}

TEST(QtPens, FrameworkPensBecomeQtPensOfTheSameLook)
{
    struct Case
    {
        CPen pen;
        Qt::PenStyle style;
        int width;
    };
    // The last case holds the fallbacks: the unknown style 77 becomes a solid line and the
    // negative width -4 becomes 0.
    const Case cases[] = {
        {CPen(PS_SOLID, 0, 0x0000FF), Qt::SolidLine, 0},
        {CPen(PS_DASH, 2, 0x00FF00), Qt::DashLine, 2},
        {CPen(PS_DOT, 1, 0), Qt::DotLine, 1},
        {CPen(PS_DASHDOT, 1, 0), Qt::DashDotLine, 1},
        {CPen(PS_DASHDOTDOT, 1, 0), Qt::DashDotDotLine, 1},
        {CPen(77, -4, 0), Qt::SolidLine, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pen.GetStyle());
        const QPen pen = ToQPen(c.pen);
        EXPECT_EQ(pen.style(), c.style);
        EXPECT_EQ(pen.width(), c.width);
    }
    EXPECT_EQ(ToQPen(CPen(PS_SOLID, 0, 0x0000FF)).color(), QColor(255, 0, 0));
    // The byte order is reversed for Qt: the lowest byte 0x56 is red, 0x34 green and 0x12 blue.
    EXPECT_EQ(ToQColor(0x123456), QColor(0x56, 0x34, 0x12));
}
