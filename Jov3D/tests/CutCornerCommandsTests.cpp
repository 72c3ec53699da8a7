// The cut, chamfer and rounding commands on real factories: the cut of a selection against
// shapely's noding of the same segments, the worked corner figures, and undo and redo that bring
// the same objects back.
#include "Jov3DTestSupport.h"

#include <Jov3D/CommandChamfer.h>
#include <Jov3D/CommandCutEntities.h>
#include <Jov3D/CommandHistory.h>

#include <JovFactory/JovArc.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryVisitorConst.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>

#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <random>
#include <stdexcept>

using namespace JovEntities;

namespace
{
// The ends as x0, y0, x1, y1. std::array compares element by element, which is what sorting and
// exact comparison of edge lists rely on.
typedef std::array<double, 4> Edge;

// The listed entities that are not deleted.
struct Live : JovFactoryVisitorConst
{
    void Initialize(const JovFactoryBase*) override {}
    bool Process(const JovEntity* entity) override
    {
        // Kept in the order visited; the failed cut test compares this list directly with the two
        // original segments.
        entities.push_back(entity);
        return true;
    }
    void Finish() override {}
    std::vector<const JovEntity*> entities;
};

// A factory with two groups and one layer, plus a list of what was added. The list is what the
// tests pass to the cut command as its selection, while the edges are read back from the factory
// and so show the pieces instead of the originals after a cut.
struct Sheet
{
    Sheet()
    {
        group = factory.CreateNewGroup("G1");
        other = factory.CreateNewGroup("G2");
        layer = factory.CreateNewLayer("L1");
    }
    JovSegment* Add(double x0, double y0, double x1, double y1, unsigned char pen = JovPen::PENCUT,
                    const JovGroup* g = nullptr)
    {
        // Without a group of its own, the segment goes into G1.
        JovSegment* s = factory.CreateNewSegment(pen, g != nullptr ? g : group, Point_2(x0, y0), Point_2(x1, y1));
        s->SetLayer(layer);
        // Only this method fills the list, so an arc made directly on the factory must be appended
        // by hand if the command is to see it.
        all.push_back(s);
        return s;
    }
    // The live segments, each with its ends in lexicographic order, sorted.
    std::vector<Edge> Edges() const
    {
        std::vector<Edge> edges;
        // Arcs are skipped, so edge counts speak of segments only. The code check also makes the
        // cast below valid.
        for (const JovEntity* e : LiveEntities())
            if (e->GetCode() == JovEntity::CODE_SEGMENT)
            {
                const auto* s = static_cast<const JovSegment*>(e);
                Point_2 a = s->Pt0();
                Point_2 b = s->Pt1();
                // Points compare by x, then by y, so a segment from (100, 0) to (50, 0) is listed
                // as 50 0 100 0. The direction of a piece therefore plays no part in the
                // comparisons.
                if (b < a)
                    std::swap(a, b);
                edges.push_back({a.x(), a.y(), b.x(), b.y()});
            }
        std::sort(edges.begin(), edges.end());
        return edges;
    }
    std::vector<const JovEntity*> LiveEntities() const
    {
        Live visitor;
        factory.ProcessVisitor(&visitor, JovFilter());
        return visitor.entities;
    }
    JovFactory factory;
    JovGroup* group;
    JovGroup* other;
    JovLayer* layer;
    std::vector<JovEntity*> all;
};

::testing::AssertionResult SameEdges(std::vector<Edge> actual, std::vector<Edge> expected, double tolerance)
{
    // With equal sizes and a partner for each expected edge, nothing can be left over on the
    // actual side.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " edges, expected " << expected.size();
    // Each actual edge can answer for one expected edge only, so a duplicate piece cannot stand in
    // for a missing one.
    std::vector<bool> used(actual.size(), false);
    for (const Edge& e : expected)
    {
        const auto match = [&](const Edge& a) {
            // The ends are compared in the order given, so both lists must already have them in
            // lexicographic order; swapped ends do not match.
            for (int k = 0; k < 4; ++k)
                if (std::fabs(a[k] - e[k]) > tolerance)
                    return false;
            return true;
        };
        std::size_t i = 0;
        while (i < actual.size() && (used[i] || !match(actual[i])))
            ++i;
        if (i == actual.size())
            return ::testing::AssertionFailure() << "no edge " << e[0] << " " << e[1] << " " << e[2] << " " << e[3];
        used[i] = true;
    }
    return ::testing::AssertionSuccess();
}

// Segments in a 100 x 100 square that cross well away from their ends and from each other's
// crossings, at angles the cut takes, and that never nearly touch without crossing.
std::vector<Segment_2> CrossingSegments(unsigned seed, int count)
{
    // A fixed seed makes a failing set of segments repeatable with the same standard library.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    std::uniform_real_distribution<double> angle(0.0, M_PI);
    std::uniform_real_distribution<double> length(20.0, 70.0);
    std::vector<Segment_2> segments;
    std::vector<std::vector<Point_2>> crossings;
    // The limit on attempts ends the loop even when no more segments fit, so fewer than count may
    // come back. The caller checks that it got enough.
    for (int attempt = 0; attempt < 20000 && static_cast<int>(segments.size()) < count; ++attempt)
    {
        const Point_2 c(coordinate(random), coordinate(random));
        const double a = angle(random);
        // Half the length, because the segment is laid out from its centre in both directions. The
        // drawn lengths run from 20 to 70, so an end lies 10 to 35 from the centre.
        const double h = length(random) / 2;
        const Vector_2 d(h * std::cos(a), h * std::sin(a));
        const Segment_2 s(c - d, c + d);
        bool ok = true;
        std::vector<std::pair<std::size_t, Point_2>> found;
        for (std::size_t k = 0; ok && k < segments.size(); ++k)
        {
            const Segment_2& t = segments[k];
            const auto hit = CGAL::intersection(s, t);
            if (!hit)
            {
                // Segments that do not cross must be more than 1 apart, far beyond the near-touch
                // distances that the figure cases try out. The comparison is between squares, so
                // no root is needed.
                ok = CGAL::squared_distance(s, t) > 1.0;
                continue;
            }
            // The intersection of two overlapping colinear segments is a segment, not a point. The
            // pointer is then null and the candidate is refused.
            const Point_2* p = boost::get<Point_2>(&*hit);
            const Vector_2 u = s.to_vector() / std::sqrt(s.squared_length());
            const Vector_2 v = t.to_vector() / std::sqrt(t.squared_length());
            // With unit vectors the cross product is the sine of the angle between them; 0.2 is
            // about 11.5 degrees. The null test comes first, and the later checks read the point
            // only while ok is true.
            ok = p != nullptr && std::fabs(u.x() * v.y() - u.y() * v.x()) > 0.2;
            for (const Point_2& end : {s.source(), s.target(), t.source(), t.target()})
                ok = ok && CGAL::squared_distance(*p, end) > 1.0;
            // These are the accepted crossings on the other segment; the loop after it covers the
            // candidate's own. Together they keep any two crossings on one segment more than 1
            // apart.
            for (const Point_2& q : crossings[k])
                ok = ok && CGAL::squared_distance(*p, q) > 1.0;
            for (const auto& [index, q] : found)
                ok = ok && CGAL::squared_distance(*p, q) > 1.0;
            // Collected aside for now, since a later segment may still rule the candidate out, and
            // its crossings must then leave no trace.
            if (ok)
                found.emplace_back(k, *p);
        }
        if (!ok)
            continue;
        segments.push_back(s);
        // Keeps crossings in step with segments, one entry each. It has to come before the loop,
        // where back() means the new segment's entry.
        crossings.emplace_back();
        for (const auto& [k, p] : found)
        {
            crossings[k].push_back(p);
            crossings.back().push_back(p);
        }
    }
    return segments;
}

std::vector<Edge> ShapelyNoding(const std::vector<Segment_2>& segments)
{
    TestSupport::ScopedTempDir dir;
    const std::string in = (dir.Path() / "in.txt").string();
    const std::string out = (dir.Path() / "out.txt").string();
    {
        // The block closes the file, and so writes out its buffer, before the script reads it.
        std::ofstream file(in);
        // 17 significant digits are enough to read back the same double, so both sides work on
        // identical input.
        file.precision(17);
        for (const Segment_2& s : segments)
            file << s.source().x() << " " << s.source().y() << " " << s.target().x() << " " << s.target().y() << "\n";
    }
    // EXPECT and not ASSERT, because the fatal form cannot be used in a function that returns a
    // value. If no output file can be opened, the loop below reads nothing and the edge list is
    // empty.
    EXPECT_EQ(TestSupport::RunShapely(std::string(JOV_TEST_DATA_DIR) + "/noded_edges.py", {in, out}), 0);
    std::vector<Edge> edges;
    std::ifstream file(out);
    Edge e;
    while (file >> e[0] >> e[1] >> e[2] >> e[3])
    {
        // The same end order as in Sheet::Edges, without which SameEdges would find no partner for
        // a reversed edge.
        if (Point_2(e[2], e[3]) < Point_2(e[0], e[1]))
            e = {e[2], e[3], e[0], e[1]};
        edges.push_back(e);
    }
    return edges;
}

TEST(CutEntities, SameNodedEdgesAsShapelyAndRedoGivesTheSamePieces)
{
    for (const unsigned seed : {1u, 7u, 42u})
    {
        SCOPED_TRACE(seed);
        const std::vector<Segment_2> segments = CrossingSegments(seed, 40);
        // 40 are asked for, but the generator may give up earlier; below 30 the test would say too
        // little.
        ASSERT_GE(segments.size(), 30u);
        Sheet sheet;
        for (const Segment_2& s : segments)
            sheet.Add(s.source().x(), s.source().y(), s.target().x(), s.target().y());
        const std::vector<Edge> expected = ShapelyNoding(segments);
        UNDO::CommandHistory history;
        auto* command = new UNDO::CommandCutEntities(32944, &sheet.factory, sheet.all);
        ASSERT_TRUE(history.Run(command));
        const std::vector<Edge> cut = sheet.Edges();
        // Shows that something was cut at all, so agreement between two uncut drawings cannot
        // pass.
        EXPECT_GT(cut.size(), segments.size());
        // The tolerance allows for rounding, as the crossing points are computed by two different
        // libraries.
        EXPECT_TRUE(SameEdges(cut, expected, 1e-9));
        // A copy taken before the undo, so that the list after the redo can be compared with it
        // pointer by pointer.
        const std::vector<JovEntity*> pieces = command->GetCreated();

        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(sheet.Edges().size(), segments.size());
        ASSERT_TRUE(history.Redo());
        // Compared exactly, without a tolerance: the redo brings the same pieces back and computes
        // no crossing anew.
        EXPECT_EQ(sheet.Edges(), cut);
        EXPECT_EQ(command->GetCreated(), pieces);
        // Being in the command's list is not enough; each piece must also be found in the factory
        // again.
        const auto live = sheet.LiveEntities();
        for (JovEntity* piece : pieces)
            EXPECT_NE(std::find(live.begin(), live.end(), piece), live.end());
    }
}

struct CutCase
{
    const char* name;
    std::vector<Edge> segments;
    std::vector<Edge> expected;
};

TEST(CutEntities, Figures)
{
    // The near cases show where the cut draws its lines. The shallow segment rises 2 over 100, a
    // sine of about 0.02, which is under the 0.05 limit. In the last case the crossings lie at x =
    // 50 and 50.05: the long segment is cut once, at 50, yet both short ones are cut at their own
    // crossing.
    const CutCase cases[] = {
        {"a touching end is not cut, the other segment is",
         {{0, 0, 100, 0}, {50, 0, 50, 40}},
         {{0, 0, 50, 0}, {50, 0, 100, 0}, {50, 0, 50, 40}}},
        {"an end 0.05 short of a segment cuts that segment only",
         {{0, 0, 100, 0}, {50, 0.05, 50, 40}},
         {{0, 0, 50, 0}, {50, 0, 100, 0}, {50, 0.05, 50, 40}}},
        {"three segments across a long one give four pieces and no duplicates",
         {{0, 0, 100, 0}, {20, -10, 20, 10}, {50, -10, 50, 10}, {80, -10, 80, 10}},
         {{0, 0, 20, 0},
          {20, 0, 50, 0},
          {50, 0, 80, 0},
          {80, 0, 100, 0},
          {20, -10, 20, 0},
          {20, 0, 20, 10},
          {50, -10, 50, 0},
          {50, 0, 50, 10},
          {80, -10, 80, 0},
          {80, 0, 80, 10}}},
        {"colinear overlapping segments are not cut by each other",
         {{0, 0, 100, 0}, {50, 0, 150, 0}},
         {{0, 0, 100, 0}, {50, 0, 150, 0}}},
        {"a shallow crossing (parallel within 0.05) is not cut",
         {{0, 0, 100, 0}, {0, -1, 100, 1}},
         {{0, 0, 100, 0}, {0, -1, 100, 1}}},
        {"two crossings closer than the tolerance make one cut",
         {{0, 0, 100, 0}, {50, -10, 50, 10}, {50.05, -10, 50.05, 10}},
         {{0, 0, 50, 0},
          {50, 0, 100, 0},
          {50, -10, 50, 0},
          {50, 0, 50, 10},
          {50.05, -10, 50.05, 0},
          {50.05, 0, 50.05, 10}}},
    };
    for (const CutCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sheet sheet;
        for (const Edge& e : c.segments)
            sheet.Add(e[0], e[1], e[2], e[3]);
        UNDO::CommandHistory history;
        ASSERT_TRUE(history.Run(new UNDO::CommandCutEntities(32944, &sheet.factory, sheet.all)));
        std::vector<Edge> expected = c.expected;
        // The expected pieces may be written with their ends either way round; they are put in
        // order here before the comparison.
        for (Edge& e : expected)
            if (Point_2(e[2], e[3]) < Point_2(e[0], e[1]))
                e = {e[2], e[3], e[0], e[1]};
        EXPECT_TRUE(SameEdges(sheet.Edges(), expected, 1e-9));
    }
}

// Pieces keep the pen, group and layer of their origin; arcs in the list stay and are unselected.
TEST(CutEntities, PiecesKeepTheirOriginsPenGroupAndLayer)
{
    Sheet sheet;
    // The two segments differ in pen and group and cross at (50, 0), so a piece that took its
    // properties from the wrong origin would show in the snapshot.
    sheet.Add(0, 0, 100, 0, JovPen::PENFOLD, sheet.other);
    sheet.Add(50, -50, 50, 50);
    JovArc* arc = sheet.factory.CreateNewArc(JovPen::PENCUT, sheet.group, Point_2(50, 0), 10, 0, 180);
    arc->SetLayer(sheet.layer);
    arc->SetSelected(true);
    // Added by hand, because Sheet::Add lists only the segments it makes.
    sheet.all.push_back(arc);
    // With true, each line has one more figure after the DXF layer: 1 for the cut pen and 5 for
    // the crease pen in the lines expected below.
    Jov3DTest::PeerDrawing peer(true);
    UNDO::CommandHistory history;
    ASSERT_TRUE(history.Run(new UNDO::CommandCutEntities(32944, &sheet.factory, sheet.all)));
    EXPECT_FALSE(arc->IsSelected());
    EXPECT_FALSE(arc->IsDeleted());
    peer.Snapshot("cut", sheet.factory);
    ASSERT_TRUE(history.Undo());
    peer.Snapshot("undone", sheet.factory);
    const auto steps = peer.Read();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_TRUE(Jov3DTest::SameLines(steps[0], {"G1/L1 ARC 10 1 50 0 10 0 180", "G1/L1 LINE 10 1 50 -50 50 0",
                                                "G1/L1 LINE 10 1 50 0 50 50", "G2/L1 LINE 20 5 0 0 50 0",
                                                "G2/L1 LINE 20 5 50 0 100 0"}));
    EXPECT_TRUE(Jov3DTest::SameLines(
        steps[1], {"G1/L1 ARC 10 1 50 0 10 0 180", "G1/L1 LINE 10 1 50 -50 50 50", "G2/L1 LINE 20 5 0 0 100 0"}));
}

TEST(CutPairs, TwoSegmentsAndArcs)
{
    {
        SCOPED_TRACE("crossing in their middles: four pieces, one undo restores both");
        Sheet sheet;
        // The diagonals of a 100 x 100 square, which meet at (50, 50).
        JovSegment* a = sheet.Add(0, 0, 100, 100);
        JovSegment* b = sheet.Add(0, 100, 100, 0);
        UNDO::CommandHistory history;
        auto* command = new UNDO::CommandCutSegments(32944, &sheet.factory, a, b);
        EXPECT_EQ(command->GetName(), "Cut segments");
        ASSERT_TRUE(history.Run(command));
        EXPECT_TRUE(
            SameEdges(sheet.Edges(), {{0, 0, 50, 50}, {50, 50, 100, 100}, {0, 100, 50, 50}, {50, 50, 100, 0}}, 1e-9));
        const auto pieces = command->GetCreated();
        ASSERT_TRUE(history.Undo());
        // A tolerance of 0: the undo must bring back the exact coordinates.
        EXPECT_TRUE(SameEdges(sheet.Edges(), {{0, 0, 100, 100}, {0, 100, 100, 0}}, 0));
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(command->GetCreated(), pieces);
        EXPECT_EQ(sheet.Edges().size(), 4u);
    }
    {
        SCOPED_TRACE("apart: a step without effect");
        Sheet sheet;
        JovSegment* a = sheet.Add(0, 0, 10, 0);
        JovSegment* b = sheet.Add(0, 5, 10, 6);
        UNDO::CommandHistory history;
        // Run succeeds although there is nothing to cut, so the command still takes its place in
        // the undo list.
        ASSERT_TRUE(history.Run(new UNDO::CommandCutSegments(32944, &sheet.factory, a, b)));
        EXPECT_EQ(history.GetUndoList().size(), 1u);
        EXPECT_EQ(sheet.Edges().size(), 2u);
    }
    {
        SCOPED_TRACE("arcs are never deleted without pieces");
        Sheet sheet;
        JovSegment* s = sheet.Add(-20, 0, 20, 0);
        // The circles have radius 10 and centres 5 apart, so they do cross, and the segment meets
        // the first one at x = -10 and x = 10. The test thus shows that these commands delete
        // nothing even where there are crossings.
        JovArc* a1 = sheet.factory.CreateNewArc(JovPen::PENCUT, sheet.group, Point_2(0, 0), 10, 0, 360);
        JovArc* a2 = sheet.factory.CreateNewArc(JovPen::PENCUT, sheet.group, Point_2(5, 0), 10, 0, 360);
        UNDO::CommandHistory history;
        auto* arcs = new UNDO::CommandCutArcs(32944, &sheet.factory, a1, a2);
        EXPECT_EQ(arcs->GetName(), "Cut arcs");
        ASSERT_TRUE(history.Run(arcs));
        auto* mixed = new UNDO::CommandCutArcSegment(32944, &sheet.factory, s, a1);
        EXPECT_EQ(mixed->GetName(), "Cut segment/arc");
        ASSERT_TRUE(history.Run(mixed));
        EXPECT_FALSE(a1->IsDeleted() || a2->IsDeleted() || s->IsDeleted());
        EXPECT_EQ(history.GetUndoList().size(), 2u);
    }
}

// A listener that throws half-way through a cut: Execute reports the failure and the drawing is
// as it was, with no piece left in it and no step in the history.
TEST(CutPairs, AFailedCutLeavesTheDrawingAsItWas)
{
    struct ThrowingFactory : JovFactory
    {
        void NotifyEntityRemoved(JovEntity* entity) override
        {
            // The first notification passes and the second throws before it reaches the base
            // class, so one removal has gone through when the cut fails. The test is for equality,
            // so later notifications, including those sent while the cut is taken back, are not
            // disturbed.
            if (++calls == 2)
                throw std::runtime_error("listener failed");
            JovFactory::NotifyEntityRemoved(entity);
        }
        int calls = 0;
    };
    ThrowingFactory factory;
    JovSegment* a = factory.CreateNewSegment(JovPen::PENCUT, nullptr, Point_2(0, 0), Point_2(100, 100));
    JovSegment* b = factory.CreateNewSegment(JovPen::PENCUT, nullptr, Point_2(0, 100), Point_2(100, 0));
    UNDO::CommandHistory history;
    // The exception does not leave Run; it arrives here as false, and the history deletes the
    // command.
    EXPECT_FALSE(history.Run(new UNDO::CommandCutSegments(32944, &factory, a, b)));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(a->IsDeleted() || b->IsDeleted());
    Live visitor;
    factory.ProcessVisitor(&visitor, JovFilter());
    // Exactly the two originals, in this order; a leftover piece would make the list longer.
    EXPECT_EQ(visitor.entities, (std::vector<const JovEntity*>{a, b}));
}

// A segment with a coordinate that has no exact value cannot enter the arrangement: it stays
// uncut and the rest is cut.
TEST(CutEntities, ANonFiniteSegmentIsLeftAlone)
{
    Sheet sheet;
    sheet.Add(0, 0, 100, 0);
    sheet.Add(50, -10, 50, 10);
    // One NaN coordinate is enough to keep the segment out of the cut, even though its other three
    // are finite.
    sheet.Add(0, 0, std::nan(""), 5);
    UNDO::CommandHistory history;
    ASSERT_TRUE(history.Run(new UNDO::CommandCutEntities(32944, &sheet.factory, sheet.all)));
    // Two pieces from each of the crossing segments and the one left alone: 2 + 2 + 1.
    EXPECT_EQ(sheet.Edges().size(), 5u);
}

struct CornerCase
{
    const char* name;
    bool rounding;
    Edge first;
    Edge second;
    // The distance cut off along each segment for a chamfer, or the radius for a rounding.
    double value;
    // Empty when the command refuses.
    std::vector<std::string> expected;
};

// The first case meets at (100, 0): 10 back along each segment gives (90, 0) and (100, 10), which
// the new line joins. Rounding with 20 puts the centre at (80, 20) and the arc from 270 to 360
// degrees, touching at (80, 0) and (100, 20). In the equal distances case both ends of the first
// segment are 50 from the corner, and (50, 0) is kept. Trimmed segments list their far end first.
// A radius of 150 needs 150 along each segment, and they have only 100.
const CornerCase kCorners[] = {
    {"chamfer 10 at a corner",
     false,
     {0, 0, 100, 0},
     {100, 0, 100, 100},
     10,
     {"G1/L1 LINE 10 1 0 0 90 0", "G1/L1 LINE 10 1 100 100 100 10", "G1/L1 LINE 10 1 90 0 100 10"}},
    {"chamfer of segments that stop short extends them",
     false,
     {0, 0, 80, 0},
     {100, 20, 100, 100},
     10,
     {"G1/L1 LINE 10 1 0 0 90 0", "G1/L1 LINE 10 1 100 100 100 10", "G1/L1 LINE 10 1 90 0 100 10"}},
    {"equal distances take the second point as the far end",
     false,
     {-50, 0, 50, 0},
     {0, 0, 0, 100},
     10,
     {"G1/L1 LINE 10 1 50 0 10 0", "G1/L1 LINE 10 1 0 100 0 10", "G1/L1 LINE 10 1 10 0 0 10"}},
    {"rounding 20 of perpendicular 100-unit segments",
     true,
     {0, 0, 100, 0},
     {100, 0, 100, 100},
     20,
     {"G1/L1 LINE 10 1 0 0 80 0", "G1/L1 LINE 10 1 100 100 100 20", "G1/L1 ARC 10 1 80 20 20 270 360"}},
    {"a radius that does not fit", true, {0, 0, 100, 0}, {100, 0, 100, 100}, 150, {}},
    {"a chamfer longer than a segment", false, {0, 0, 100, 0}, {100, 0, 100, 5}, 10, {}},
    {"parallel segments", false, {0, 0, 100, 0}, {0, 10, 100, 10}, 10, {}},
    {"parallel segments, rounding", true, {0, 0, 100, 0}, {0, 10, 100, 10}, 5, {}},
    {"a zero chamfer", false, {0, 0, 100, 0}, {100, 0, 100, 100}, 0, {}},
    {"a negative chamfer", false, {0, 0, 100, 0}, {100, 0, 100, 100}, -5, {}},
    {"a zero radius", true, {0, 0, 100, 0}, {100, 0, 100, 100}, 0, {}},
    {"a negative radius", true, {0, 0, 100, 0}, {100, 0, 100, 100}, -20, {}},
};

TEST(CornerCommands, FiguresUndoAndRedo)
{
    for (const CornerCase& c : kCorners)
    {
        SCOPED_TRACE(c.name);
        Sheet sheet;
        JovSegment* a = sheet.Add(c.first[0], c.first[1], c.first[2], c.first[3]);
        JovSegment* b = sheet.Add(c.second[0], c.second[1], c.second[2], c.second[3]);
        // Copies of the points, not references, since the command moves the segments' ends.
        const Point_2 before[4] = {a->Pt0(), a->Pt1(), b->Pt0(), b->Pt1()};
        UNDO::CommandHistory history;
        // The cast gives the two branches a common type; pointers to two different derived classes
        // would not combine by themselves.
        UNDO::CommandCorner* command =
            c.rounding
                ? static_cast<UNDO::CommandCorner*>(new UNDO::CommandRounding(32943, &sheet.factory, a, b, c.value))
                : new UNDO::CommandChamfer(32942, &sheet.factory, a, b, c.value);
        // Must come before Run: a refused command is deleted there, and the pointer is not used
        // again on that path.
        EXPECT_EQ(command->GetName(), c.rounding ? "Rounding" : "Chamfer");
        const bool done = history.Run(command);
        EXPECT_EQ(done, !c.expected.empty());
        if (!done)
        {
            // Two live entities mean that no new line or arc was left behind by the refused
            // command.
            EXPECT_EQ(sheet.LiveEntities().size(), 2u);
            EXPECT_TRUE(a->Pt0() == before[0] && a->Pt1() == before[1] && b->Pt0() == before[2] &&
                        b->Pt1() == before[3]);
            EXPECT_FALSE(history.CanUndo());
            continue;
        }
        Jov3DTest::PeerDrawing peer(true);
        peer.Snapshot("done", sheet.factory);
        // The new chamfer line or rounding arc, remembered so that the redo can be shown to bring
        // back the same object.
        JovEntity2D* piece = command->GetCreated();
        ASSERT_TRUE(history.Undo());
        // Undo gives back both segments exactly, with their point order.
        EXPECT_TRUE(a->Pt0() == before[0] && a->Pt1() == before[1] && b->Pt0() == before[2] && b->Pt1() == before[3]);
        // The chamfer line or arc is gone again and only the two segments remain.
        EXPECT_EQ(sheet.LiveEntities().size(), 2u);
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(command->GetCreated(), piece);
        peer.Snapshot("redone", sheet.factory);
        const auto steps = peer.Read();
        ASSERT_EQ(steps.size(), 2u);
        // The drawing is compared both after the first run and after the redo, so a redo that
        // moved the ends differently would be noticed.
        EXPECT_TRUE(Jov3DTest::SameLines(steps[0], c.expected));
        EXPECT_TRUE(Jov3DTest::SameLines(steps[1], c.expected));
    }
}
} // namespace
