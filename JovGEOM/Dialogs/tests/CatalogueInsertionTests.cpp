// Catalogue items inserted through the input loop: as a sub-drawing or as copies, laid onto a
// segment by their cut mode, and their title-block texts asked.
#include <Dialogs/CatalogueInsertion.h>

#include "InputLoopFixture.h"

#include <Compound/CBddQuestionnaire.h>
#include <Compound/CBddSousDessin.h>
#include <Database/CBddSeg.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Runs InsertCatalogueItem against scripted drop positions and checks which entities the drawing
// holds afterwards. The fixture owns the drawing and the item, Insertion bundles pointers to them
// with the settings, and Drive supplies the positions while the insertion runs. Most expectations
// follow from one item, a segment of length 20, and from the cut mode that says how much of it
// lies before the drop point. The title-block test replaces the prompt provider to record what is
// asked.
const CListAsso kNone;
// Used as the x of the entry that closes each Drive list; NaN equals no coordinate, so it cannot
// be mistaken for a drop.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A segment is given by its centre and half its length: x 150 with half 150 runs from 0 to 300.
CBddSeg* AddSeg(CSuperBase& base, float x, float y, float angle, float half, LineType lineType = LineTypes::Cut)
{
    auto* seg = new CBddSeg(x, y, angle, half, 0, kNone, 1, lineType, 0, -1, -1);
    base.AddEntity(seg);
    return seg;
}

CBddTextCartouche* AddTitleBlock(CSuperBase& base, const char* text)
{
    auto* t = new CBddTextCartouche(0, 0, 0, 3, 0, kNone, 1, 1, 0, 0, 1, 0, text, "", 400, 0);
    base.AddEntity(t);
    return t;
}

// The questionnaire dialog of the tests: records the questions and proposals, answers A1, A2...
class Answers : public cataloguetests::ScriptedPrompts
{
public:
    bool AskQuestionnaire(CWnd*, CBddQuestionnaire& q) override
    {
        // Questions are numbered from 1, so the count itself is included.
        for (int32_t i = 1; i <= q.GetCount(); ++i)
        {
            questions.push_back(q.GetQuestion(i));
            // Until it is answered, a question's answer holds its proposal, so this must be read
            // before SetAnswer overwrites it.
            proposals.push_back(q.GetAnswer(i));
            q.SetAnswer(i, "A" + std::to_string(i));
        }
        return true;
    }
    std::vector<std::string> questions;
    std::vector<std::string> proposals;
};

struct SegmentEnds
{
    float x1, x2;
};

// Holds only for segments at angle 0, where the half length lies wholly along x.
SegmentEnds Ends(const CBdd* seg) { return {seg->GetX() - seg->GetRadius(), seg->GetX() + seg->GetRadius()}; }

class CatalogueInsertionTest : public InputLoopFixture, public ::testing::Test
{
public:
    CatalogueInsertionTest() : InputLoopFixture(400, 300) {}

    // The result points to the fixture's members and owns none of them. Equal stored and default
    // scales keep the item at its own size, so the expected coordinates follow directly from the
    // drop point.
    CatalogueInsertion Insertion(float cutMode)
    {
        CatalogueInsertion in;
        in.view = view.get();
        in.engine = &engine;
        in.database = &drawing;
        in.item = &item;
        in.storedScale = 20.0f;
        in.defaultScale = 20.0f;
        in.cutMode = cutMode;
        in.catalogueName = "/c/lids";
        in.catalogueNumber = 3;
        // Counted from 0, whereas the sub-drawing reports its position from 1: 4 here is read back
        // as 5.
        in.itemNumber = 4;
        in.keepScale = 1;
        return in;
    }

    CSuperBase drawing;
    CSuperBase item;
    // Declared after drawing, so it is destroyed first, while the drawing it points to still
    // exists.
    SelectionSettingsGuard selection{&drawing};
};
} // namespace

TEST(CatalogueCutFraction, GivesThePartBeforeTheInsertionPoint)
{
    EXPECT_EQ(CatalogueCutFraction(1.0f), 0.0f);
    EXPECT_EQ(CatalogueCutFraction(2.0f), 0.5f);
    EXPECT_EQ(CatalogueCutFraction(3.0f), 1.0f);
    // A mode beyond 3 falls back to the half, as mode 2.
    EXPECT_EQ(CatalogueCutFraction(5.0f), 0.5f);
}

