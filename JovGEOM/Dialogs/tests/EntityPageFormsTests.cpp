// The property pages' rules without widgets: the segment's ends and centre, the lengths a
// segment can take, the ellipse's axis ratio, the general attributes into sub-drawings and a
// text made the other kind.
#include <Edit/EntityPageForms.h>

#include <Compound/CBddSousDessin.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CListAsso.h>
#include <Database/CPerfo.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <vector>

namespace
{
// Returns a raw pointer that no test deletes: each segment made here goes into a base through
// AddEntity. It starts on layer 1, which the sub-drawing test relies on when it checks that the
// layer has not moved.
CBddSeg* Segment(LineType lineType) { return new CBddSeg(0, 0, 0, 10, 0, CListAsso(), 1, lineType, 1, 0, 0); }

std::unique_ptr<CBddSousDessin> SubDrawing(std::vector<CBdd*> contents)
{
    // The base is allocated here, filled first and then handed as a raw pointer to the
    // sub-drawing; nothing in the tests deletes it.
    auto* base = new CSuperBase;
    for (CBdd* e : contents)
        base->AddEntity(e);
    return std::make_unique<CBddSousDessin>(0, 0, 0, 1, 1, "part.des", base, 0, CListAsso(), 1, LineTypes::Cut, 1);
}
} // namespace

TEST(SegmentFields, EndsFollowTheCentreLengthAndAngle)
{
    SegmentFields s;
    // The centre is left at its default, so the expected ends lie evenly about the origin. Half
    // the length is 50, and 50 * cos 30 = 43.30127 and 50 * sin 30 = 25 give the start; the end is
    // the opposite point.
    s.length = 100.0f;
    s.angle = 30.0f;
    s.ComputeEnds();
    EXPECT_NEAR(s.startX, 43.30127f, 1e-4f);
    EXPECT_NEAR(s.startY, 25.0f, 1e-4f);
    EXPECT_NEAR(s.endX, -43.30127f, 1e-4f);
    EXPECT_NEAR(s.endY, -25.0f, 1e-4f);

    // A negative or infinite length has no ends.
    for (float length : {-1.0f, FLT_MAX})
    {
        // On the first pass the fields still hold the ends of the segment of length 100, so the
        // zeros show that ComputeEnds clears them rather than returning early.
        s.length = length;
        s.ComputeEnds();
        EXPECT_EQ(s.startX, 0.0f);
        EXPECT_EQ(s.endY, 0.0f);
    }
}

TEST(SegmentFields, CentreLengthAndAngleFollowTheEnds)
{
    struct Case
    {
        float sx, sy, ex, ey;
        float cx, cy, length, angle;
    };
    // The angle is kept from 0 to below 180, because a line has the same slope whichever end it
    // starts from. In the last row the ends differ by (-10, 10): the length is the root of 200,
    // 14.14214, and the direction 135 needs no reduction.
    const Case cases[] = {
        {10, 0, 0, 0, 5, 0, 10, 0},  // the direction 180 from start to end is reduced to 0
        {0, 0, 10, 0, 5, 0, 10, 0},  // already below 180
        {0, 10, 0, 0, 0, 5, 10, 90}, // 270 becomes 90
        {0, 0, -10, 10, -5, 5, 14.14214f, 135},
    };
    for (const Case& c : cases)
    {
        SegmentFields s;
        s.startX = c.sx;
        s.startY = c.sy;
        s.endX = c.ex;
        s.endY = c.ey;
        s.ComputeCentre();
        EXPECT_NEAR(s.centreX, c.cx, 1e-4f);
        EXPECT_NEAR(s.centreY, c.cy, 1e-4f);
        EXPECT_NEAR(s.length, c.length, 1e-4f);
        EXPECT_NEAR(s.angle, c.angle, 1e-3f) << c.sx << " " << c.sy << " " << c.ex << " " << c.ey;
    }
}

TEST(SegmentFields, ANegativeLengthIsInfiniteOnlyOnAConstructionLine)
{
    struct Case
    {
        float typed;
        LineType lineType;
        float length;
        bool finite;
    };
    // On a cut line a negative length only loses its sign, so -1 becomes 1 and stays finite. On a
    // construction line the same entry becomes FLT_MAX and the result is false. Zero is accepted
    // as a finite length.
    const Case cases[] = {
        {-1.0f, LineTypes::Cut, 1.0f, true},
        {-1.0f, LineTypes::Construction, FLT_MAX, false},
        {25.0f, LineTypes::Construction, 25.0f, true},
        {0.0f, LineTypes::Cut, 0.0f, true},
    };
    for (const Case& c : cases)
    {
        // SegmentLengthInRange corrects the length in place, so it gets a copy and the const case
        // keeps the typed value.
        float length = c.typed;
        EXPECT_EQ(SegmentLengthInRange(length, c.lineType), c.finite);
        EXPECT_EQ(length, c.length);
    }
}

TEST(EllipseAxisRatio, MinorOverMajorAndNoRatioWithoutAMajorAxis)
{
    // The starting 0.5 differs from the result, 20 / 80 = 0.25, so the check proves that the ratio
    // was written.
    float ratio = 0.5f;
    EXPECT_TRUE(EllipseAxisRatio(80.0f, 20.0f, ratio));
    EXPECT_FLOAT_EQ(ratio, 0.25f);
    // A major axis of 0 would mean a division by zero. The call reports false and leaves the
    // earlier 0.25 in place.
    EXPECT_FALSE(EllipseAxisRatio(0.0f, 20.0f, ratio));
    EXPECT_FLOAT_EQ(ratio, 0.25f);
}

