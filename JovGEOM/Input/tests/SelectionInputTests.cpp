/*
 * Drives the criterion CSelect with scripted clicks and keys and checks which entities it ends up
 * with. Clicks, callbacks and keys are queued first, because DoSelect then runs the input loop
 * that uses them up and turns pixels into world units. Found passes the filled criterion to a
 * drawing pass over the base, which gathers the matching entities, and reduces the list to a
 * string of letters. The last test goes without input: it fills the candidate list by hand and
 * answers the questions of ChooseCandidate.
 */
#include "InputLoopFixture.h"

#include <Database/CCurrentSelect.h>
#include <Database/CSelect.h>

#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
// Three segments on a view of 400 x 300 pixels, one pixel to a unit (device y = 300 - world y):
// A horizontal from (50, 200) to (150, 200), B vertical from (300, 50) to (300, 150), C
// horizontal from (180, 100) to (260, 100).
class SelectionInput : public ::testing::Test, public InputLoopFixture
{
protected:
    SelectionInput()
    {
        entities["A"] = Add(100.0f, 200.0f, 0.0f, 50.0f);
        entities["B"] = Add(300.0f, 100.0f, 90.0f, 50.0f);
        entities["C"] = Add(220.0f, 100.0f, 0.0f, 40.0f);
    }

    // A segment is given by its middle, its angle in degrees and half its length: (300, 100), 90,
    // 50 runs from (300, 50) to (300, 150). Add does not name it in the map, so Found leaves out
    // what a test adds by itself.
    CBdd* Add(float x, float y, float angle, float half)
    {
        auto* segment = new CBddSeg(x, y, angle, half, 0, CListAsso(), 0, 0, 0, 0, 0);
        base.AddEntity(segment);
        return segment;
    }

    // The names of the entities the criterion finds in the drawing, sorted.
    std::string Found(CSelect& criterion)
    {
        // No device context is passed: the pass serves the criterion, in the criterion's own mode.
        // RenumberList must come before the list is read by position, counted from 1.
        base.DrawAll(nullptr, &engine, criterion.GetSelectionMode(), &criterion);
        criterion.RenumberList();
        std::vector<std::string> names;
        for (int32_t i = 1; i <= criterion.GetCount(); ++i)
            for (const auto& [name, entity] : entities)
                if (criterion.GetAt(i) == entity)
                    names.push_back(name);
        // Makes the result independent of the list order. An entity listed twice would show its
        // letter twice and fail the comparison.
        std::sort(names.begin(), names.end());
        std::string joined;
        for (const std::string& name : names)
            joined += name;
        return joined;
    }

    CSuperBase base;
    std::map<std::string, CBdd*> entities;
};

struct Corner
{
    int x, y;
};
} // namespace

TEST_F(SelectionInput, EachModeEnteredThroughTheLoopFindsItsEntities)
{
    const Corner pickA[] = {{100, 100}};
    const Corner r1[] = {{40, 120}, {160, 80}};   // world (40, 180) to (160, 220): A inside
    const Corner r2[] = {{200, 220}, {390, 180}}; // world (200, 80) to (390, 120): B, C cross
    const Corner horizontal[] = {{10, 130}};      // y = 170
    const Corner vertical[] = {{270, 10}};        // x = 270
    const struct
    {
        // As the expected strings show, 11 finds what is inside or crosses the rectangle and 12
        // what is wholly inside; 13 is the complement of 12, and 14 of 11. With r2, 11 gives BC
        // and 14 the remaining A. Modes 15 and 16 take what is above and below the clicked height,
        // 17 and 18 what is left and right of the clicked x.
        int32_t mode;
        std::vector<Corner> clicks;
        const char* found;
        // Differs from mode for 19 alone, which has become 11 once the rectangle is entered.
        int32_t modeAfter;
    } cases[] = {
        {10, {std::begin(pickA), std::end(pickA)}, "A", 10},
        {11, {std::begin(r1), std::end(r1)}, "A", 11},
        {12, {std::begin(r1), std::end(r1)}, "A", 12},
        {13, {std::begin(r1), std::end(r1)}, "BC", 13},
        {14, {std::begin(r1), std::end(r1)}, "BC", 14},
        {11, {std::begin(r2), std::end(r2)}, "BC", 11},
        {12, {std::begin(r2), std::end(r2)}, "", 12},
        {13, {std::begin(r2), std::end(r2)}, "ABC", 13},
        {14, {std::begin(r2), std::end(r2)}, "A", 14},
        {15, {std::begin(horizontal), std::end(horizontal)}, "A", 15},
        {16, {std::begin(horizontal), std::end(horizontal)}, "BC", 16},
        {17, {std::begin(vertical), std::end(vertical)}, "AC", 17},
        {18, {std::begin(vertical), std::end(vertical)}, "B", 18},
        {19, {std::begin(r2), std::end(r2)}, "BC", 11},
    };
    for (const auto& c : cases)
        for (const bool device : {false, true})
        {
            SCOPED_TRACE("mode " + std::to_string(c.mode) + (device ? " in pixels" : " in world units"));
            // The type of the second argument picks the constructor: an integer is in pixels, a
            // float in world units. At one pixel to a unit both reach equally far, so one expected
            // string serves both.
            CSelect criterion = device ? CSelect(c.mode, 3, 5, -1) : CSelect(c.mode, 3.0f, 5, -1);
            for (const Corner& click : c.clicks)
                Click(click.x, click.y);
            ASSERT_EQ(criterion.DoSelect(view.get(), &engine, 0), 1);
            EXPECT_EQ(criterion.GetSelectionMode(), c.modeAfter);
            EXPECT_EQ(Found(criterion), c.found);
        }
}

