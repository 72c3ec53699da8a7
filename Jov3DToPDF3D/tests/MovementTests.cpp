/*
 * Checks the key frames that the builder and its face visitor write for moving solids and folding
 * boards, both animated and frozen at one step. Most tests place solids with a list of steps, set
 * the duration, call Build and look up movements by model name in the animation. The duration has
 * to be set before Build. The band test goes further and recomputes the world position of the
 * vertices from models and key frames together, using the pose helpers in the second unnamed
 * namespace.
 */
#include "SceneDesign.h"

#include <Jov3DToPDF3D/JovFaceVisitorMovement.h>

#include <PDF3D/PDF3DRigidAnimation.h>
#include <U3D/U3DWriter.h>

#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <JovFactory/JovShapeAssembly.h>
#include <JovFactory/JovShapeRepetition.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using PDF3DTest::SceneDesign;

namespace
{
constexpr double PI = 3.14159265358979323846;

// Returns the first movement of that name, or null when the model does not move; some tests expect
// the null. The pointer leads into the animation's list, so it is good while the animation stands
// unchanged.
const PDF3DRANodeMovementData* Movement(const PDF3DRigidAnimation& animation, const std::string& name)
{
    for (const PDF3DRANodeMovementData& movement : animation.GetNodeMovements())
        if (movement.GetName() == name)
            return &movement;
    return nullptr;
}

// A frame's duration is the time until the next frame, so the last one is 0. Three evenly spread
// steps over 15 seconds give 7.5, 7.5, 0.
std::vector<double> Durations(const PDF3DRANodeMovementData& movement)
{
    std::vector<double> durations;
    for (const PDF3DRAKeyFrame& frame : movement.GetKeyFrames())
        durations.push_back(frame.GetDuration());
    return durations;
}

// Rounded to thousandths of a degree, so that the conversion from radians does not spoil exact
// comparisons: 44.9999999 becomes 45.
std::vector<double> AnglesInDegrees(const PDF3DRANodeMovementData& movement)
{
    std::vector<double> angles;
    for (const PDF3DRAKeyFrame& frame : movement.GetKeyFrames())
        angles.push_back(std::round(frame.GetTransform().GetAngle() * 180.0 / PI * 1000.0) / 1000.0);
    return angles;
}

Aff_transformation_3 Shift(double x, double y, double z)
{
    return Aff_transformation_3(CGAL::TRANSLATION, Vector_3(x, y, z));
}

// A solid of the given (translation x, fold status) steps.
JovEntities::JovSolid* PlaceSteps(SceneDesign& d, const JovEntities::JovShape* shape, const std::string& name,
                                  const std::vector<std::pair<double, double>>& steps,
                                  JovEntities::JovAssembly* into = nullptr)
{
    // An empty list of steps is allowed and gives a solid without positions. Without a target
    // assembly the solid goes into the fixture's own.
    std::vector<JovEntities::JovPositionLink> positions;
    for (const auto& step : steps)
        positions.emplace_back(Shift(step.first, 0, 0), step.second);
    return (into != nullptr ? into : d.assembly)->CreateNewSolid(shape, name, positions);
}
} // namespace

