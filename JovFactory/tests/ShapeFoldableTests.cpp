/*
 * Walks a small board of three faces joined by two folds and checks what the shape reports, places
 * and changes on the way. Stub strategies supply known fold angles, so placements can be worked
 * out by hand, and a recording visitor keeps what a walk hands it. A walk starts at the anchored
 * face and crosses one fold to reach the next face, which is why a face id also stands for the
 * fold leading to it. The walk has a const and a modifiable form, and several tests depend on
 * which one is called.
 */
#include "BoardFixture.h"

#include <JovFactory/JovFaceVisitor.h>
#include <JovFactory/JovFaceVisitorGetFoldFromFace.h>
#include <JovFactory/JovFoldingStrategy.h>
#include <JovFactory/JovStrategyFaceClicking.h>

#include <JovBasics/JovJob.h>
#include <JovBasics/JovJobListener.h>

#include <TestSupport/CapturingAppender.h>
#include <TestSupport/RecordingGraphics.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace JovEntities;
using BoardTests::MessageOf;
using BoardTests::ThreePanelBoard;

namespace
{
const Aff_transformation_3 IDENTITY_FOLDABLE(CGAL::IDENTITY);

// Answers the same angle for whatever fold is asked about, so a placement depends on the board
// alone.
class FixedAngle : public JovFoldingStrategy
{
public:
    bool IsCompleted() const override { return true; }
    JovFoldingStrategy::enuType GetType() const override { return JovFoldingStrategy::FOLD_STATUS; }
    explicit FixedAngle(double angle) : _angle(angle) {}
    double GetFoldAngle(const JovEntity3D*, const JovFold*, const bool&) const override { return _angle; }
    JovPosition GetPosition(const JovEntity3D*) const override { return JovPosition(); }

private:
    double _angle;
};

// Counts the angle requests of a walk, by their read-only flag.
class CountingAngle : public FixedAngle
{
public:
    CountingAngle() : FixedAngle(30.0) {}
    double GetFoldAngle(const JovEntity3D* e, const JovFold* f, const bool& readOnly) const override
    {
        // The conditional yields the counter itself, not a copy, so the increment lands in the
        // member that matches the flag.
        ++(readOnly ? readOnlyRequests : advancingRequests);
        return FixedAngle::GetFoldAngle(e, f, readOnly);
    }
    mutable int readOnlyRequests = 0, advancingRequests = 0;
};

// Keeps what a walk delivers, in order: the entries of ids, parents and transformations at one
// index belong to the same face. The two counters let a test tell a completed walk from one that
// threw or was stopped before Finish.
class Recorder : public JovFaceVisitor
{
public:
    explicit Recorder(bool thicknessAware = false) : _thicknessAware(thicknessAware) {}
    void Initialize(const JovShapeFoldable*) override { ++initialized; }
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3& T) override
    {
        ids.push_back(face->GetId());
        parents.push_back(from != nullptr ? from->GetId() : 0u);
        transformations.push_back(T);
    }
    void Finish() override { ++finished; }
    bool IsThicknessAware() const override { return _thicknessAware; }

    std::vector<unsigned int> ids, parents;
    std::vector<Aff_transformation_3> transformations;
    int initialized = 0, finished = 0;

private:
    bool _thicknessAware;
};

// Passed to a walk only to carry its listeners, so it has no work of its own to do.
class NoWork : public JovBasics::JovJob
{
protected:
    unsigned int DoWork() override { return 0; }
};

class Listener : public JovBasics::JovJobListener
{
public:
    void OnJobInitialize() override {}
    void OnJobBegin(const int&, const std::string&) override {}
    void OnJobProgress(const int& value, const std::string&) override { progress.push_back(value); }
    void OnJobEnd(const int&, const std::string&) override {}
    std::vector<int> progress;
};

// Compares with a tolerance because turned points go through sines and cosines, which are not
// exact at 90 degrees.
void ExpectNear(const Point_3& actual, const Point_3& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.z(), expected.z(), 1e-9);
}
} // namespace

