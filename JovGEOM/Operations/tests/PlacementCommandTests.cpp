// Placing points and texts one after the other on the view.
#include "DrawingCommandFixture.h"

#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CListAsso.h>
#include <Operations/RecentTexts.h>
#include <Input/TextSettings.h>
#include <Operations/EntityDialogs.h>
#include <Operations/PlacementCommands.h>
#include <Services/LanguageLibrary.h>
#include <TestSupport/StatusRecorder.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Records the text dialogs opened; every other dialog is cancelled.
class RecordingDialogs : public EntityDialogs
{
public:
    // Installing happens on construction, so the recorder receives dialogs from its declaration to
    // the end of its scope. The destructor sets the installed pointer back to null, which keeps
    // later commands from calling a destroyed object. Only one recorder should live at a time,
    // because the first to go uninstalls whichever is current.
    RecordingDialogs() { SetEntityDialogs(this); }
    ~RecordingDialogs() override { SetEntityDialogs(nullptr); }
    // The object is registered by address, so the destructor of a copy would uninstall the one
    // still in use.
    RecordingDialogs(const RecordingDialogs&) = delete;
    RecordingDialogs& operator=(const RecordingDialogs&) = delete;
    void OpenTextDialog(CWnd* view, CEG*, CSuperBase* base, CUndoRedo* undo, int32_t templateNumber) override
    {
        opened.push_back({view, base, undo, templateNumber});
    }
    bool ShowPropertySheet(const PropertySheetRequest&, CBdd*&) override { return false; }
    bool ShowFormatDialog(CWnd*, CEG*, CSuperBase*, int32_t) override { return false; }
    bool ShowRegisterMarkDialog(CWnd*, CBdd*) override { return false; }

    struct Opened
    {
        CWnd* view;
        CSuperBase* base;
        CUndoRedo* undo;
        int32_t templateNumber;
    };
    std::vector<Opened> opened;
};

class TextPlacement : public DrawingCommandTest
{
public:
    // TextSettings and the recent texts are shared by the whole program, so each test starts by
    // setting the values it depends on. The imposed dimension of 5 is what a placed text later
    // returns from GetRadius().
    TextPlacement()
    {
        TextSettings.alignOnLine = 0;
        TextSettings.lineDistance = 0.0f;
        TextSettings.useWindowsFont = 0;
        RecentTexts().clear();
        engine.SetImposedDimension(5.0f);
        engine.SetImposedDirection(0.0f);
    }
    ~TextPlacement() override
    {
        // Puts the shared settings back to their defaults, so a test that turned on alignOnLine or
        // changed the weight leaves no trace for the next one.
        TextSettings = CTextSettings();
        RecentTexts().clear();
    }
    // Clicks at the world point, then types the text and ends it with Enter.
    void ClickAndType(float x, float y, const std::string& text)
    {
        ClickWorld(x, y);
        // The key code is an offset from 'A': 'C' gives Qt::Key_A + 2, which is Key_C. This holds
        // for capitals A to Z only. An empty text sends no letter, just the click and Enter.
        for (const char c : text)
            Key(Qt::Key_A + (c - 'A'), Qt::NoModifier, QString(QChar(c)));
        Key(Qt::Key_Return);
    }
    // Plays the input queued so far. The Escapes go in behind it and end the command at whichever
    // prompt it has reached, and those it did not use are then removed from the target's queue, so
    // a second Run() in the same test does not begin with leftovers.
    int32_t Run()
    {
        for (int i = 0; i < 4; ++i)
            Escape();
        const int32_t result = GestBddPlaceTexts(view.get(), &engine, &drawing);
        QCoreApplication::removePostedEvents(&target);
        return result;
    }
    // Keeps the texts alone, so a segment added as a support for them does not count among the
    // results.
    std::vector<CBddText*> Texts()
    {
        std::vector<CBddText*> texts;
        for (CBdd* e : From(1))
            if (auto* t = dynamic_cast<CBddText*>(e))
                texts.push_back(t);
        return texts;
    }
};

using PointPlacement = DrawingCommandTest;
} // namespace

