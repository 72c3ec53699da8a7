// Pose placement against outside oracles: exploded copies against a numpy transform of the model
// (data/pose_transform.py), and the window and half-plane selections of a turned or mirrored
// pose against shapely's predicates on its placed outline (data/pose_window_oracle.py).
#include <Compound/PoseModel.h>

#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>
#include <Geometry/MathFunctions.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Symmetry 0 turns the model by the angle, in degrees; 1 negates y, 2 negates x and 3 negates
// both, and under these three the angle plays no part.
struct Placement
{
    int32_t symmetry;
    float angle;
};

struct Point
{
    double x;
    double y;
};

// The process id in the name keeps two test runs at the same time from writing over each other's
// files.
std::string TempPath(const std::string& name)
{
    return testing::TempDir() + name + "_" + std::to_string(getpid()) + ".txt";
}

// The classic locale keeps the decimal point a dot and leaves out digit grouping, whatever the
// global locale, so the Python scripts can split and parse the numbers. Nine significant digits
// are enough to bring a float back unchanged.
std::ofstream OpenClassic(const std::string& path)
{
    std::ofstream out(path);
    out.imbue(std::locale::classic());
    out.precision(9);
    return out;
}

// A chain of two cubic pieces, an S whose handles stick out of its hull.
CBezierCurve SCurve(float x, float y)
{
    CBezierCurve curve;
    // The arguments run start, end, first control, second control. The second piece starts at (x +
    // 6, y + 2), where the first one ends, which is what joins the two into one chain.
    curve.AddSegment(x, y, x + 6.0f, y + 2.0f, x + 1.0f, y + 4.0f, x + 5.0f, y + 5.0f);
    curve.AddSegment(x + 6.0f, y + 2.0f, x + 11.0f, y - 1.0f, x + 7.0f, y - 1.0f, x + 9.0f, y - 4.0f);
    return curve;
}

// A model of segments at several angles, one of them a construction line, a point, an arc each
// way round, two elliptic arcs and a Bezier chain.
struct Model
{
    Model()
    {
        // Each row is a middle point, an angle in degrees and half the length. The first one, (3,
        // 1) at 30 degrees with half length 2, runs from about (1.27, 0) to (4.73, 2).
        const float segments[][4] = {{3.0f, 1.0f, 30.0f, 2.0f},
                                     {-4.0f, 2.5f, 0.0f, 6.0f},
                                     {0.5f, -3.0f, 90.0f, 1.5f},
                                     {7.0f, 7.0f, 135.0f, 3.25f},
                                     {-2.0f, -6.0f, 300.0f, 4.0f}};
        // The size is read before the push, so the test for 3 picks the fourth row as the
        // construction line. Exploding must copy that line too, since the test expects as many
        // copies as there are entities.
        for (const auto& s : segments)
            entities.push_back(
                std::make_unique<CBddSeg>(s[0], s[1], s[2], s[3], 0, CListAsso(), 0,
                                          entities.size() == 3 ? LineTypes::Construction : LineTypes::Cut, 6, 0, 0));
        entities.push_back(std::make_unique<CBddPoint>(-1.5f, 4.0f, 0.0f, 0.0f, 0, CListAsso(), 0, LineTypes::Cut, 6));
        entities.push_back(
            std::make_unique<CBddArc>(5.0f, -2.0f, 30.0f, 3.5f, 0, CListAsso(), 0, LineTypes::Cut, 6, 0, 0, 60.0f));
        entities.push_back(std::make_unique<CBddArc>(-6.0f, 1.0f, 200.0f, 2.0f, 0, CListAsso(), 0, LineTypes::Crease, 6,
                                                     0, 0, -110.0f));
        // The constructor takes sweep, start and axis ratio first, then centre, axis angle and
        // major radius: this arc starts at 70 and sweeps 135 about (1, 2), while the next one
        // sweeps 200 clockwise.
        entities.push_back(std::make_unique<CBddEllipse>(135.0f, 70.0f, 0.4f, 1.0f, 2.0f, 35.0f, 5.0f, 0, CListAsso(),
                                                         0, LineTypes::Cut, 6));
        entities.push_back(std::make_unique<CBddEllipse>(-200.0f, 10.0f, 0.8f, -3.0f, -4.0f, 300.0f, 2.5f, 0,
                                                         CListAsso(), 0, LineTypes::Cut, 6));
        entities.push_back(std::make_unique<CBddBezier>(SCurve(-3.0f, 5.0f), 0, CListAsso(), 0, LineTypes::Cut, 6));
        // The list gets the entities in vector order. The expected points are written in that
        // order as well, so the copies can be matched by position alone.
        for (auto& e : entities)
            list.AddReference(e.get());
    }