TEST(JovFaceVisitorMovement, NormaliseAngle)
{
    // Whole turns are dropped while the angle is beyond 360, keeping the sign, and the rest is
    // held within 179.5 either way. So 365 becomes 5, but 270 becomes 179.5 and not -90, and
    // exactly 360 also ends at 179.5 and not at 0.
    const std::pair<double, double> cases[] = {
        {270.0, 179.5},   {-400.0, -40.0}, {365.0, 5.0},   {90.0, 90.0},     {-90.0, -90.0},
        {-200.0, -179.5}, {0.0, 0.0},      {360.0, 179.5}, {-360.0, -179.5}, {725.0, 5.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(PDF3DExport::JovFaceVisitorMovement::NormaliseAngle(c.first), c.second) << c.first;
}

TEST(PAVisitorMovements, AnimatedSolidAndFaceKeyFrames)
{
    SceneDesign d;
    // The fold angle of 270 is beyond what a face may turn, so this test covers the limit as well
    // as the timing.
    PlaceSteps(d, d.AddBoard("Flap", 270.0), "Carton", {{0, 0.0}, {5, 0.5}, {10, 1.0}});
    d.builder.SetDuration(15.0f);
    d.Build();
    const PDF3DRANodeMovementData* solid = Movement(d.animation, "_Carton");
    ASSERT_NE(solid, nullptr);
    // Three positions make two intervals, each half of the 15 seconds.
    EXPECT_EQ(Durations(*solid), (std::vector<double>{7.5, 7.5, 0.0}));
    std::vector<double> xs;
    for (const PDF3DRAKeyFrame& frame : solid->GetKeyFrames())
    {
        EXPECT_EQ(frame.GetNodeName(), "_Carton");
        EXPECT_EQ(frame.GetValue(), 1);
        // Solids move by translation and rotation alone; a centre belongs to the frames of folding
        // faces, as checked further down.
        EXPECT_FALSE(frame.GetTransform().HasCenterOfRotation());
        EXPECT_FALSE(std::isnan(frame.GetTransform().GetAngle()));
        xs.push_back(frame.GetTransform().GetTranslation()[0]);
    }
    EXPECT_EQ(xs, (std::vector<double>{0, 5, 10}));

    // The anchored face does not move; the other turns about its fold line, never past 179.5.
    EXPECT_EQ(Movement(d.animation, "_Carton_f1"), nullptr);
    const PDF3DRANodeMovementData* face = Movement(d.animation, "_Carton_f2");
    ASSERT_NE(face, nullptr);
    // The number of samples between the two ends is left open; the checks below rely on the first,
    // the last and the sum.
    ASSERT_GE(face->GetKeyFrames().size(), 2u);
    EXPECT_EQ(AnglesInDegrees(*face).back(), 179.5);
    EXPECT_EQ(AnglesInDegrees(*face).front(), 0.0);
    // The face's frames must fill the same 15 seconds as the solid's, or the fold would drift away
    // from the movement of its board.
    double total = 0.0;
    for (const PDF3DRAKeyFrame& frame : face->GetKeyFrames())
    {
        EXPECT_EQ(frame.GetSetting(), -1);
        const PDF3DNodeTransform& t = frame.GetTransform();
        ASSERT_TRUE(t.HasCenterOfRotation());
        // The fold line runs along y at x = 10 and z = 0. Where on that line the centre lies, and
        // which way the axis points, is not fixed by the test.
        EXPECT_EQ(t.GetCenterOfRotation()[0], 10.0);
        EXPECT_EQ(t.GetCenterOfRotation()[2], 0.0);
        EXPECT_EQ(t.GetAxis()[0], 0.0);
        EXPECT_NE(t.GetAxis()[1], 0.0);
        total += frame.GetDuration();
    }
    EXPECT_NEAR(total, 15.0, 1e-9);
    EXPECT_EQ(face->GetKeyFrames().back().GetDuration(), 0.0);
}

// A solid with one position still gets a start and an end frame, both holding that position.
TEST(PAVisitorMovements, SingleSampleIsDoubled)
{
    SceneDesign d;
    PlaceSteps(d, d.AddFacet("Lid"), "Box", {{3, 0.0}});
    d.Build();
    const PDF3DRANodeMovementData* solid = Movement(d.animation, "_Box");
    ASSERT_NE(solid, nullptr);
    ASSERT_EQ(solid->GetKeyFrames().size(), 2u);
    for (const PDF3DRAKeyFrame& frame : solid->GetKeyFrames())
        EXPECT_EQ(frame.GetTransform().GetTranslation()[0], 3.0);
}

TEST(PAVisitorMovements, FrozenExportHoldsTheStep)
{
    // The fields x and angle are what both frames of the solid and of the face must hold when the
    // export is frozen at the step freeze.
    struct Case
    {
        const char* what;
        std::vector<std::pair<double, double>> steps;
        int freeze;
        double x;
        double angle;
    };
    // The board's full fold is 90 degrees, so the status 0.5 at step 1 gives 45 and the status 1.0
    // at step 2 gives 90. Steps count from 0.
    const Case cases[] = {
        {"step 1 of 3", {{0, 0.0}, {5, 0.5}, {10, 1.0}}, 1, 5, 45},
        {"last step", {{0, 0.0}, {5, 0.5}, {10, 1.0}}, 2, 10, 90},
    };
    for (const Case& c : cases)
    {
        SceneDesign d;
        PlaceSteps(d, d.AddBoard("Flap"), "Carton", c.steps);
        d.builder.SetDuration(12.0f);
        d.Build(c.freeze);
        const PDF3DRANodeMovementData* solid = Movement(d.animation, "_Carton");
        const PDF3DRANodeMovementData* face = Movement(d.animation, "_Carton_f2");
        ASSERT_NE(solid, nullptr) << c.what;
        ASSERT_NE(face, nullptr) << c.what;
        // A frozen export still spans the whole duration, with two equal frames, 12 seconds apart.
        EXPECT_EQ(Durations(*solid), (std::vector<double>{12.0, 0.0})) << c.what;
        for (const PDF3DRAKeyFrame& frame : solid->GetKeyFrames())
            EXPECT_EQ(frame.GetTransform().GetTranslation()[0], c.x) << c.what;
        EXPECT_EQ(Durations(*face), (std::vector<double>{12.0, 0.0})) << c.what;
        EXPECT_EQ(AnglesInDegrees(*face), (std::vector<double>{c.angle, c.angle})) << c.what;
        EXPECT_TRUE(d.listener.errors.empty()) << c.what;
    }
}

// The native loader pads every solid to its assembly's step count; a solid made in code may be
// shorter, and holds its last position as in the other exporters.
TEST(PAVisitorMovements, SolidShorterThanTheFrozenStepHoldsItsLastPosition)
{
    SceneDesign d;
    PlaceSteps(d, d.AddFacet("Lid"), "Long", {{0, 0.0}, {5, 0.5}, {10, 1.0}});
    // This solid has the steps 0 and 1 while the export is frozen at step 2, which just the longer
    // solid reaches. Its last x, 7, is therefore expected in both frames.
    PlaceSteps(d, d.AddBoard("Flap"), "Short", {{0, 0.0}, {7, 1.0}});
    d.Build(2);
    const PDF3DRANodeMovementData* solid = Movement(d.animation, "_Short");
    ASSERT_NE(solid, nullptr);
    ASSERT_EQ(solid->GetKeyFrames().size(), 2u);
    for (const PDF3DRAKeyFrame& frame : solid->GetKeyFrames())
        EXPECT_EQ(frame.GetTransform().GetTranslation()[0], 7.0);
    EXPECT_NE(Movement(d.animation, "_Short_f2"), nullptr);
    // The streamed text is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(d.listener.errors.empty()) << d.listener.errors.front();
}

TEST(JovFaceVisitorMovement, FoldWithoutSamples)
{
    // With -1 nothing is frozen and the movement is made without frames; frozen at a step, it gets
    // two flat ones. In both cases the movement itself must exist.
    for (const int freeze : {-1, 0})
    {
        SceneDesign d;
        JovEntities::JovShapeFoldable* board = d.AddBoard("Flap");
        d.Place(board, "Carton");
        d.builder.SetFreezed(freeze);
        // Without an owner the fold has no samples.
        PDF3DExport::JovFaceVisitorMovement visitor(&d.builder, nullptr, &d.animation, "_X");
        // The visitor is run directly on the board here, without Build. Its last constructor
        // argument is the prefix of the movement names, hence _X_f2.
        board->ProcessFaceVisitor(&visitor, Aff_transformation_3(CGAL::IDENTITY), nullptr, nullptr, nullptr);
        const PDF3DRANodeMovementData* face = Movement(d.animation, "_X_f2");
        ASSERT_NE(face, nullptr) << freeze;
        if (freeze == -1)
            EXPECT_TRUE(face->GetKeyFrames().empty());
        else
            EXPECT_EQ(AnglesInDegrees(*face), (std::vector<double>{0.0, 0.0}));
    }
}

TEST(PAVisitorMovements, NestedShapesAndNames)
{
    SceneDesign d;
    // An assembly shape whose solid moves, and a repetition of a board.
    JovEntities::JovAssembly* inner = d.document.CreateNewAssembly(1, 0, "Inner");
    // The two positions differ, 2 and 9, so the check below can tell a solid that is held from one
    // that moves.
    PlaceSteps(d, d.AddBoard("Lid"), "Cup", {{2, 0.0}, {9, 1.0}}, inner);
    d.Place(d.document.CreateNewShapeAssembly(inner, 0, false), "Tray");
    JovEntities::JovShapeRepetition* row = d.document.CreateNewShapeRepetition("Row", 0, false);
    row->SetInnerShape(d.AddBoard("Flap", 60.0));
    // Two copies in the first direction and one in each of the others give the copies 0_0_0 and
    // 1_0_0, which become part of the names.
    row->SetNumberInDirection(0, 2);
    row->SetNumberInDirection(1, 1);
    row->SetNumberInDirection(2, 1);
    d.Place(row, "Stack");
    d.builder.SetDuration(10.0f);
    d.Build();

    // Every movement moves a model of the scene.
    for (const PDF3DRANodeMovementData& movement : d.animation.GetNodeMovements())
        EXPECT_GE(d.scene.FindModel(movement.GetName()), 0) << movement.GetName();

    // The inner solid holds its time-0 position while its board folds.
    const PDF3DRANodeMovementData* cup = Movement(d.animation, "_Tray_Cup");
    // The name is the chain of the outer solid and the inner one. All of its frames must keep x at
    // 2, although the inner solid has a second position at 9.
    ASSERT_NE(cup, nullptr);
    for (const PDF3DRAKeyFrame& frame : cup->GetKeyFrames())
        EXPECT_EQ(frame.GetTransform().GetTranslation()[0], 2.0);
    const PDF3DRANodeMovementData* lid = Movement(d.animation, "_Tray_Cup_f2");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(AnglesInDegrees(*lid).front(), 0.0);
    // The fold runs from 0 to its full 90 degrees even though the inner solid stands still:
    // position and fold status are treated separately for nested solids.
    EXPECT_EQ(AnglesInDegrees(*lid).back(), 90.0);

    // Each repetition copy holds the fold's final angle for the whole animation.
    for (const char* copy : {"_Stack_0_0_0_f2", "_Stack_1_0_0_f2"})
    {
        const PDF3DRANodeMovementData* face = Movement(d.animation, copy);
        ASSERT_NE(face, nullptr) << copy;
        // Two frames with the same angle, as in a frozen export, although this one is animated.
        // The 60 degrees are there from the first frame on.
        EXPECT_EQ(Durations(*face), (std::vector<double>{10.0, 0.0})) << copy;
        EXPECT_EQ(AnglesInDegrees(*face), (std::vector<double>{60.0, 60.0})) << copy;
    }
}

// A solid made in code without any position stands at its model's placement, the identity, and
// its board still folds; the writer carries both.
TEST(PAVisitorMovements, SolidWithoutPositions)
{
    for (const int freeze : {-1, 1})
    {
        SCOPED_TRACE("freeze " + std::to_string(freeze));
        SceneDesign d;
        // This solid gives the assembly two steps, so that freezing at step 1 is meaningful beside
        // a solid that has none.
        PlaceSteps(d, d.AddFacet("Lid"), "Long", {{0, 0.0}, {5, 1.0}});
        PlaceSteps(d, d.AddBoard("Flap"), "Bare", {});
        d.builder.SetDuration(10.0f);
        d.Build(freeze);
        EXPECT_TRUE(d.listener.errors.empty()) << d.listener.errors.front();
        const PDF3DRANodeMovementData* solid = Movement(d.animation, "_Bare");
        ASSERT_NE(solid, nullptr);
        // Two frames are needed in both modes, since the decoded file is later expected to hold
        // two keys as well.
        ASSERT_EQ(solid->GetKeyFrames().size(), 2u);
        for (const PDF3DRAKeyFrame& frame : solid->GetKeyFrames())
        {
            EXPECT_EQ(frame.GetTransform().GetTranslation(), (std::array<double, 3>{0, 0, 0}));
            EXPECT_EQ(frame.GetTransform().GetAngle(), 0.0);
        }
        const PDF3DRANodeMovementData* face = Movement(d.animation, "_Bare_f2");
        ASSERT_NE(face, nullptr);
        // Its folds have no samples: flat throughout.
        if (freeze == -1)
            EXPECT_TRUE(face->GetKeyFrames().empty());
        else
            EXPECT_EQ(AnglesInDegrees(*face), (std::vector<double>{0.0, 0.0}));

        // Written and read back: the bare solid's motion holds the identity.
        d.animation.SetName("Animation");
        // The writer is handed the scene alone, so the animation must be added to it first, after
        // the name has been set.
        d.scene.AddRigidAnimation(d.animation);
        TestSupport::ScopedTempDir dir;
        const std::string path = (dir.Path() / "bare.u3d").string();
        std::string error;
        ASSERT_TRUE(U3DWriter::WriteFile(d.scene, path, &error)) << error;
        std::string output;
        ASSERT_EQ(TestSupport::RunProcess(
                      {TestSupport::Python3(), JOV_SOURCE_DIR "/Platform/U3D/tests/data/u3d_decode.py", "scene", path},
                      output),
                  0)
            << output;
        std::istringstream in(output);
        // Counted so that the loop cannot pass by matching nothing. The decoder prints names in
        // hexadecimal, and the space after the name in the search keeps longer names such as
        // _Bare_f2 out.
        std::size_t keys = 0;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("key ", 0) == 0 && line.find(" x5f42617265 ") != std::string::npos) // "_Bare"
            {
                ++keys;
                // Zero translation, then the identity rotation with its 1 in front, then a scale
                // of 1 along each axis.
                EXPECT_NE(line.find(" 0.0 0.0 0.0 1.0 0.0 0.0 0.0 1.0 1.0 1.0"), std::string::npos) << line;
            }
        EXPECT_EQ(keys, 2u);
    }
}

namespace
{
typedef std::array<double, 3> Point;

// A key frame's transform applied to p: scale, turn about the centre, translation.
Point Posed(const PDF3DNodeTransform& t, const Point& p)
{
    // The order matters: scaling happens about the origin, before the centre is subtracted. As an
    // example, a quarter turn about the y axis through (10, 0, 0) takes (12, 0, 0) to the offset
    // (2, 0, 0), turns this to (0, 0, -2) and ends at (10, 0, -2).
    Point s{p[0] * t.GetScale()[0], p[1] * t.GetScale()[1], p[2] * t.GetScale()[2]};
    const auto& a = t.GetAxis();
    // The axis need not have unit length, so it is normalised below. With a zero axis the turn is
    // skipped, which avoids a division by zero and leaves the point scaled and shifted.
    const double length = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    const Point c = t.HasCenterOfRotation() ? t.GetCenterOfRotation() : Point{0, 0, 0};
    for (int i = 0; i < 3; ++i)
        s[i] -= c[i];
    Point r = s;
    if (length > 0)
    {
        // Rodrigues' formula.
        const Point u{a[0] / length, a[1] / length, a[2] / length};
        const double cs = std::cos(t.GetAngle()), sn = std::sin(t.GetAngle());
        const double dot = u[0] * s[0] + u[1] * s[1] + u[2] * s[2];
        const Point cross{u[1] * s[2] - u[2] * s[1], u[2] * s[0] - u[0] * s[2], u[0] * s[1] - u[1] * s[0]};
        for (int i = 0; i < 3; ++i)
            r[i] = s[i] * cs + cross[i] * sn + u[i] * dot * (1 - cs);
    }
    // The centre taken off before the turn is put back here together with the translation, which
    // is therefore not rotated.
    for (int i = 0; i < 3; ++i)
        r[i] += c[i] + t.GetTranslation()[i];
    return r;
}

Point Placed(const PDF3DModel::Matrix& m, const Point& p)
{
    // The matrix is stored column by column in twelve numbers: three columns of the linear part,
    // then the translation in elements 9 to 11.
    Point out;
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * p[0] + m[3 + r] * p[1] + m[6 + r] * p[2] + m[9 + r];
    return out;
}

// Every model's vertices in the world with each moved model at its key frame `key` (its last
// one when it has fewer).
std::map<std::string, std::vector<Point>> PoseAt(const SceneDesign& d, std::size_t key)
{
    std::map<std::string, std::vector<Point>> vertices;
    // A model's place as a function of a point in it.
    std::vector<std::function<Point(const Point&)>> world(d.scene.GetNoModels());
    // Going by rising index requires parents to come before their children: a child copies its
    // parent's function at once, and one not yet set would throw when called.
    for (std::size_t i = 0; i < world.size(); ++i)
    {
        const PDF3DModel& model = d.scene.GetModel(static_cast<int>(i));
        // A key frame's transform takes the place of the model's own matrix and is not combined
        // with it. A model without a movement, or with a movement that has no frames, keeps its
        // matrix.
        const PDF3DRANodeMovementData* movement = Movement(d.animation, model.GetName());
        std::function<Point(const Point&)> local = [m = model.GetMatrix()](const Point& p) { return Placed(m, p); };
        if (movement != nullptr && !movement->GetKeyFrames().empty())
            local = [t = movement->GetKeyFrames()[std::min(key, movement->GetKeyFrames().size() - 1)].GetTransform()](
                        const Point& p) { return Posed(t, p); };
        // A model's function first places the point in its parent and then applies the parent's
        // function, so the whole chain up to the root is covered. The functions hold copies and
        // depend on no loop variable.
        const int parent = model.GetParentIndex();
        world[i] = parent < 0 ? local : [up = world[static_cast<std::size_t>(parent)], local](const Point& p) {
            return up(local(p));
        };
        // Vertices are gathered by model name, so models sharing a name would be pooled in one
        // list.
        const std::vector<double>& positions = model.GetPositions();
        for (std::size_t v = 0; v + 2 < positions.size(); v += 3)
            vertices[model.GetName()].push_back(world[i]({positions[v], positions[v + 1], positions[v + 2]}));
    }
    return vertices;
}

double Distance(const Point& a, const Point& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// How many of the points lie on one of the others.
int Shared(const std::vector<Point>& points, const std::vector<Point>& others)
{
    // A point counts once at most, however many of the others it meets, because of the break.
    // Equal points in the first list are counted separately, so the result is not symmetric in the
    // two lists.
    int count = 0;
    for (const Point& p : points)
        for (const Point& q : others)
            if (Distance(p, q) < 1e-6)
            {
                ++count;
                break;
            }
    return count;
}

std::vector<Point> FaceVertices(const std::map<std::string, std::vector<Point>>& vertices, const std::string& face)
{
    // The vertices of a face are spread over models with the endings _0 to _3. Those not present
    // are passed over, and a face with none gives an empty list, which then shares no points.
    std::vector<Point> all;
    for (const char* part : {"_0", "_1", "_2", "_3"})
        if (vertices.count(face + part))
            all.insert(all.end(), vertices.at(face + part).begin(), vertices.at(face + part).end());
    return all;
}
} // namespace

// The animated band of a fold, strip by strip, at every key frame of the fold: its first ring on
// the face it hangs on, its last on the other face, each strip meeting the next, and every ring on
// one circle about the hinge (the band rounded, neither stretched nor shrunk).
TEST(JovFaceVisitorMovement, AnimatedFoldBandMeetsBothFacesAtEveryKeyFrame)
{
    // Both directions, a shallow fold and one near the limit of 179.5 degrees, where the band is
    // bent the most.
    for (const double angle : {90.0, -90.0, 150.0, 30.0, 170.0})
    {
        SCOPED_TRACE(angle);
        SceneDesign d;
        // The solid stays at x = 0 throughout, so that whatever moves does so because of the fold.
        PlaceSteps(d, d.AddBoard("Flap", angle), "Carton", {{0, 0.0}, {0, 0.5}, {0, 1.0}});
        d.Build();
        ASSERT_EQ(d.scene.Check(), "");
        const PDF3DRANodeMovementData* face = Movement(d.animation, "_Carton_f2");
        ASSERT_NE(face, nullptr);
        const std::size_t keys = face->GetKeyFrames().size();
        // At least one frame must lie between flat and folded, otherwise the bent shapes on the
        // way would go unchecked.
        ASSERT_GE(keys, 3u);
        const std::string band = "_Carton_f2_fold0";
        // The band consists of five strips, numbered from 1. Their frames need the same durations
        // as the face's, because PoseAt takes frames by index: equal timing is what makes one
        // index mean one moment for the face and its strips.
        for (int ring = 1; ring <= 5; ++ring)
        {
            const PDF3DRANodeMovementData* strip = Movement(d.animation, band + "_" + std::to_string(ring));
            ASSERT_NE(strip, nullptr) << ring;
            EXPECT_EQ(Durations(*strip), Durations(*face)) << ring;
        }
        for (std::size_t key = 0; key < keys; ++key)
        {
            SCOPED_TRACE("key " + std::to_string(key));
            const auto vertices = PoseAt(d, key);
            // Returns a reference into the map made for this key, and throws if a strip is absent,
            // which fails the test.
            const auto strip = [&](int ring) -> const std::vector<Point>& {
                return vertices.at(band + "_" + std::to_string(ring));
            };
            // Flat, the rings fall on one line and every end is shared.
            EXPECT_GE(Shared(strip(1), FaceVertices(vertices, "_Carton_f2")), 2);
            // Strip 1 hangs on the folding face and strip 5 on the anchored one. Two shared points
            // are the two ends of a common edge; in the flat state more can coincide, hence the
            // lower bound.
            EXPECT_GE(Shared(strip(5), FaceVertices(vertices, "_Carton_f1")), 2);
            for (int ring = 1; ring < 5; ++ring)
                EXPECT_GE(Shared(strip(ring), strip(ring + 1)), 2) << ring;
            // The fold runs along y: every ring end lies on the circle through three of them in
            // the x-z plane.
            std::vector<Point> ends;
            for (int ring = 1; ring <= 5; ++ring)
                ends.insert(ends.end(), strip(ring).begin(), strip(ring).end());
            // One point from the first strip, one from the middle and one from the last, so that
            // they lie well apart on the arc and fix the circle accurately.
            const Point& a = strip(1)[0];
            const Point& b = strip(3)[0];
            const Point& c = strip(5).back();
            const double ax = a[0], az = a[2], bx = b[0], bz = b[2], cx = c[0], cz = c[2];
            // This is zero when the three points lie on one line. It is also the divisor for the
            // centre, so the flat case has to leave before the division.
            const double det = 2 * (ax * (bz - cz) + bx * (cz - az) + cx * (az - bz));
            if (std::fabs(det) < 1e-9)
                continue; // flat: no circle, the band has no width
            // The centre of the circle through three points, in x and z. For (1, 0), (0, 1) and
            // (-1, 0) the divisor is 4, both numerators are 0, and the centre is the origin with
            // radius 1.
            const double ox =
                ((ax * ax + az * az) * (bz - cz) + (bx * bx + bz * bz) * (cz - az) + (cx * cx + cz * cz) * (az - bz)) /
                det;
            const double oz =
                ((ax * ax + az * az) * (cx - bx) + (bx * bx + bz * bz) * (ax - cx) + (cx * cx + cz * cz) * (bx - ax)) /
                det;
            // Measured without y, since the ends of a ring differ along the fold line but must
            // have the same distance from it.
            const double radius = std::hypot(ax - ox, az - oz);
            for (const Point& p : ends)
                EXPECT_NEAR(std::hypot(p[0] - ox, p[2] - oz), radius, 1e-6);
        }
    }
}