// The first construction runs before this test has set up a wrapper factory, and throws. The scope
// object then supplies one and the same constructor call succeeds, so the order of these steps
// matters.
TEST(JovShapeFoldable, ConstructionNeedsATextureWrapperFactory)
{
    JovFactory document;
    EXPECT_EQ(MessageOf([&] { JovShapeFoldable shape(1, &document); }),
              "No JovTextureWrapperFactory defined to instantiate JovTextureWrappers");
    BoardTests::WrapperFactoryScope wrappers;
    JovShapeFoldable shape(1, &document);
    EXPECT_EQ(shape.GetCode(), JovEntity::CODE_SHAPE_FOLDABLE);
    EXPECT_NE(shape.GetTextureWrapperEdge(), nullptr);
    EXPECT_EQ(MessageOf([&] { shape.GetTextureWrapper(CGAL::eSide::EDGE); }),
              "Use JovShapeFoldable::GetTextureWrapperEdge() instead!");
    // A shape without an anchored face has nowhere to start. That is reported even though the
    // visitor is null here too.
    EXPECT_EQ(MessageOf([&] { shape.ProcessFaceVisitor(nullptr, IDENTITY_FOLDABLE, nullptr, nullptr, nullptr); }),
              "Can not process visitor while no anchored face is defined");
}

TEST(JovShapeFoldable, LockedSteps)
{
    ThreePanelBoard board;
    JovShapeFoldable& shape = *board.shape;
    EXPECT_TRUE(shape.IsStepLocked(0));
    EXPECT_FALSE(shape.IsStepLocked(1));
    shape.SetStepLocked(3, false);
    EXPECT_EQ(shape.GetLockedSteps(), (std::vector<int>{0}));
    shape.SetStepLocked(3, true);
    shape.SetStepLocked(3, true);
    EXPECT_EQ(shape.GetLockedSteps(), (std::vector<int>{0, 3}));
    // Inserting after step 2 moves the lock on 3 up to 4 and leaves the one on 0. The fold gains a
    // step 3 that repeats the 90 of step 2.
    shape.InsertStepAfter(2);
    EXPECT_EQ(shape.GetLockedSteps(), (std::vector<int>{0, 4}));
    EXPECT_EQ(board.folds[0]->GetAngleSteps(), (JovFold::StepAngles{{0, 0}, {1, 45}, {2, 90}, {3, 90}}));
    shape.SetStepLocked(3, true);
    shape.SetStepLocked(6, true);
    // The locks are 0, 3, 4 and 6 at this point. Those above the removed step move down by one, 4
    // to 3 and 6 to 5, and the entry for 3 stays.
    shape.RemoveStep(3);
    EXPECT_EQ(shape.GetLockedSteps(), (std::vector<int>{0, 3, 3, 5}));
}

