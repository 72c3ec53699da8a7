// The similarity that carries a first pair of points onto second pairs: the entity mapping and
// the window command driven through the input loop.
#include "InputLoopFixture.h"

#include <Edit/ScaleByPairs.h>

#include <Compound/CBddSousDessin.h>
#include <Database/CBddDib.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Database/CListe.h>
#include <Compound/CUndoRedo.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
CBddSeg* Segment(float x, float y, float angle, float half, LineType type = LineTypes::Cut)
{
    return new CBddSeg(x, y, angle, half, 0, CListAsso(), 0, type, 0, 0, 0);
}

// A quarter turn, factor 2 and a shift of (10, 0): the general rule on a segment, an elliptic
// arc's start angle turning with it, an infinite line staying infinite, a picture left alone.
TEST(ScaleRotateEntities, MapsEachKindBySimilarity)
{
    std::unique_ptr<CBdd> segment(Segment(1, 0, 0, 1));
    std::unique_ptr<CBddEllipse> arc(new CBddEllipse(90, 30, 0.5f, 0, 1, 10, 2, 0, CListAsso(), 0, LineTypes::Cut, 0));
    std::unique_ptr<CBdd> line(Segment(0, 0, 0, des99::kInfiniteRadius, LineTypes::Construction));
    std::unique_ptr<CBddDib> picture(new CBddDib(nullptr, 0, 0, 4, 2, 0, CListAsso(), 0, LineTypes::Cut, 0, "p.png"));
    CListe list;
    for (CBdd* e : {segment.get(), static_cast<CBdd*>(arc.get()), line.get(), static_cast<CBdd*>(picture.get())})
        list.AddReference(e);
    float angle = 90, factor = 2, tx = 10, ty = 0;
    ASSERT_EQ(ScaleRotateEntities(&list, &angle, &factor, &tx, &ty), 1);
    EXPECT_NEAR(segment->GetX(), 10, 1e-5);
    EXPECT_NEAR(segment->GetY(), 2, 1e-5);
    EXPECT_FLOAT_EQ(segment->GetAngle(), 90);
    EXPECT_FLOAT_EQ(segment->GetRadius(), 2);
    EXPECT_NEAR(arc->GetX(), 8, 1e-5);
    EXPECT_NEAR(arc->GetY(), 0, 1e-5);
    EXPECT_FLOAT_EQ(arc->GetAngle(), 100);
    EXPECT_FLOAT_EQ(arc->GetStartAngle(), 120);
    EXPECT_FLOAT_EQ(arc->GetRadius(), 4);
    EXPECT_EQ(line->IsFinite(), 0);
    EXPECT_EQ(line->GetRadius(), des99::kInfiniteRadius);
    EXPECT_FLOAT_EQ(picture->GetX(), 0);
    EXPECT_FLOAT_EQ(picture->GetWidth(), 4);
    EXPECT_EQ(ScaleRotateEntities(nullptr, &angle, &factor, &tx, &ty), 0);
    EXPECT_EQ(ScaleRotateEntities(&list, nullptr, &factor, &tx, &ty), 0);
    list.RemoveAll();
}

// A sub-drawing is mapped with its contents, so that its copy does not stay at the old place.
TEST(ScaleRotateEntities, SubDrawingsCarryTheirContents)
{
    auto* contents = new CSuperBase;
    CBdd* inner = Segment(3, 0, 0, 1);
    contents->AddEntity(inner);
    std::unique_ptr<CBddSousDessin> sub(
        new CBddSousDessin(2, 0, 0, 1, 1, "part.des", contents, 0, CListAsso(), 0, LineTypes::Cut, 0));
    CListe list;
    list.AddReference(sub.get());
    float angle = 90, factor = 2, tx = 10, ty = 0;
    ASSERT_EQ(ScaleRotateEntities(&list, &angle, &factor, &tx, &ty), 1);
    list.RemoveAll();
    EXPECT_NEAR(sub->GetX(), 10, 1e-4);
    EXPECT_NEAR(sub->GetY(), 4, 1e-4);
    EXPECT_NEAR(inner->GetX(), 10, 1e-4);
    EXPECT_NEAR(inner->GetY(), 6, 1e-4);
    EXPECT_NEAR(inner->GetAngle(), 90, 1e-4);
    EXPECT_NEAR(inner->GetRadius(), 2, 1e-4);
}

