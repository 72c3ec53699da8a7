/*
 * Exercises the free functions that work on the current database: the one DocBase points to while
 * bBaseAttache is set, otherwise the built-in base. Attaching and detaching switch between the
 * two, and reading, appending, zooming and drawing go to whichever is current. Those globals and
 * OutputDeviceCode outlive a test, so the fixture resets them in its destructor. Refusals are
 * checked through the numbered lines of the trace file, drawing and deletion through the event log
 * the test entities write to.
 */
#include <Database/CurrentBase.h>

#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Services/NullArgumentTrace.h>
#include <Output/CEG.h>
#include <Output/OutputDeviceCode.h>
#include <TestSupport/RecordingDC.h>
#include <TestSupport/StatusRecorder.h>
#include <TestSupport/TraceFile.h>

#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

// Every test starts with nothing attached, an empty built-in base, a trace file and a status
// bar that records what it shows.
class CurrentBase : public ProgramProfileTest
{
protected:
    // This body runs before the members are destroyed, which RemoveAll needs: entities still in
    // the built-in base write to log as they are deleted.
    ~CurrentBase() override
    {
        DocBase = nullptr;
        bBaseAttache = 0;
        BuiltInBase().RemoveAll();
        OutputDeviceCode = 0;
    }

    // "n: text" for the lines written since the last call.
    Lines NewTrace()
    {
        // The whole trace is read each time and seen counts the lines already handed out.
        // Numbering does not restart, so after six consumed lines the next one begins with 7.
        const Lines all = trace.Lines();
        Lines fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
        seen = all.size();
        return fresh;
    }

    TestSupport::TraceFile trace;
    std::size_t seen = 0;
    TestSupport::StatusRecorder statusBar;
    EventLog log;
};
} // namespace

TEST_F(CurrentBase, AttachAndDetachFollowTheirRulesAndTraceEveryRefusal)
{
    CSuperBase first;
    CSuperBase second;

    // A null pointer is refused and the built-in base stays current. A second attach is refused
    // even for the base already attached, so attachments do not nest.
    EXPECT_EQ(GestBddAttachBase(nullptr), 0);
    EXPECT_EQ(BddSupprGetBase(), &BuiltInBase());
    EXPECT_EQ(GestBddAttachBase(&first), 1);
    EXPECT_EQ(BddSupprGetBase(), &first);
    EXPECT_EQ(GestBddAttachBase(&first), 0);
    EXPECT_EQ(GestBddAttachBase(&second), 0);
    EXPECT_EQ(BddSupprGetBase(), &first);
    EXPECT_EQ(GestBddDetachBase(), 1);
    EXPECT_EQ(BddSupprGetBase(), &BuiltInBase());
    EXPECT_EQ(GestBddDetachBase(), 0);
    EXPECT_EQ(bBaseAttache, 0);
    // The one way to work on another database for a while.
    CSuperBase* remembered = BddSupprGetBase();
    EXPECT_EQ(GestBddAttachBase(&second), 1);
    EXPECT_EQ(GestBddDetachBase(), 1);
    EXPECT_EQ(BddSupprGetBase(), remembered);

    // Successful attaches write nothing; one refused because a base is attached writes two lines.
    // Detaching writes its line even when it returns 0. The first literal is split after \xE9
    // because a hexadecimal escape would also swallow the e that follows.
    EXPECT_EQ(NewTrace(), (Lines{
                              "1: Impossible d'attacher la base de donn\xE9"
                              "es \xE0 un pointeur pSB NULL",
                              "2: Attachement Bdd impossible : bBaseAttache=TRUE",
                              "3: Attachement Bdd impossible : DocBase n'est pas NULL",
                              "4: Attachement Bdd impossible : bBaseAttache=TRUE",
                              "5: Attachement Bdd impossible : DocBase n'est pas NULL",
                              "6: Detache base",
                              "7: Detache base",
                              "8: Detache base",
                          }));
}

