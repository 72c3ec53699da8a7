// The whole-drawing transforms and the single-entity placement, against shapely's affine maps
// (data/affinity_oracle.py) on points sampled from every kind, and the kind rules that no affine
// map states (angles, flags, sizes, the lone dimension).
#include <Compound/CBddCote.h>
#include <Compound/CBddHachure.h>
#include <Compound/CBddNurbs.h>
#include <Compound/CBddPose.h>
#include <Compound/CBddSousDessin.h>
#include <Compound/CBddSurfUtile.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddDib.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Compound/MoveRotate.h>
#include <Compound/WholeDrawingTransforms.h>
#include <Geometry/MathFunctions.h>
#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <cstdio>
#include <fstream>
#include <functional>
#include <locale>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The first two numbers are the middle, not an end: Segment(12, 7, 35, 9) runs 9 to each side of
// (12, 7), 18 long in all. The raw pointer must go to a base or a smart pointer.
CBddSeg* Segment(float x, float y, float angle, float half, LineType lineType = LineTypes::Cut)
{
    return new CBddSeg(x, y, angle, half, 0, CListAsso(), 0, lineType, 0, 0, 0);
}
// The start angle takes the constructor's angle slot and the sweep comes last, both in degrees:
// start 20 with sweep 110 ends at 130.
CBddArc* Arc(float x, float y, float start, float radius, float sweep)
{
    return new CBddArc(x, y, start, radius, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0, sweep);
}
// The constructor wants sweep, start and ratio ahead of the centre, so the arguments are reordered
// here. The start angle is a direction in the drawing, not one counted from the axis: a turn adds
// to both.
CBddEllipse* Ellipse(float x, float y, float axis, float major, float ratio, float start, float sweep)
{
    return new CBddEllipse(sweep, start, ratio, x, y, axis, major, 0, CListAsso(), 0, LineTypes::Cut, 0);
}
// Direction 0 or 1 is the axis measured along, and a quarter turn exchanges the two; 2 is left
// alone by turns.
CBddCoteDistance* Distance(float x, float y, float angle, float half, float offset, uint8_t direction)
{
    return new CBddCoteDistance(x, y, angle, half, 0, CListAsso(), 0, LineTypes::Dimension, 0, offset, 1, 0, 0, 0, 0, 0,
                                0, 2, "", direction);
}