// A view one pixel to a unit over an attached base with a segment from (140, 100) to
// (160, 100), the first pair of points on its ends.
class ScaleByPairs : public ::testing::Test, public InputLoopFixture
{
protected:
    ScaleByPairs() { Reset(); }
    void Reset()
    {
        base.RemoveAll();
        segment = Segment(150, 100, 0, 10);
        base.AddEntity(segment);
    }
    int32_t Run(const std::vector<WorldPoint>& secondPairs, bool keep, bool tooClose = false)
    {
        answers.keep = keep;
        std::vector<WorldPoint> script{{130, 90}, {170, 110}, {140, 100}, {tooClose ? 140.0f : 160.0f, 100}};
        script.insert(script.end(), secondPairs.begin(), secondPairs.end());
        return Drive(script, [&] { return GHomothetie(view.get(), &engine, &base, &undo); });
    }
    // Answers the question whether the sources stay.
    struct Answers : TestSupport::MessageRecorder
    {
        int32_t Answer(const MessageBoxRequest& request) override
        {
            MessageRecorder::Answer(request);
            return keep ? IDYES : IDNO;
        }
        bool keep = true;
    };

    CSuperBase base;
    SelectionSettingsGuard attached{&base};
    Answers answers;
    CUndoRedo undo;
    CBdd* segment = nullptr;
};

// Each second pair places a fresh copy: the same pair gives the same place, the reversed pair a
// half turn, a pair across gives exactly a quarter turn with factor 2; each saves an undo state.
TEST_F(ScaleByPairs, EachSecondPairPlacesACopy)
{
    EXPECT_EQ(Run({{140, 100}, {160, 100}, {160, 100}, {140, 100}, {200, 100}, {200, 140}}, true), 1);
    ASSERT_EQ(base.GetCount(), 4);
    EXPECT_EQ(undo.GetStateCount(), 3);
    const struct
    {
        float x, y, angle, half;
    } expected[] = {{150, 100, 0, 10}, {150, 100, 180, 10}, {200, 120, 90, 20}};
    for (int32_t k = 2; k <= 4; ++k)
    {
        SCOPED_TRACE(k);
        const CBdd* copy = base.GetEntityAt(k);
        const auto& e = expected[k - 2];
        EXPECT_NEAR(copy->GetX(), e.x, 1e-3);
        EXPECT_NEAR(copy->GetY(), e.y, 1e-3);
        EXPECT_EQ(copy->GetAngle(), e.angle);
        EXPECT_NEAR(copy->GetRadius(), e.half, 1e-4);
        EXPECT_EQ(copy->IsHidden(), 0);
    }
    EXPECT_EQ(segment->IsHidden(), 0) << "the source stays";
    EXPECT_FLOAT_EQ(segment->GetX(), 150);
}

// When the sources go they are erased and hidden once copies replace them; every pair's copy
// stays in the drawing.
TEST_F(ScaleByPairs, SourcesGoWhenAsked)
{
    EXPECT_EQ(Run({{160, 100}, {140, 100}, {200, 100}, {200, 140}}, false), 1);
    EXPECT_EQ(base.GetCount(), 3);
    EXPECT_EQ(segment->IsHidden(), 1);
    EXPECT_EQ(segment->IsErased(), 1);
    EXPECT_EQ(base.GetEntityAt(2)->IsHidden(), 0);
    EXPECT_EQ(base.GetEntityAt(3)->IsHidden(), 0);
}

// A first pair closer than 0.0001, a cancelled first pair or a cancelled second pair change
// nothing and report nothing.
TEST_F(ScaleByPairs, NothingWithoutAUsablePair)
{
    EXPECT_EQ(Run({{200, 100}, {200, 140}}, false, true), 0);
    EXPECT_EQ(base.GetCount(), 1);
    EXPECT_EQ(segment->IsHidden(), 0);
    EXPECT_EQ(Run({}, false), 0);
    EXPECT_EQ(base.GetCount(), 1);
    EXPECT_EQ(segment->IsHidden(), 0);
    answers.keep = true;
    EXPECT_EQ(
        Drive({{130, 90}, {170, 110}, {140, 100}}, [&] { return GHomothetie(view.get(), &engine, &base, &undo); }), 0);
    EXPECT_EQ(undo.GetStateCount(), 0);
}

TEST_F(ScaleByPairs, MissingArgumentsAreTraced)
{
    TestSupport::TraceFile trace;
    EXPECT_EQ(GHomothetie(nullptr, &engine, &base, &undo), 0);
    EXPECT_EQ(GHomothetie(view.get(), nullptr, &base, &undo), 0);
    EXPECT_EQ(GHomothetie(view.get(), &engine, nullptr, &undo), 0);
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{"1: Dans GHomothetie pCWnd est nul", "2: Dans GHomothetie pEG est nul ",
                                        "3: Dans GHomothetie pSB est nul "}));
}
} // namespace