TEST_F(CurrentBase, AnAttachedNullBaseIsReportedByEveryOperation)
{
    CEG engine;
    TestSupport::RecordingDC dc;
    // Stays the test's property: the append has to fail without taking it, so the test deletes it
    // itself. out starts on the same object to show that a failed read leaves it alone.
    CBdd* unowned = new TestEntity(&log);
    CBdd* out = unowned;
    const struct
    {
        const char* name;
        std::function<int32_t()> call;
    } operations[] = {
        {"BddTermine", [] { return BddTermine(); }},
        {"BddLireEntite", [&] { return BddLireEntite(&out, 1); }},
        {"BddEcrireEntite", [&] { return BddEcrireEntite(unowned); }},
        {"BddRecadrer",
         [&] {
             BddRecadrer(&engine);
             return 0;
         }},
        {"BddDrawAll", [&] { return BddDrawAll(&dc, &engine, 0); }},
        {"GestBddDrawProfils", [&] { return GestBddDrawProfils(&dc, &engine, 0); }},
    };
    // Set by hand, since GestBddAttachBase refuses null and cannot produce this state.
    bBaseAttache = 1;
    DocBase = nullptr;
    for (const auto& operation : operations)
    {
        SCOPED_TRACE(operation.name);
        EXPECT_EQ(operation.call(), 0);
        const Lines lines = NewTrace();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].substr(lines[0].find(": ") + 2),
                  std::string("Echec dans ") + operation.name + " DocBase est nul");
    }
    EXPECT_EQ(out, unowned);
    EXPECT_EQ(unowned->GetOwner(), nullptr);
    delete unowned;

    EXPECT_EQ(BddSupprGetBase(), &BuiltInBase());
    EXPECT_EQ(NewTrace(), Lines{"7: Echec dans BddSupprGetBase DocBase est nul"});
    // Returns 0 as there was no base to give up, yet clears the flag: the next BddSupprGetBase
    // adds no line of its own.
    EXPECT_EQ(GestBddDetachBase(), 0);
    EXPECT_EQ(BddSupprGetBase(), &BuiltInBase());
    EXPECT_EQ(NewTrace(), Lines{"8: Detache base"});
    EXPECT_TRUE(statusBar.texts.empty());
}

TEST_F(CurrentBase, MissingArgumentsAreTestedInOrderAndTraced)
{
    CEG engine;
    TestSupport::RecordingDC dc;
    bBaseAttache = 1; // attached but null: reported only when the arguments are there
    BddRecadrer(nullptr);
    // With both arguments missing only pDC is named, because the first missing one ends the call.
    EXPECT_EQ(BddDrawAll(nullptr, nullptr, 0), 0);
    EXPECT_EQ(BddDrawAll(&dc, nullptr, 0), 0);
    EXPECT_EQ(BddDrawAll(&dc, &engine, 0), 0);
    TraceNullWindow("ModiEntite");
    TraceNullDatabase("Nurbs2Circles");
    EXPECT_EQ(NewTrace(), (Lines{
                              "1: Dans BddRecadrer pEG est nul ",
                              "2: Dans BddDrawAll pDC est nul",
                              "3: Dans BddDrawAll pEG est nul ",
                              "4: Echec dans BddDrawAll DocBase est nul",
                              "5: Dans ModiEntite pCWnd est nul",
                              "6: Dans Nurbs2Circles pSB est nul",
                          }));
}

