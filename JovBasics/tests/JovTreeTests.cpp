// Segment graph cleaning: the documented cases, a literal rescanning model of the passes on
// random drawings, and a generated carton sheet judged by shapely.
#include <JovBasics/JovTree.h>
#include <JovBasics/AngleMath.h>
#include <JovBasics/SegmentHelpers.h>

#include <TestSupport/AssignToItself.h>
#include <TestSupport/CapturingAppender.h>
#include <TestSupport/CartonDieLine.h>
#include <TestSupport/MixedSheet.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <locale>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using JovBasics::JovTree;

namespace
{
struct Typed
{
    Segment_2 segment;
    unsigned char type;
};

std::vector<Typed> Result(const JovTree& tree)
{
    std::vector<Typed> result;
    for (unsigned int i = 0; i < tree.GetNoSegments(); ++i)
    {
        Typed t;
        tree.GetSegment(i, t.segment, t.type);
        result.push_back(t);
    }
    return result;
}

bool Same(const Segment_2& a, const Segment_2& b) { return a == b || a == b.opposite(); }

bool Contains(const std::vector<Typed>& segments, const Segment_2& s)
{
    return std::any_of(segments.begin(), segments.end(), [&](const Typed& t) { return Same(t.segment, s); });
}

// The tree's counts after each pass, read from the log.
std::map<std::string, std::string> CountsByTitle(const TestSupport::CapturingAppender& log)
{
    std::map<std::string, std::string> counts;
    std::string title;
    for (const TestSupport::LogLine& line : log.Lines())
    {
        if (line.function != "JovBasics::JovTree::ToLogFile")
            continue;
        if (line.message.rfind("***", 0) == 0)
            title = line.message;
        else
            counts[title] = line.message;
    }
    return counts;
}

std::string Counts(int points, int segments)
{
    return "Number of points : " + std::to_string(points) + " -  - Number of segments : " + std::to_string(segments) +
           " - ";
}

void AddSquare(JovTree& tree, double x, double y, double side, unsigned char type)
{
    const Point_2 a(x, y), b(x + side, y), c(x + side, y + side), d(x, y + side);
    tree.InsertSegment(Segment_2(a, b), type);
    tree.InsertSegment(Segment_2(b, c), type);
    tree.InsertSegment(Segment_2(c, d), type);
    tree.InsertSegment(Segment_2(d, a), type);
}
} // namespace

TEST(JovTree, InsertSegmentMakesTargetPointFirstAndKeepsDirection)
{
    JovTree tree;
    tree.InsertSegment(Segment_2(Point_2(0, 0), Point_2(10, 0)), 1);
    EXPECT_EQ(tree.GetNoPoints(), 2u);
    EXPECT_EQ(tree.GetNoSegments(), 1u);
    EXPECT_EQ(tree.GetSegmentDescription(0), "Segment Id=0 Pts=(0,0)<->(10,0)");
    EXPECT_EQ(tree.ToString(), Counts(2, 1));
}

TEST(JovTree, IndexPastTheEndThrows)
{
    JovTree tree;
    tree.InsertSegment(Segment_2(Point_2(0, 0), Point_2(1, 0)), 1);
    Segment_2 s;
    unsigned char type = 0;
    for (const unsigned int index : {1u, 7u})
    {
        try
        {
            tree.GetSegment(index, s, type);
            FAIL() << "no exception";
        }
        catch (const std::exception& e)
        {
            EXPECT_STREQ(e.what(), "Index is out of bounds");
        }
        EXPECT_THROW(tree.GetSegmentDescription(index), std::out_of_range);
    }
}

TEST(JovTree, NearEndsMergeThenStraightChainJoinsOnlyForEqualTypes)
{
    for (const unsigned char secondType : {1, 6})
    {
        TestSupport::CapturingAppender log;
        JovTree tree;
        tree.InsertSegment(Segment_2(Point_2(0, 0), Point_2(10, 0)), 1);
        tree.InsertSegment(Segment_2(Point_2(10.0005, 0), Point_2(20, 0)), secondType);
        tree.Build(0.001, 0.01);
        const auto counts = CountsByTitle(log);
        EXPECT_EQ(counts.at("*** Initial ***"), Counts(4, 2));
        EXPECT_EQ(counts.at("*** After MergePoints ***"), Counts(3, 2));
        if (secondType == 1)
        {
            EXPECT_EQ(counts.at("*** After MergeColinearSegments ***"), Counts(2, 1));
            EXPECT_TRUE(log.Contains(nsCLog::INFO, "JovBasics::JovTree::RemoveDisconnectedSegments",
                                     "Removing unconnected segment : (0,0) - (20,0)\n"));
        }
        else
        {
            EXPECT_EQ(counts.at("*** After MergeColinearSegments ***"), Counts(3, 2));
            // The earlier point of the pair survives, at its own position.
            EXPECT_TRUE(log.Contains(nsCLog::INFO, "JovBasics::JovTree::RemoveDisconnectedSegments",
                                     "Removing unconnected segment : (0,0) - (10,0)\n"));
        }
        EXPECT_EQ(tree.GetNoSegments(), 0u);
        EXPECT_TRUE(log.Contains(nsCLog::INFO, "JovBasics::JovTree::RemoveDisconnectedSegments",
                                 "No of unconnected extremities : 2"));
    }
}

TEST(JovTree, LogsEveryPassTitleInOrder)
{
    TestSupport::CapturingAppender log;
    JovTree tree;
    AddSquare(tree, 0, 0, 1, 1);
    tree.Build(0.001, 0.01);
    std::vector<std::string> titles;
    for (const TestSupport::LogLine& line : log.Lines())
        if (line.function == "JovBasics::JovTree::ToLogFile" && line.message.rfind("***", 0) == 0)
        {
            EXPECT_EQ(line.severity, nsCLog::INFO);
            titles.push_back(line.message);
        }
    EXPECT_EQ(titles, (std::vector<std::string>{
                          "*** Initial ***", "*** After MergePoints ***",
                          "*** After AddSegmentSplittingForNearPoints ***", "*** After MergeColinearSegments ***",
                          "*** After RemoveDisconnectedSegments ***", "*** After SortByTypeAndPosition ***"}));
}