    // The vector owns the entities and the list only borrows them. Declared first, it is destroyed
    // last, so the list never outlives what it points to.
    std::vector<std::unique_ptr<CBdd>> entities;
    CListe list;
};

// The points an entity shows: a segment's two ends, five points in equal steps along an arc or an
// elliptic arc, a Bezier chain's nodes and controls, a point itself.
std::vector<Point> PosePoints(const CBdd& e)
{
    std::vector<Point> along;
    if (auto* chain = dynamic_cast<const CBddBezier*>(&e))
    {
        int32_t count = 0;
        CJovPoint* points = nullptr;
        // The call allocates the array and hands it to the caller, hence the delete[] once the
        // points are copied out.
        chain->GetAllPoints(count, points);
        for (int32_t i = 0; i < count; ++i)
            along.push_back({points[i].GetX(), points[i].GetY()});
        delete[] points;
        return along;
    }
    // Segments and points match neither cast, so for them the loop adds nothing and the empty
    // vector leads on to the code below. A clockwise arc works unchanged: start 200 with sweep
    // -110 gives 200, 172.5, 145, 117.5 and 90 degrees.
    for (int32_t i = 0; i <= 4; ++i)
    {
        float x, y;
        if (auto* arc = dynamic_cast<const CBddArc*>(&e))
        {
            const double a = (arc->GetAngle() + i * arc->GetSweepAngle() / 4.0) * M_PI / 180.0;
            along.push_back(
                {arc->GetX() + arc->GetRadius() * std::cos(a), arc->GetY() + arc->GetRadius() * std::sin(a)});
        }
        else if (auto* ellipse = dynamic_cast<const CBddEllipse*>(&e))
        {
            ellipse->GetChordPoint(i, 4, x, y);
            along.push_back({x, y});
        }
    }
    if (!along.empty())
        return along;
    // Type 1 is the segment, the one kind left here with two ends; a point entity returns its own
    // position.
    if (e.GetType() != 1)
        return {{e.GetX(), e.GetY()}};
    float x1, y1, x2, y2;
    SegmentEndsFromMiddle(e.GetX(), e.GetY(), e.GetAngle(), e.GetRadius(), &x1, &y1, &x2, &y2);
    return {{x1, y1}, {x2, y2}};
}

// Reading stops at the first token that is not a number, without an error. Callers have to check
// the count, as the test below does both inside its loop and after it.
std::vector<double> ReadNumbers(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::vector<double> values;
    for (double v; in >> v;)
        values.push_back(v);
    return values;
}

// Each symmetry comes with three angles. For the mirrored rows the angle must change nothing, so
// an implementation that also turned a mirrored model would fail at 90 and 180.
const Placement kTable[] = {{0, 0.0f}, {0, 90.0f}, {0, 180.0f}, {1, 0.0f}, {1, 90.0f}, {1, 180.0f},
                            {2, 0.0f}, {2, 90.0f}, {2, 180.0f}, {3, 0.0f}, {3, 90.0f}, {3, 180.0f}};
constexpr float kX = 120.5f;
constexpr float kY = -40.25f;
} // namespace

