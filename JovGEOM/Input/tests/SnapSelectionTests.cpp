#include "InputLoopFixture.h"

#include <Database/CCurrentSelect.h>
#include <Input/CSAISIE.h>
#include <Input/SnapSelections.h>
#include <Compound/CBddBoisImpose.h>
#include <Compound/CBddPose.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/CurrentBase.h>
#include <TestSupport/TraceFile.h>

#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A view one pixel to a unit over the attached base, with automatic validation; the snap keys
// filled, as the program's start-up fills them.
class SnapSelection : public ::testing::Test, public InputLoopFixture
{
protected:
    SnapSelection()
    {
        saved = GetInputHooks();
        InstallSnapSelections();
        CurSel.SetAutoValidate(1, 0);
        CurSel.SetPixelAperture(4);
        CurSel.SetListOption(5);
    }
    ~SnapSelection() override { GetInputHooks() = saved; }
    int DeviceX(float x) const { return engine.WorldToDeviceX(x); }
    int DeviceY(float y) const { return engine.WorldToDeviceY(y); }

    CSuperBase base;
    SelectionSettingsGuard guard{&base};
    InputHooks saved;
};

CBdd* Segment(float x, float y, float angle, float half, LineType type = LineTypes::Cut)
{
    return new CBddSeg(x, y, angle, half, 0, CListAsso(), 1, type, 0, 0, 0);
}
} // namespace

