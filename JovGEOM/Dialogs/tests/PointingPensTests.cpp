// The pointing numbers of the line kinds and the layers they give the drawing.
#include <Dialogs/PointingPens.h>

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

namespace
{
CBddSeg* Line(CSuperBase& base, LineType lineType, uint8_t layer)
{
    auto* seg = new CBddSeg(0, 0, 0, 5, 0, CListAsso(), layer, lineType, 0, -1, -1);
    base.AddEntity(seg);
    return seg;
}
} // namespace

TEST(PointingPens, ChoicesRoundTripAndGiveTheLinesTheirLayers)
{
    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
    SetProgramProfile(&profile);
    struct Uninstall
    {
        ~Uninstall() { SetProgramProfile(nullptr); }
    } uninstall;
    PointingChoices choices = LoadPointages();
    // Never stored: number 1 for every line kind, as the pointing output reads it.
    EXPECT_EQ(choices, PointingChoices({0, 0, 0, 0, 0, 0, 0, 0}));
    choices[0] = 4;  // CUT on layer 5
    choices[5] = 15; // CREASE on layer 16
    choices[3] = -1; // PERFO without a choice
    ASSERT_TRUE(StorePointages(choices));
    EXPECT_EQ(profile.GetProfileInt("POINTAGES", "Stylo1", -9), 5);
    EXPECT_EQ(profile.GetProfileInt("POINTAGES", "Stylo2", -9), 1);
    EXPECT_EQ(LoadPointages(), choices);

    CSuperBase base;
    CBddSeg* cut = Line(base, LineTypes::Cut, 9);
    CBddSeg* crease = Line(base, LineTypes::Crease, 9);
    CBddSeg* perfo = Line(base, LineTypes::Perfo, 9);
    CBddSeg* text = Line(base, LineTypes::Text, 9);
    CBddSeg* erased = Line(base, LineTypes::Cut, 9);
    erased->SetErased(1);
    CBddSeg* hidden = Line(base, LineTypes::Cut, 9);
    hidden->SetHidden(1);
    ApplyPointingLayers(&base, choices);
    EXPECT_EQ(cut->GetLayer(), 5);
    EXPECT_EQ(crease->GetLayer(), 16);
    EXPECT_EQ(perfo->GetLayer(), 0) << "a line kind without a choice goes to layer 0";
    EXPECT_EQ(text->GetLayer(), 9);
    EXPECT_EQ(erased->GetLayer(), 9);
    EXPECT_EQ(hidden->GetLayer(), 9);
    ApplyPointingLayers(nullptr, choices);
}