// A drawing with one entity of every kind the transforms treat apart, and a sub-drawing holding
// a nested one.
std::unique_ptr<CSuperBase> EveryKind()
{
    // The order of adding fixes the keys that Sample builds and that failures print: the hatching
    // is "7", the outer sub-drawing "8", and the segment in the nested one "8.4.1".
    auto base = std::make_unique<CSuperBase>();
    base->AddEntity(Segment(12, 7, 35, 9));
    base->AddEntity(Arc(-8, 14, 20, 6, 110));
    // One partial ellipse and one whole one, because a whole ellipse keeps its start angle when
    // turned and a partial one does not.
    base->AddEntity(Ellipse(30, -5, 25, 10, 0.4f, 60, 120));
    base->AddEntity(Ellipse(-20, -12, 100, 7, 0.6f, 0, 360));
    // Each call gives both ends first and then the two controls; the second piece starts at (10,
    // 5), where the first one ends, so the chain is continuous.
    CBezierCurve curve;
    curve.AddSegment(0, 0, 10, 5, 2, 8, 7, 9);
    curve.AddSegment(10, 5, 18, -4, 13, 1, 16, -6);
    base->AddEntity(new CBddBezier(curve, 0, CListAsso(), 0, LineTypes::Cut, 0));
    // Degree 2 with four control points needs 4 + 2 + 1 = 7 knots.
    base->AddEntity(new CBddNurbs(2, {CJovPoint(40, 10), CJovPoint(45, 20), CJovPoint(52, 12), CJovPoint(58, 25)},
                                  {0, 0, 0, 0.5, 1, 1, 1}, {1, 1, 1, 1}, 0, CListAsso(), 0, LineTypes::Cut, 0));
    {
        // The sides are freed at the end of this block while the hatching lives on in the base, so
        // Sample reads the hatching's own boundary and not these segments.
        std::vector<std::unique_ptr<CBdd>> sides;
        CListAsso outline;
        // Middle, angle and half length of each side. (60, 0) at 0 degrees runs from (55, 0) to
        // (65, 0), the next one on to (65, 10), and so counter-clockwise round the square back to
        // (55, 0).
        const float square[4][4] = {{60, 0, 0, 5}, {65, 5, 90, 5}, {60, 10, 180, 5}, {55, 5, 270, 5}};
        for (const auto& s : square)
        {
            sides.emplace_back(Segment(s[0], s[1], s[2], s[3]));
            outline.Add(1, sides.back().get());
        }
        base->AddEntity(new CBddHachure(1, 5, 30, 60, 5, 0, 0, 0, outline, 0, LineTypes::Dimension, 0));
    }
    // The contents hold drawing coordinates, not offsets from the sub-drawing's point, so the same
    // affine map applies at every depth.
    auto* nestedContents = new CSuperBase;
    nestedContents->AddEntity(Segment(-30, 30, 80, 4));
    auto* contents = new CSuperBase;
    contents->AddEntity(Segment(-25, 25, 10, 5));
    contents->AddEntity(Arc(-28, 22, 200, 3, 90));
    contents->AddEntity(Ellipse(-22, 28, 0, 4, 0.5f, 30, 200));
    contents->AddEntity(
        new CBddSousDessin(-30, 30, 0, 1, 1, "nested", nestedContents, 0, CListAsso(), 0, LineTypes::Cut, 0));
    base->AddEntity(new CBddSousDessin(-25, 25, 0, 1, 1, "outer", contents, 0, CListAsso(), 0, LineTypes::Cut, 0));
    return base;
}

// Points on each entity's geometry, named by its path of keys.
void Sample(CSuperBase* base, const std::string& prefix, std::map<std::string, std::vector<double>>& out)
{
    // Entities are numbered from 1, and those numbers make up the keys.
    for (int32_t i = 1; i <= base->GetCount(); ++i)
    {
        CBdd* e = base->GetEntityAt(i);
        // The recursion below adds entries to the same map while this reference is held; std::map
        // keeps references valid on insertion.
        std::vector<double>& p = out[prefix + std::to_string(i)];
        const auto add = [&p](double x, double y) {
            p.push_back(x);
            p.push_back(y);
        };
        // The type number alone decides each static_cast, so a case must name the class that
        // really returns that number.
        switch (e->GetType())
        {
        case 1:
        {
            float x1, y1, x2, y2;
            SegmentEndsFromMiddle(e->GetX(), e->GetY(), e->GetAngle(), e->GetRadius(), &x1, &y1, &x2, &y2);
            add(x1, y1);
            add(x2, y2);
            break;
        }
        case 5:
        {
            const auto* arc = static_cast<CBddArc*>(e);
            // Seventeen points with both ends included; a sweep of 110 gives a step of 6.875
            // degrees. The end angle is thus checked as well as centre and radius.
            for (int k = 0; k <= 16; ++k)
            {
                const double t = (arc->GetAngle() + k * arc->GetSweepAngle() / 16.0) * M_PI / 180.0;
                add(arc->GetX() + arc->GetRadius() * std::cos(t), arc->GetY() + arc->GetRadius() * std::sin(t));
            }
            break;
        }
        case 8:
        {
            const auto* ellipse = static_cast<CBddEllipse*>(e);
            // 360 chords have 361 ends, so k runs up to and including 360.
            for (int k = 0; k <= 360; ++k)
            {
                float x, y;
                ellipse->GetChordPoint(k, 360, x, y);
                add(x, y);
            }
            break;
        }
        case 7:
        {
            // The array is allocated by the call and belongs to the caller, hence the delete[]
            // below.
            int32_t n = 0;
            CJovPoint* points = nullptr;
            static_cast<CBddBezier*>(e)->GetAllPoints(n, points);
            for (int k = 0; k < n; ++k)
                add(points[k].GetX(), points[k].GetY());
            delete[] points;
            break;
        }
        case CBddNurbs::kType:
        {
            // An affine map carries a NURBS curve by its control points while weights and knots
            // stay the same, so the control points are enough. The weights are fetched only
            // because the call returns both.
            std::vector<CJovPoint> points;
            std::vector<double> weights;
            static_cast<CBddNurbs*>(e)->GetControlPoints(points, weights);
            for (const CJovPoint& q : points)
                add(q.GetX(), q.GetY());
            break;
        }
        case 49:
        {
            // Unlike the entities of a base, the boundary's edges count from 0.
            const L_Poly& edges = static_cast<CBddHachure*>(e)->GetBoundary();
            for (int k = 0; k < edges.GetCount(); ++k)
            {
                add(edges[k].x1, edges[k].y1);
                add(edges[k].x2, edges[k].y2);
            }
            break;
        }
        case 1001:
            // The sub-drawing's own reference point goes under its key and the contents under that
            // key plus a dot, so a sub-drawing that moves without its contents, or the reverse,
            // shows up.
            add(e->GetX(), e->GetY());
            Sample(static_cast<CBddSousDessin*>(e)->GetBase(), prefix + std::to_string(i) + ".", out);
            break;
        default:
            add(e->GetX(), e->GetY());
        }
    }
}