TEST_F(CurrentBase, EntitiesAreReadAndAppendedByKey)
{
    CSuperBase db;
    ASSERT_EQ(GestBddAttachBase(&db), 1);
    auto* entity = new TestEntity(&log, 1, "a");
    // Appending hands the entity to the base, which becomes its owner and deletes it later. Key
    // and number differ: this entity is read back with key 1 but carries number 3.
    EXPECT_EQ(BddEcrireEntite(entity), 1);
    EXPECT_EQ(entity->GetOwner(), &db);
    EXPECT_EQ(entity->GetNumber(), 3);
    EXPECT_EQ(BddEcrireEntite(new TestEntity(&log, 1, "b")), 1);
    EXPECT_EQ(db.GetCount(), 2);

    // With two entities the valid keys are 1 and 2. Another key still returns 1 and sets the
    // output to null, so the pointer has to be tested, not the result.
    for (const int32_t number : {0, 3, -1})
    {
        SCOPED_TRACE(number);
        CBdd* out = entity;
        EXPECT_EQ(BddLireEntite(&out, number), 1);
        EXPECT_EQ(out, nullptr);
    }
    CBdd* out = nullptr;
    EXPECT_EQ(BddLireEntite(&out, 1), 1);
    EXPECT_EQ(out, entity);
    EXPECT_EQ(BddLireEntite(nullptr, 1), 0);

    // Deletes the entities in order but leaves the base attached, so the detach below still
    // returns 1. It has to come before the local db goes out of scope.
    EXPECT_EQ(BddTermine(), 1);
    EXPECT_EQ(db.GetCount(), 0);
    EXPECT_EQ(log, (EventLog{"a deleted", "b deleted"}));
    EXPECT_EQ(BuiltInBase().GetCount(), 0);
    EXPECT_EQ(GestBddDetachBase(), 1);
}

TEST_F(CurrentBase, ZoomToExtentsAddsATwentiethAndTheDevicesProportions)
{
    CEG engine;
    engine.SetDeviceSize(400, 300, 400.0f);
    engine.SetWindowMode(2);

    // Nothing shown: no change at all.
    BddRecadrer(&engine);
    auto* hidden = new TestEntity(&log);
    hidden->SetHidden(1);
    BddEcrireEntite(hidden);
    BddRecadrer(&engine);
    EXPECT_EQ(engine.GetWindowXMax(), 400.0f);
    EXPECT_EQ(engine.GetWindowYMax(), 300.0f);
    EXPECT_EQ(engine.GetPreviousWindow().valid, 0);
    EXPECT_EQ(engine.GetHomeWindow().valid, 0);
    EXPECT_TRUE(statusBar.texts.empty());

    auto* box = new TestEntity(&log);
    box->extents[0] = 0;
    box->extents[1] = 0;
    box->extents[2] = 100;
    box->extents[3] = 50;
    BddEcrireEntite(box);
    // The margin is a twentieth of each side, 5 and 2.5. The width becomes 110, which at 400 x 300
    // asks for a height of 110 * 300 / 400 = 82.5 around the middle 25. The hidden entity, still
    // in the base, adds nothing.
    BddRecadrer(&engine);
    // (-5, -2.5) - (105, 52.5), heightened to 400 x 300.
    EXPECT_FLOAT_EQ(engine.GetWindowXMin(), -5.0f);
    EXPECT_FLOAT_EQ(engine.GetWindowXMax(), 105.0f);
    EXPECT_FLOAT_EQ(engine.GetWindowYMin(), -16.25f);
    EXPECT_FLOAT_EQ(engine.GetWindowYMax(), 66.25f);
    const CEG::ZoomWindow& previous = engine.GetPreviousWindow();
    EXPECT_EQ(previous.xMin, 0.0f);
    EXPECT_EQ(previous.xMax, 400.0f);
    EXPECT_EQ(previous.yMax, 300.0f);
    EXPECT_EQ(previous.mode, 2);
    EXPECT_EQ(previous.valid, 1);
    EXPECT_EQ(engine.GetHomeWindow().valid, 1);
    // The size shown is that of the box itself, without margin or added height.
    EXPECT_EQ(statusBar.Messages(), std::vector<std::string>{"   (X x Y) 100.000 x  50.000"});
    EXPECT_TRUE(NewTrace().empty());
}