TEST_F(PointPlacement, EachPointEnteredBecomesAPointUntilStopped)
{
    // With no point entered the command answers 0 and the drawing stays empty.
    EXPECT_EQ(Drive({}, [&] { return GestBddPlacePoints(view.get(), &engine, &drawing, 0, 0, 0); }), 0);
    EXPECT_EQ(drawing.GetCount(), 0);

    engine.SetImposedDirection(30.0f);
    engine.SetImposedDimension(2.0f);
    engine.SetCurrentLayer(4);
    // The 3 and the 6 come back as group and line type of each point, while layer, angle and
    // radius come from what was set on the engine just before.
    const int32_t result = Drive({{-100, 50}, {0, 0}, {120, -80}},
                                 [&] { return GestBddPlacePoints(view.get(), &engine, &drawing, 0, 3, 6); });
    EXPECT_EQ(result, 1);
    const std::vector<CBdd*> made = From(1);
    ASSERT_EQ(made.size(), 3u);
    const float expected[3][2] = {{-100, 50}, {0, 0}, {120, -80}};
    for (std::size_t i = 0; i < made.size(); ++i)
    {
        ASSERT_NE(dynamic_cast<CBddPoint*>(made[i]), nullptr);
        // The position passes through a mouse click on the view, hence the tolerance of 1. The
        // angle and radius do not, so they are compared exactly.
        EXPECT_NEAR(made[i]->GetX(), expected[i][0], 1.0f);
        EXPECT_NEAR(made[i]->GetY(), expected[i][1], 1.0f);
        EXPECT_EQ(made[i]->GetAngle(), 30.0f);
        EXPECT_EQ(made[i]->GetRadius(), 2.0f);
        EXPECT_EQ(made[i]->GetLayer(), 4);
        EXPECT_EQ(made[i]->GetGroup(), 3);
        EXPECT_EQ(made[i]->GetLineType(), 6);
    }

    TestSupport::TraceFile trace;
    EXPECT_EQ(GestBddPlacePoints(view.get(), &engine, nullptr, 0, 0, 0), 0);
    EXPECT_EQ(GestBddPlacePoints(view.get(), nullptr, &drawing, 0, 0, 0), 0);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"1: Dans GestBddPlacePoints pSB est nul",
                                                       "2: Dans GestBddPlacePoints pEG est nul "}));
}

// The text along a segment reads upright and stands on its upper side (the left of a vertical
// one) at the distance's absolute value.
TEST(ParallelTextPlacement, UprightOnTheUpperSide)
{
    struct Case
    {
        // dx and dy are the move from the given point. For 135 degrees and distance 2 the text is
        // turned to 315 to read upright, and its upper side lies along (-sin 315, cos 315), which
        // gives (1.41421, 1.41421). Turning adds 180 without reducing the sum, so 180 becomes 360
        // and 270 becomes 450, while 90 and 300 stay as they are.
        float segmentAngle, distance, angle, dx, dy;
    } cases[] = {
        {0, 2, 0, 0, 2},
        {180, 2, 360, 0, 2},
        {90, 3, 90, -3, 0},
        {270, 3, 450, -3, 0},
        {45, -2, 45, -1.41421f, 1.41421f},
        {135, 2, 315, 1.41421f, 1.41421f},
        {300, 1, 300, 0.86603f, 0.5f},
        {-90, 3, 450, -3, 0}, // a negative angle is turned into 0..360
    };
    for (const Case& c : cases)
    {
        // Starting away from the origin shows that the offset is added to the point passed in. The
        // angle is output only, and its -1 must be overwritten.
        float x = 10, y = 20, angle = -1;
        ParallelTextPlacement(c.segmentAngle, c.distance, x, y, angle);
        EXPECT_FLOAT_EQ(angle, c.angle) << c.segmentAngle;
        EXPECT_NEAR(x - 10, c.dx, 1e-4) << c.segmentAngle;
        EXPECT_NEAR(y - 20, c.dy, 1e-4) << c.segmentAngle;
    }
}

TEST_F(TextPlacement, FreeTextsAtThePointsWithTheSettingsAndIntoTheRecentTexts)
{
    TestSupport::StatusRecorder status;
    TextSettings.fontWeight = 700;
    engine.SetImposedDirection(15.0f);
    ClickAndType(-50, 40, "AB");
    ClickAndType(30, -20, ""); // an empty text makes nothing
    ClickAndType(60, 10, "CAB");
    ClickWorld(0, 0); // a position, then Escape instead of a text
    EXPECT_EQ(Run(), 1);
    const std::vector<CBddText*> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->GetText(), "AB");
    EXPECT_NEAR(texts[0]->GetX(), -50, 1.0f);
    EXPECT_NEAR(texts[0]->GetY(), 40, 1.0f);
    EXPECT_EQ(texts[0]->GetAngle(), 15.0f);
    EXPECT_EQ(texts[0]->GetRadius(), 5.0f);
    EXPECT_EQ(texts[0]->GetFontWeight(), 700);
    EXPECT_EQ(texts[1]->GetText(), "CAB");
    // The newest text comes first, so "CAB" stands before "AB". The empty text and the cancelled
    // one leave no entry.
    EXPECT_EQ(RecentTexts(), (std::vector<std::string>{"CAB", "AB"}));
    const std::vector<std::string> shown = status.Messages();
    EXPECT_NE(std::find(shown.begin(), shown.end(), LanguageLibrary::GetText(3077)), shown.end());

    // Stopped at the first position: nothing placed.
    EXPECT_EQ(Run(), 0);
}