// One line per placement, entity and point goes to the script, which answers with the transformed
// points in the same order. The second half explodes the model under each placement and uses up
// the answers in step.
TEST(PoseModelOracle, ExplodedCopiesMatchTheNumpyTransformOfTheModel)
{
    Model model;
    const std::string input = TempPath("pose_transform");
    {
        // The inner block closes the stream, and so flushes it, before the script opens the file.
        std::ofstream out = OpenClassic(input);
        for (const Placement& p : kTable)
            for (const auto& e : model.entities)
                for (const Point& q : PosePoints(*e))
                    out << p.symmetry << ' ' << p.angle << ' ' << kX << ' ' << kY << ' ' << q.x << ' ' << q.y << '\n';
    }
    std::string output;
    const int status =
        TestSupport::RunProcess({TestSupport::Python3(), JOV_TEST_DATA_DIR "/pose_transform.py", input}, output);
    // Removed before the assertion, which returns from the test on failure and would otherwise
    // leave the file behind.
    std::remove(input.c_str());
    ASSERT_EQ(status, 0) << "the numpy transform did not run: " << output;
    const std::vector<double> expected = ReadNumbers(output);

    // Counts numbers, not points, and runs on across all placements: a segment moves it by 4, a
    // curve sampled at five points by 10.
    size_t next = 0;
    for (const Placement& p : kTable)
    {
        SCOPED_TRACE(testing::Message() << "symmetry " << p.symmetry << " angle " << p.angle);
        CListe exploded;
        ASSERT_EQ(ExplodePoseIntoList(6, p.symmetry, kX, kY, p.angle, &exploded, &model.list), 1);
        std::vector<std::unique_ptr<CBdd>> copies;
        CBdd* e = exploded.First();
        // The copies belong to the caller. They are first taken over by unique_ptrs and then
        // dropped from the list, so that there is one owner for each.
        for (int32_t i = 0; i < exploded.GetCount(); ++i, e = exploded.MoveNext())
            copies.emplace_back(e);
        exploded.RemoveAll();
        ASSERT_EQ(copies.size(), model.entities.size());
        for (const auto& copy : copies)
        {
            const std::vector<Point> got = PosePoints(*copy);
            // Keeps the reads below inside the array when the script has returned fewer numbers
            // than expected.
            ASSERT_LE(next + 2 * got.size(), expected.size());
            // A segment's ends, and a mirrored curve's points, may come out reversed.
            auto near = [&](const Point& a, size_t k) {
                return std::abs(a.x - expected[k]) < 1e-4 && std::abs(a.y - expected[k + 1]) < 1e-4;
            };
            bool same = true;
            // One order has to fit all the points; a mix of forward and reversed matches fails.
            // With five points, reversed means that point 0 is held against pair 4, at next + 8. A
            // lone point has no second order.
            bool swapped = got.size() >= 2;
            for (size_t i = 0; i < got.size(); ++i)
            {
                same = same && near(got[i], next + 2 * i);
                swapped = swapped && near(got[i], next + 2 * (got.size() - 1 - i));
            }
            EXPECT_TRUE(same || swapped) << "copy " << &copy - &copies[0] << " at (" << got[0].x << "," << got[0].y
                                         << ") expected (" << expected[next] << "," << expected[next + 1] << ")";
            EXPECT_EQ(copy->GetGroup(), 0);
            next += 2 * got.size();
        }
    }
    // Numbers left over would mean that the two sides did not walk the same points.
    EXPECT_EQ(next, expected.size());
}

namespace
{
// A small deterministic generator, so the windows are the same on every run.
struct Lcg
{
    uint32_t state = 12345u;
    // The state wraps modulo 2^32 by unsigned arithmetic. Its upper 24 bits give a fraction from 0
    // up to but not including 1, so the result starts at low and stays under high.
    double Next(double low, double high)
    {
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * (state >> 8) / double(1u << 24);
    }
};
} // namespace

