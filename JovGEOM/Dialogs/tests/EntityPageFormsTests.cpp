// The property pages' rules without widgets: the general attributes into sub-drawings.
#include <Dialogs/EntityPageForms.h>

#include <Compound/CBddSousDessin.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CPerfo.h>
#include <Database/CSuperBase.h>
#include <Database/LineType.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
CBddSeg* Segment(LineType lineType) { return new CBddSeg(0, 0, 0, 10, 0, CListAsso(), 1, lineType, 1, 0, 0); }

std::unique_ptr<CBddSousDessin> SubDrawing(std::vector<CBdd*> contents)
{
    auto* base = new CSuperBase;
    for (CBdd* e : contents)
        base->AddEntity(e);
    return std::make_unique<CBddSousDessin>(0, 0, 0, 1, 1, "part.des", base, 0, CListAsso(), 1, LineTypes::Cut, 1);
}
} // namespace

TEST(GeneralAttributes, PerforationPatternOnlyForPerforatedSegmentsArcsAndEllipses)
{
    for (int32_t type : {1, 5, 8})
    {
        EXPECT_TRUE(TakesPerforationPattern(type, LineTypes::Perfo));
        EXPECT_TRUE(TakesPerforationPattern(type, LineTypes::PerfoCrease));
        EXPECT_FALSE(TakesPerforationPattern(type, LineTypes::Crease));
    }
    EXPECT_FALSE(TakesPerforationPattern(7, LineTypes::Perfo));
}

// The line type reaches a sub-drawing's contents, except the axis lines of a catalogue item;
// group and layer reach them too, id 0 included.
TEST(GeneralAttributes, SubDrawingContentsTakeTheChange)
{
    for (bool fromCatalogue : {true, false})
    {
        CBddSeg* line = Segment(LineTypes::Cut);
        CBddSeg* axis = Segment(LineTypes::Axis);
        auto sub = SubDrawing({line, axis});
        sub->SetGroup(3);
        line->SetGroup(3);
        if (fromCatalogue)
            sub->SetCatalogueRef(3, 1);
        GeneralAttributes change;
        change.lineType = LineTypes::Crease;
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
    ASSERT_NE(seg.GetPerfo(), nullptr);
    EXPECT_EQ(seg.GetPerfo()->GetSkip(), 3);
    EXPECT_EQ(seg.GetPerfo()->GetCut(), 9);
}