// A face id names the fold crossed to reach that face from the anchored one: 2 means folds[0] and
// 3 means folds[1]. The anchored face has no such fold, so id 1 is refused, by a logged error in
// some methods and by an exception in others.
TEST(JovShapeFoldable, FoldAnglesByFaceId)
{
    ThreePanelBoard board;
    JovShapeFoldable& shape = *board.shape;
    TestSupport::CapturingAppender log;
    EXPECT_EQ(shape.GetMaxStep(), 2);
    EXPECT_EQ(shape.GetFoldAngle(3, 1), 45.0);
    // The refused id is logged and the result is 0, so a caller gets no exception to catch.
    EXPECT_EQ(shape.GetFoldAngle(1, 1), 0.0);
    EXPECT_TRUE(
        log.Contains(nsCLog::ERROR, "JovShapeFoldable::GetFoldAngle", "Cannot get fold angle from face with id <= 1"));

    // Step 0 is locked: the flat state cannot be edited; later steps take the angle.
    EXPECT_THROW(shape.SetFoldAngle(2, 0, 30.0), std::runtime_error);
    shape.SetFoldAngle(2, 1, 30.0);
    EXPECT_EQ(board.folds[0]->GetAngleSteps(), (JovFold::StepAngles{{0, 0}, {1, 30}, {2, 30}}));
    shape.SetFoldAngle(1, 1, 60.0);
    EXPECT_TRUE(
        log.Contains(nsCLog::ERROR, "JovShapeFoldable::SetFoldAngle", "Cannot set fold angle for face with id <= 1"));
    EXPECT_EQ(board.folds[0]->GetAngleSteps(), (JovFold::StepAngles{{0, 0}, {1, 30}, {2, 30}}));

    // The new list also sets the angle at step 0, which is locked. Step 2 is not given, so it
    // takes the last angle, 20, up to the maximum step of 2.
    shape.SetFoldAngles(3, {{0, 10}, {1, 20}});
    EXPECT_EQ(shape.GetFoldAngles(3), (JovFold::StepAngles{{0, 10}, {1, 20}, {2, 20}}));
    EXPECT_EQ(MessageOf([&] { shape.GetFoldAngles(1); }), "Cannot get fold angles from face with id <= 1");
    EXPECT_EQ(MessageOf([&] { shape.GetFoldFromSingleFaceId(0); }), "Cannot retrieve fold for face with id <= 1");
    EXPECT_EQ(MessageOf([&] { shape.GetFoldAngle(9, 1); }), "Failed to retrieve fold from face id = 9");
    EXPECT_EQ(shape.GetFoldFromSingleFaceId(3), board.folds[1]);

    EXPECT_FALSE(shape.CanPickFace(1));
    EXPECT_TRUE(shape.CanPickFace(2));
    // With face 2 anchored, no fold leads to it any more, so its look-up fails although its id is
    // above 1. The viewing offset becomes the middle of that face, (15, 5).
    shape.SetAnchoredFace(board.faces[1]);
    EXPECT_EQ(MessageOf([&] { shape.CanPickFace(2); }), "Failed to retrieve fold from face id = 2");
    EXPECT_EQ(shape.GetViewingOffset(), Vector_3(15, 5, 0));
}