TEST(JovTree, TJunctionSplitsAtTheStemEndNotAtTheCrossing)
{
    {
        TestSupport::CapturingAppender log;
        JovTree tree;
        tree.InsertSegment(Segment_2(Point_2(0, 0), Point_2(10, 0)), 1);
        tree.InsertSegment(Segment_2(Point_2(5, 0.0004), Point_2(5, 10)), 1);
        tree.Build(0.001, 0.01);
        EXPECT_EQ(CountsByTitle(log).at("*** After AddSegmentSplittingForNearPoints ***"), Counts(4, 3));
        EXPECT_TRUE(log.Contains(nsCLog::INFO, "JovBasics::JovTree::RemoveDisconnectedSegments",
                                 "No of unconnected extremities : 3"));
    }
    // Closed on both sides, the split survives and shows where it happened.
    JovTree tree;
    AddSquare(tree, 0, 0, 10, 1);
    tree.InsertSegment(Segment_2(Point_2(5, 0.0004), Point_2(5, 10)), 6);
    tree.Build(0.001, 0.01);
    const std::vector<Typed> result = Result(tree);
    EXPECT_EQ(result.size(), 7u);
    EXPECT_TRUE(Contains(result, Segment_2(Point_2(0, 0), Point_2(5, 0.0004))));
    EXPECT_TRUE(Contains(result, Segment_2(Point_2(5, 0.0004), Point_2(10, 0))));
    EXPECT_TRUE(Contains(result, Segment_2(Point_2(5, 0.0004), Point_2(5, 10))));
}

TEST(JovTree, CrossingSegmentsMeetAtANewPoint)
{
    {
        TestSupport::CapturingAppender log;
        JovTree tree;
        tree.InsertSegment(Segment_2(Point_2(0, -5), Point_2(0, 5)), 1);
        tree.InsertSegment(Segment_2(Point_2(-5, 0), Point_2(5, 0)), 1);
        tree.Build(0.001, 0.01);
        EXPECT_EQ(CountsByTitle(log).at("*** After AddSegmentSplittingForNearPoints ***"), Counts(5, 4));
    }
    JovTree tree;
    AddSquare(tree, -5, -5, 10, 1);
    tree.InsertSegment(Segment_2(Point_2(0, -5), Point_2(0, 5)), 6);
    tree.InsertSegment(Segment_2(Point_2(-5, 0), Point_2(5, 0)), 6);
    tree.Build(0.001, 0.01);
    const std::vector<Typed> result = Result(tree);
    EXPECT_EQ(result.size(), 12u);
    for (const Point_2& end : {Point_2(0, -5), Point_2(0, 5), Point_2(-5, 0), Point_2(5, 0)})
        EXPECT_TRUE(Contains(result, Segment_2(Point_2(0, 0), end)));
}