// The seed stays the same through a test run, so equal names give equal paths: a case must be done
// with its files before the next one writes them.
std::string TempPath(const char* name)
{
    return testing::TempDir() + name + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
}

// One map stated twice, as the line the oracle reads and as the call under test. The two must be
// changed together.
struct OracleCase
{
    const char* name;
    std::string transform;
    std::function<int32_t(CSuperBase*)> apply;
};

// The points sampled before and after the call go to the oracle with the map's own description,
// and it answers with one distance per entity.
TEST(WholeDrawingTransforms, EveryKindFollowsShapelysAffineMap)
{
    // The two rays of the counter-clockwise case are 10 and 3 long: only their directions count,
    // so the drawing turns by 70 degrees and is not scaled.
    const float c70 = std::cos(70.0 * M_PI / 180.0), s70 = std::sin(70.0 * M_PI / 180.0);
    // The moves and turns follow from the points: (3, 4) to (20, -7) is the vector (17, -11), and
    // from straight up at (5, 9) to straight right at (12, 5) about (5, 5) is -90 degrees.
    const OracleCase cases[] = {
        {"move", "move 17 -11", [](CSuperBase* b) { return MoveBaseEntities(b, 3, 4, 20, -7, 0); }},
        {"scale up", "scale 10 5 2 3 2.5", [](CSuperBase* b) { return ScaleBaseEntities(b, 10, 5, 2, 3, 2.5f); }},
        {"scale negative", "scale -4 6 1 -2 -1.5",
         [](CSuperBase* b) { return ScaleBaseEntities(b, -4, 6, 1, -2, -1.5f); }},
        {"mirror oblique", "mirror 10 20 30",
         [](CSuperBase* b) { return MirrorBaseEntities(b, nullptr, 10, 20, 30, 1); }},
        {"flip", "mirror 0 7 180", [](CSuperBase* b) { return MirrorBaseEntities(b, nullptr, 0, 7, 180, 1); }},
        {"rotate ccw", "rotate 5 5 70",
         [=](CSuperBase* b) { return RotateBaseTwoPoints(b, 5, 5, 15, 5, 5 + 3 * c70, 5 + 3 * s70); }},
        {"rotate cw", "rotate 5 5 -90", [](CSuperBase* b) { return RotateBaseTwoPoints(b, 5, 5, 5, 9, 12, 5); }},
    };
    for (const OracleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new drawing for each case, so that the maps do not pile up.
        std::unique_ptr<CSuperBase> base = EveryKind();
        std::map<std::string, std::vector<double>> before, after;
        Sample(base.get(), "", before);
        EXPECT_NE(c.apply(base.get()), 0);
        Sample(base.get(), "", after);
        const std::string input = TempPath("affinity_samples");
        const std::string answers = TempPath("affinity_answers");
        {
            // The stream lives in its own block, so the file is flushed and closed before the
            // oracle opens it.
            std::ofstream out(input);
            // The classic locale keeps the decimal point a point whatever the global locale is.
            out.imbue(std::locale::classic());
            // Nine significant digits are enough to give back any float exactly.
            out.precision(9);
            out << c.transform << '\n';
            for (const auto& [name, points] : before)
            {
                out << "before " << name;
                for (double v : points)
                    out << ' ' << v;
                out << "\nafter " << name;
                // Going by the names sampled before, an entity that has disappeared is written
                // with no points instead of being passed over.
                for (double v : after[name])
                    out << ' ' << v;
                out << '\n';
            }
        }
        const int status = TestSupport::RunShapely(JOV_TEST_DATA_DIR "/affinity_oracle.py", {input, answers});
        std::remove(input.c_str());
        // Stops here on failure, since the answers may not exist; the input has already been
        // removed.
        ASSERT_EQ(status, 0) << "the shapely oracle did not run";
        std::ifstream in(answers);
        in.imbue(std::locale::classic());
        std::string name;
        double distance = 0;
        size_t compared = 0;
        while (in >> name >> distance)
        {
            EXPECT_LT(distance, 2e-3) << "entity " << name;
            ++compared;
        }
        std::remove(answers.c_str());
        // The loop ends quietly at the first thing it cannot read, so the count catches an empty
        // or cut-off answer. Thirteen are expected: eight at the top, four in the sub-drawing, one
        // nested.
        EXPECT_EQ(compared, before.size());
    }
}
TEST(WholeDrawingTransforms, ScaleKindRules)
{
    CSuperBase base;
    CBddArc* arc = Arc(0, 0, 20, 6, 90);
    // A half length of FLT_MAX marks an endless construction line.
    CBddSeg* line = Segment(4, 4, 30, FLT_MAX, LineTypes::Construction);
    CBddEllipse* oval = Ellipse(0, 0, 10, 5, 0.5f, 40, 90);
    auto* contents = new CSuperBase;
    auto* useful = new CBddSurfUtile(1, 2, 3, 4, 0, CListAsso(), 0, LineTypes::Cut, 0);
    contents->AddEntity(useful);
    contents->AddEntity(Segment(1, 2, 0, 1));
    auto* sub = new CBddSousDessin(2, 2, 0, 2, 2, "s", contents, 0, CListAsso(), 0, LineTypes::Cut, 0);
    // The element type is spelled out because pointers to different classes give a braced list no
    // common type to deduce.
    for (CBdd* e : std::initializer_list<CBdd*>{arc, line, oval, sub})
        base.AddEntity(e);
    // A negative factor is a scaling by its size plus a half turn about the centre. So the arc's
    // start goes from 20 to 200 and its radius from 6 to 9, and the ellipse's start from 40 to
    // 220.
    ASSERT_NE(ScaleBaseEntities(&base, 0, 0, 0, 0, -1.5f), 0);
    EXPECT_FLOAT_EQ(arc->GetAngle(), 200);
    EXPECT_FLOAT_EQ(arc->GetRadius(), 9);
    EXPECT_FLOAT_EQ(oval->GetStartAngle(), 220);
    EXPECT_FLOAT_EQ(oval->GetRadius(), 7.5f);
    // The length must be left out of the scaling: FLT_MAX times 1.5 overflows to infinity. Only
    // the reference point moves, from 4 to -6.
    EXPECT_EQ(line->GetRadius(), FLT_MAX);
    EXPECT_FLOAT_EQ(line->GetX(), -6);
    // The scale and the radius agree; the useful surface stays where it was.
    EXPECT_FLOAT_EQ(sub->GetScale(), -3);
    // The radius takes the size of the factor, 2 * 1.5 = 3, and the sign stays in the scale alone.
    EXPECT_FLOAT_EQ(sub->GetRadius(), 3);
    EXPECT_FLOAT_EQ(sub->GetX(), -3);
    EXPECT_FLOAT_EQ(useful->GetX(), 1);
    EXPECT_FLOAT_EQ(contents->GetEntityAt(2)->GetX(), -1.5f);

    // Zero means that nothing was transformed, for an empty drawing as for a null one.
    CSuperBase empty;
    EXPECT_EQ(ScaleBaseEntities(&empty, 0, 0, 0, 0, 2), 0);
    EXPECT_EQ(ScaleBaseEntities(nullptr, 0, 0, 0, 0, 2), 0);
}