TEST_F(CatalogueInsertionTest, ACutItemDroppedOnASegmentCutsItOpenAndStaysOneSubDrawing)
{
    AddSeg(item, 0, 0, 0, 10);
    CBdd* line = AddSeg(drawing, 150, 100, 0, 150);
    // The drop lies 3 off the segment's line at y 100. Mode 2 puts half of the item's 20 on each
    // side of x 150, so the gap runs from 140 to 160.
    const int32_t placed = Drive({{150, 103}, {kNaN, 0}}, [&] { return InsertCatalogueItem(Insertion(2.0f)); });
    ASSERT_EQ(placed, 1);
    // The original segment shortened to the rear part, a new segment for the front part, and the
    // sub-drawing.
    ASSERT_EQ(drawing.GetCount(), 3);
    EXPECT_NEAR(Ends(line).x1, 0.0f, 1e-3);
    EXPECT_NEAR(Ends(line).x2, 140.0f, 1e-2);
    CBdd* front = drawing.GetEntityAt(2);
    ASSERT_EQ(front->GetType(), 1);
    EXPECT_NEAR(Ends(front).x1, 160.0f, 1e-2);
    EXPECT_NEAR(Ends(front).x2, 300.0f, 1e-2);
    auto* sub = dynamic_cast<CBddSousDessin*>(drawing.GetEntityAt(3));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetCatalogueNumber(), 3);
    EXPECT_EQ(sub->GetCataloguePosition(), 5);
    EXPECT_NEAR(sub->GetX(), 150.0f, 1e-2);
    EXPECT_NEAR(sub->GetY(), 100.0f, 1e-2) << "moved onto the segment's line";
    // The sub-drawing's own entities are in drawing coordinates: the item's segment at y 0 is
    // found at y 100.
    EXPECT_NEAR(sub->GetBase()->GetEntityAt(1)->GetY(), 100.0f, 1e-2);
}

TEST_F(CatalogueInsertionTest, TheSegmentsEndsDecideWhatRemains)
{
    // With an item 20 long on a segment from 0 to 300, mode 2 at 295 gives a gap from 285 to 305,
    // mode 1 at 0 one from 0 to 20, and mode 3 at 10 one from -10 to 10.
    const struct
    {
        float cutMode;
        float dropX;
        // An erased entity still counts: 3 is the erased segment, the new front part and the
        // sub-drawing.
        int32_t count;   // entities of the drawing afterwards
        bool rearErased; // the segment itself left no rear part
        float rearEnd;   // else where it ends now
    } cases[] = {
        {2.0f, 295.0f, 2, false, 285.0f}, // reaches past the front end: the rear part alone
        {1.0f, 0.0f, 3, true, 0.0f},      // the gap starts at the rear end
        {3.0f, 10.0f, 3, true, 0.0f},     // the gap would start behind the rear end
    };
    for (const auto& c : cases)
    {
        drawing.RemoveAll();
        item.RemoveAll();
        AddSeg(item, 0, 0, 0, 10);
        CBdd* line = AddSeg(drawing, 150, 100, 0, 150);
        Drive({{c.dropX, 100}, {kNaN, 0}}, [&] { return InsertCatalogueItem(Insertion(c.cutMode)); });
        EXPECT_EQ(drawing.GetCount(), c.count) << c.cutMode;
        EXPECT_EQ(line->IsErased() != 0, c.rearErased) << c.cutMode;
        if (!c.rearErased)
        {
            EXPECT_NEAR(Ends(line).x2, c.rearEnd, 1e-2) << c.cutMode;
        }
    }
}