TEST_F(CurrentBase, ZoomToExtentsLeavesTheViewWhenTheExtentsAreNotFinite)
{
    CEG engine;
    engine.SetDeviceSize(400, 300, 400.0f);
    const float boxes[][4] = {
        {-3e38f, 0, 3e38f, 1}, // wider than any float
        {0, 0, 1, FLT_MAX},    // a bound at the empty box's value
        {-INFINITY, 0, 1, 1},
        {0, 0, NAN, 1},
    };
    for (const auto& extents : boxes)
    {
        // Each box must be alone, or an earlier one would decide the result. The first has finite
        // bounds, but its width of 6e38 exceeds the float maximum of about 3.4e38.
        BuiltInBase().RemoveAll();
        auto* entity = new TestEntity(&log);
        std::copy(extents, extents + 4, entity->extents);
        BddEcrireEntite(entity);
        BddRecadrer(&engine);
        EXPECT_EQ(engine.GetWindowXMax(), 400.0f);
        EXPECT_EQ(engine.GetWindowYMax(), 300.0f);
    }
    EXPECT_TRUE(statusBar.texts.empty());
}

TEST_F(CurrentBase, DrawAllNeedsADeviceContextOnlyOnTheScreen)
{
    CEG engine;
    TestSupport::RecordingDC dc;
    BddEcrireEntite(new TestEntity(&log, 1, "a"));
    EXPECT_EQ(BddDrawAll(&dc, &engine, 0), 1);
    EXPECT_EQ(BddDrawAll(nullptr, &engine, 0), 0);
    // With code 0 the null context was refused before anything was drawn; with 5 the same call
    // draws. Hence two log entries for three calls.
    OutputDeviceCode = 5;
    EXPECT_EQ(BddDrawAll(nullptr, &engine, 0), 1);
    EXPECT_EQ(log, (EventLog{"a drawn in mode 0", "a drawn in mode 0 without dc"}));
    EXPECT_EQ(NewTrace(), Lines{"1: Dans BddDrawAll pDC est nul"});
}

TEST_F(CurrentBase, ProfilesAloneAreDrawnWhenLiveAndTheCurrentPositionStays)
{
    CEG engine;
    TestSupport::RecordingDC dc;
    // An empty base gives 0, while one with entities but no profile gives 1 and draws nothing, so
    // the result does not tell whether a profile was drawn.
    EXPECT_EQ(GestBddDrawProfils(&dc, &engine, 0), 0);

    BddEcrireEntite(new TestEntity(&log, des99::kTypeSegment, "segment"));
    BddEcrireEntite(new TestEntity(&log, des99::kTypeArc, "arc"));
    BddSupprGetBase()->GoTo(1);
    EXPECT_EQ(GestBddDrawProfils(&dc, &engine, 0), 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(BddSupprGetBase()->GetCurrentKey(), 1);

    auto* erased = new TestEntity(&log, des99::kTypeProfile, "erased profile");
    auto* hidden = new TestEntity(&log, des99::kTypeProfile, "hidden profile");
    // The erased and hidden profiles get keys 4 and 5, between two live ones, to show that
    // skipping them does not end the walk.
    BddEcrireEntite(new TestEntity(&log, des99::kTypeProfile, "profile"));
    BddEcrireEntite(erased);
    BddEcrireEntite(hidden);
    BddEcrireEntite(new TestEntity(&log, des99::kTypeProfile, "last profile"));
    erased->SetErased(1, 0);
    hidden->SetHidden(1);
    BddSupprGetBase()->GoTo(2);
    EXPECT_EQ(GestBddDrawProfils(nullptr, &engine, 6), 1);
    EXPECT_EQ(log, (EventLog{"profile drawn in mode 6 without dc", "last profile drawn in mode 6 without dc"}));
    // Drawing reached the profiles at keys 3 and 6, yet the position is still the 2 set before the
    // call, so a caller can draw in the middle of its own walk.
    EXPECT_EQ(BddSupprGetBase()->GetCurrentKey(), 2);
}