TEST(WholeDrawingTransforms, DeepNestingIsBoundedAndADoubleFlipRestores)
{
    // Sub-drawings nested far deeper than a record may hold: the transforms stop at the bound.
    CSuperBase base;
    // Points at the innermost base so far; each round hangs one more sub-drawing in it, so
    // segments.front() lies one level down and segments.back() forty.
    CSuperBase* level = &base;
    std::vector<CBdd*> segments;
    for (int i = 0; i < 40; ++i)
    {
        auto* inner = new CSuperBase;
        segments.push_back(Segment(1, 2, 0, 1));
        inner->AddEntity(segments.back());
        level->AddEntity(new CBddSousDessin(0, 0, 0, 1, 1, "deep", inner, 0, CListAsso(), 0, LineTypes::Cut, 0));
        level = inner;
    }
    // Reaching the bound is no failure: the call still reports success, the outer segment doubles
    // from 1 to 2 and the innermost one keeps its 1.
    EXPECT_NE(ScaleBaseEntities(&base, 0, 0, 0, 0, 2), 0);
    EXPECT_FLOAT_EQ(segments.front()->GetX(), 2);
    EXPECT_FLOAT_EQ(segments.back()->GetX(), 1);
    // The turn and the move walk the same nesting, so they need the bound too.
    EXPECT_NE(RotateBaseTwoPoints(&base, 0, 0, 1, 0, 0, 1), 0);
    EXPECT_NE(MoveBaseEntities(&base, 0, 0, 5, 5, 0), 0);

    auto* picture = new CBddDib;
    picture->SetWidth(4);
    picture->SetHeight(3);
    base.AddEntity(picture);
    auto* sub = static_cast<CBddSousDessin*>(base.GetEntityAt(1));
    const float x = segments.front()->GetX(), y = segments.front()->GetY();
    // Odd flips leave the mirrored state and even ones undo it. A picture shows it by the sign of
    // its width: 4, then -4, then 4 again.
    for (int flip = 1; flip <= 2; ++flip)
    {
        EXPECT_EQ(MirrorBaseEntities(&base, nullptr, 3, 7, 180, 1), 1);
        EXPECT_EQ(sub->IsMirrored(), flip % 2);
        EXPECT_FLOAT_EQ(picture->GetWidth(), flip % 2 ? -4 : 4);
    }
    EXPECT_FLOAT_EQ(segments.front()->GetX(), x);
    EXPECT_FLOAT_EQ(segments.front()->GetY(), y);
}

