// The text toolbar's commands on the current selection and on texts picked one after the other.
#include "DrawingCommandFixture.h"

#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>
#include <Input/TextSettings.h>
#include <Database/CCurrentSelect.h>
#include <Operations/TextStyleCommands.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Command = int32_t (*)(CWnd*, CEG*);

class TextStyle : public DrawingCommandTest
{
public:
    // A stroke text of height 10 with its baseline from (x, y) on.
    CBddText* Text(float x, float y, float angle = 0.0f, const std::string& text = "abc")
    {
        return Add(new CBddText(x, y, angle, 10, 0, CListAsso(), 1, LineTypes::Text, 0, 0, 1, 0, text, "", 400, 0));
    }
    void Select(CBdd* e) { CurSel.Toggle(e, 0); }
    // Runs the command with nothing selected, the script's clicks and Escape after them.
    int32_t Picking(Command command, const std::vector<WorldPoint>& clicks)
    {
        return Drive(clicks, [&] { return command(view.get(), &engine); });
    }
};
} // namespace

// Each toggle applied twice to the selection gives the values back; a segment selected with the
// texts is passed over, a title-block text is changed as a text is.
TEST_F(TextStyle, TogglesOnTheSelectionAndBack)
{
    CBddText* a = Text(-150, 0);
    CBddText* b = Text(-50, 0);
    auto* title =
        Add(new CBddTextCartouche(50, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Text, 0, 0, 1, 0, "t", "", 400, 0));
    CBddSeg* seg = Add(new CBddSeg(0, -100, 0, 50, 0, CListAsso(), 1, 1, 0, 0, 0));
    for (CBdd* e : std::vector<CBdd*>{a, b, title, seg})
        Select(e);
    const struct
    {
        Command command;
        int32_t (*value)(const CBdd*);
        int32_t first, second;
    } cases[] = {
        {GTexteGras, [](const CBdd* e) { return static_cast<const CBddText*>(e)->GetFontWeight(); }, 700, 400},
        {GTexteSouligne, [](const CBdd* e) { return static_cast<const CBddText*>(e)->GetUnderline(); }, 1, 0},
        {GTexteItalique,
         [](const CBdd* e) { return static_cast<int32_t>(static_cast<const CBddText*>(e)->GetSlant()); }, -15, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.command(view.get(), &engine), 1);
        for (const CBdd* e : std::vector<const CBdd*>{a, b})
            EXPECT_EQ(c.value(e), c.first);
        EXPECT_EQ(c.command(view.get(), &engine), 1);
        for (const CBdd* e : std::vector<const CBdd*>{a, b})
            EXPECT_EQ(c.value(e), c.second);
    }
    EXPECT_EQ(title->GetFontWeight(), 400);
    GTexteGras(view.get(), &engine);
    EXPECT_EQ(title->GetFontWeight(), 700);

    a->SetFontWeight(600);
    CurSel.Clear();
    Select(a);
    EXPECT_EQ(GTexteGras(view.get(), &engine), 1);
    EXPECT_EQ(a->GetFontWeight(), 400);

    // A selection without texts changes nothing.
    CurSel.Clear();
    Select(seg);
    EXPECT_EQ(GTexteGras(view.get(), &engine), 0);
}