TEST(JovShapeFoldable, WalkPlacesEveryFaceAcrossTheFolds)
{
    ThreePanelBoard board;
    const FixedAngle strategy(90.0);
    Recorder visitor;
    board.shape->ProcessFaceVisitor(&visitor, IDENTITY_FOLDABLE, &strategy, nullptr, nullptr);
    EXPECT_EQ(visitor.ids, (std::vector<unsigned int>{1, 2, 3}));
    EXPECT_EQ(visitor.parents, (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(visitor.initialized, 1);
    EXPECT_EQ(visitor.finished, 1);
    // Face 2 turns down about x = 10; face 3 turns again about its fold as carried by face 2.
    ExpectNear(visitor.transformations[1](Point_3(15, 5, 0)), Point_3(10, 5, -5));
    // The point lies 5 beyond the second fold at x = 20. Face 2 carries that fold to (10, y, -10),
    // and the second quarter turn points the remaining 5 along -x, so x = 10 - 5 and z stays -10.
    ExpectNear(visitor.transformations[2](Point_3(25, 5, 0)), Point_3(5, 5, -10));
    // The walk also writes the placed start of the fold line into the fold: (20, 0) on the flat
    // board ends here.
    ExpectNear(board.folds[1]->GetWalkStartPoint(), Point_3(10, 0, -10));
}

TEST(JovShapeFoldable, ConstWalkLiftsTheHingeForThicknessAwareVisitors)
{
    struct Case
    {
        double angle;
        bool aware;
        double z;
    };
    // A thickness-aware visitor gets the hinge at 0.5 except for a full fold: 180 puts it at 0 and
    // -179.95 at 1, so a full fold is recognised within a tolerance. For other visitors it is 0
    // for a positive angle and 1 for a negative or zero one.
    for (const Case& c : std::vector<Case>{{90, true, 0.5},
                                           {-90, true, 0.5},
                                           {180, true, 0},
                                           {-179.95, true, 1},
                                           {0, true, 0.5},
                                           {90, false, 0},
                                           {-90, false, 1},
                                           {0, false, 1}})
    {
        ThreePanelBoard board;
        const JovShapeFoldable& shape = *board.shape;
        const FixedAngle strategy(c.angle);
        Recorder visitor(c.aware);
        shape.ProcessFaceVisitor(&visitor, IDENTITY_FOLDABLE, &strategy, nullptr, nullptr);
        EXPECT_NEAR(board.folds[0]->GetWalkStartPoint().z(), c.z, 1e-12) << c.angle << " " << c.aware;
    }
}

// The board has two folds, so a walk must make exactly two requests. The visitor is
// thickness-aware because the hinge height depends on the angle as well, and that must not cost a
// second request for the same fold.
TEST(JovShapeFoldable, EachWalkAsksEveryFoldItCrossesOnceAndOnlyTheModifiableWalkMayAdvance)
{
    for (const bool constWalk : {true, false})
    {
        ThreePanelBoard board;
        CountingAngle strategy;
        Recorder visitor(true);
        if (constWalk)
            static_cast<const JovShapeFoldable&>(*board.shape)
                .ProcessFaceVisitor(&visitor, IDENTITY_FOLDABLE, &strategy, nullptr, nullptr);
        else
            board.shape->ProcessFaceVisitor(&visitor, IDENTITY_FOLDABLE, &strategy, nullptr, nullptr);
        EXPECT_EQ(strategy.readOnlyRequests, constWalk ? 2 : 0) << constWalk;
        EXPECT_EQ(strategy.advancingRequests, constWalk ? 0 : 2) << constWalk;
    }

    // A clicked face's fold steps once per modifiable walk and never in a const one (drawing).
    ThreePanelBoard board;
    board.folds[0]->SetTransitionState(1);
    board.folds[0]->SetTransitionPosition(0.0);
    JovStrategyFaceClicking clicking;
    clicking.SetClickedFace(2);
    Recorder visitor;
    for (int i = 0; i < 3; ++i)
        static_cast<const JovShapeFoldable&>(*board.shape)
            .ProcessFaceVisitor(&visitor, IDENTITY_FOLDABLE, &clicking, nullptr, nullptr);
    EXPECT_EQ(board.folds[0]->GetTransitionPosition(), 0.0);
    board.shape->ProcessFaceVisitor(&visitor, IDENTITY_FOLDABLE, &clicking, nullptr, nullptr);
    EXPECT_NEAR(board.folds[0]->GetTransitionPosition(), 1.0 / 9.0, 1e-12);
}

// The shape view draws the board through its const drawing: each frame moves a clicked fold by one
// step (never two), while picks and shadows drawn between frames leave it where it is.
TEST(JovShapeFoldable, EachDrawnFrameMovesAClickedFoldOneStep)
{
    ThreePanelBoard board;
    board.folds[0]->SetTransitionState(1);
    board.folds[0]->SetTransitionPosition(0.0);
    JovStrategyFaceClicking clicking;
    clicking.SetClickedFace(2);
    TestSupport::RecordingGraphics renderer;
    const JovShapeFoldable& shape = *board.shape;
    const double other = board.folds[1]->GetTransitionPosition();
    for (int frame = 1; frame <= 3; ++frame)
    {
        // The inner loop leaves the renderer in shadow mode, so normal mode has to be set again or
        // the next frame would not advance the fold.
        renderer.SetRenderingMode(JovGraphics::RenderingNormal);
        shape.Draw(&renderer, &clicking, IDENTITY_FOLDABLE, nullptr);
        EXPECT_NEAR(board.folds[0]->GetTransitionPosition(), frame / 9.0, 1e-12) << frame;
        for (const auto mode :
             {JovGraphics::RenderingPickEntities, JovGraphics::RenderingPickBoth, JovGraphics::RenderingShadow})
        {
            renderer.SetRenderingMode(mode);
            shape.Draw(&renderer, &clicking, IDENTITY_FOLDABLE, nullptr);
            EXPECT_NEAR(board.folds[0]->GetTransitionPosition(), frame / 9.0, 1e-12) << frame << " " << mode;
        }
    }
    EXPECT_EQ(board.folds[1]->GetTransitionPosition(), other) << "only the clicked face's fold moves";
}

// The index behind the look-up of a face's fold follows every change of the board: its answer is
// the one a fresh walk gives.
TEST(JovShapeFoldable, FoldLookUpByFaceIdFollowsEveryChangeOfTheBoard)
{
    ThreePanelBoard board;
    JovShapeFoldable& shape = *board.shape;
    // Gives the reference answer by walking the board with a new visitor for the one id. A throw
    // becomes null, so that a face out of reach compares equal to a failed look-up.
    const auto walked = [&](unsigned int id) -> const JovFold* {
        JovFaceVisitorGetFoldFromFace visitor(id);
        try
        {
            shape.ProcessFaceVisitor(&visitor, IDENTITY_FOLDABLE, nullptr, nullptr, nullptr);
        }
        catch (const std::runtime_error&)
        {
            return nullptr;
        }
        return visitor.GetFold();
    };
    const auto indexed = [&](unsigned int id) -> const JovFold* {
        try
        {
            return shape.GetFoldFromSingleFaceId(id);
        }
        catch (const std::runtime_error&)
        {
            return nullptr;
        }
    };
    JovFace* extra = nullptr;
    struct Change
    {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up: each one works on the board the previous ones left, so their order
    // matters. The first entry changes nothing, which gets the look-up used once before the first
    // real change.
    const std::vector<Change> changes = {
        {"none", [] {}},
        {"anchor moved to face 3", [&] { shape.SetAnchoredFace(board.faces[2]); }},
        {"ids of faces 1 and 3 swapped",
         [&] {
             board.faces[0]->SetId(3);
             board.faces[2]->SetId(1);
         }},
        {"face 4 hung on face 2",
         [&] {
             extra = new JovFace(4);
             extra->AddLoop(BoardTests::Rectangle(10, 10, 20, 20));
             shape.AddFace(extra);
             BoardTests::Join(shape, 13, board.faces[1], extra, Point_2(10, 10), Point_2(20, 10));
         }},
        {"fold 11 removed",
         [&] {
             JovFold* fold = board.folds[0];
             // RemoveFold only detaches the fold, so it has to be deleted here. The face behind it
             // is now cut off from the anchored one, and both answers for it are null.
             shape.RemoveFold(fold);
             delete fold;
         }},
        {"fold 12 joins faces 1 and 3 instead",
         [&] {
             // The fold leaves face 2 first and is then hung on faces[0] by SetFace1. That
             // reconnects faces[0] and cuts off face 2 together with the added face 4.
             board.faces[1]->RemoveFold(board.folds[1]);
             board.folds[1]->SetFace1(board.faces[0]);
         }},
    };
    for (const Change& change : changes)
    {
        change.apply();
        for (unsigned int id = 2; id <= 4; ++id)
            EXPECT_EQ(indexed(id), walked(id)) << change.what << ", face " << id;
    }
    EXPECT_EQ(MessageOf([&] { shape.GetFoldFromSingleFaceId(1); }), "Cannot retrieve fold for face with id <= 1");
}

// Fold 13 connects two faces but has no curve to turn about. The error must reach the caller as
// well as the log.
TEST(JovShapeFoldable, ConstWalkReportsAFailedWalk)
{
    ThreePanelBoard board;
    auto* broken = new JovFold(13);
    broken->SetFace1(board.faces[2]);
    auto* face = new JovFace(4);
    board.shape->AddFace(face);
    broken->SetFace2(face);
    board.shape->AddFold(broken);
    TestSupport::CapturingAppender log;
    Recorder visitor;
    const JovShapeFoldable& shape = *board.shape;
    EXPECT_EQ(MessageOf([&] { shape.ProcessFaceVisitor(&visitor, IDENTITY_FOLDABLE, nullptr, nullptr, nullptr); }),
              "JovFoldCurve is invalid!");
    EXPECT_EQ(visitor.finished, 0);
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "JovShapeFoldable::ProcessFaceVisitor", "JovFoldCurve is invalid!"));
}

// The abort is requested before the walk starts. The walk reports progress once, with the value 1,
// and stops there without handing over a face or calling Finish.
TEST(JovShapeFoldable, AbortedJobStopsTheWalkBeforeTheFirstFace)
{
    ThreePanelBoard board;
    NoWork job;
    Listener listener;
    listener.AbortJob();
    job.AddListener(&listener);
    Recorder visitor;
    const JovShapeFoldable& shape = *board.shape;
    shape.ProcessFaceVisitor(&visitor, IDENTITY_FOLDABLE, nullptr, nullptr, &job);
    EXPECT_EQ(listener.progress, (std::vector<int>{1}));
    EXPECT_TRUE(visitor.ids.empty());
    EXPECT_EQ(visitor.finished, 0);
}

// Destroys the original shape before looking at the clone, so that a face, fold or wrapper still
// shared between them would be a dangling pointer here.
TEST(JovShapeFoldable, CloneSharesNothingWithTheOriginal)
{
    auto board = std::make_unique<ThreePanelBoard>();
    board->shape->SetStepLocked(2, true);
    board->shape->SetThickness(2.5);
    board->shape->SetFluteDir(JovShapeFoldable::FLUTE_Y);
    board->shape->SetName("Box");
    JovFactory target;
    std::unique_ptr<JovShapeFoldable> clone(static_cast<JovShapeFoldable*>(board->shape->Clone(&target)));
    const std::string guid = board->shape->GetGuid();
    board->shape.reset();

    EXPECT_EQ(clone->GetGuid(), guid);
    EXPECT_EQ(clone->GetName(), "Box");
    // The lock set on step 2 is not carried over; the clone has just the one on step 0.
    EXPECT_EQ(clone->GetLockedSteps(), (std::vector<int>{0}));
    EXPECT_EQ(clone->GetThickness(), 2.5);
    EXPECT_EQ(clone->GetFluteDir(), JovShapeFoldable::FLUTE_Y);
    ASSERT_EQ(clone->GetFaces().size(), 3u);
    ASSERT_EQ(clone->GetFolds().size(), 2u);
    EXPECT_EQ(clone->GetAnchoredFace(), clone->GetFaceById(1));
    EXPECT_EQ(clone->GetFaceById(2)->GetNoLoops(), 2u);
    const JovFold* fold = clone->GetFoldById(12);
    ASSERT_NE(fold, nullptr);
    EXPECT_EQ(fold->GetFace1(), clone->GetFaceById(2));
    EXPECT_TRUE(fold->IsValidTopo());
    EXPECT_EQ(fold->GetAngleSteps(), (JovFold::StepAngles{{0, 0}, {1, 45}, {2, 90}}));
    // The argument is a share of the whole range: 0.75 of two steps is step 1.5, halfway between
    // 45 and 90.
    EXPECT_DOUBLE_EQ(fold->GetInterpAngle(0.75), 67.5);
    EXPECT_EQ(clone->GetTextureWrapperEdge()->GetParent(), clone.get());
    Recorder visitor;
    clone->ProcessFaceVisitor(&visitor, IDENTITY_FOLDABLE, nullptr, nullptr, nullptr);
    EXPECT_EQ(visitor.ids, (std::vector<unsigned int>{1, 2, 3}));
    board.reset();
}

// The faces form the chain 40, 23, 17, which matches neither the order of their ids nor the order
// they were added in. Initialize numbers them along the walk, so 40 becomes 1, 23 becomes 2 and 17
// becomes 3.
TEST(JovShapeFoldable, InitializeAnchorsRenumbersAndSeedsAngles)
{
    BoardTests::WrapperFactoryScope wrappers;
    JovFactory document;
    JovShapeFoldable shape(1, &document);
    std::vector<JovFace*> faces;
    for (unsigned int id : {40u, 17u, 23u})
    {
        faces.push_back(new JovFace(id));
        faces.back()->AddLoop(BoardTests::Rectangle(0, 0, 1, 1));
        shape.AddFace(faces.back());
    }
    BoardTests::Join(shape, 5, faces[0], faces[2], Point_2(0, 0), Point_2(0, 1));
    BoardTests::Join(shape, 6, faces[2], faces[1], Point_2(1, 0), Point_2(1, 1));
    shape.Initialize(1, 90.0);
    EXPECT_EQ(shape.GetAnchoredFace(), faces[0]);
    EXPECT_EQ(faces[0]->GetId(), 1u);
    EXPECT_EQ(faces[2]->GetId(), 2u);
    EXPECT_EQ(faces[1]->GetId(), 3u);
    EXPECT_EQ(shape.GetFoldById(6)->GetAngleSteps(), (JovFold::StepAngles{{0, 0}, {1, 90}}));
}

TEST(JovShapeFoldable, FoldDataMovesAnglesBetweenShapes)
{
    ThreePanelBoard board;
    std::vector<JovFoldData> data;
    board.shape->GetFoldData(data);
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[0]._parentFaceKey, "#");
    EXPECT_EQ(data[2]._faceKey, "3");
    EXPECT_EQ(data[2]._parentFaceKey, "2");

    TestSupport::CapturingAppender log;
    // The first two records name their faces in opposite directions, 2 with 1 and 2 with 3, and
    // both find their fold. The board has no faces 7 and 8, so the logged message sets two folds
    // against three records.
    std::vector<JovFoldData> incoming{JovFoldData("2", "1", {{0, 0}, {3, 30}}, true),
                                      JovFoldData("2", "3", {{0, 0}, {1, 60}}, false),
                                      JovFoldData("7", "8", {{0, 0}, {1, 60}}, false)};
    board.shape->SetFoldData(incoming);
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "JovShapeFoldable::SetFoldData", "Failure in fold data : 2!=3"));
    // The steps between the given 0 and 3 are filled in evenly, 10 apart. The other fold's list
    // ends at step 1 and is carried on with its last angle, 60, so both folds reach step 3.
    EXPECT_EQ(board.folds[0]->GetAngleSteps(), (JovFold::StepAngles{{0, 0}, {1, 10}, {2, 20}, {3, 30}}));
    EXPECT_EQ(board.folds[0]->GetTransitionState(), 0u);
    EXPECT_EQ(board.folds[1]->GetAngleSteps(), (JovFold::StepAngles{{0, 0}, {1, 60}, {2, 60}, {3, 60}}));
    log.Clear();
    incoming.pop_back();
    board.shape->SetFoldData(incoming);
    EXPECT_EQ(log.Count(), 0u);
}

