// Stretching: what each window code moves, sub-drawings with their contents, the stretch a
// dimension's new value asks for on both sides of its point, and the interactive command with its
// undo states.
#include "SegmentEnds.h"
#include "WindowEditFixture.h"

#include <Edit/Stretch.h>

#include <Compound/CBddSousDessin.h>
#include <Database/CBddArc.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Database/CCurrentSelect.h>
#include <Database/CSelect.h>
#include <Database/CurrentBase.h>
#include <Compound/CUndoRedo.h>
#include <TestSupport/TraceFile.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace
{
using Stretch = WindowEditFixture;
} // namespace

// Each case stretches a fresh segment from (10, 0) to (20, 0) by (5, 7). Code 1 shifts both ends,
// code 2 only the second, code 3 only the first, code 4 neither. A length or angle lock stops a
// single end from moving, since that would change both, but a whole move keeps them and goes
// through.
TEST(StretchEntity, EachCodeMovesWhatLiesInside)
{
    const struct
    {
        const char* name;
        int32_t code;
        uint8_t locks;
        // Lower-left end first, the order EndsOf returns; a row written the other way round would
        // fail in Near.
        Ends after;
    } cases[] = {
        {"inside: whole", 1, 0, {15, 7, 25, 7}},
        {"first end outside: the second moves", 2, 0, {10, 0, 25, 7}},
        {"first end inside: the first moves", 3, 0, {15, 7, 20, 0}},
        {"both ends outside: nothing", 4, 0, {10, 0, 20, 0}},
        {"length lock: the end stays", 2, des99::kLockRadius, {10, 0, 20, 0}},
        {"angle lock: the end stays", 3, des99::kLockAngle, {10, 0, 20, 0}},
        {"length lock, inside: whole", 1, des99::kLockRadius, {15, 7, 25, 7}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CBdd> s(Seg({10, 0, 20, 0}));
        s->SetLocks(c.locks);
        // The expected result follows from the row: ends equal to the starting ones mean that 0
        // must be returned, anything else 1.
        const bool moves = !Near(c.after, {10, 0, 20, 0});
        EXPECT_EQ(StretchEntity(s.get(), c.code, 5, 7), moves ? 1 : 0);
        EXPECT_TRUE(Near(EndsOf(*s), c.after));
    }

    // An arc counts whole whatever the code it was found with; a construction line never moves.
    CBddArc arc(50, 50, 0, 10, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0, 90);
    // Code 1 shifts the centre by the full vector: 50 + 5 = 55 and 50 + 7 = 57.
    EXPECT_EQ(StretchEntity(&arc, 1, 5, 7), 1);
    EXPECT_EQ(arc.GetX(), 55.0f);
    EXPECT_EQ(arc.GetY(), 57.0f);
    // Code 2, which moves one end of a segment, is expected to give 0 for an arc.
    EXPECT_EQ(StretchEntity(&arc, 2, 5, 7), 0);
    // Code 1 would move an ordinary segment whole, so the 0 below comes from what the line is, not
    // from the code.
    CBddSeg line(0, 0, 30, FLT_MAX, 0, CListAsso(), 0, LineTypes::Construction, 0, 0, 0);
    EXPECT_EQ(StretchEntity(&line, 1, 5, 7), 0);
    EXPECT_EQ(line.GetX(), 0.0f);
    // A null entity or selection is answered with 0, as nothing moved.
    EXPECT_EQ(StretchEntity(nullptr, 1, 5, 7), 0);
    EXPECT_EQ(StretchSelection(nullptr, 5, 7), 0);
}

// A sub-drawing partly inside the window moves whole, the contents of its own sub-drawings too.
TEST(StretchEntity, SubDrawingsMoveWithTheirContents)
{
    // Two levels are built: deep lies in a sub-drawing at (1, 1), which lies beside near in the
    // contents of the outer one at (2, 2).
    auto* innerContents = new CSuperBase;
    CBdd* deep = Seg({0, 0, 10, 0});
    innerContents->AddEntity(deep);
    auto* contents = new CSuperBase;
    CBdd* near = Seg({0, 5, 10, 5});
    contents->AddEntity(near);
    contents->AddEntity(new CBddSousDessin(1, 1, 0, 1, 1, "", innerContents, 0, CListAsso(), 0, LineTypes::Cut, 0));
    CBddSousDessin drawing(2, 2, 0, 1, 1, "", contents, 0, CListAsso(), 0, LineTypes::Cut, 0);
    // Code 4 leaves a segment where it is, but here the vector (3, -1) reaches everything: the
    // outer sub-drawing goes from (2, 2) to (5, 1).
    EXPECT_EQ(StretchEntity(&drawing, 4, 3, -1), 1);
    EXPECT_EQ(drawing.GetX(), 5.0f);
    EXPECT_EQ(drawing.GetY(), 1.0f);
    EXPECT_TRUE(Near(EndsOf(*near), {3, 4, 13, 4}));
    // Shifted once only: if each level added the vector again, deep would start at (6, -2).
    EXPECT_TRUE(Near(EndsOf(*deep), {3, -1, 13, -1}));
    // Keys start at 1, so 2 is the inner sub-drawing, whose own position goes from 1 to 4 along
    // with its contents.
    EXPECT_EQ(contents->GetEntityAt(2)->GetX(), 4.0f);
}

// A dimension at x = 100 grown by 10: the right side moves by +5, the left one by -5, and a
// segment across x is lengthened at both ends.
TEST_F(Stretch, DimensionValuePushesBothSidesApart)
{
    CBdd* left = Add(Seg({10, 0, 50, 0}));
    CBdd* right = Add(Seg({150, 100, 190, 100}));
    CBdd* across = Add(Seg({80, 50, 120, 50}));
    const float x = 100.0f, y = 50.0f, change = 10.0f;
    // The last argument picks the axis, 0 for x and 1 for y. Each side takes half the change, 10 /
    // 2 = 5, so across goes from 80..120 to 75..125 and is longer by the full 10.
    EXPECT_EQ(GDeformerParCote(view.get(), &engine, &base, nullptr, &x, &y, &change, 0), 1);
    EXPECT_TRUE(Near(EndsOf(*left), {5, 0, 45, 0}));
    EXPECT_TRUE(Near(EndsOf(*right), {155, 100, 195, 100}));
    EXPECT_TRUE(Near(EndsOf(*across), {75, 50, 125, 50}));
    // The same objects must still be there, visible and not erased, and the count below must not
    // grow; a stretch that swapped them for copies would fail here.
    for (CBdd* e : {left, right, across})
        EXPECT_FALSE(e->IsErased() || e->IsHidden());
    EXPECT_EQ(base.GetCount(), 3);

    // Along y: the same on the other axis.
    const float ny = 50.0f, up = 4.0f;
    CBdd* vertical = Add(Seg({300, 30, 300, 70}));
    // Now half of 4 is applied about y = 50: vertical goes from 30..70 to 28..72. The right
    // segment lies above and rises by 2, keeping the x of 155 it got from the first stretch.
    EXPECT_EQ(GDeformerParCote(view.get(), &engine, &base, nullptr, &x, &ny, &up, 1), 1);
    EXPECT_TRUE(Near(EndsOf(*vertical), {300, 28, 300, 72}));
    EXPECT_TRUE(Near(EndsOf(*right), {155, 102, 195, 102}));

    // Read after both stretches, as the baseline for the refused calls below.
    const Ends before = EndsOf(*across);
    const float nan = std::nanf("");
    // Each of these calls has one bad argument: an axis other than 0 or 1, a change that is not a
    // number, a null coordinate, a null view. All must return 0 and leave the drawing as it is.
    EXPECT_EQ(GDeformerParCote(view.get(), &engine, &base, nullptr, &x, &y, &change, 2), 0);
    EXPECT_EQ(GDeformerParCote(view.get(), &engine, &base, nullptr, &x, &y, &nan, 0), 0);
    EXPECT_EQ(GDeformerParCote(view.get(), &engine, &base, nullptr, nullptr, &y, &change, 0), 0);
    EXPECT_EQ(GDeformerParCote(nullptr, &engine, &base, nullptr, &x, &y, &change, 0), 0);
    EXPECT_TRUE(Near(EndsOf(*across), before));
    // With valid arguments but no entities the result is 0 as well.
    CSuperBase empty;
    EXPECT_EQ(GDeformerParCote(view.get(), &engine, &empty, nullptr, &x, &y, &change, 0), 0);
}

TEST_F(Stretch, CommandStretchesEachWindowAndSavesAnUndoStateEveryTime)
{
    CBdd* inside = Add(Seg({120, 120, 140, 140}));
    CBdd* crossing = Add(Seg({50, 150, 150, 150}));
    CBdd* apart = Add(Seg({300, 50, 350, 50}));
    CUndoRedo undo;
    // The whole input is given before the command starts, in the order in which its prompts take
    // it.
    ClickWorld(100, 100); // window
    ClickWorld(200, 200);
    ClickWorld(10, 10); // vector (20, 10)
    ClickWorld(30, 20);
    ClickWorld(100, 100); // window again, vector cancelled
    ClickWorld(200, 200);
    // The first Escape gives up the second vector, the next one ends the request for windows and
    // so the command.
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape); // no further window
    EXPECT_EQ(GTranslaterDeformer(view.get(), &engine, &base, &undo), 1);
    // Drops events still waiting for the target, so that none is delivered after the command.
    QCoreApplication::removePostedEvents(&target);
    // The vector is (30 - 10, 20 - 10) = (20, 10). Inside moves whole; crossing has only its end
    // at (150, 150) in the window, so that end goes to (170, 160) while (50, 150) stays.
    EXPECT_TRUE(Near(EndsOf(*inside), {140, 130, 160, 150}));
    EXPECT_TRUE(Near(EndsOf(*crossing), {50, 150, 170, 160}));
    EXPECT_TRUE(Near(EndsOf(*apart), {300, 50, 350, 50}));
    for (CBdd* e : {inside, crossing, apart})
        EXPECT_FALSE(e->IsErased() || e->IsHidden());
    EXPECT_EQ(base.GetCount(), 3);
    // Two windows give two states, even though the second vector was cancelled. The check stops
    // the test here because the labels below are read by index.
    ASSERT_EQ(undo.GetStateCount(), 2);
    EXPECT_EQ(undo.GetLabelId(0), 33065);
    EXPECT_EQ(undo.GetLabelId(1), 33065);
}

TEST_F(Stretch, CommandTracesWhatIsMissing)
{
    TestSupport::TraceFile trace; // written in Windows-1252
    CUndoRedo undo;
    EXPECT_EQ(GTranslaterDeformer(nullptr, &engine, &base, &undo), 0);
    EXPECT_EQ(GTranslaterDeformer(view.get(), nullptr, &base, &undo), 0);
    EXPECT_EQ(GTranslaterDeformer(view.get(), &engine, nullptr, &undo), 0);
    // One line per refused call, naming the argument that was null. The literals are split after
    // \xE9 because the following f is a hexadecimal digit and would be read as part of the escape.
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"1: Dans Translater/D\xE9"
                                                       "former pCWnd est nul",
                                                       "2: Dans Translater/D\xE9"
                                                       "former  pEG est nul ",
                                                       "3: Dans Translater/D\xE9"
                                                       "former  pSB est nul "}));
    // A refused call saves no undo state.
    EXPECT_EQ(undo.GetStateCount(), 0);
}