TEST_F(TextPlacement, ParallelTextStandsAboveASegmentDrawnRightToLeft)
{
    TextSettings.alignOnLine = 1;
    // The sign is dropped: -4 places the text 4 above the segment, as the check on Y shows.
    TextSettings.lineDistance = -4.0f;
    // From (50, 0) to (-50, 0): angle 180.
    Add(new CBddSeg(0, 0, 180, 50, 0, CListAsso(), 1, 1, 0, 0, 0));
    // A direction that must have no effect here: the text takes its angle from the segment, 180
    // turned to 360, and not 33.
    engine.SetImposedDirection(33.0f);
    ClickAndType(100, 100, "A"); // no segment there: asked again, nothing typed
    ClickAndType(20, 1, "B");
    EXPECT_EQ(Run(), 1);
    const std::vector<CBddText*> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    // The "A" typed after the miss is read as keys of the point input, not as a text.
    EXPECT_EQ(texts[0]->GetText(), "B");
    EXPECT_FLOAT_EQ(texts[0]->GetAngle(), 360.0f);
    EXPECT_NEAR(texts[0]->GetX(), 20, 1.0f);
    EXPECT_NEAR(texts[0]->GetY(), 4, 1e-4); // the foot on the segment, 4 above
}

TEST_F(TextPlacement, ParallelTextLeftOfAVerticalSegment)
{
    TextSettings.alignOnLine = 1;
    TextSettings.lineDistance = 3.0f;
    // This segment runs from (10, -40) to (10, 40). The click at (11, 25) is projected to x = 10,
    // and the left side at distance 3 gives x = 7.
    Add(new CBddSeg(10, 0, 90, 40, 0, CListAsso(), 1, 1, 0, 0, 0));
    ClickAndType(11, 25, "B");
    EXPECT_EQ(Run(), 1);
    const std::vector<CBddText*> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FLOAT_EQ(texts[0]->GetAngle(), 90.0f);
    EXPECT_NEAR(texts[0]->GetX(), 7, 1e-4);
    EXPECT_NEAR(texts[0]->GetY(), 25, 1.0f);
}

TEST_F(TextPlacement, MissingArgumentsAndTheTextDialog)
{
    EXPECT_EQ(GestBddPlaceTexts(nullptr, &engine, &drawing), 0);
    EXPECT_EQ(GestBddPlaceTexts(view.get(), nullptr, &drawing), 0);
    // The answer is 1 with or without dialogs installed, so it does not tell whether one was
    // opened; the recorder's list does.
    EXPECT_EQ(GestBddOpenTextDialog(view.get(), &engine, &drawing, &undo), 1); // none installed
    RecordingDialogs dialogs;
    EXPECT_EQ(GestBddOpenTextDialog(view.get(), &engine, &drawing, &undo), 1);
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0].view, view.get());
    EXPECT_EQ(dialogs.opened[0].base, &drawing);
    EXPECT_EQ(dialogs.opened[0].undo, &undo);
    EXPECT_EQ(dialogs.opened[0].templateNumber, 227);
}

using RecentTextList = ProgramProfileTest;

TEST_F(RecentTextList, NewestFirstAtMostTwentyAndDefaultsKept)
{
    RecentTexts().clear();
    // Adds t0 to t21. With room for twenty, t0 and t1 drop off the old end, which leaves t21 in
    // front and t2 at the back.
    for (int i = 0; i < 22; ++i)
        AddRecentText("t" + std::to_string(i));
    AddRecentText("t15"); // already there: nothing moves
    ASSERT_EQ(RecentTexts().size(), MaxRecentTexts);
    EXPECT_EQ(RecentTexts().front(), "t21");
    EXPECT_EQ(RecentTexts().back(), "t2");

    // With default texts in the profile only the first entry changes.
    profile.WriteProfileInt("ListeDefautTextes", "Nb DefautTextes", 2);
    // Two of the three entries count as defaults because of the profile value just written. The
    // new text therefore replaces "first" instead of pushing the list down.
    RecentTexts() = {"first", "default 1", "default 2"};
    AddRecentText("new");
    EXPECT_EQ(RecentTexts(), (std::vector<std::string>{"new", "default 1", "default 2"}));
    RecentTexts().clear();
}