TEST(WholeDrawingTransforms, RotationRules)
{
    // Everything sits at (10, 0), so a quarter turn about the origin must bring each reference
    // point to (0, 10).
    CSuperBase base;
    CBddSeg* line = Segment(10, 0, 0, FLT_MAX, LineTypes::Construction);
    auto* picture = new CBddDib;
    picture->SetX(10);
    picture->SetAngle(0);
    CBddCoteDistance* horizontal = Distance(10, 0, 0, 5, 2, 0);
    CBddCoteDistance* vertical = Distance(10, 0, 0, 5, 2, 1);
    for (CBdd* e : std::initializer_list<CBdd*>{line, picture, horizontal, vertical})
        base.AddEntity(e);
    // Degenerate directions change nothing.
    EXPECT_EQ(RotateBaseTwoPoints(&base, 0, 0, 0.00001f, 0, 0, 1), 0);
    EXPECT_EQ(RotateBaseTwoPoints(nullptr, 0, 0, 1, 0, 0, 1), 0);
    // The refused calls above must have left the line where it was.
    EXPECT_FLOAT_EQ(line->GetX(), 10);
    // The rays are 1 and 3 long and at right angles, a pure turn of 90 degrees.
    ASSERT_NE(RotateBaseTwoPoints(&base, 0, 0, 1, 0, 0, 3), 0);
    // Compared with an absolute tolerance, since the rounded cosine of 90 degrees leaves a tiny
    // rest that a relative comparison with 0 would reject.
    EXPECT_NEAR(line->GetX(), 0, 1e-5);
    EXPECT_FLOAT_EQ(line->GetY(), 10);
    EXPECT_FLOAT_EQ(line->GetAngle(), 90);
    // A picture follows its reference point and stays axis-parallel.
    EXPECT_FLOAT_EQ(picture->GetY(), 10);
    EXPECT_FLOAT_EQ(picture->GetAngle(), 0);
    // What was measured along one axis lies along the other after a quarter turn, so 0 and 1
    // change places.
    EXPECT_EQ(horizontal->GetDirection(), 1);
    EXPECT_EQ(vertical->GetDirection(), 0);
    // Same and opposite rays, where the rounded cosine may leave [-1, 1]: 0 and 180, never NaN.
    const struct
    {
        float x1, y1, x2, y2, turn;
    } rays[] = {{0.3f, 0.7f, 0.6f, 1.4f, 0}, {0.3f, 0.7f, -0.6f, -1.4f, 180}, {1e3f, 1e-3f, -2e3f, -2e-3f, 180}};
    for (const auto& r : rays)
    {
        // The segment's middle is the centre of the turn, so the result shows in its angle alone:
        // 10 stays 10 for equal rays and becomes 190 for opposite ones.
        CBddSeg* s = Segment(0, 0, 10, 1);
        CSuperBase one;
        one.AddEntity(s);
        ASSERT_NE(RotateBaseTwoPoints(&one, 0, 0, r.x1, r.y1, r.x2, r.y2), 0);
        // The arc cosine of a rounded cosine near 1 carries a few hundredths of a degree.
        EXPECT_NEAR(s->GetAngle(), 10 + r.turn, 0.05) << r.x2;
    }
}