// The snap keys through the input loop: the point entered is the entity's exact end or middle,
// with the tie-breaks, and nothing under the cursor or no point offered leaves the loop waiting
// for a click.
TEST_F(SnapSelection, SnapKeysEnterTheEndOrMiddleUnderTheCursor)
{
    base.AddEntity(Segment(100, 150, 0, 50));                           // ends (50, 150), (150, 150)
    base.AddEntity(Segment(300, 100, 90, 40, LineTypes::Construction)); // no end, no middle
    CBezierCurve curve;
    curve.AddSegment(200, 250, 240, 250, 200, 250, 240, 250);
    curve.AddSegment(240, 250, 280, 250, 240, 250, 280, 250);
    curve.AddSegment(280, 250, 320, 250, 280, 250, 320, 250);
    base.AddEntity(new CBddBezier(curve, 0, CListAsso(), 1, LineTypes::Cut, 0));
    // A pose of a model segment from (0, 0) to (40, 0), placed at (200, 100) turned by 90 degrees:
    // from (200, 100) to (200, 140).
    CSuperBase model;
    model.AddEntity(new CBddSeg(20, 0, 0, 20, 0, CListAsso(), 1, LineTypes::Cut, 2, 0, 0));
    auto* pose = new CBddPose(0, 0, 90, 1, 0, CListAsso(), 1, LineTypes::Cut, 2, 200, 100, 0);
    pose->SetBase(&model);
    base.AddEntity(pose);

    const struct
    {
        const char* name;
        float cursorX, cursorY;
        int qtKey;
        bool snaps;
        float x, y;
    } cases[] = {
        {"segment at its middle: the second end", 100, 150, Qt::Key_Tab, true, 150, 150},
        {"segment near its first end", 60, 150, Qt::Key_Tab, true, 50, 150},
        {"segment middle", 60, 150, Qt::Key_M, true, 100, 150},
        {"chain: the nearer junction", 275, 250, Qt::Key_M, true, 280, 250},
        {"chain: its end", 275, 250, Qt::Key_Tab, true, 320, 250},
        {"pose: the nearer placed end", 200, 128, Qt::Key_Tab, true, 200, 140},
        {"pose: the placed middle", 200, 128, Qt::Key_M, true, 200, 120},
        {"construction line: no end", 300, 100, Qt::Key_Tab, false, 0, 0},
        {"construction line: no middle", 300, 100, Qt::Key_M, false, 0, 0},
        {"empty space", 20, 20, Qt::Key_Tab, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSAISIE input(view.get(), &engine, 0, 40);
        Move(DeviceX(c.cursorX), DeviceY(c.cursorY));
        Key(c.qtKey);
        // Without a snap the key is ignored: the click at the same place enters the cursor.
        Click(DeviceX(c.cursorX), DeviceY(c.cursorY));
        float x = -1.0f;
        float y = -1.0f;
        ASSERT_EQ(input.GetPoint(x, y), 1);
        EXPECT_FLOAT_EQ(x, c.snaps ? c.x : engine.DeviceToWorldX(static_cast<float>(DeviceX(c.cursorX))));
        EXPECT_FLOAT_EQ(y, c.snaps ? c.y : engine.DeviceToWorldY(static_cast<float>(DeviceY(c.cursorY))));
        QCoreApplication::processEvents(); // the unused click of a snapped case
    }
}

// The world form picks within 10 world units whatever the pixel aperture, with the same ends.
TEST_F(SnapSelection, TheWorldFormPicksWithinTenUnits)
{
    base.AddEntity(Segment(100, 150, 0, 50));
    float x = -1.0f;
    float y = -1.0f;
    ASSERT_EQ(GestBddSelExtr(view.get(), &engine, 100.0f, 158.0f, &x, &y), 1);
    EXPECT_FLOAT_EQ(x, 150.0f);
    EXPECT_FLOAT_EQ(y, 150.0f);
    ASSERT_EQ(GestBddSelExtr(view.get(), &engine, 60.0f, 143.0f, &x, &y), 1);
    EXPECT_FLOAT_EQ(x, 50.0f);
    // The device form at 8 pixels away finds nothing with an aperture of 4.
    x = y = -1.0f;
    EXPECT_EQ(GestBddSelExtr(view.get(), &engine, DeviceX(100), DeviceY(158), &x, &y), 0);
    EXPECT_EQ(GestBddSelExtr(view.get(), &engine, 100.0f, 165.0f, &x, &y), 0);
    EXPECT_EQ(x, -1.0f);
    // A pose answers with the nearer end of its placed model, x reversed here: the model
    // segment from (0, 0) to (40, 0) placed at (300, 100) runs to (260, 100).
    CSuperBase model;
    model.AddEntity(new CBddSeg(20, 0, 0, 20, 0, CListAsso(), 1, LineTypes::Cut, 2, 0, 0));
    auto* pose = new CBddPose(0, 0, 0, 1, 0, CListAsso(), 1, LineTypes::Cut, 2, 300, 100, 2);
    pose->SetBase(&model);
    base.AddEntity(pose);
    ASSERT_EQ(GestBddSelExtr(view.get(), &engine, 268.0f, 106.0f, &x, &y), 1);
    EXPECT_FLOAT_EQ(x, 260.0f);
    EXPECT_FLOAT_EQ(y, 100.0f);
    base.RemoveAll();
}

// The intersection snap: two curves under one click meet at once; a parallel pair or a single
// curve asks for a second click; of two crossings the one nearer to the last click wins; a wood
// format as second curve gives a point of its outline only.
TEST_F(SnapSelection, IntersectionOfOneOrTwoPicks)
{
    CurSel.SetPixelAperture(6);
    base.AddEntity(Segment(100, 100, 0, 60));                                                      // y = 100
    base.AddEntity(Segment(100, 100, 90, 60));                                                     // x = 100
    base.AddEntity(Segment(300, 60, 0, 60));                                                       // y = 60
    base.AddEntity(Segment(300, 64, 0, 60));                                                       // y = 64, parallel
    base.AddEntity(Segment(300, 150, 90, 100));                                                    // x = 300
    base.AddEntity(new CBddArc(100, 230, 0, 40, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, 360)); // circle
    base.AddEntity(Segment(100, 230, 0, 80));                                                      // its diameter
    base.AddEntity(new CBddBoisImpose(200, 200, 80, 60, 0, 0, 0, 0, 0, 0, CListAsso(), 1, LineTypes::Cut, 0));
    base.AddEntity(Segment(250, 170, 90, 200, LineTypes::Cut)); // x = 250

    const struct
    {
        const char* name;
        std::vector<std::pair<float, float>> clicks;
        int result;
        float x, y;
    } cases[] = {
        {"two crossing segments in one click", {{101, 101}}, 1, 100, 100},
        {"parallel segments: the second pick", {{320, 61}, {300, 200}}, 1, 300, 60},
        {"one segment, then the other", {{40, 100}, {100, 40}}, 1, 100, 100},
        {"arc and segment meeting twice: nearer the last click, left", {{75, 230}, {62, 228}}, 1, 60, 230},
        {"arc and segment meeting twice: nearer the last click, right", {{75, 230}, {138, 228}}, 1, 140, 230},
        {"wood format second: its outline, bottom", {{250, 120}, {270, 202}}, 1, 250, 200},
        {"wood format second: its outline, top", {{250, 120}, {270, 259}}, 1, 250, 260},
        {"empty space first", {{380, 290}}, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const auto& click : c.clicks)
            Click(DeviceX(click.first), DeviceY(click.second));
        float x = -1.0f;
        float y = -1.0f;
        EXPECT_EQ(GestBddSelInter(view.get(), &engine, &x, &y), c.result);
        if (c.result == 1)
        {
            EXPECT_NEAR(x, c.x, 0.01f);
            EXPECT_NEAR(y, c.y, 0.01f);
        }
        else
        {
            EXPECT_EQ(x, -1.0f);
        }
        QCoreApplication::processEvents();
    }
}

// The intersection key of the input loop: the loop ends with the crossing.
TEST_F(SnapSelection, TheIntersectionKeyEntersTheCrossing)
{
    base.AddEntity(Segment(100, 100, 0, 60));
    base.AddEntity(Segment(100, 100, 90, 60));
    CSAISIE input(view.get(), &engine, 0, 40);
    // The key comes from the window system while the loop waits, the click of its pick already
    // queued (posted events are not delivered again inside a posted one).
    QTimer::singleShot(1, [this] {
        Click(DeviceX(101), DeviceY(101));
        QKeyEvent key(QEvent::KeyPress, Qt::Key_I, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &key);
    });
    float x = -1.0f;
    float y = -1.0f;
    ASSERT_EQ(input.GetPoint(x, y), 1);
    EXPECT_NEAR(x, 100.0f, 0.01f);
    EXPECT_NEAR(y, 100.0f, 0.01f);
}

// Missing window, engine or base: one trace line each, 0, outputs unchanged; the middle snap
// also says when nothing was under the cursor.
TEST_F(SnapSelection, FailuresAreTracedWithTheirExactTexts)
{
    TestSupport::TraceFile trace;
    float x = 7.0f;
    float y = 7.0f;
    EXPECT_EQ(GestBddSelExtr(nullptr, &engine, 0, 0, &x, &y), 0);
    EXPECT_EQ(GestBddSelExtr(view.get(), nullptr, 0, 0, &x, &y), 0);
    EXPECT_EQ(SelMilieu(nullptr, &engine, 0, 0, &x, &y), 0);
    EXPECT_EQ(SelMilieu(view.get(), nullptr, 0, 0, &x, &y), 0);
    EXPECT_EQ(SelMilieu(view.get(), &engine, 5, 5, &x, &y), 0);
    GestBddDetachBase();
    DocBase = nullptr;
    bBaseAttache = 1;
    EXPECT_EQ(GestBddSelExtr(view.get(), &engine, 0, 0, &x, &y), 0);
    EXPECT_EQ(SelMilieu(view.get(), &engine, 0, 0, &x, &y), 0);
    bBaseAttache = 0;
    EXPECT_EQ(x, 7.0f);
    EXPECT_EQ(y, 7.0f);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{
                                 "1: Dans GestBddSelExtr pCWnd est nul",
                                 "2: Dans GestBddSelExtr pEG est nul ",
                                 "3: Dans SelMilieu pCWnd est nul",
                                 "4: Dans SelMilieu pEG est nul ",
                                 "5: Dans SelMilieu pas d'entites trouv\xE9"
                                 "es",
                                 "6: Detache base",
                                 "7: Echec dans GestBddSelExtr DocBase est nul",
                                 "8: Echec dans SelMilieu DocBase est nul",
                             }));
}
