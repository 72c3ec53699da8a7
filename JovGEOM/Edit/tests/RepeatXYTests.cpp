// The repeat of the current selection on a grid of two step vectors, driven through the input
// loop with scripted counts and vector points.
#include "InputLoopFixture.h"

#include <Edit/CopyCountCheck.h>
#include <Edit/RepeatXY.h>

#include <Compound/CBddCote.h>
#include <Compound/CBddSousDessin.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/CCurrentSelect.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
CBddSeg* Segment(float x, float y) { return new CBddSeg(x, y, 0, 5, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0); }

// A view one pixel to a unit over an attached base; the selection holds a segment at (50, 50),
// a distance dimension (not repeated), a cylinder dimension at (60, 70) and a sub-drawing at
// (80, 40) whose contents hold a segment at (80, 40) and a nested sub-drawing with one at (90, 45).
class RepeatXY : public ::testing::Test, public InputLoopFixture
{
protected:
    RepeatXY() { Reset(); }
    // The four sources, all of them selected.
    void Reset()
    {
        CurSel.Clear();
        base.RemoveAll();
        segment = Add(Segment(50, 50));
        Add(new CBddCoteDistance(40, 60, 0, 5, 0, CListAsso(), 0, LineTypes::Dimension, 0, 2, 1, 0, 0, 0, 0, 0, 0, 2,
                                 "", 0));
        Add(new CBddCoteCylindre(60, 70, 0, 5, 0, CListAsso(), 0, LineTypes::Dimension, 0, 2, 1, 0, 0, 0, 0, 0, 0, 2,
                                 "", 0));
        auto* nested = new CSuperBase;
        nested->AddEntity(Segment(90, 45));
        auto* contents = new CSuperBase;
        contents->AddEntity(Segment(80, 40));
        contents->AddEntity(new CBddSousDessin(90, 45, 0, 1, 1, "inner.des", nested, 0, CListAsso(), 0, 1, 0));
        Add(new CBddSousDessin(80, 40, 0, 1, 1, "part.des", contents, 0, CListAsso(), 0, 1, 0));
        for (int32_t k = 1; k <= base.GetCount(); ++k)
            CurSel.Toggle(base.GetEntityAt(k), 1);
    }
    ~RepeatXY() override { CurSel.Clear(); }
    CBdd* Add(CBdd* entity)
    {
        base.AddEntity(entity);
        return entity;
    }
    // The reference points of the entities appended after the four sources, by type.
    std::vector<std::pair<float, float>> CopiesOf(int32_t type)
    {
        std::vector<std::pair<float, float>> points;
        for (int32_t k = 5; k <= base.GetCount(); ++k)
            if (base.GetEntityAt(k)->GetType() == type)
                points.emplace_back(base.GetEntityAt(k)->GetX(), base.GetEntityAt(k)->GetY());
        return points;
    }

    CSuperBase base;
    SelectionSettingsGuard attached{&base};
    // Declines every question.
    struct Declining : TestSupport::MessageRecorder
    {
        int32_t Answer(const MessageBoxRequest& request) override
        {
            MessageRecorder::Answer(request);
            return IDNO;
        }
    } boxes;
    CBdd* segment = nullptr;
};

using Points = std::vector<std::pair<float, float>>;