TEST(PoseModelOracle, WindowAndHalfPlaneSelectionsAgreeWithShapely)
{
    // A die outline with a notch and a diagonal crease: (0,0) (40,0) (40,25) (25,25) (25,15)
    // (0,15), and (0,0)-(25,15); a half-round tab on its right side, an elliptic arc inside and a
    // Bezier chain below.
    const float corners[][2] = {{0, 0}, {40, 0}, {40, 25}, {25, 25}, {25, 15}, {0, 15}};
    std::vector<std::unique_ptr<CBdd>> entities;
    CListe model;
    std::vector<std::array<float, 4>> outline;
    // The modulo closes the outline: for i = 5 the edge runs from (0,15) back to (0,0).
    for (size_t i = 0; i < 6; ++i)
        outline.push_back({corners[i][0], corners[i][1], corners[(i + 1) % 6][0], corners[(i + 1) % 6][1]});
    outline.push_back({0, 0, 25, 15});
    for (const auto& s : outline)
    {
        // Turns two ends into the middle, angle and half length a segment stores. The crease from
        // (0,0) to (25,15) becomes middle (12.5, 7.5), angle about 30.96 and half length about
        // 14.58.
        const float dx = s[2] - s[0], dy = s[3] - s[1];
        entities.push_back(std::make_unique<CBddSeg>(
            (s[0] + s[2]) / 2, (s[1] + s[3]) / 2, static_cast<float>(std::atan2(dy, dx) * 180.0 / M_PI),
            std::hypot(dx, dy) / 2, 0, CListAsso(), 0, LineTypes::Cut, 2, 0, 0));
        model.AddReference(entities.back().get());
    }
    CEG engine;
    engine.SetDeviceSize(4000, 4000, 4000.0f);
    // Centre x and y, radius, start and sweep: a half circle from (40,0) through (52.5,12.5) to
    // (40,25).
    const float tab[] = {40.0f, 12.5f, 12.5f, 270.0f, 180.0f};
    entities.push_back(
        std::make_unique<CBddArc>(tab[0], tab[1], tab[3], tab[2], 0, CListAsso(), 0, LineTypes::Cut, 2, 0, 0, tab[4]));
    model.AddReference(entities.back().get());
    // Centre x and y, axis angle, major radius, axis ratio, start and sweep. The script gets them
    // in this order, whereas the constructor wants the last three first and in reverse.
    const float oval[] = {12.0f, 7.0f, 20.0f, 8.0f, 0.5f, 30.0f, 200.0f};
    entities.push_back(std::make_unique<CBddEllipse>(oval[6], oval[5], oval[4], oval[0], oval[1], oval[2], oval[3], 0,
                                                     CListAsso(), 0, LineTypes::Crease, 2));
    // Refers to the heap object, so it stays valid when the next push_back moves the vector's
    // pointers.
    const auto& ovalEntity = dynamic_cast<CBddEllipse&>(*entities.back());
    model.AddReference(entities.back().get());
    // The chain is judged by the kernel on its polyline's chords.
    entities.push_back(std::make_unique<CBddBezier>(SCurve(8.0f, -6.0f), 0, CListAsso(), 0, LineTypes::Cut, 2));
    model.AddReference(entities.back().get());
    std::vector<std::array<float, 4>> chords;
    const std::vector<CJovPoint> polyline = dynamic_cast<CBddBezier&>(*entities.back()).GetCurve().GetPolyline();
    for (size_t i = 1; i < polyline.size(); ++i)
        chords.push_back({polyline[i - 1].GetX(), polyline[i - 1].GetY(), polyline[i].GetX(), polyline[i].GetY()});
    // Two plain turns and each of the three mirrors; the angles 30 and 75 on mirrored rows must
    // have no effect.
    const Placement placements[] = {{0, 30.0f}, {0, 200.0f}, {1, 30.0f}, {2, 0.0f}, {3, 75.0f}};
    constexpr float px = 100.0f, py = 100.0f;

    struct Query
    {
        int32_t mode; // 0 for a window
        float values[4];
    };
    std::vector<Query> queries;
    Lcg random;
    for (int i = 0; i < 60; ++i)
    {
        const double x = random.Next(40, 160), y = random.Next(40, 160);
        const double w = random.Next(2, 120), h = random.Next(2, 120);
        queries.push_back({0, {float(x - w / 2), float(y - h / 2), float(x + w / 2), float(y + h / 2)}});
    }
    // Eight lines for each of the modes 15 to 18, of which just the first value counts. With the
    // 60 windows that makes 92 queries, or 460 pairs over the five placements, and more than 414
    // of them must be decided.
    for (int32_t mode = 15; mode <= 18; ++mode)
        for (int i = 0; i < 8; ++i)
            queries.push_back({mode, {float(random.Next(50, 150)), 0, 0, 0}});

    const std::string input = TempPath("pose_window_queries");
    const std::string answers = TempPath("pose_window_answers");
    {
        std::ofstream out = OpenClassic(input);
        for (const auto& s : outline)
            out << "seg " << s[0] << ' ' << s[1] << ' ' << s[2] << ' ' << s[3] << '\n';
        for (const auto& s : chords)
            out << "bez " << s[0] << ' ' << s[1] << ' ' << s[2] << ' ' << s[3] << '\n';
        // The chords the kernel's tests follow.
        out << "arc";
        for (float v : tab)
            out << ' ' << v;
        // The chord count comes from the same engine the selection tests use, so the script's
        // polygon has the corners the kernel works with.
        out << ' ' << ChordCount::PreviewArc(engine.WorldToDeviceLength(tab[2]), tab[4]) << '\n';
        out << "ell";
        for (float v : oval)
            out << ' ' << v;
        out << ' ' << ovalEntity.GetChordCount() << '\n';
        for (const Placement& p : placements)
            out << "place " << p.symmetry << ' ' << p.angle << ' ' << px << ' ' << py << '\n';
        for (const Query& q : queries)
        {
            if (q.mode == 0)
                out << "win " << q.values[0] << ' ' << q.values[1] << ' ' << q.values[2] << ' ' << q.values[3] << '\n';
            else
                out << "line " << q.mode << ' ' << q.values[0] << '\n';
        }
    }
    const int status = TestSupport::RunShapely(JOV_TEST_DATA_DIR "/pose_window_oracle.py", {input, answers});
    std::remove(input.c_str());
    ASSERT_EQ(status, 0) << "the shapely oracle did not run";
    std::ifstream in(answers);
    in.imbue(std::locale::classic());

    using LineTest = int32_t (*)(CEG*, CSelect*, int32_t, int32_t, float, float, float, CSuperBase*);
    // Indexed by mode - 15, so the order here must follow the modes: 15 above, 16 below, 17 left,
    // 18 right.
    const LineTest lineTests[] = {PoseModelAboveLine, PoseModelBelowLine, PoseModelLeftOfLine, PoseModelRightOfLine};
    int compared = 0, found[3] = {0, 0, 0};
    for (const Placement& p : placements)
        for (const Query& q : queries)
        {
            SCOPED_TRACE(testing::Message()
                         << "symmetry " << p.symmetry << " angle " << p.angle << " mode " << q.mode << " values "
                         << q.values[0] << " " << q.values[1] << " " << q.values[2] << " " << q.values[3]);
            // A window has three answers and a line two. The row is read before an ambiguous one
            // is skipped, or all later answers would be held against the wrong query.
            int meets = 0, inside = 0, side = 0, ambiguous = 0;
            if (q.mode == 0)
                ASSERT_TRUE(in >> meets >> inside >> ambiguous);
            else
                ASSERT_TRUE(in >> side >> ambiguous);
            if (ambiguous)
                continue;
            ++compared;
            // Builds a fresh selection for each call and copies as many values as the mode takes.
            // The returned pointer lives until the end of the full call expression, long enough
            // for the get() below.
            auto criterion = [&](int32_t mode) {
                auto s = std::make_unique<CSelect>(mode, 0.0f, 10, -1);
                s->SetEG(&engine);
                std::copy(q.values, q.values + CSelect::ValueCount(mode), s->GetCoordinates());
                return s;
            };
            if (q.mode == 0)
            {
                // The same rectangle is asked twice: mode 11 whether the placed model meets it,
                // mode 12 whether the model lies wholly inside.
                EXPECT_EQ(WindowTestPoseModel(&engine, criterion(11).get(), 2, p.symmetry, px, py, p.angle, &model),
                          meets);
                EXPECT_EQ(PoseModelInsideWindow(&engine, criterion(12).get(), 2, p.symmetry, px, py, p.angle, &model),
                          inside);
                found[0] += meets;
                found[1] += inside;
            }
            else
            {
                EXPECT_EQ(
                    lineTests[q.mode - 15](&engine, criterion(q.mode).get(), 2, p.symmetry, px, py, p.angle, &model),
                    side);
                found[2] += side;
            }
        }
    in.close();
    std::remove(answers.c_str());
    // The table holds both answers of every kind, and ties are rare.
    EXPECT_GT(compared, 9 * int(std::size(placements) * queries.size()) / 10);
    EXPECT_GT(found[0], 0);
    EXPECT_LT(found[0], compared);
    EXPECT_GT(found[1], 0);
    EXPECT_GT(found[2], 0);
}