TEST(GeneralAttributes, PerforationPatternOnlyForPerforatedSegmentsArcsAndEllipses)
{
    for (int32_t type : {1, 5, 8})
    {
        EXPECT_TRUE(TakesPerforationPattern(type, LineTypes::Perfo));
        EXPECT_TRUE(TakesPerforationPattern(type, LineTypes::PerfoCrease));
        EXPECT_FALSE(TakesPerforationPattern(type, LineTypes::Crease));
    }
    // A perforated line type is not enough by itself: the entity type has to accept a pattern too.
    EXPECT_FALSE(TakesPerforationPattern(7, LineTypes::Perfo));
}

// The line type reaches a sub-drawing's contents, except the axis lines of a catalogue item;
// group and layer reach them too, id 0 included.
TEST(GeneralAttributes, SubDrawingContentsTakeTheChange)
{
    for (bool fromCatalogue : {true, false})
    {
        // The raw pointers are kept to inspect the contents after the change. They are the very
        // objects the sub-drawing holds, so they may be used only while sub is alive.
        CBddSeg* line = Segment(LineTypes::Cut);
        CBddSeg* axis = Segment(LineTypes::Axis);
        auto sub = SubDrawing({line, axis});
        // Both start in group 3, so the 0 expected below can come only from the change and not
        // from a starting value.
        sub->SetGroup(3);
        line->SetGroup(3);
        if (fromCatalogue)
            sub->SetCatalogueRef(3, 1);
        GeneralAttributes change;
        change.lineType = LineTypes::Crease;
        // Group 0 is a real value to apply, not a sign for "no change". The layer is left unset,
        // and that is what keeps it as it was.
        change.group = 0;
        EXPECT_TRUE(ApplyGeneralAttributes(*sub, change));
        EXPECT_EQ(sub->GetLineType(), LineTypes::Crease);
        EXPECT_EQ(line->GetLineType(), LineTypes::Crease);
        EXPECT_EQ(axis->GetLineType(), fromCatalogue ? LineTypes::Axis : LineTypes::Crease);
        EXPECT_EQ(sub->GetGroup(), 0);
        EXPECT_EQ(line->GetGroup(), 0);
        EXPECT_EQ(line->GetLayer(), 1) << "the layer was not asked for";
    }
    CBddSeg untouched(0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0);
    // Attributes with no field set leave nothing to apply, and the false result tells the caller
    // so.
    EXPECT_FALSE(ApplyGeneralAttributes(untouched, GeneralAttributes{}));
}

TEST(GeneralAttributes, APerforatedLineTypeGivesThePattern)
{
    CBddSeg seg(0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0);
    GeneralAttributes change;
    change.lineType = LineTypes::Perfo;
    change.perfoSkip = 3;
    change.perfoCut = 9;
    ApplyGeneralAttributes(seg, change);
    // An assertion that stops the test, because the next two lines dereference the pattern. The
    // segment began as a cut line, so the pattern has to come from the change.
    ASSERT_NE(seg.GetPerfo(), nullptr);
    EXPECT_EQ(seg.GetPerfo()->GetSkip(), 3);
    EXPECT_EQ(seg.GetPerfo()->GetCut(), 9);
}

// Only a text the base holds changes kind; anything else is left as it is and nothing is made.
TEST(ConvertTextKind, NothingForAnEntityThatIsNoTextOrNotInTheBase)
{
    CSuperBase base;
    CBddSeg* segment = Segment(LineTypes::Cut);
    base.AddEntity(segment);
    EXPECT_EQ(ConvertTextKind(base, *segment), nullptr);
    // This one is a text, so a null result can come only from its absence from the base.
    CBddText outside(0, 0, 0, 5, 0, CListAsso(), 1, LineTypes::Cut, 1, 0.0f, 1, 0, "text", "", 400, 0);
    EXPECT_EQ(ConvertTextKind(base, outside), nullptr);
    EXPECT_EQ(base.GetCount(), 1);
    // Entities are counted from 1, so the first one added is at position 1 and the title-block
    // text added next is at 2.
    EXPECT_EQ(base.GetEntityAt(1), segment);

    // Back from a title-block text: the same values, a plain text again.
    auto* titleBlock =
        new CBddTextCartouche(1, 2, 3, 4, 0, CListAsso(), 2, LineTypes::Crease, 3, -15.0f, 2, 0, "t", "Arial", 700, 1);
    // The link is set apart from the constructor's arguments, so a conversion that only passed
    // those on would lose it.
    titleBlock->SetQuestionLink(7);
    base.AddEntity(titleBlock);
    CBdd* made = ConvertTextKind(base, *titleBlock);
    ASSERT_NE(made, nullptr);
    auto* text = dynamic_cast<CBddText*>(made);
    ASSERT_NE(text, nullptr);
    // The new text takes the old one's position, so the drawing order is kept. The checks compare
    // with literal values and do not read titleBlock again after the conversion.
    EXPECT_EQ(base.GetEntityAt(2), made);
    EXPECT_EQ(text->GetText(), "t");
    EXPECT_FLOAT_EQ(text->GetSlant(), -15.0f);
    EXPECT_EQ(text->GetOption1(), 2);
    EXPECT_EQ(text->GetFontName(), "Arial");
    EXPECT_EQ(text->GetQuestionLink(), 7);
}