TEST(TextHeight, LargerAndSmallerCutToOneDecimal)
{
    const struct
    {
        float height;
        bool grow;
        float expected;
    } cases[] = {
        {2.5f, true, 2.7f},   {0.05f, true, 0.1f},  {11.27f, true, 12.3f},
        {10.0f, true, 11.0f}, {0.5f, true, 0.6f}, // cut down alone it would stay 0.5
        {0.95f, true, 1.0f},  {2.5f, false, 2.2f},  {11.27f, false, 10.1f},
        {0.1f, false, 0.1f},  {0.05f, false, 0.1f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ScaledTextHeight(c.height, c.grow), c.expected, 1e-5) << c.height << (c.grow ? " up" : " down");
}

TEST_F(TextStyle, HeightFromTheImposedDimensionOrScaled)
{
    CBddText* t = Text(0, 0);
    Select(t);
    EXPECT_EQ(GTexteAgrandir(view.get(), &engine), 1);
    EXPECT_FLOAT_EQ(t->GetRadius(), 11.0f);
    EXPECT_EQ(GTexteReduire(view.get(), &engine), 1);
    EXPECT_FLOAT_EQ(t->GetRadius(), 9.9f);
    engine.SetImposedDimension(4.0f);
    EXPECT_EQ(GTexteAgrandir(view.get(), &engine), 1);
    EXPECT_FLOAT_EQ(t->GetRadius(), 4.0f);
    EXPECT_EQ(GTexteReduire(view.get(), &engine), 0); // already 4: nothing changed
    engine.SetImposedDimension(0.0f);
    t->SetRadius(0.1f);
    EXPECT_EQ(GTexteReduire(view.get(), &engine), 0); // the smallest height
}

// The first text gives the reference: horizontal texts take its x, vertical ones its y, the one
// at 45 degrees only its label origin.
TEST_F(TextStyle, LabelOriginAlignsOnTheFirstText)
{
    CBddText* first = Text(10, 20);
    CBddText* horizontal = Text(50, 60);
    CBddText* vertical = Text(70, 80, 90);
    CBddText* down = Text(-70, -80, 270);
    CBddText* slanted = Text(30, 30, 45);
    auto* title =
        Add(new CBddTextCartouche(-30, -30, 0, 10, 0, CListAsso(), 1, LineTypes::Text, 0, 0, 1, 0, "t", "", 0, 0));
    for (CBdd* e : std::vector<CBdd*>{first, horizontal, vertical, down, slanted, title})
        Select(e);
    EXPECT_EQ(GTexteLorg3(view.get(), &engine), 1);
    const struct
    {
        const CBdd* text;
        float x, y;
    } expected[] = {{first, 10, 20}, {horizontal, 10, 60}, {vertical, 70, 20},
                    {down, -70, 20}, {slanted, 30, 30},    {title, 10, -30}};
    for (const auto& e : expected)
    {
        EXPECT_EQ(e.text->GetX(), e.x);
        EXPECT_EQ(e.text->GetY(), e.y);
    }
    EXPECT_EQ(slanted->GetOption1(), 3);
    EXPECT_EQ(title->GetOption1(), 3);
    EXPECT_EQ(GTexteLorg1(view.get(), &engine), 1);
    EXPECT_EQ(first->GetOption1(), 1);
    EXPECT_EQ(GTexteLorg2(view.get(), &engine), 1);
    EXPECT_EQ(vertical->GetOption1(), 2);
}

TEST_F(TextStyle, PickedTextsOneAfterTheOtherUntilStopped)
{
    CBddText* a = Text(-100, 50);
    CBddText* b = Text(100, -50);
    EXPECT_EQ(Picking(GTexteSouligne, {}), 0);
    EXPECT_EQ(a->GetUnderline(), 0);

    // Each picked text is a run of its own: LORG aligns nothing between two picks.
    EXPECT_EQ(Picking(GTexteLorg1, {{-95, 54}, {105, -46}}), 1);
    EXPECT_EQ(a->GetOption1(), 1);
    EXPECT_EQ(b->GetOption1(), 1);
    EXPECT_EQ(b->GetX(), 100);

    EXPECT_EQ(Picking(GTexteGras, {{105, -46}}), 1);
    EXPECT_EQ(b->GetFontWeight(), 700);
    EXPECT_EQ(a->GetFontWeight(), 400);
    EXPECT_EQ(b->IsMarked(), 0);
}

TEST_F(TextStyle, OrientationFromTheImposedDirectionOrAVector)
{
    CBddText* t = Text(0, 0);
    Select(t);
    engine.SetImposedDirection(30.0f);
    EXPECT_EQ(GTexteOrienter(view.get(), &engine), 1);
    EXPECT_FLOAT_EQ(t->GetAngle(), 30.0f);
    engine.SetImposedDirection(0.0f);
    EXPECT_EQ(Drive({{0, 0}, {-20, 20}}, [&] { return GTexteOrienter(view.get(), &engine); }), 1);
    EXPECT_NEAR(t->GetAngle(), 135.0f, 1e-3);
    EXPECT_EQ(Drive({}, [&] { return GTexteOrienter(view.get(), &engine); }), 0); // vector stopped
    EXPECT_NEAR(t->GetAngle(), 135.0f, 1e-3);
}

// The face given, an empty one for the stroke font; a text that has it already is no change.
TEST_F(TextStyle, FontFaceGiven)
{
    CBddText* t = Text(0, 0);
    Select(t);
    EXPECT_EQ(GTextePolice(view.get(), &engine, "DejaVu Sans"), 1);
    EXPECT_EQ(t->GetFontName(), "DejaVu Sans");
    EXPECT_EQ(GTextePolice(view.get(), &engine, "DejaVu Sans"), 0);
    EXPECT_EQ(GTextePolice(view.get(), &engine, ""), 1);
    EXPECT_EQ(t->GetFontName(), "");
}

// An outline text is replaced by its outline and leaves the selection; a stroke text gives no
// outline and stays as it was.
TEST_F(TextStyle, OutlinesReplaceOnlyTextsThatGiveThem)
{
    CBddText* stroke = Text(-100, 0);
    CBddText* outline =
        Add(new CBddText(50, 0, 0, 40, 0, CListAsso(), 1, LineTypes::Text, 2, 0, 1, 0, "O", "DejaVu Sans", 400, 0));
    Select(stroke);
    EXPECT_EQ(GTexteContours(view.get(), &engine, &drawing), 0);
    EXPECT_EQ(stroke->IsErased(), 0);
    EXPECT_EQ(drawing.GetCount(), 2);

    CurSel.Clear();
    Select(outline);
    EXPECT_EQ(GTexteContours(view.get(), &engine, &drawing), 1);
    EXPECT_EQ(outline->IsErased(), 1);
    EXPECT_EQ(outline->IsMarked(), 0);
    ASSERT_GT(drawing.GetCount(), 2);
    EXPECT_EQ(drawing.GetEntityAt(3)->GetGroup(), 2);

    TestSupport::TraceFile trace;
    EXPECT_EQ(GTexteContours(view.get(), &engine, nullptr), 0);
    EXPECT_EQ(GTexteGras(nullptr, &engine), 0);
    EXPECT_EQ(GTexteItalique(view.get(), nullptr), 0);
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{"1: Dans GTexteContours pSB est nul", "2: Dans GTexteGras pCWnd est nul",
                                        "3: Dans GTexteItalique pEG est nul "}));
}