TEST(MoveRotateEntity, KindRulesOfATurn)
{
    // The move state is shared by all the tests and by the transforms, so each test sets the
    // fields it depends on. A list holding just one dimension would have it aimed instead of
    // turned.
    MoveState& m = MoveContext();
    m.moveList.RemoveAll();
    m.insideSubDrawing = 0;
    const struct
    {
        // Only odd quarter turns exchange 0 and 1, in either sense; a half turn or 45 degrees
        // keeps them, and 2 is kept even at 90.
        float turn;
        uint8_t direction, expected;
    } swaps[] = {{90, 0, 1}, {270, 0, 1}, {-90, 1, 0}, {180, 0, 0}, {90, 2, 2}, {45, 1, 1}};
    for (const auto& c : swaps)
    {
        // No base takes this dimension, so the smart pointer frees it.
        std::unique_ptr<CBddCoteDistance> d(Distance(0, 0, 0, 5, 2, c.direction));
        MoveRotateEntity(0, 0, 0, 0, c.turn, d.get());
        EXPECT_EQ(d->GetDirection(), c.expected) << c.turn;
    }
    std::unique_ptr<CBddEllipse> arc(Ellipse(0, 0, 10, 5, 0.5f, 30, 90));
    std::unique_ptr<CBddEllipse> whole(Ellipse(0, 0, 10, 5, 0.5f, 30, 360));
    // A move by (3, 4) with a turn of 45: the partial ellipse goes from start 30 to 75 and its
    // axis from 10 to 55. The whole one keeps 30, as its start has no effect on the shape.
    MoveRotateEntity(1, 1, 4, 5, 45, arc.get());
    MoveRotateEntity(1, 1, 4, 5, 45, whole.get());
    EXPECT_FLOAT_EQ(arc->GetStartAngle(), 75);
    EXPECT_FLOAT_EQ(whole->GetStartAngle(), 30);
    EXPECT_FLOAT_EQ(arc->GetAngle(), 55);
    // The angle lock keeps the angle; the point still turns about the target.
    std::unique_ptr<CBddSeg> locked(Segment(2, 1, 10, 1));
    locked->SetLocks(des99::kLockAngle);
    MoveRotateEntity(1, 1, 1, 1, 90, locked.get());
    EXPECT_FLOAT_EQ(locked->GetAngle(), 10);
    // (2, 1) is one unit to the right of (1, 1), so the quarter turn puts it at (1, 2).
    EXPECT_FLOAT_EQ(locked->GetY(), 2);
}