TEST_F(CatalogueInsertionTest, CopiesTakeTheCurrentLineTypeExceptAxisAndFollowThePreviousAngle)
{
    AddSeg(item, 0, 0, 0, 10);
    AddSeg(item, 0, 5, 90, 5, LineTypes::Axis);
    // Differs from the item's own Cut, so the copies show whether the current type was applied.
    engine.SetCurrentLineType(LineTypes::Crease);
    CatalogueInsertion in = Insertion(-1.0f);
    in.copy = 1;
    const int32_t placed = Drive({{50, 50}, {200, 50}, {kNaN, 0}}, [&] { return InsertCatalogueItem(in); });
    ASSERT_EQ(placed, 2);
    // Two drops of two entities each, stored drop by drop, so entity 3 is the first of the second
    // drop.
    ASSERT_EQ(drawing.GetCount(), 4) << "no sub-drawing stays, only the copies";
    EXPECT_EQ(drawing.GetEntityAt(1)->GetLineType(), LineTypes::Crease);
    EXPECT_EQ(drawing.GetEntityAt(2)->GetLineType(), LineTypes::Axis);
    EXPECT_NEAR(drawing.GetEntityAt(1)->GetX(), 50.0f, 1e-2);
    EXPECT_NEAR(drawing.GetEntityAt(3)->GetX(), 200.0f, 1e-2);
    EXPECT_EQ(item.GetCount(), 2);
    EXPECT_EQ(item.GetEntityAt(1)->GetLineType(), LineTypes::Cut) << "the item is not changed";

    // With CUT current, the entities keep their own line types.
    drawing.RemoveAll();
    engine.SetCurrentLineType(LineTypes::Cut);
    // A type other than Cut is needed here, since a copied Cut could not be told from one that
    // took the current type.
    item.GetEntityAt(1)->SetLineType(LineTypes::Crease);
    Drive({{50, 50}, {kNaN, 0}}, [&] { return InsertCatalogueItem(in); });
    ASSERT_EQ(drawing.GetCount(), 2);
    EXPECT_EQ(drawing.GetEntityAt(1)->GetLineType(), LineTypes::Crease);
}

TEST_F(CatalogueInsertionTest, ACancelledScaleCreatesNothing)
{
    AddSeg(item, 0, 0, 0, 10);
    CatalogueInsertion in = Insertion(-1.0f);
    in.keepScale = 0;
    // Called without Drive, as the scale is asked before any position. A cancel gives -1, which
    // cannot be confused with a number of placements.
    EXPECT_EQ(InsertCatalogueItem(in), -1);
    EXPECT_EQ(drawing.GetCount(), 0);
    EXPECT_EQ(prompts.valueAsked, 1);
}

TEST_F(CatalogueInsertionTest, TitleBlockTextsBecomeQuestionsWithTheirProposals)
{
    // Its base class makes it the prompt provider on construction and sets the provider to null on
    // destruction, so it must live until the last insertion below.
    Answers answers;
    CSuperBase list;
    CBddTextCartouche* plain = AddTitleBlock(list, "Colour");
    AddTitleBlock(list, "Width|120");
    AddTitleBlock(list, "Code|X1|P");
    const std::string result = AskTitleBlockTexts(view.get(), &list);
    // One bar splits a text into question and proposal. With two bars the whole text stays the
    // question, yet the middle part, X1, is proposed.
    EXPECT_EQ(answers.questions, (std::vector<std::string>{"Colour", "Width", "Code|X1|P"}));
    EXPECT_EQ(answers.proposals, (std::vector<std::string>{"", "120", "X1"}));
    // Each answer is followed by a backslash, the last one too.
    EXPECT_EQ(result, "A1\\A2\\A3\\");
    // The questionnaire is appended to the list behind the three texts.
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_NE(dynamic_cast<CBddQuestionnaire*>(list.GetEntityAt(4)), nullptr);
    EXPECT_EQ(plain->GetText(), "A1");

    // Without copy, the sub-drawing keeps the answers.
    AddSeg(item, 0, 0, 0, 10);
    AddTitleBlock(item, "Width|120");
    Drive({{50, 50}, {kNaN, 0}}, [&] { return InsertCatalogueItem(Insertion(-1.0f)); });
    ASSERT_EQ(drawing.GetCount(), 1);
    auto* sub = dynamic_cast<CBddSousDessin*>(drawing.GetEntityAt(1));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetTitleBlockAnswers(), "A1\\");

    // With copy, the answered texts are copied and the questionnaire, which only asked, goes.
    drawing.RemoveAll();
    CatalogueInsertion in = Insertion(-1.0f);
    in.copy = 1;
    Drive({{50, 50}, {kNaN, 0}}, [&] { return InsertCatalogueItem(in); });
    ASSERT_EQ(drawing.GetCount(), 2);
    auto* copied = dynamic_cast<CBddTextCartouche*>(drawing.GetEntityAt(2));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetText(), "A1");
    // The questionnaire is not in the drawing, so the copy must not keep an association to it.
    EXPECT_EQ(copied->GetAssoList().GetCount(), 0);
}