// Face 2 covers x from 10 to 20 and has a hole from (13, 3) to (17, 7). The points lie, in turn,
// in the material, in the hole, on the hole's edge and on the outer edge, and only the first
// counts as inside. A face without loops contains nothing.
TEST(JovFace, PointInsideExcludesHolesAndBoundaries)
{
    ThreePanelBoard board;
    const JovFace& face = *board.faces[1];
    EXPECT_TRUE(face.IsPointInside(Point_2(11, 1)));
    EXPECT_FALSE(face.IsPointInside(Point_2(15, 5)));
    EXPECT_FALSE(face.IsPointInside(Point_2(13, 5)));
    EXPECT_FALSE(face.IsPointInside(Point_2(10, 5)));
    EXPECT_FALSE(JovFace(9).IsPointInside(Point_2(0, 0)));

    JovBasics::JovLoop rotated;
    for (const Point_2& p : {Point_2(17, 7), Point_2(17, 3), Point_2(13, 3), Point_2(13, 7)})
        rotated.AddPoint(p, false);
    EXPECT_TRUE(face.IsInnerLoop(rotated));
    JovBasics::JovLoop* moved = BoardTests::Rectangle(13, 3, 17, 7.0000001);
    EXPECT_FALSE(face.IsInnerLoop(*moved));
    delete moved;
}

TEST(JovFace, TextAndCentroid)
{
    JovFace face(3);
    face.AddLoop(BoardTests::Rectangle(0, 0, 2, 2));
    // Declared after the face, so the folds that refer to it are destroyed first.
    JovFold a(7), b(9);
    a.SetFace1(&face);
    b.SetFace1(&face);
    EXPECT_EQ(face.ToString(), "FaceId = 3 Folds = { 7 9 }\nLoop 0 = { (0,0) (2,0) (2,2) (0,2) }\n Triangles = 2\n");
    EXPECT_EQ(face.GetCentroid(), Point_2(1, 1));
    // The loop measure is the shoelace sum, twice the enclosed area.
    EXPECT_EQ(face.OuterArea(), 8.0);
}