TEST_F(SelectionInput, ARectangleFromEitherCornerSelectsTheSameEntities)
{
    for (const int32_t mode : {11, 12, 13, 14})
    {
        SCOPED_TRACE(mode);
        CSelect forward(mode, 0.0f, 1, -1);
        Click(200, 220);
        Click(390, 180);
        ASSERT_EQ(forward.DoSelect(view.get(), &engine, 0), 1);
        CSelect backward(mode, 0, 1, -1);
        Click(390, 180);
        Click(200, 220);
        ASSERT_EQ(backward.DoSelect(view.get(), &engine, 0), 1);
        EXPECT_EQ(Found(forward), Found(backward));
        // The corners come back in the order entered.
        float rect[4] = {};
        // In world units the first click is at y = 300 - 180 = 120, the second at 300 - 220 = 80.
        ASSERT_EQ(backward.GetWindowRect(rect), 1);
        EXPECT_FLOAT_EQ(rect[0], 390.0f);
        EXPECT_FLOAT_EQ(rect[1], 120.0f);
        EXPECT_FLOAT_EQ(rect[2], 200.0f);
        EXPECT_FLOAT_EQ(rect[3], 80.0f);
    }
}

TEST_F(SelectionInput, ACancelledEntryKeepsTheCoordinatesAndTheAssistance)
{
    CurSel.SetAssist(1);
    CSelect criterion(11, 0.0f, 1, -1);
    // A value the click at x = 10 does not give, so a first corner stored before the entry is
    // complete would show.
    criterion.GetCoordinates()[0] = 7.0f;
    int32_t assistDuringInput = -1;
    Click(10, 10);
    Then([&] { assistDuringInput = CurSel.GetAssist(); });
    Key(Qt::Key_Escape);
    EXPECT_EQ(criterion.DoSelect(view.get(), &engine, 0), 0);
    EXPECT_EQ(assistDuringInput, 0);
    EXPECT_EQ(CurSel.GetAssist(), 1);
    EXPECT_FLOAT_EQ(criterion.GetCoordinates()[0], 7.0f);
    EXPECT_EQ(criterion.DoSelect(nullptr, &engine, 0), 0);
    EXPECT_EQ(criterion.DoSelect(view.get(), nullptr, 0), 0);
    // A window that takes no input.
    CWnd plain;
    EXPECT_EQ(criterion.DoSelect(&plain, &engine, 0), 0);
    EXPECT_EQ(CurSel.GetAssist(), 1);
    CurSel.SetAssist(0);
}

TEST_F(SelectionInput, ChoosingACandidateKeepsTheOneAccepted)
{
    std::vector<CBdd*> candidates;
    for (int i = 0; i < 5; ++i)
        candidates.push_back(Add(20.0f * static_cast<float>(i), 20.0f, 0.0f, 5.0f));
    const struct
    {
        std::vector<int32_t> answers;
        int candidates;
        int32_t result;
        int kept; // index of the candidate kept, -1 none
        size_t asked;
    } cases[] = {
        {{7, 2, 1}, 5, 1, 2, 3}, // no, cancel, yes: the third
        {{1}, 5, 1, 0, 1},
        {{7}, 1, 0, -1, 1}, // a single candidate is still asked
        {{7, 7, 7, 7, 7}, 5, 0, -1, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answers.size());
        CSelect criterion(10, 1.0f, 5, -1);
        criterion.SetWnd(view.get());
        criterion.SetEG(&engine);
        // The pick point in world units; the question is expected at its pixel, (100, 300 - 250) =
        // (100, 50).
        criterion.GetCoordinates()[0] = 100.0f;
        criterion.GetCoordinates()[1] = 250.0f;
        for (int i = c.candidates - 1; i >= 0; --i) // nearest last: the list sorts them
            criterion.AddEntity(candidates[i], i + 1);
        // One answer is used per question. With 7, 2, 1 the two nearest candidates are turned down
        // and candidates[2] is kept.
        prompts.confirmations = c.answers;
        prompts.confirmAt.clear();
        EXPECT_EQ(criterion.ChooseCandidate(), c.result);
        EXPECT_EQ(prompts.confirmAt.size(), c.asked);
        EXPECT_EQ(prompts.confirmAt.front(), std::make_pair(100, 50));
        if (c.kept < 0)
            EXPECT_EQ(criterion.GetCount(), 0);
        else
        {
            ASSERT_EQ(criterion.GetCount(), 1);
            EXPECT_EQ(criterion.GetAt(1), candidates[c.kept]);
        }
        for (CBdd* candidate : candidates)
            EXPECT_EQ(candidate->IsSelected(), 0);
    }

    // Mode 11 is a rectangle and not a pick: both entities stay and no question is asked.
    CSelect window(11, 0.0f, 1, -1);
    window.AddEntity(candidates[0], 0);
    window.AddEntity(candidates[1], 0);
    prompts.confirmAt.clear();
    EXPECT_EQ(window.ChooseCandidate(), 1);
    EXPECT_EQ(window.GetCount(), 2);
    EXPECT_TRUE(prompts.confirmAt.empty());
}