// The grid positions in order, i outer and j inner, without the origin; the second vector is
// asked only for a second count of at least 1; a grid without positions adds nothing.
TEST_F(RepeatXY, CopiesAtEveryGridPositionButTheOrigin)
{
    const struct
    {
        const char* name;
        std::vector<std::string> counts;
        std::vector<WorldPoint> vectors;
        Points segmentCopies;
    } cases[] = {
        {"three along x", {"3", "0"}, {{100, 100}, {110, 100}}, {{60, 50}, {70, 50}, {80, 50}}},
        {"two by one",
         {"2", "1"},
         {{100, 100}, {110, 100}, {200, 100}, {200, 120}},
         {{50, 70}, {60, 50}, {60, 70}, {70, 50}, {70, 70}}},
        {"only the second direction", {"-2", "1+1"}, {{100, 100}, {100, 90}}, {{50, 40}, {50, 30}}},
        {"no positions", {"0", "0"}, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        prompts.values = c.counts;
        prompts.valueAsked = 0;
        const int32_t result = Drive(c.vectors, [&] { return GRepeterXY(view.get(), &engine, &base); });
        EXPECT_EQ(result, c.segmentCopies.empty() ? 0 : 1);
        EXPECT_EQ(prompts.valueAsked, 2);
        EXPECT_EQ(CopiesOf(1), c.segmentCopies);
        const size_t n = c.segmentCopies.size();
        EXPECT_EQ(CopiesOf(24).size(), n) << "a cylinder dimension is repeated";
        EXPECT_TRUE(CopiesOf(25).empty()) << "a distance dimension is not";
        ASSERT_EQ(CopiesOf(1001).size(), n);
        EXPECT_EQ(CurSel.GetCount(), 0);
        EXPECT_EQ(segment->GetX(), 50.0f);
    }
}

// A repeated sub-drawing carries its contents, nested ones included, by the offset.
TEST_F(RepeatXY, ASubDrawingCarriesItsContents)
{
    prompts.values = {"1", "0"};
    ASSERT_EQ(Drive({{100, 100}, {110, 120}}, [&] { return GRepeterXY(view.get(), &engine, &base); }), 1);
    ASSERT_EQ(CopiesOf(1001), (Points{{90, 60}}));
    auto* copy = static_cast<CBddSousDessin*>(base.GetEntityAt(base.GetCount()));
    ASSERT_EQ(copy->GetType(), 1001);
    CSuperBase* contents = copy->GetBase();
    ASSERT_EQ(contents->GetCount(), 2);
    EXPECT_EQ(contents->GetEntityAt(1)->GetX(), 90.0f);
    EXPECT_EQ(contents->GetEntityAt(1)->GetY(), 60.0f);
    auto* nested = static_cast<CBddSousDessin*>(contents->GetEntityAt(2));
    EXPECT_EQ(nested->GetX(), 100.0f);
    CBdd* deep = nested->GetBase()->GetEntityAt(1);
    EXPECT_EQ(deep->GetX(), 100.0f);
    EXPECT_EQ(deep->GetY(), 65.0f);
    auto* source = static_cast<CBddSousDessin*>(base.GetEntityAt(4));
    EXPECT_EQ(source->GetBase()->GetEntityAt(1)->GetX(), 80.0f) << "the source's contents stay";
}

// Refusals: nothing asked without a selection; a cancelled count or vector adds nothing and
// keeps the selection; a grid beyond the large-copy bound is asked about first.
TEST_F(RepeatXY, RefusedOrCancelledRepeatsAddNothing)
{
    const struct
    {
        const char* name;
        bool emptySelection;
        std::vector<std::string> counts;
        std::vector<WorldPoint> vectors;
        size_t questions;
    } cases[] = {
        {"empty selection", true, {"3", "0"}, {{100, 100}, {110, 100}}, 0},
        {"first count cancelled", false, {}, {}, 0},
        {"first vector cancelled", false, {"3", "0"}, {}, 0},
        {"second vector cancelled", false, {"3", "2"}, {{100, 100}, {110, 100}}, 0},
        {"huge grid declined",
         false,
         {std::to_string(static_cast<int64_t>(LargeCopyCount)), "0"},
         {{100, 100}, {110, 100}},
         1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        if (c.emptySelection)
            CurSel.Clear();
        prompts.values = c.counts;
        prompts.valueAsked = 0;
        boxes.boxes.clear();
        EXPECT_EQ(Drive(c.vectors, [&] { return GRepeterXY(view.get(), &engine, &base); }), 0);
        EXPECT_EQ(boxes.boxes.size(), c.questions);
        EXPECT_EQ(base.GetCount(), 4);
        EXPECT_EQ(CurSel.GetCount(), c.emptySelection ? 0 : 4);
        if (c.emptySelection)
        {
            EXPECT_EQ(prompts.valueAsked, 0);
        }
    }
}

TEST_F(RepeatXY, MissingArgumentsAreTraced)
{
    TestSupport::TraceFile trace;
    EXPECT_EQ(GRepeterXY(nullptr, &engine, &base), 0);
    EXPECT_EQ(GRepeterXY(view.get(), nullptr, &base), 0);
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{"1: Dans GRepeterXY pCWnd est nul", "2: Dans GRepeterXY  pEG est nul "}));
}
} // namespace