// The bottom of a 10 x 10 cut square drawn in pieces: pieces of one type along one line that
// overlap are one segment before the splitting, each piece taken in counted as a duplicate;
// pieces that only touch are left to the straight-chain pass, and other types are split.
TEST(JovTree, OverlappingPiecesOfALineBecomeOneBeforeSplitting)
{
    const struct
    {
        const char* name;
        std::vector<Typed> bottom;
        unsigned int merged;
        std::string afterSplitting;
        std::vector<Typed> expected;
    } cases[] = {
        {"two overlapping halves",
         {{Segment_2(Point_2(0, 0), Point_2(6, 0)), 1}, {Segment_2(Point_2(4, 0), Point_2(10, 0)), 1}},
         1,
         Counts(4, 4),
         {{Segment_2(Point_2(0, 0), Point_2(10, 0)), 1}}},
        {"a piece over the side, three in a chain, one reversed",
         {{Segment_2(Point_2(0, 0), Point_2(10, 0)), 1},
          {Segment_2(Point_2(2, 0), Point_2(3, 0)), 1},
          {Segment_2(Point_2(9, 0), Point_2(5, 0)), 1}},
         2,
         Counts(4, 4),
         {{Segment_2(Point_2(0, 0), Point_2(10, 0)), 1}}},
        {"halves that only touch",
         {{Segment_2(Point_2(0, 0), Point_2(5, 0)), 1}, {Segment_2(Point_2(5, 0), Point_2(10, 0)), 1}},
         0,
         Counts(5, 5),
         {{Segment_2(Point_2(0, 0), Point_2(10, 0)), 1}}},
        {"a cut half and a crease half",
         {{Segment_2(Point_2(0, 0), Point_2(6, 0)), 1}, {Segment_2(Point_2(4, 0), Point_2(10, 0)), 6}},
         1,
         Counts(6, 6),
         {{Segment_2(Point_2(0, 0), Point_2(4, 0)), 1}, {Segment_2(Point_2(4, 0), Point_2(10, 0)), 6}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSupport::CapturingAppender log;
        JovTree tree;
        for (const Typed& t : c.bottom)
            tree.InsertSegment(t.segment, t.type);
        const Point_2 a(0, 0), b(10, 0), e(10, 10), f(0, 10);
        tree.InsertSegment(Segment_2(b, e), 1);
        tree.InsertSegment(Segment_2(e, f), 1);
        tree.InsertSegment(Segment_2(f, a), 1);
        tree.Build(0.001, 0.01);
        EXPECT_EQ(tree.GetNoMergedDuplicates(), c.merged);
        EXPECT_EQ(CountsByTitle(log).at("*** After AddSegmentSplittingForNearPoints ***"), c.afterSplitting);
        const std::vector<Typed> result = Result(tree);
        EXPECT_EQ(result.size(), 3u + c.expected.size());
        for (const Typed& t : c.expected)
            EXPECT_TRUE(std::any_of(result.begin(), result.end(), [&](const Typed& r) {
                return Same(r.segment, t.segment) && r.type == t.type;
            })) << t.segment;
    }
}

TEST(JovTree, PruningKeepsClosedCircuitsOnly)
{
    JovTree square;
    AddSquare(square, 0, 0, 10, 1);
    square.Build(0.001, 0.01);
    EXPECT_EQ(square.GetNoSegments(), 4u);

    JovTree tailed;
    AddSquare(tailed, 0, 0, 10, 1);
    tailed.InsertSegment(Segment_2(Point_2(10, 10), Point_2(13, 14)), 1);
    tailed.InsertSegment(Segment_2(Point_2(13, 14), Point_2(15, 14)), 1);
    tailed.Build(0.001, 0.01);
    const std::vector<Typed> result = Result(tailed);
    EXPECT_EQ(result.size(), 4u);
    EXPECT_FALSE(Contains(result, Segment_2(Point_2(10, 10), Point_2(13, 14))));
    // Points stay even when their segments went.
    EXPECT_EQ(tailed.GetNoPoints(), 6u);
}

TEST(JovTree, CutLinesComeFirstThenEachGroupByLeftXThenBottomY)
{
    JovTree tree;
    AddSquare(tree, 20, 0, 5, 6);
    AddSquare(tree, 0, 0, 5, 1);
    AddSquare(tree, 10, 0, 5, 2);
    tree.Build(0.001, 0.01);
    const std::vector<Typed> result = Result(tree);
    ASSERT_EQ(result.size(), 12u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(result[i].type, 1);
    const auto key = [](const Segment_2& s) {
        return std::make_pair(std::min(s.source().x(), s.target().x()), std::min(s.source().y(), s.target().y()));
    };
    for (std::size_t i = 1; i < result.size(); ++i)
    {
        if ((result[i].type == 1) == (result[i - 1].type == 1))
        {
            EXPECT_LE(key(result[i - 1].segment), key(result[i].segment)) << i;
        }
    }
    // Other types are not ordered among themselves: the square at x = 10 (type 2) comes before
    // the one at x = 20 (type 6) because of its position only.
    EXPECT_EQ(result[4].type, 2);
    EXPECT_EQ(result[11].type, 6);
}

TEST(JovTree, CopyIsIndependent)
{
    JovTree tree;
    AddSquare(tree, 0, 0, 10, 1);
    tree.InsertSegment(Segment_2(Point_2(10, 10), Point_2(13, 14)), 1);
    JovTree copy(tree);
    copy.Build(0.001, 0.01);
    EXPECT_EQ(copy.GetNoSegments(), 4u);
    EXPECT_EQ(tree.GetNoSegments(), 5u);
    tree = copy;
    EXPECT_EQ(tree.GetNoSegments(), 4u);
    EXPECT_EQ(Result(tree).size(), 4u);
    AssignToItself(tree);
    EXPECT_EQ(tree.GetNoPoints(), copy.GetNoPoints());
    tree.Clear();
    EXPECT_EQ(tree.GetNoSegments(), 0u);
    EXPECT_EQ(copy.GetNoSegments(), 4u);
}

TEST(JovTree, ExactlyStraightPiecesAlwaysJoin)
{
    // The cosine of a straight continuation may round just past -1.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> coord(-1000, 1000);
    for (int i = 0; i < 200; ++i)
    {
        const Point_2 a(coord(rng), coord(rng)), c(coord(rng), coord(rng));
        const Point_2 b = CGAL::midpoint(a, c);
        JovTree tree;
        tree.InsertSegment(Segment_2(a, b), 1);
        tree.InsertSegment(Segment_2(b, c), 1);
        tree.InsertSegment(Segment_2(c, Point_2(c.x() + 1, c.y() + 1)), 1);
        tree.InsertSegment(Segment_2(Point_2(c.x() + 1, c.y() + 1), a), 1);
        tree.Build(1e-9, 1e-6);
        EXPECT_EQ(tree.GetNoSegments(), 3u) << i;
    }
}

// ---- the passes as written: lists scanned in order, the scan started again after each change.

namespace
{
class RescanningModel
{
public:
    void Insert(const Segment_2& s, unsigned char type)
    {
        const int t = NewPoint(s.target());
        const int src = NewPoint(s.source());
        NewSegment(src, t, type);
    }

    void Build(double d, double a)
    {
        MergePoints(d);
        Deduplicate();
        Join(d);
        Split(d);
        Deduplicate();
        MergeColinear(a);
        Prune();
        std::vector<int> cuts, rest;
        for (int s : segs)
            (S[s].type == 1 ? cuts : rest).push_back(s);
        segs = cuts;
        segs.insert(segs.end(), rest.begin(), rest.end());
    }

    std::vector<std::tuple<unsigned char, Point_2, Point_2>> Segments() const
    {
        std::vector<std::tuple<unsigned char, Point_2, Point_2>> out;
        for (int s : segs)
            out.emplace_back(S[s].type, P[S[s].a].p, P[S[s].b].p);
        return out;
    }
    std::size_t NoPoints() const { return pts.size(); }
    // Segments that went as drawn again: the same two points, or taken into an overlapping one.
    std::size_t NoMerged() const { return merged; }

private:
    struct Pt
    {
        Point_2 p;
        std::vector<int> segs;
        bool done = false;
    };
    struct Sg
    {
        int a, b;
        unsigned char type;
        bool done = false;
    };

    int NewPoint(const Point_2& p)
    {
        P.push_back({p, {}, false});
        pts.push_back(static_cast<int>(P.size()) - 1);
        return pts.back();
    }
    int NewSegment(int a, int b, unsigned char type)
    {
        S.push_back({a, b, type, false});
        const int s = static_cast<int>(S.size()) - 1;
        P[a].segs.push_back(s);
        P[b].segs.push_back(s);
        segs.push_back(s);
        return s;
    }
    void Detach(int p, int s)
    {
        auto& v = P[p].segs;
        v.erase(std::find(v.begin(), v.end(), s));
    }
    void DeleteSegment(int s)
    {
        Detach(S[s].a, s);
        Detach(S[s].b, s);
        segs.erase(std::find(segs.begin(), segs.end(), s));
    }
    void DeletePoint(int p) { pts.erase(std::find(pts.begin(), pts.end(), p)); }
    bool Has(int s, int p) const { return S[s].a == p || S[s].b == p; }
    int Other(int s, int p) const { return S[s].a == p ? S[s].b : S[s].a; }
    void Split(int s, int p)
    {
        const Sg copy = S[s];
        chains.insert({chainOf[s], p});
        for (const int half : {NewSegment(copy.a, p, copy.type), NewSegment(p, copy.b, copy.type)})
        {
            chainOf.resize(S.size(), -1);
            chainOf[half] = chainOf[s];
        }
        DeleteSegment(s);
    }
    // Each segment as the splitting finds it is a chain of pieces that goes through a point at
    // most once: a point already on the chain cuts none of its pieces.
    bool MayCut(int s, int p) const { return chains.count({chainOf[s], p}) == 0; }
    int Close(int s, const Point_2& x, double d) const
    {
        if (CGAL::squared_distance(P[S[s].a].p, x) < d * d)
            return S[s].a;
        if (CGAL::squared_distance(P[S[s].b].p, x) < d * d)
            return S[s].b;
        return -1;
    }

    void MergePoints(double d)
    {
        for (bool changed = true; changed;)
        {
            changed = false;
            for (std::size_t i = 0; i < pts.size() && !changed; ++i)
            {
                const int q = pts[i];
                if (P[q].done)
                    continue;
                for (const int r : pts)
                    if (r != q && !P[r].done && CGAL::squared_distance(P[q].p, P[r].p) < d * d)
                    {
                        for (const int s : std::vector<int>(P[r].segs))
                            if (Has(s, q))
                                DeleteSegment(s);
                        for (const int s : P[r].segs)
                        {
                            P[q].segs.push_back(s);
                            (S[s].a == r ? S[s].a : S[s].b) = q;
                        }
                        P[r].segs.clear();
                        DeletePoint(r);
                        changed = true;
                        break;
                    }
                if (!changed)
                    P[q].done = true;
            }
        }
    }

    void Split(double d)
    {
        chainOf.assign(S.size(), -1);
        for (const int s : segs)
        {
            chainOf[s] = s;
            chains.insert({s, S[s].a});
            chains.insert({s, S[s].b});
        }
        for (bool changed = true; changed;)
        {
            changed = false;
            for (std::size_t i = 0; i < segs.size() && !changed; ++i)
            {
                const int s = segs[i];
                if (S[s].done)
                    continue;
                for (std::size_t j = 0; j < segs.size() && !changed; ++j)
                {
                    const int t = segs[j];
                    if (t == s || S[t].done)
                        continue;
                    const Point_2* c = nullptr;
                    boost::optional<boost::variant<Point_2, Segment_2>> x;
                    if (!Has(t, S[s].a) && !Has(t, S[s].b) && !Seg(s).is_degenerate() && !Seg(t).is_degenerate())
                    {
                        x = CGAL::intersection(JovBasics::SegmentHelpers::Extend(Seg(s), d),
                                               JovBasics::SegmentHelpers::Extend(Seg(t), d));
                        c = x ? boost::get<Point_2>(&*x) : nullptr;
                    }
                    if (c == nullptr)
                    {
                        if (const int e = Along(t, s, d); e >= 0)
                        {
                            if (MayCut(s, e))
                                Split(s, e), changed = true;
                        }
                        else if (const int f = Along(s, t, d); f >= 0 && MayCut(t, f))
                            Split(t, f), changed = true;
                        continue;
                    }
                    const int eS = Close(s, *c, d), eT = Close(t, *c, d);
                    if (eS >= 0 && eT >= 0)
                        continue;
                    if (eS >= 0)
                    {
                        if (MayCut(t, eS))
                            Split(t, eS), changed = true;
                    }
                    else if (eT >= 0)
                    {
                        if (MayCut(s, eT))
                            Split(s, eT), changed = true;
                    }
                    else
                    {
                        int node = -1;
                        for (const int p : pts)
                            if (CGAL::squared_distance(P[p].p, *c) < d * d)
                            {
                                node = p;
                                break;
                            }
                        const bool cutS = node < 0 || MayCut(s, node), cutT = node < 0 || MayCut(t, node);
                        if (node < 0)
                            node = NewPoint(*c);
                        if (cutS)
                            Split(s, node), changed = true;
                        if (cutT)
                            Split(t, node), changed = true;
                    }
                }
                if (!changed)
                    S[s].done = true;
            }
        }
    }

    Segment_2 Seg(int s) const { return Segment_2(P[S[s].a].p, P[S[s].b].p); }
    // An end of a, not one of b's, on b away from its ends, a and b lying along one line.
    int Along(int a, int b, double d) const
    {
        if (Seg(a).is_degenerate() || Seg(b).is_degenerate())
            return -1;
        const Line_2 la = Seg(a).supporting_line(), lb = Seg(b).supporting_line();
        for (const int p : {S[a].a, S[a].b, S[b].a, S[b].b})
            if (CGAL::squared_distance(P[p].p, Has(a, p) ? lb : la) >= d * d)
                return -1;
        for (const int p : {S[a].a, S[a].b})
            if (!Has(b, p) && CGAL::squared_distance(P[p].p, Seg(b)) < d * d && Close(b, P[p].p, d) < 0)
                return p;
        return -1;
    }
    // The first segment with a partner of its type along its line (an end of one on the other)
    // takes in the first such partner: it runs from the end furthest back to the end furthest
    // on along its own direction, the partner goes, and so do ends left with no segment.
    void Join(double d)
    {
        for (bool changed = true; changed;)
        {
            changed = false;
            for (std::size_t i = 0; i < segs.size() && !changed; ++i)
                for (std::size_t j = 0; j < segs.size() && !changed; ++j)
                {
                    const int s = segs[i], t = segs[j];
                    if (s == t || S[s].type != S[t].type || (Along(s, t, d) < 0 && Along(t, s, d) < 0))
                        continue;
                    const Point_2 o = P[S[s].a].p;
                    const Vector_2 u = P[S[s].b].p - o;
                    int from = S[s].a, to = S[s].b;
                    for (const int p : {S[t].a, S[t].b})
                    {
                        if ((P[p].p - o) * u < (P[from].p - o) * u)
                            from = p;
                        if ((P[p].p - o) * u > (P[to].p - o) * u)
                            to = p;
                    }
                    const int ends[] = {S[s].a, S[s].b, S[t].a, S[t].b};
                    DeleteSegment(t);
                    for (int* end : {&S[s].a, &S[s].b})
                    {
                        const int now = end == &S[s].a ? from : to;
                        if (*end != now)
                        {
                            Detach(*end, s);
                            *end = now;
                            P[now].segs.push_back(s);
                        }
                    }
                    for (const int p : ends)
                        if (P[p].segs.empty() && std::find(pts.begin(), pts.end(), p) != pts.end())
                            DeletePoint(p);
                    ++merged;
                    changed = true;
                }
        }
    }

    // Later segments joining the same two points go; a cut kept takes the first fold type.
    void Deduplicate()
    {
        for (std::size_t i = 0; i < segs.size(); ++i)
            for (std::size_t j = i + 1; j < segs.size();)
            {
                const int s = segs[i], t = segs[j];
                if (S[s].a != S[s].b && Has(t, S[s].a) && Has(t, S[s].b))
                {
                    if (S[s].type == 1 && S[t].type != 1)
                        S[s].type = S[t].type;
                    DeleteSegment(t);
                    ++merged;
                }
                else
                    ++j;
            }
    }

    bool Mergeable(int s1, int s2, double a) const
    {
        if (S[s1].type != S[s2].type)
            return false;
        const int m = Has(s2, S[s1].a) ? S[s1].a : S[s1].b;
        if (!Has(s2, m))
            return false;
        const Vector_2 u = P[Other(s1, m)].p - P[m].p, v = P[Other(s2, m)].p - P[m].p;
        const double l = std::sqrt(u.squared_length()) * std::sqrt(v.squared_length());
        if (!(l > 0))
            return false;
        return std::fabs(std::acos(std::clamp(u * v / l, -1.0, 1.0)) - JovBasics::AngleMath::kPi) < a;
    }

    void MergeColinear(double a)
    {
        std::vector<int> joints;
        for (const int p : pts)
            if (P[p].segs.size() == 2 && Mergeable(P[p].segs[0], P[p].segs[1], a))
                joints.push_back(p);
        for (const int p : joints)
        {
            const int s = P[p].segs[0], t = P[p].segs[1];
            const int a = Other(s, p), b = Other(t, p);
            // Ends joined already keep their segment, which takes the fold type.
            int twin = -1;
            for (const int u : P[a].segs)
                if (u != s && Has(u, b))
                    twin = u;
            if (twin < 0)
                NewSegment(a, b, S[s].type);
            else
            {
                if (S[twin].type == 1 && S[s].type != 1)
                    S[twin].type = S[s].type;
                ++merged;
            }
            DeleteSegment(s);
            DeleteSegment(t);
            DeletePoint(p);
        }
    }

    void Prune()
    {
        for (bool changed = true; changed;)
        {
            changed = false;
            for (const int p : pts)
                if (P[p].segs.size() == 1)
                {
                    DeleteSegment(P[p].segs[0]);
                    changed = true;
                    break;
                }
        }
    }

    std::vector<Pt> P;
    std::vector<Sg> S;
    std::vector<int> pts, segs;
    std::size_t merged = 0;
    // The chain of each segment and the points each chain goes through.
    std::vector<int> chainOf;
    std::set<std::pair<int, int>> chains;
};

// Strokes snapped to a coarse lattice with sub-tolerance noise: many near ends, T-junctions,
// crossings and straight continuations, in a random order.
std::vector<Typed> RandomDrawing(std::mt19937& rng, double d)
{
    std::uniform_int_distribution<int> lattice(0, 6), kind(0, 2), count(4, 28);
    std::uniform_real_distribution<double> noise(-0.3 * d, 0.3 * d);
    std::vector<Typed> strokes;
    const int n = count(rng);
    for (int i = 0; i < n; ++i)
    {
        const Point_2 a(lattice(rng) + noise(rng), lattice(rng) + noise(rng));
        Point_2 b(lattice(rng) + noise(rng), lattice(rng) + noise(rng));
        if (b == a)
            b = Point_2(a.x() + 1, a.y());
        strokes.push_back({Segment_2(a, b), static_cast<unsigned char>(kind(rng) == 0 ? 6 : 1)});
    }
    return strokes;
}

// Pieces of a few lattice lines, overlapping, touching or apart, mostly of one type, with
// sub-tolerance noise and a few strokes across them, in a random order.
std::vector<Typed> PiecesOfLines(std::mt19937& rng, double d)
{
    const int directions[][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {2, 1}};
    std::uniform_int_distribution<int> lattice(0, 6), direction(0, 4), lines(1, 3), pieces(2, 6), kind(0, 3);
    std::uniform_real_distribution<double> noise(-0.3 * d, 0.3 * d), along(0.0, 3.0);
    std::vector<Typed> strokes;
    for (int n = lines(rng); n > 0; --n)
    {
        const double ox = lattice(rng), oy = lattice(rng);
        const int* u = directions[direction(rng)];
        for (int k = pieces(rng); k > 0; --k)
        {
            // Half the ends on lattice steps, so that some pieces end exactly where others do.
            const auto at = [&](double t) {
                if (kind(rng) < 2)
                    t = std::round(t);
                return Point_2(ox + t * u[0] + noise(rng), oy + t * u[1] + noise(rng));
            };
            const double t0 = along(rng);
            const Point_2 a = at(t0), b = at(t0 + 0.2 + along(rng));
            strokes.push_back({Segment_2(a, b), static_cast<unsigned char>(kind(rng) == 0 ? 1 : 6)});
        }
    }
    for (const Typed& t : RandomDrawing(rng, d))
        if (strokes.size() < 24)
            strokes.push_back(t);
    std::shuffle(strokes.begin(), strokes.end(), rng);
    return strokes;
}

// Strokes between lattice points, many ends exactly on them (0 written as 0 or -0) and the rest
// within the tolerance of them, some strokes drawn twice: points at one spot, with near points
// between them in list order.
std::vector<Typed> EndsAtOneSpot(std::mt19937& rng, double d)
{
    std::uniform_int_distribution<int> lattice(0, 4), kind(0, 3), count(4, 24);
    std::uniform_real_distribution<double> noise(-0.6 * d, 0.6 * d);
    const auto at = [&]() {
        double x = lattice(rng), y = lattice(rng);
        if (kind(rng) == 0)
            x += noise(rng), y += noise(rng);
        else if (kind(rng) == 0)
            x = x == 0.0 ? -0.0 : x, y = y == 0.0 ? -0.0 : y;
        return Point_2(x, y);
    };
    std::vector<Typed> strokes;
    for (int n = count(rng); n > 0; --n)
    {
        const Point_2 a = at();
        Point_2 b = at();
        if (b == a)
            b = Point_2(a.x() + 1, a.y());
        const unsigned char type = kind(rng) == 0 ? 6 : 1;
        strokes.push_back({Segment_2(a, b), type});
        if (kind(rng) == 0)
            strokes.push_back({Segment_2(b, a), type});
    }
    std::shuffle(strokes.begin(), strokes.end(), rng);
    return strokes;
}

using Output = std::vector<std::tuple<unsigned char, double, double, double, double>>;

// Order-free form: equal sort keys leave the order open.
Output Canonical(const std::vector<std::tuple<unsigned char, Point_2, Point_2>>& segments)
{
    Output out;
    for (const auto& [type, a, b] : segments)
        out.emplace_back(type, a.x(), a.y(), b.x(), b.y());
    std::sort(out.begin(), out.end());
    return out;
}

// Builds strokes in tree and in the model, which must give the same graph.
void BuildLikeTheModel(const std::vector<Typed>& strokes, double d, int round, JovTree& tree)
{
    RescanningModel model;
    for (const Typed& t : strokes)
    {
        tree.InsertSegment(t.segment, t.type);
        model.Insert(t.segment, t.type);
    }
    tree.Build(d, 0.01);
    model.Build(d, 0.01);
    std::vector<std::tuple<unsigned char, Point_2, Point_2>> ours;
    for (const Typed& t : Result(tree))
        ours.emplace_back(t.type, t.segment.source(), t.segment.target());
    ASSERT_EQ(Canonical(ours), Canonical(model.Segments())) << "round " << round;
    ASSERT_EQ(tree.GetNoPoints(), model.NoPoints()) << "round " << round;
    ASSERT_EQ(tree.GetNoMergedDuplicates(), model.NoMerged()) << "round " << round;
}
} // namespace

TEST(JovTree, GivesTheResultOfRescanningAfterEveryChange)
{
    std::mt19937 rng(11);
    const double d = 0.001;
    int kept[2] = {0, 0}, merged = 0;
    // Scattered strokes first, then pieces of lines that overlap.
    for (int round = 0; round < 600; ++round)
    {
        const std::vector<Typed> strokes = round < 300 ? RandomDrawing(rng, d) : PiecesOfLines(rng, d);
        JovTree tree;
        ASSERT_NO_FATAL_FAILURE(BuildLikeTheModel(strokes, d, round, tree));
        kept[round < 300 ? 0 : 1] += tree.GetNoSegments() > 0 ? 1 : 0;
        merged += round < 300 ? 0 : int(tree.GetNoMergedDuplicates());
    }
    // Most drawings keep some circuit, so the comparison covers every pass.
    EXPECT_GT(kept[0], 150);
    EXPECT_GT(kept[1], 150);
    // Pieces of lines are taken in by the hundred, so the join is covered as well.
    EXPECT_GT(merged, 600);
}

// A line drawn as two overlapping pieces, one right after the other, is joined before the
// points are merged; whatever meets the pieces, the result is that of the passes as written,
// and the log counts the pieces until they are joined.
TEST(JovTree, LinesDrawnInTwoPiecesCleanLikeTheModelWhateverMeetsThem)
{
    const double d = 0.1;
    const Typed first{Segment_2(Point_2(0, 0), Point_2(5.5, 0)), 1},
        second{Segment_2(Point_2(4.5, 0), Point_2(10, 0)), 1};
    const struct
    {
        const char* name;
        std::vector<Typed> before, after;
    } cases[] = {
        {"nothing else", {}, {}},
        {"a crease ends at a loose end", {}, {{Segment_2(Point_2(5.5, 0.05), Point_2(5.5, 10)), 6}}},
        {"the whole line drawn before", {{Segment_2(Point_2(0, 0), Point_2(10, 0)), 1}}, {}},
        {"the whole line drawn after", {}, {{Segment_2(Point_2(10, 0), Point_2(0, 0)), 1}}},
        {"a piece along the line before", {{Segment_2(Point_2(8, 0), Point_2(14, 0)), 1}}, {}},
        {"a piece along the line after", {}, {{Segment_2(Point_2(8, 0), Point_2(14, 0)), 1}}},
        {"a crease across in two pieces, loose ends together",
         {},
         {{Segment_2(Point_2(5.5, -5), Point_2(5.5, 0.03)), 6}, {Segment_2(Point_2(5.5, -1), Point_2(5.5, 10)), 6}}},
    };
    int round = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Point_2 b(10, 0), e(10, 10), f(0, 10), a(0, 0);
        const std::vector<Typed> sides = {{Segment_2(b, e), 1}, {Segment_2(e, f), 1}, {Segment_2(f, a), 1}};
        // The pieces one after the other, and apart (which joins them only in the passes).
        std::vector<Typed> together = c.before, apart = c.before;
        together.push_back(first);
        together.push_back(second);
        apart.push_back(first);
        for (const std::vector<Typed>* rest : {&sides, &c.after})
        {
            together.insert(together.end(), rest->begin(), rest->end());
            apart.insert(apart.end(), rest->begin(), rest->end());
        }
        apart.push_back(second);
        std::string merged[2];
        int k = 0;
        for (const std::vector<Typed>* strokes : {&together, &apart})
        {
            TestSupport::CapturingAppender log;
            JovTree tree;
            ASSERT_NO_FATAL_FAILURE(BuildLikeTheModel(*strokes, d, round++, tree));
            merged[k++] = CountsByTitle(log).at("*** After MergePoints ***");
        }
        EXPECT_EQ(merged[0], merged[1]);
    }
}

TEST(JovTree, PointsAtOneSpotMergeLikeOneAtATime)
{
    std::mt19937 rng(5);
    const double d = 0.01;
    int merged = 0;
    for (int round = 0; round < 400; ++round)
    {
        JovTree tree;
        ASSERT_NO_FATAL_FAILURE(BuildLikeTheModel(EndsAtOneSpot(rng, d), d, round, tree));
        merged += int(tree.GetNoMergedDuplicates());
    }
    // Lines drawn twice are met by the hundred.
    EXPECT_GT(merged, 300);
}

// ---- a carton sheet against shapely

// Strokes shorter than the tolerance lie along one another from any end; a dense sheet of
// curves, texts and hatches has them by the thousand. The splitting ends, and cuts each line
// given at most once at each point (far fewer in practice): a count, never a time.
TEST(JovTree, SplittingIsBoundedOnStrokesShorterThanTheTolerance)
{
    TestSupport::MixedSheetSize dense;
    dense.entities = 150;
    dense.width = 500;
    dense.height = 300;
    const std::vector<TestSupport::DieLineStroke> sheet = TestSupport::MixedSheet::Strokes(dense, 7);
    // Enough strokes for the splitting to go in rounds on threads.
    const std::vector<TestSupport::DieLineStroke> whole =
        TestSupport::MixedSheet::Strokes(TestSupport::MixedSheetSize(), 7);
    // Sides of 1.09 to 1.13 with the tolerance 1: each corner lies along the side across.
    const std::vector<TestSupport::DieLineStroke> triangle = {{2891.701481, 706.833437, 2892.789511, 706.820148, 1},
                                                              {2892.789511, 706.820148, 2892.201641, 705.854904, 1},
                                                              {2892.201641, 705.854904, 2891.701481, 706.833437, 1}};
    // A long cut is cut where the ends (361.43, 208.48) and (359.04, 212.34) lie within the
    // tolerance of it. The stretch between them runs 7 degrees off the long line, along the chain
    // of two short strokes through (360.13, 210.59) that was passed before the stretch was made,
    // so the stretch is never cut there: joining the chain's two pieces would draw the stretch
    // again.
    const std::vector<TestSupport::DieLineStroke> stretch = {
        {391.43949209832397, 171.4496371733438, 383.3914465125888, 172.85028213691865, 1},
        {418.70023943812697, 136.96050717544065, 299.9596927510714, 283.745882922222, 1},
        {305.09282902019356, 221.88894097712966, 406.48394178615575, 268.57770862334263, 1},
        {359.04385469883357, 212.33611474029013, 388.98018710068254, 270.3638238753701, 1},
        {361.4293361067077, 208.4767566351532, 360.1290657198495, 210.58814715035498, 1},
        {360.1290657198495, 210.58814715035498, 358.5458592251371, 212.4965837308378, 1}};
    struct Case
    {
        const char* name;
        std::vector<TestSupport::DieLineStroke> strokes;
        double d;
        // At most this many splits per stroke given.
        double perStroke;
    } cases[] = {
        {"a triangle of sides about the tolerance", triangle, 1.0, 1.0},
        {"a stretch joined again by a chain along it", stretch, 1.0, 2.0},
        {"a dense mixed sheet, tolerance 1", sheet, 1.0, 2.0},
        {"a dense mixed sheet, tolerance 0.3", sheet, 0.3, 2.0},
        {"a whole dense mixed sheet", whole, 1.0, 2.0},
    };
    for (const Case& c : cases)
    {
        JovTree tree;
        for (const auto& s : c.strokes)
            tree.InsertSegment(Segment_2(Point_2(s.x1, s.y1), Point_2(s.x2, s.y2)), s.type);
        tree.Build(c.d, 0.01);
        const double strokes = static_cast<double>(c.strokes.size());
        EXPECT_LE(static_cast<double>(tree.GetNoSplits()), c.perStroke * strokes) << c.name;
        EXPECT_LE(static_cast<double>(tree.GetNoSplits()), strokes * tree.GetNoPoints()) << c.name;
        // What is left is a graph: no two segments join the same two points.
        std::set<std::pair<std::pair<double, double>, std::pair<double, double>>> seen;
        for (const Typed& t : Result(tree))
        {
            std::pair<double, double> a{t.segment.source().x(), t.segment.source().y()};
            std::pair<double, double> b{t.segment.target().x(), t.segment.target().y()};
            if (b < a)
                std::swap(a, b);
            EXPECT_TRUE(seen.insert({a, b}).second) << c.name << ": (" << a.first << ", " << a.second << ") - ("
                                                    << b.first << ", " << b.second << ") of type " << int(t.type);
        }
    }
}

TEST(JovTree, CartonSheetCleansLikeShapelyNodesIt)
{
    const double d = 0.001;
    const std::vector<TestSupport::DieLineStroke> strokes = TestSupport::CartonDieLine::Sheet(3, 2, d, 5);
    JovTree tree;
    for (const auto& s : strokes)
        tree.InsertSegment(Segment_2(Point_2(s.x1, s.y1), Point_2(s.x2, s.y2)), s.type);
    tree.Build(d, 0.01);
    const std::vector<Typed> result = Result(tree);
    ASSERT_FALSE(result.empty());

    // Every point left has degree 0 or at least 2; cuts first.
    std::map<std::pair<double, double>, int> degree;
    for (const Typed& t : result)
        for (const Point_2& p : {t.segment.source(), t.segment.target()})
            ++degree[{p.x(), p.y()}];
    for (const auto& [p, n] : degree)
        EXPECT_GE(n, 2) << p.first << "," << p.second;
    const auto firstOther = std::find_if(result.begin(), result.end(), [](const Typed& t) { return t.type != 1; });
    EXPECT_TRUE(std::all_of(firstOther, result.end(), [](const Typed& t) { return t.type != 1; }));

    TestSupport::ScopedTempDir dir;
    const auto input = dir.Path() / "dieline.txt";
    const auto answer = dir.Path() / "answer.txt";
    {
        std::ofstream out(input);
        out.imbue(std::locale::classic());
        out.precision(17);
        for (const auto& s : strokes)
            out << "in " << s.x1 << " " << s.y1 << " " << s.x2 << " " << s.y2 << " " << int(s.type) << "\n";
        for (const Typed& t : result)
            out << "out " << t.segment.source().x() << " " << t.segment.source().y() << " " << t.segment.target().x()
                << " " << t.segment.target().y() << " " << int(t.type) << "\n";
    }
    ASSERT_EQ(TestSupport::RunShapely(JOV_TEST_DATA_DIR "/shapely_dieline.py", {input.string(), answer.string()}), 0);
    std::ifstream in(answer);
    std::string line;
    std::getline(in, line);
    std::map<std::string, int> values;
    std::istringstream words(line);
    for (std::string w; words >> w;)
        values[w.substr(0, w.find('='))] = std::stoi(w.substr(w.find('=') + 1));
    EXPECT_EQ(values.at("crossings"), 0) << line;
    EXPECT_EQ(values.at("equal"), 1) << line;
    EXPECT_EQ(values.at("nodes_equal"), 1) << line;
    EXPECT_EQ(values.at("chains_ours"), values.at("chains_shapely")) << line;
    EXPECT_GT(values.at("nodes_ours"), 0) << line;
}

// ---- a large sheet against its cartons one by one

// Cartons of a sheet never touch, so the cleaned sheet is its cartons cleaned one by one, side by
// side. A sheet this large is searched on several threads, a carton alone on one.
TEST(JovTree, LargeSheetCleansLikeItsCartonsOneByOne)
{
    using Lines = TestSupport::DieLineStyle::Lines;
    struct Case
    {
        const char* name;
        bool clean;
        Lines lines;
    };
    const Case cases[] = {{"jittered", false, Lines::Once},
                          {"clean, in overlapping halves", true, Lines::OverlappingHalves},
                          {"jittered, drawn twice", false, Lines::Twice}};
    const double d = 0.3;
    const double angle = 0.5 * JovBasics::AngleMath::kPi / 180.0;
    const int columns = 20, rows = 21;
    typedef std::tuple<double, double, double, double, int> Key;
    const auto keysOf = [](const JovTree& tree, std::vector<Key>& keys) {
        for (const Typed& t : Result(tree))
            keys.emplace_back(t.segment.source().x(), t.segment.source().y(), t.segment.target().x(),
                              t.segment.target().y(), t.type);
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSupport::DieLineStyle style;
        style.clean = c.clean;
        style.lines = c.lines;
        const std::vector<TestSupport::DieLineStroke> strokes =
            TestSupport::CartonDieLine::Sheet(columns, rows, d, 3, style);
        const std::size_t perCarton = strokes.size() / static_cast<std::size_t>(columns * rows);
        ASSERT_EQ(perCarton * static_cast<std::size_t>(columns * rows), strokes.size());
        const auto insert = [&](JovTree& tree, const std::size_t& begin, const std::size_t& end) {
            for (std::size_t k = begin; k < end; ++k)
                tree.InsertSegment(
                    Segment_2(Point_2(strokes[k].x1, strokes[k].y1), Point_2(strokes[k].x2, strokes[k].y2)),
                    strokes[k].type);
        };

        JovTree sheet;
        insert(sheet, 0, strokes.size());
        sheet.Build(d, angle);
        std::vector<Key> whole;
        keysOf(sheet, whole);

        std::vector<Key> oneByOne;
        std::size_t points = 0, merged = 0;
        for (std::size_t begin = 0; begin < strokes.size(); begin += perCarton)
        {
            JovTree carton;
            insert(carton, begin, begin + perCarton);
            carton.Build(d, angle);
            keysOf(carton, oneByOne);
            points += carton.GetNoPoints();
            merged += carton.GetNoMergedDuplicates();
        }
        std::sort(whole.begin(), whole.end());
        std::sort(oneByOne.begin(), oneByOne.end());
        EXPECT_TRUE(whole == oneByOne) << whole.size() << " segments against " << oneByOne.size();
        EXPECT_EQ(sheet.GetNoPoints(), points);
        EXPECT_EQ(sheet.GetNoMergedDuplicates(), merged);
    }
}

// Pieces of lines that overlap, in clusters far apart: the sheet of them all is searched on
// several threads, each cluster alone on one, and the sheet must clean like its clusters one by
// one (lines taken in piece after piece, pieces that grow before their partner comes).
TEST(JovTree, ManyClustersOfPiecesCleanLikeEachAlone)
{
    std::mt19937 rng(23);
    const double d = 0.001;
    std::vector<std::vector<Typed>> clusters;
    std::size_t total = 0;
    for (int k = 0; total < 20000; ++k)
    {
        std::vector<Typed> cluster = PiecesOfLines(rng, d);
        const Vector_2 offset(40.0 * (k % 100), 40.0 * (k / 100));
        for (Typed& t : cluster)
            t.segment = Segment_2(t.segment.source() + offset, t.segment.target() + offset);
        total += cluster.size();
        clusters.push_back(std::move(cluster));
    }
    const auto keysOf = [](const JovTree& tree, std::vector<std::tuple<unsigned char, Point_2, Point_2>>& keys) {
        for (const Typed& t : Result(tree))
            keys.emplace_back(t.type, t.segment.source(), t.segment.target());
    };
    JovTree sheet;
    for (const std::vector<Typed>& cluster : clusters)
        for (const Typed& t : cluster)
            sheet.InsertSegment(t.segment, t.type);
    sheet.Build(d, 0.01);
    std::vector<std::tuple<unsigned char, Point_2, Point_2>> whole, oneByOne;
    keysOf(sheet, whole);
    std::size_t points = 0, merged = 0;
    for (const std::vector<Typed>& cluster : clusters)
    {
        JovTree alone;
        for (const Typed& t : cluster)
            alone.InsertSegment(t.segment, t.type);
        alone.Build(d, 0.01);
        keysOf(alone, oneByOne);
        points += alone.GetNoPoints();
        merged += alone.GetNoMergedDuplicates();
    }
    EXPECT_EQ(Canonical(whole), Canonical(oneByOne));
    EXPECT_EQ(sheet.GetNoPoints(), points);
    EXPECT_EQ(sheet.GetNoMergedDuplicates(), merged);
    // Pieces are taken in by the thousand, so the join is covered on several threads.
    EXPECT_GT(merged, 2000u);
}