TEST(MoveRotateEntity, ALoneDimensionIsAimedAndAWholeDrawingMoveTranslatesIt)
{
    MoveState& m = MoveContext();
    m.insideSubDrawing = 0;
    CBddCoteDistance* lone = Distance(10, 0, 0, 5, 2, 0);
    m.moveList.RemoveAll();
    // The list only refers to the dimension and does not own it: it is emptied below and the
    // dimension is still used.
    m.moveList.AddReference(lone);
    // As the single entry of the list, the dimension stays in place and takes its offset from the
    // target. It lies flat on y = 0, so the target (30, 7) gives 7.
    MoveRotateEntity(10, 0, 30, 7, 0, lone);
    EXPECT_FLOAT_EQ(lone->GetX(), 10);
    EXPECT_FLOAT_EQ(lone->GetOffset(), 7);
    m.moveList.RemoveAll();

    CSuperBase base;
    base.AddEntity(lone);
    // Set on purpose, to show that a whole-drawing move clears a copy mode left over from before.
    m.copyMode = 1;
    // The drawing holds a single dimension, yet it is translated from (10, 0) to (13, 4) with its
    // offset kept, not aimed.
    EXPECT_EQ(MoveBaseEntities(&base, 0, 0, 3, 4, 0), 1);
    EXPECT_FLOAT_EQ(lone->GetX(), 13);
    EXPECT_FLOAT_EQ(lone->GetY(), 4);
    EXPECT_FLOAT_EQ(lone->GetOffset(), 7);
    EXPECT_EQ(m.copyMode, 0);
    // The move leaves its entities in the shared list.
    EXPECT_EQ(m.moveList.GetCount(), 1);
    EXPECT_EQ(MoveBaseEntities(nullptr, 0, 0, 3, 4, 0), 0);
    // The shared list outlives the base, so it is emptied while the dimension it refers to still
    // exists.
    m.moveList.RemoveAll();
}
TEST(MoveRotateEntity, PosesMoveRigidlyAloneAndWithTheirModelOtherwise)
{
    // A pose places model point p at R(a) p + position; here a = 90 and position (100, 0).
    MoveState& m = MoveContext();
    // Model point (5, 2) shows at (-2 + 100, 5 + 0) = (98, 5).
    const auto placed = [](const CBddPose& pose, float px, float py, float& x, float& y) {
        const float c = CosDegF(pose.GetAngle()), s = SinDegF(pose.GetAngle());
        x = px * c - py * s + pose.GetPositionX();
        y = px * s + py * c + pose.GetPositionY();
    };
    {
        // Alone: the shown point under the reference lands on the target, turned by the angle.
        CBddPose pose(0, 0, 90, 1, 0, CListAsso(), 0, LineTypes::Cut, 1, 100, 0, 0);
        // With this flag set the pose moves as a rigid body while its model stays, so the same
        // model point (5, 2) is looked up before and after.
        m.rigidPose = 1;
        float x0, y0;
        placed(pose, 5, 2, x0, y0);
        MoveRotateEntity(x0, y0, 40, 50, 30, &pose);
        float x, y;
        placed(pose, 5, 2, x, y);
        EXPECT_NEAR(x, 40, 1e-3);
        EXPECT_NEAR(y, 50, 1e-3);
        EXPECT_FLOAT_EQ(pose.GetAngle(), 120);
    }
    {
        // With its model, which the same move takes along: the copy shown moves by the same vector.
        CBddPose pose(0, 0, 90, 1, 0, CListAsso(), 0, LineTypes::Cut, 1, 100, 0, 0);
        // With the flag off the model is taken to move too, so the pose must make up for a shift
        // that it would otherwise turn by its own angle.
        m.rigidPose = 0;
        float before[2], after[2];
        placed(pose, 5, 2, before[0], before[1]);
        MoveRotateEntity(0, 0, 10, 0, 0, &pose);
        // The model point is now (15, 2). At the old position it would show at (98, 15); to show
        // at (108, 5) the position has to go from (100, 0) to (110, -10).
        placed(pose, 5 + 10, 2, after[0], after[1]);
        EXPECT_NEAR(after[0], before[0] + 10, 1e-3);
        EXPECT_NEAR(after[1], before[1], 1e-3);
        EXPECT_FLOAT_EQ(pose.GetAngle(), 90);
    }
}
TEST(WholeDrawingTransforms, TitleBlockTextsLinkedToASubDrawingFollowIt)
{
    // Sub-drawing -kind 5-> holder -kind 1-> title-block text (and a plain text, which stays).
    CBddPoint holder(0, 0, 0, 0, 0, CListAsso(), 0, LineTypes::Cut, 0);
    // The points are not in the base, so only the links can carry a transform to them. Declared
    // before the base, they are also destroyed after it.
    CBddPoint title(4, 0, 0, 0, 0, CListAsso(), 0, LineTypes::Cut, 0);
    // The type number is what sets this point apart from the plain one, which has the same place
    // and the same kind of link.
    title.SetType(35);
    CBddPoint plain(4, 0, 0, 0, 0, CListAsso(), 0, LineTypes::Cut, 0);
    holder.GetAssoList().Add(1, &title);
    holder.GetAssoList().Add(1, &plain);
    CSuperBase base;
    auto* sub = new CBddSousDessin(0, 0, 0, 1, 1, "s", new CSuperBase, 0, CListAsso(), 0, LineTypes::Cut, 0);
    sub->GetAssoList().Add(5, &holder);
    base.AddEntity(sub);
    ASSERT_EQ(MoveBaseEntities(&base, 0, 0, 3, 4, 0), 1);
    EXPECT_FLOAT_EQ(title.GetX(), 7);
    EXPECT_FLOAT_EQ(title.GetY(), 4);
    EXPECT_FLOAT_EQ(plain.GetX(), 4);
    // A quarter turn about (3, 4): the title, moved to (7, 4), is 4 to the right of the centre and
    // ends 4 above it, at (3, 8). Its own angle turns along.
    ASSERT_NE(RotateBaseTwoPoints(&base, 3, 4, 4, 4, 3, 5), 0);
    EXPECT_NEAR(title.GetX(), 3, 1e-4);
    EXPECT_NEAR(title.GetY(), 8, 1e-4);
    EXPECT_FLOAT_EQ(title.GetAngle(), 90);
    EXPECT_FLOAT_EQ(plain.GetY(), 0);
    // The shared list is emptied before the base and its sub-drawing go away.
    MoveContext().moveList.RemoveAll();
}
} // namespace
