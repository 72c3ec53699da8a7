/*
 * Checks hidden-line removal from single planes up to whole scenes. The BSP tree cuts inserted
 * triangles by the planes of earlier ones and, for a given eye, passes the pieces on so that
 * nearer ones come later; the drawing board projects their flagged edges to the xy plane and
 * erases from segments already drawn what each later triangle covers. The tests follow that path:
 * node, tree, then board, with small scenes whose result can be worked out by hand. The last test
 * compares random scenes with a separate ray-casting answer.
 */
#include <JovBasics/JovBSPNode.h>
#include <JovBasics/JovBSPTree.h>
#include <JovBasics/JovDrawingBoard.h>
#include <JovBasics/JovDrawingBoardListener.h>

#include "RecordingSegSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

using CGAL::Triangle_3Edges;
using JovBasics::JovBSPNode;
using JovBasics::JovBSPTree;
using JovBasics::JovDrawingBoard;
using JovBasicsTest::RecordingSegSerializer;

namespace
{
// Higher than every scene here, including the stack of 3000 layers. The eye decides what is in
// front; the projection drops z wherever the eye is, so expected segments can be written in plain
// x and y.
const Point_3 FAR_ABOVE(0, 0, 10000);

// Two triangles of the axis-parallel rectangle [x0, x1] x [y0, y1] at height z; the outline
// is drawn, the diagonal is not.
std::vector<Triangle_3Edges> HiddenRectangle(double x0, double y0, double x1, double y1, double z)
{
    // Flag k belongs to the edge from vertex k to the next one, so the diagonal a-c is edge 2 of
    // the first triangle and edge 0 of the second.
    const Point_3 a(x0, y0, z), b(x1, y0, z), c(x1, y1, z), d(x0, y1, z);
    return {Triangle_3Edges(a, b, c, true, true, false), Triangle_3Edges(a, c, d, false, true, true)};
}

// A planar quad a-b-c-d as two triangles; the flags are those of the quad's edges ab, bc, cd, da.
std::vector<Triangle_3Edges> Quad(const Point_3& a, const Point_3& b, const Point_3& c, const Point_3& d,
                                  bool ab = true, bool bc = true, bool cd = true, bool da = true)
{
    return {Triangle_3Edges(a, b, c, ab, bc, false), Triangle_3Edges(a, c, d, false, cd, da)};
}

std::vector<Segment_2> DrawTree(const std::vector<Triangle_3Edges>& triangles, const Point_3& eye = FAR_ABOVE,
                                bool erasing = true)
{
    // No writer is attached, so no output path is needed.
    JovBSPTree tree(erasing, nullptr);
    // The tree takes ownership of what it is given, so each insertion gets a heap copy of its own
    // and the caller's list can be used again.
    for (const Triangle_3Edges& t : triangles)
        tree.insert(new Triangle_3Edges(t));
    tree.draw(eye);
    return tree.getSegments();
}

// eps is a distance allowed at each end, compared in squares to save the root. A segment also
// equals its reverse, because erasing and cutting may leave either direction.
bool SameSegment(const Segment_2& s, const Segment_2& t, double eps = 1e-9)
{
    auto near = [eps](const Point_2& p, const Point_2& q) { return CGAL::squared_distance(p, q) < eps * eps; };
    return (near(s.source(), t.source()) && near(s.target(), t.target())) ||
           (near(s.source(), t.target()) && near(s.target(), t.source()));
}

// Both lists hold the same segments, in any order and direction.
::testing::AssertionResult SameSegments(std::vector<Segment_2> actual, const std::vector<Segment_2>& expected)
{
    // Each match is removed from the by-value copy, so duplicates count: a segment drawn twice but
    // expected once remains and is reported as unexpected.
    for (const Segment_2& e : expected)
    {
        auto it = std::find_if(actual.begin(), actual.end(), [&](const Segment_2& a) { return SameSegment(a, e); });
        if (it == actual.end())
            return ::testing::AssertionFailure() << "missing " << e;
        actual.erase(it);
    }
    if (!actual.empty())
        return ::testing::AssertionFailure()
               << "unexpected " << actual.front() << " and " << actual.size() - 1 << " more";
    return ::testing::AssertionSuccess();
}

Segment_2 S(double x0, double y0, double x1, double y1) { return Segment_2(Point_2(x0, y0), Point_2(x1, y1)); }

double Distance(const Point_2& p, const Segment_2& s) { return std::sqrt(CGAL::squared_distance(p, s)); }

// True when p is near some single segment, whatever that segment's ends are. An edge drawn in
// several pieces therefore passes like one drawn whole.
bool Covered(const std::vector<Segment_2>& segments, const Point_2& p, double eps)
{
    for (const Segment_2& s : segments)
        if (Distance(p, s) < eps)
            return true;
    return false;
}

// Keeps the order of the parts, which becomes the insertion order and so decides which planes cut
// which triangles.
std::vector<Triangle_3Edges> Concat(std::initializer_list<std::vector<Triangle_3Edges>> parts)
{
    std::vector<Triangle_3Edges> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Writes each callback into one string, so a single comparison checks the values, the order and
// the number of calls.
class CountingListener : public JovBasics::JovDrawingBoardListener
{
public:
    std::string log;
    void OnBoardDrawingBegin(const int& n) override { log += "begin " + std::to_string(n) + ";"; }
    void OnBoardDrawingEnd(const int& n) override { log += "end " + std::to_string(n) + ";"; }
    void OnBoardTriangle(const int& i) override { log += std::to_string(i) + ";"; }
};

// Exposes the board's protected steps.
class OpenBoard : public JovDrawingBoard
{
public:
    using JovDrawingBoard::eraseHiddenSegments;
    using JovDrawingBoard::JovDrawingBoard;
    using JovDrawingBoard::sortTriangles;
};
} // namespace

TEST(JovBSPNode, PlaneOfTheNodeTriangle)
{
    struct Case
    {
        const char* what;
        Triangle_3Edges t;
        // The plane is a*x + b*y + c*z = d with a normal of length 1. For the slanted triangle the
        // cross product (-1, 0, 1) is divided by sqrt(2); for the first one it points down and is
        // turned over.
        double a, b, c, d;
    } cases[] = {
        {"clockwise seen from above still faces up",
         Triangle_3Edges(Point_3(0, 0, 2), Point_3(0, 1, 2), Point_3(1, 0, 2)), 0, 0, 1, 2},
        {"slanted", Triangle_3Edges(Point_3(0, 0, 0), Point_3(1, 0, 1), Point_3(0, 1, 0)), -std::sqrt(0.5), 0,
         std::sqrt(0.5), 0},
        {"sliver along x", Triangle_3Edges(Point_3(0, 3, 0), Point_3(5, 3, 0), Point_3(10, 3, 0)), 0, 1, 0, 3},
        {"sliver along z", Triangle_3Edges(Point_3(2, 0, 0), Point_3(2, 0, 5), Point_3(2, 0, 10)), -1, 0, 0, -2},
        {"a point", Triangle_3Edges(Point_3(4, 4, 4), Point_3(4, 4, 4), Point_3(4, 4, 4)), 1, 0, 0, 4},
    };
    for (const Case& c : cases)
    {
        double a, b, cc, d;
        // The last three triangles have no area, so their cross product is zero and cannot be
        // normalised. They must still get a unit normal and a plane that contains them.
        JovBSPNode::initEquation(&c.t, a, b, cc, d);
        EXPECT_NEAR(a, c.a, 1e-12) << c.what;
        EXPECT_NEAR(b, c.b, 1e-12) << c.what;
        EXPECT_NEAR(cc, c.c, 1e-12) << c.what;
        EXPECT_NEAR(d, c.d, 1e-12) << c.what;
    }
}

TEST(JovBSPNode, ClassesPointsAndCutsLines)
{
    JovBSPNode node(new Triangle_3Edges(Point_3(0, 0, 1), Point_3(1, 0, 1), Point_3(0, 1, 1)));
    // The sign is the reverse of the signed distance: a point on the side the normal points to
    // gives -1, while ClassifyPoint returns +2 for a point 2 above the plane.
    EXPECT_EQ(node.testPoint(Point_3(5, 5, 2)), -1);
    EXPECT_EQ(node.testPoint(Point_3(5, 5, 0)), 1);
    // A point 5e-6 off the plane still counts as lying in it.
    EXPECT_EQ(node.testPoint(Point_3(5, 5, 1 + 5e-6)), 0);
    EXPECT_DOUBLE_EQ(node.ClassifyPoint(Point_3(0, 0, 3)), 2);

    Point_3 out;
    EXPECT_TRUE(node.testLine(Point_3(2, 2, 0), Point_3(2, 2, 4), out));
    EXPECT_EQ(out, Point_3(2, 2, 1));
    // A line parallel to the plane has no crossing. The result is false and out holds the line's
    // first point.
    EXPECT_FALSE(node.testLine(Point_3(2, 2, 0), Point_3(3, 2, 0), out));
    EXPECT_EQ(out, Point_3(2, 2, 0));

    // A sliver node cuts along the plane it classes with, not along its null cross product.
    JovBSPNode sliver(new Triangle_3Edges(Point_3(0, 3, 0), Point_3(5, 3, 0), Point_3(10, 3, 0)));
    // Along y the line runs from 0 to 6 and the plane is y = 3, so the cut is halfway.
    ASSERT_TRUE(sliver.testLine(Point_3(1, 0, 7), Point_3(1, 6, 7), out));
    EXPECT_EQ(out, Point_3(1, 3, 7));
}

TEST(JovBSPNode, SplitsTrianglesKeepingEdgeFlagsOnTheirPieces)
{
    JovBSPNode node(new Triangle_3Edges(Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(0, 1, 0))); // z = 0
    Triangle_3Edges negative[2], positive[2];
    // Started at -1 so that the checks prove Split sets both counts, also the one that is 0.
    int nNegative = -1, nPositive = -1;

    // All three within the tolerance of the plane: one piece, on the negative side.
    const Triangle_3Edges inPlane(Point_3(0, 0, 5e-6), Point_3(3, 0, -5e-6), Point_3(0, 3, 0), true, false, true);
    EXPECT_EQ(node.Split(inPlane, negative, nNegative, positive, nPositive), 1);
    EXPECT_EQ(nNegative, 1);
    EXPECT_EQ(nPositive, 0);
    EXPECT_EQ(negative[0], inPlane);

    // Two vertices lie in the plane and one above it. Touching the plane is no reason to cut, so
    // the triangle goes over whole.
    const Triangle_3Edges above(Point_3(0, 0, 0), Point_3(3, 0, 0), Point_3(0, 3, 1));
    EXPECT_EQ(node.Split(above, negative, nNegative, positive, nPositive), 1);
    EXPECT_EQ(nPositive, 1);
    EXPECT_EQ(positive[0], above);

    // One vertex on the plane: two pieces, the cut not drawn.
    const Point_3 Z(0, 0, 0), N(2, 0, -1), P(2, 0, 1);
    const Triangle_3Edges across(Z, N, P, true, true, false); // flags: ZN, NP, PZ
    EXPECT_EQ(node.Split(across, negative, nNegative, positive, nPositive), 2);
    ASSERT_EQ(nNegative, 1);
    ASSERT_EQ(nPositive, 1);
    const Point_3 I(2, 0, 0);
    // N-P crosses the plane at I, and both halves of it stay drawn. The cut Z-I is new and
    // unflagged in both pieces; Z-N and P-Z keep their own flags, true and false.
    EXPECT_EQ(negative[0], Triangle_3Edges(N, I, Z, true, false, true));
    EXPECT_EQ(positive[0], Triangle_3Edges(P, Z, I, false, false, true));

    // One vertex alone above: one piece above, two below.
    const Point_3 A(0, 0, -1), L(0, 4, 1), B(4, 0, -1);
    const Triangle_3Edges loneAbove(A, L, B, true, false, true); // AL, LB, BA
    EXPECT_EQ(node.Split(loneAbove, negative, nNegative, positive, nPositive), 3);
    ASSERT_EQ(nNegative, 2);
    ASSERT_EQ(nPositive, 1);
    const Point_3 IA(0, 2, 0), IB(2, 2, 0);
    // A-L and L-B cross at their midpoints IA and IB. Below the plane remains a four-sided part,
    // divided by the extra diagonal A-IB, which like the cut IA-IB is not drawn. A-IA and IA-L
    // inherit true from AL, IB-B and L-IB false from LB.
    EXPECT_EQ(negative[0], Triangle_3Edges(A, IA, IB, true, false, false));
    EXPECT_EQ(negative[1], Triangle_3Edges(A, IB, B, false, false, true));
    EXPECT_EQ(positive[0], Triangle_3Edges(L, IB, IA, false, false, true));

    // One vertex alone below: mirrored.
    const Point_3 A2(0, 0, 1), L2(0, 4, -1), B2(4, 0, 1);
    const Triangle_3Edges loneBelow(A2, L2, B2, false, true, true);
    EXPECT_EQ(node.Split(loneBelow, negative, nNegative, positive, nPositive), 3);
    ASSERT_EQ(nNegative, 1);
    ASSERT_EQ(nPositive, 2);
    EXPECT_EQ(negative[0], Triangle_3Edges(L2, IA, IB, false, false, true));
    // Here the four-sided part lies above and is divided from the last vertex, along B2-IA, not
    // from the first one as in the case before. B2-IB inherits true from L2-B2, and IA-A2 false
    // from A2-L2.
    EXPECT_EQ(positive[0], Triangle_3Edges(B2, IB, IA, true, false, false));
    EXPECT_EQ(positive[1], Triangle_3Edges(B2, IA, A2, false, false, true));
}

TEST(JovBSPTree, FilesTrianglesAndSkipsDegenerateOnes)
{
    JovBSPTree tree(true, nullptr);
    tree.insert(new Triangle_3Edges(Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(2, 0, 0))); // deleted
    std::vector<Triangle_3Edges*> order;
    tree.recursFillTriangleArray(order);
    EXPECT_TRUE(order.empty());

    const Triangle_3Edges ground(Point_3(0, 0, 0), Point_3(4, 0, 0), Point_3(0, 4, 0));
    const Triangle_3Edges inGround(Point_3(1, 1, 0), Point_3(3, 1, 0), Point_3(1, 3, 0));
    const Triangle_3Edges above(Point_3(0, 0, 2), Point_3(4, 0, 2), Point_3(0, 4, 2));
    // The first triangle inserted becomes the root, and its plane z = 0 sorts the other two.
    for (const auto& t : {ground, above, inGround})
        tree.insert(new Triangle_3Edges(t));
    // Right subtree (above), the root, then the left subtree (the triangle lying in its plane).
    tree.recursFillTriangleArray(order);
    // The array points at triangles inside the tree, so they are compared before initialize
    // empties it below.
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(*order[0], above);
    EXPECT_EQ(*order[1], ground);
    EXPECT_EQ(*order[2], inGround);

    // A copy owns its own nodes.
    JovBSPTree copy(tree);
    tree.initialize();
    std::vector<Triangle_3Edges*> copied, emptied;
    copy.recursFillTriangleArray(copied);
    tree.recursFillTriangleArray(emptied);
    EXPECT_EQ(copied.size(), 3u);
    EXPECT_TRUE(emptied.empty());
    // Assignment too builds separate nodes: the triangles are equal in number but sit at other
    // addresses, so neither tree can release the other's.
    tree = copy;
    tree.recursFillTriangleArray(emptied);
    ASSERT_EQ(emptied.size(), 3u);
    EXPECT_NE(emptied[0], copied[0]);
}

TEST(JovBSPTree, DeepTreesNeedNoDeepCallStack)
{
    // Parallel layers make a tree as deep as it is large.
    JovBSPTree tree(true, nullptr);
    const int layers = 3000;
    // Every layer lies above all earlier ones and goes to the same side each time, so the tree
    // becomes a chain of 3000 nodes. Inserting, copying, drawing and destroying all have to cope
    // with that depth.
    for (int i = 0; i < layers; ++i)
        tree.insert(new Triangle_3Edges(Point_3(0, 0, i), Point_3(1, 0, i), Point_3(0, 1, i), true, true, true));
    JovBSPTree copy(tree);
    copy.draw(FAR_ABOVE);
    // All layers project onto the same triangle. A covering triangle also erases what runs along
    // its own outline, so only the three edges of the top layer are left.
    EXPECT_TRUE(SameSegments(copy.getSegments(), {S(0, 0, 1, 0), S(1, 0, 0, 1), S(0, 1, 0, 0)}));
}

TEST(JovBSPTree, TwoOverlappingSquaresSeenFromAbove)
{
    const auto triangles = Concat({HiddenRectangle(0, 0, 2, 2, 0), HiddenRectangle(1, 1, 3, 3, 1)});
    const std::vector<Segment_2> upper = {S(1, 1, 3, 1), S(3, 1, 3, 3), S(3, 3, 1, 3), S(1, 3, 1, 1)};
    // The upper square covers [1, 3] x [1, 3], which takes the last half of the lower square's
    // right side, from (2, 1) to (2, 2), and the first half of its top side, from (2, 2) to (1,
    // 2).
    std::vector<Segment_2> expected = {S(0, 0, 2, 0), S(2, 0, 2, 1), S(1, 2, 0, 2), S(0, 2, 0, 0)};
    expected.insert(expected.end(), upper.begin(), upper.end());
    EXPECT_TRUE(SameSegments(DrawTree(triangles), expected));

    // Inserted the other way round, and seen from below: the lower square is now in front.
    const auto reversed = Concat({HiddenRectangle(1, 1, 3, 3, 1), HiddenRectangle(0, 0, 2, 2, 0)});
    EXPECT_TRUE(SameSegments(DrawTree(reversed), expected));
    // Now the lower square is whole, and the upper one loses the parts of its two sides that run
    // from (1, 1) to (2, 1) and to (1, 2).
    const std::vector<Segment_2> fromBelow = {S(0, 0, 2, 0), S(2, 0, 2, 2), S(2, 2, 0, 2), S(0, 2, 0, 0),
                                              S(2, 1, 3, 1), S(3, 1, 3, 3), S(3, 3, 1, 3), S(1, 3, 1, 2)};
    EXPECT_TRUE(SameSegments(DrawTree(triangles, Point_3(0, 0, -10000)), fromBelow));

    // Without erasing nothing is hidden and the tree is not used.
    std::vector<Segment_2> all = {S(0, 0, 2, 0), S(2, 0, 2, 2), S(2, 2, 0, 2), S(0, 2, 0, 0)};
    all.insert(all.end(), upper.begin(), upper.end());
    EXPECT_TRUE(SameSegments(DrawTree(triangles, FAR_ABOVE, false), all));
    JovBSPTree plain(false, nullptr);
    plain.insert(new Triangle_3Edges(triangles[0]));
    std::vector<Triangle_3Edges*> none;
    plain.recursFillTriangleArray(none);
    EXPECT_TRUE(none.empty());
}

TEST(JovBSPTree, RedrawingFromAnotherEyeStartsAfresh)
{
    JovBSPTree tree(true, nullptr);
    for (const Triangle_3Edges& t : Concat({HiddenRectangle(0, 0, 2, 2, 0), HiddenRectangle(1, 1, 3, 3, 1)}))
        tree.insert(new Triangle_3Edges(t));
    // This first drawing leaves segments of the view from below behind. The second has to drop
    // them and walk the tree in the other order, giving the same as a new tree drawn once.
    tree.draw(Point_3(0, 0, -10000));
    tree.draw(FAR_ABOVE);
    EXPECT_TRUE(SameSegments(tree.getSegments(),
                             DrawTree(Concat({HiddenRectangle(0, 0, 2, 2, 0), HiddenRectangle(1, 1, 3, 3, 1)}))));
}

TEST(JovBSPTree, OpenBoxSeenFromAboveShowsItsRim)
{
    // A 10 x 10 floor with walls 4 high; walls and floor meet at folds, walls meet at cuts.
    const Point_3 f0(0, 0, 0), f1(10, 0, 0), f2(10, 10, 0), f3(0, 10, 0);
    const Point_3 r0(0, 0, 4), r1(10, 0, 4), r2(10, 10, 4), r3(0, 10, 4);
    const auto upright = Concat(
        {Quad(f0, f1, f2, f3), Quad(f0, f1, r1, r0), Quad(f1, f2, r2, r1), Quad(f2, f3, r3, r2), Quad(f3, f0, r0, r3)});
    // With the eye over the middle, the upright walls project onto the four floor edges, so wall
    // and floor edges all fall on the same square.
    const std::vector<Segment_2> drawn = DrawTree(upright, Point_3(5, 5, 10000));
    // A fixed seed, so that a failure can be repeated.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> along(0, 10);
    for (int i = 0; i < 200; ++i)
    {
        const double t = along(rng);
        for (const Point_2& p : {Point_2(t, 0), Point_2(10, t), Point_2(t, 10), Point_2(0, t)})
            EXPECT_TRUE(Covered(drawn, p, 1e-9)) << p;
    }
    // The midpoint is needed besides the ends: the floor diagonal has both ends on the rim, but
    // its midpoint (5, 5) gives it away. Comparing exactly with 0 and 10 works because upright
    // walls keep those coordinates unchanged.
    for (const Segment_2& s : drawn)
        for (const Point_2& p : {s.source(), s.target(), CGAL::midpoint(s.source(), s.target())})
            EXPECT_TRUE(p.x() == 0 || p.x() == 10 || p.y() == 0 || p.y() == 10) << "inside the rim: " << s;

    // Walls leaning out by 2: the whole rim, the folds around the floor and the four corner cuts.
    const Point_3 o0(-2, -2, 4), o1(12, -2, 4), o2(12, 12, 4), o3(-2, 12, 4);
    const auto flared = Concat(
        {Quad(f0, f1, f2, f3), Quad(f0, f1, o1, o0), Quad(f1, f2, o2, o1), Quad(f2, f3, o3, o2), Quad(f3, f0, o0, o3)});
    // Leaning outwards, the walls hide neither the floor nor each other from above, so every
    // flagged edge should survive.
    const std::vector<Segment_2> rimAndFolds = DrawTree(flared);
    const Point_2 floor[4] = {Point_2(0, 0), Point_2(10, 0), Point_2(10, 10), Point_2(0, 10)};
    const Point_2 rim[4] = {Point_2(-2, -2), Point_2(12, -2), Point_2(12, 12), Point_2(-2, 12)};
    // For each side k, samples run along the rim, along the floor edge and along the slanted
    // corner line between them; % 4 joins the last corner to the first. The ends are left out.
    for (int k = 0; k < 4; ++k)
        for (double t = 0.01; t < 1; t += 0.01)
        {
            EXPECT_TRUE(Covered(rimAndFolds, rim[k] + t * (rim[(k + 1) % 4] - rim[k]), 1e-9));
            EXPECT_TRUE(Covered(rimAndFolds, floor[k] + t * (floor[(k + 1) % 4] - floor[k]), 1e-9));
            EXPECT_TRUE(Covered(rimAndFolds, floor[k] + t * (rim[k] - floor[k]), 1e-9));
        }
    // The floor's diagonal passes through (5, 5) and is unflagged, so nothing may be drawn near
    // the middle.
    EXPECT_FALSE(Covered(rimAndFolds, Point_2(5, 5), 1));
}

TEST(JovBSPTree, AWallSeenEdgeOnHidesNothingBesideIt)
{
    // A floor edge 10 long under a vertical wall only 5 long, the eye outside the wall's plane.
    const auto triangles =
        Concat({HiddenRectangle(0, 0, 10, 10, 0), Quad(Point_3(10, 0, 0), Point_3(10, 5, 0), Point_3(10, 5, 3),
                                                       Point_3(10, 0, 3), false, true, false, true)});
    const std::vector<Segment_2> drawn = DrawTree(triangles, Point_3(5, 5, 10000));
    // The wall projects onto x = 10 for y from 0 to 5. The samples go on to y = 9.75, so both the
    // part under the wall and the part beyond it must remain.
    for (double y = 0.25; y < 10; y += 0.5)
        EXPECT_TRUE(Covered(drawn, Point_2(10, y), 1e-9)) << "y = " << y;

    // The eye in the wall's plane: the wall is not drawn, what lies behind it still is.
    const std::vector<Segment_2> edgeOn = DrawTree(triangles, Point_3(10, 20, 10000));
    // Compared as a complete list: the wall's two flagged uprights must add nothing, and each
    // floor edge must come out once and uncut.
    EXPECT_TRUE(SameSegments(edgeOn, {S(0, 0, 10, 0), S(10, 0, 10, 10), S(10, 10, 0, 10), S(0, 10, 0, 0)}));
}

TEST(JovDrawingBoard, ErasesWhatALaterTriangleCovers)
{
    // The slanted side is x + y = 10, so a segment along y = 1 is cut at x = 0 and x = 9, and one
    // along x = 1 at y = 9. At y = 9.995 only the stretch from x = 0 to 0.005 is inside, too short
    // to be cut out.
    const Triangle_3Edges cover(Point_3(0, 0, 1), Point_3(10, 0, 1), Point_3(0, 10, 1));
    struct Case
    {
        const char* what;
        Segment_2 segment;
        // What must remain, in the order in which the board lists it.
        std::vector<Segment_2> left;
    } cases[] = {
        {"outside the box", S(20, 20, 30, 20), {S(20, 20, 30, 20)}},
        {"in the box, outside the triangle", S(8, 8, 9, 9), {S(8, 8, 9, 9)}},
        {"touching a corner", S(10, 0, 12, 0), {S(10, 0, 12, 0)}},
        {"covered by 0.01 only", S(-1, 9.995, 0.01, 9.995), {S(-1, 9.995, 0.01, 9.995)}},
        {"fully inside", S(1, 1, 3, 1), {}},
        {"along the triangle's own edge", S(0, 0, 10, 0), {}},
        {"crossing it", S(-2, 1, 12, 1), {S(-2, 1, 0, 1), S(9, 1, 12, 1)}},
        {"crossing it backwards", S(12, 1, -2, 1), {S(12, 1, 9, 1), S(0, 1, -2, 1)}},
        {"starting inside", S(1, 1, 1, 12), {S(1, 9, 1, 12)}},
    };
    for (const Case& c : cases)
    {
        OpenBoard board;
        const Point_3 a(c.segment.source().x(), c.segment.source().y(), 0);
        const Point_3 b(c.segment.target().x(), c.segment.target().y(), 0);
        // The tested segment has to be an edge of some triangle. For the segment from (8, 8) to
        // (9, 9) this third vertex is in line with it, and the board still draws the edge, whereas
        // the tree would drop such a triangle.
        const Point_3 far(a.x() + 100, a.y() + 100, 0);
        board.AddTriangle(Triangle_3Edges(a, b, far, true, false, false));
        // Added second, so it covers the first triangle. None of its edges is flagged, so whatever
        // is drawn comes from the tested segment.
        board.AddTriangle(Triangle_3Edges(cover.vertex(0), cover.vertex(1), cover.vertex(2), false, false, false));
        board.Draw();
        const std::vector<Segment_2> drawn = board.getDrawnSegments();
        ASSERT_EQ(drawn.size(), c.left.size()) << c.what;
        for (size_t i = 0; i < drawn.size(); ++i)
            EXPECT_TRUE(SameSegment(drawn[i], c.left[i])) << c.what << ": " << drawn[i];
    }
}

TEST(JovDrawingBoard, NotifiesListenersAndKeepsEveryEdgeInTheFullList)
{
    JovDrawingBoard board;
    CountingListener first, second;
    board.AddListener(&first);
    board.AddListener(&second);
    // Registering a listener again has no effect: its log below shows each call once.
    board.AddListener(&first);
    for (const Triangle_3Edges& t : HiddenRectangle(0, 0, 1, 1, 0))
        board.AddTriangle(t);
    board.Draw();
    // The begin call carries the number of triangles, the end call the number of segments kept;
    // between them comes each triangle's index.
    EXPECT_EQ(first.log, "begin 2;0;1;end 4;");
    EXPECT_EQ(second.log, first.log);
    // Counts the unflagged edges as well: three for each of the two triangles, so the diagonal is
    // in it twice.
    EXPECT_EQ(board.getDrawnSegmentsAll().size(), 6u);

    board.Draw();
    EXPECT_EQ(board.getDrawnSegments().size(), 4u);
    // A second drawing replaces the kept segments but adds to the full list, 6 + 6 = 12.
    EXPECT_EQ(board.getDrawnSegmentsAll().size(), 12u);
    EXPECT_EQ(first.log, "begin 2;0;1;end 4;begin 2;0;1;end 4;");

    // Clears the triangles and the full list, but the listeners stay registered and are still told
    // about the empty drawing.
    board.initialize();
    board.Draw();
    EXPECT_TRUE(board.getDrawnSegments().empty());
    EXPECT_TRUE(board.getDrawnSegmentsAll().empty());
    EXPECT_EQ(second.log, "begin 2;0;1;end 4;begin 2;0;1;end 4;begin 0;end 0;");
}

TEST(JovDrawingBoard, SortsByLowestVertex)
{
    // Without erasing, both segments survive and their order shows the order of the triangles.
    OpenBoard board(false);
    // Each triangle has one flagged edge, of length 1 here and 2 below, which tells them apart.
    // Their highest vertices are equal, so only the lowest, 5 against 1, can decide the order.
    const Triangle_3Edges high(Point_3(0, 0, 5), Point_3(1, 0, 9), Point_3(0, 1, 9), true, false, false);
    const Triangle_3Edges low(Point_3(0, 0, 1), Point_3(2, 0, 9), Point_3(0, 2, 9), true, false, false);
    board.AddTriangle(high);
    board.AddTriangle(low);
    board.sortTriangles();
    board.Draw();
    const std::vector<Segment_2> drawn = board.getDrawnSegments();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], S(0, 0, 2, 0));
    EXPECT_EQ(drawn[1], S(0, 0, 1, 0));
}

TEST(JovDrawingBoard, HandsTheUnerasedProjectionToTheWriterUnderTheCallersPath)
{
    RecordingSegSerializer writer;
    JovBSPTree tree(true, &writer, "/some/folder/projection.jov");
    for (const Triangle_3Edges& t : Concat({HiddenRectangle(0, 0, 2, 2, 0), HiddenRectangle(1, 1, 3, 3, 1)}))
        tree.insert(new Triangle_3Edges(t));
    tree.draw(FAR_ABOVE);
    // Four outline edges for each rectangle are written between open and close, eight in all. The
    // unflagged diagonals are left out.
    EXPECT_EQ(
        writer.log, "open /some/folder/projection.jov;" + [] {
            std::string eight;
            for (int i = 0; i < 8; ++i)
                eight += "seg 1,0;";
            return eight;
        }() + "close;");
    EXPECT_TRUE(SameSegments(writer.segments, {S(0, 0, 2, 0), S(2, 0, 2, 2), S(2, 2, 0, 2), S(0, 2, 0, 0),
                                               S(1, 1, 3, 1), S(3, 1, 3, 3), S(3, 3, 1, 3), S(1, 3, 1, 1)}));
    // Also eight, but not the same ones: two sides of the lower square are shortened here, while
    // the writer received them whole.
    EXPECT_EQ(tree.getSegments().size(), 8u);

    // With a writer attached, a path is required, and its absence is reported at construction and
    // not when drawing.
    EXPECT_THROW(JovBSPTree(true, &writer), std::invalid_argument);
    EXPECT_THROW(JovDrawingBoard(true, &writer, ""), std::invalid_argument);
}

namespace
{
// Brute-force visibility by casting a ray straight down through each sample point.
class VisibilityOracle
{
public:
    // Both lists are kept by reference, so they must outlive the oracle and stay unchanged while
    // it is in use. The triangles decide what is hidden, the pieces only where no clear answer can
    // be given.
    VisibilityOracle(const std::vector<Triangle_3Edges>& triangles, const std::vector<Triangle_3Edges>& pieces)
        : m_triangles(triangles), m_pieces(pieces)
    {
    }

    // UNCLEAR means that tolerances could tip the result either way; callers skip such samples and
    // do not count them.
    enum Answer
    {
        VISIBLE,
        HIDDEN,
        UNCLEAR
    };

    // The 3D point above p at height z, on an edge of triangle own.
    Answer At(const Point_2& p, double z, size_t own) const
    {
        // Too close to where some other projected outline or cut runs to tell: the board keeps
        // overlaps of up to 0.01 whole, and pieces of one triangle meet along cut lines. The
        // outlines through p itself are its own edge and the pieces of it.
        for (const Triangle_3Edges& t : m_pieces)
            for (int k = 0; k < 3; ++k)
            {
                const double d = Distance(p, JovDrawingBoard::ProjectEdge(t, k));
                if (d >= 1e-9 && d < BAND)
                    return UNCLEAR;
            }
        // The loop does not stop at the first hidden answer, because a later triangle at almost
        // the same height must still turn it into UNCLEAR.
        Answer answer = VISIBLE;
        for (size_t i = 0; i < m_triangles.size(); ++i)
        {
            // The point lies on the border of its own triangle, where rounding could put it
            // inside, so that triangle is left out.
            if (i == own || !Inside(m_triangles[i], p))
                continue;
            const double h = HeightAt(m_triangles[i], p);
            if (std::fabs(h - z) < 1e-4)
                return UNCLEAR;
            // The eye is far above, so the higher surface is the nearer one.
            if (h > z)
                answer = HIDDEN;
        }
        return answer;
    }

    // Twice the overlap of 0.01 that the board leaves uncut, so samples that this tolerance can
    // affect are not judged.
    static constexpr double BAND = 0.02;

private:
    static bool Inside(const Triangle_3Edges& t, const Point_2& p)
    {
        const Triangle_2 T = JovDrawingBoard::Project(t);
        // Strictly inside, for either orientation of the triangle; a point on the outline does not
        // count.
        return T.has_on_bounded_side(p);
    }
    static double HeightAt(const Triangle_3Edges& t, const Point_2& p)
    {
        // Solves the plane equation for z and divides by n.z, so the triangle must not be
        // vertical. For (0, 0, 0), (1, 0, 1), (0, 1, 0) the normal is (-1, 0, 1), and at x = 0.5
        // the height is 0 - (-0.5) / 1 = 0.5.
        const Vector_3 n = CGAL::cross_product(t[1] - t[0], t[2] - t[0]);
        return t[0].z() - (n.x() * (p.x() - t[0].x()) + n.y() * (p.y() - t[0].y())) / n.z();
    }

    const std::vector<Triangle_3Edges>& m_triangles;
    const std::vector<Triangle_3Edges>& m_pieces;
};
} // namespace

// Works in both directions: samples on the original edges show what is missing or wrongly left,
// and samples on the drawn segments show lines that belong to no visible edge.
TEST(JovBSPTree, RayCastingConfirmsWhatIsKeptAndWhatIsErased)
{
    std::mt19937 rng(5);
    // Slopes of at most 0.4 in x and in y keep every triangle far from vertical, which HeightAt
    // relies on.
    std::uniform_real_distribution<double> where(0, 100), height(0, 40), size(8, 30), tilt(-0.4, 0.4), coin(0, 1);
    int visibleChecked = 0, hiddenChecked = 0, keptChecked = 0;
    for (int scene = 0; scene < 3; ++scene)
    {
        std::vector<Triangle_3Edges> triangles;
        for (int i = 0; i < 25; ++i)
        {
            const Point_2 c(where(rng), where(rng));
            const double z = height(rng), sx = tilt(rng), sy = tilt(rng), r = size(rng);
            // A point on the circle of radius r around c, lifted onto the plane through (c, z)
            // with slopes sx and sy.
            auto corner = [&](double angle) {
                const Point_2 q(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
                return Point_3(q.x(), q.y(), z + sx * (q.x() - c.x()) + sy * (q.y() - c.y()));
            };
            const double a0 = 6.3 * coin(rng);
            // The second corner follows 1.5 to 2.5 radians after the first and the third 3.5 to
            // 4.5 after it, so neighbouring corners are at least 1 radian apart and no triangle
            // degenerates.
            triangles.emplace_back(corner(a0), corner(a0 + 1.5 + coin(rng)), corner(a0 + 3.5 + coin(rng)),
                                   coin(rng) < 0.8, coin(rng) < 0.8, coin(rng) < 0.8);
        }
        JovBSPTree tree(true, nullptr);
        for (const Triangle_3Edges& t : triangles)
            tree.insert(new Triangle_3Edges(t));
        std::vector<Triangle_3Edges*> pieceRefs;
        // Fetched after all insertions, when the triangles have been cut by each other's planes.
        // The oracle needs these pieces to know where cut lines run.
        tree.recursFillTriangleArray(pieceRefs);
        std::vector<Triangle_3Edges> pieces;
        for (const Triangle_3Edges* t : pieceRefs)
            pieces.push_back(*t);
        tree.draw(FAR_ABOVE);
        const std::vector<Segment_2> drawn = tree.getSegments();
        const VisibilityOracle oracle(triangles, pieces);

        // Every flagged edge: its visible parts are drawn, its hidden parts are not.
        for (size_t i = 0; i < triangles.size(); ++i)
            for (int k = 0; k < 3; ++k)
            {
                if (!triangles[i].edge(k))
                    continue;
                // For k = 2 the index 3 wraps round to vertex 0.
                const Point_3 a = triangles[i][k], b = triangles[i][k + 1];
                for (int s = 0; s < 40; ++s)
                {
                    // The middle of each of 40 equal parts, from 0.0125 to 0.9875, so no sample
                    // falls on a vertex.
                    const double u = (s + 0.5) / 40;
                    const Point_3 p = a + u * (b - a);
                    const Point_2 q(p.x(), p.y());
                    const auto answer = oracle.At(q, p.z(), i);
                    if (answer == VisibilityOracle::UNCLEAR)
                        continue;
                    // 1e-7 allows for rounding in the cut points and is still far below BAND, so a
                    // neighbouring line cannot be mistaken for this edge.
                    const bool kept = Covered(drawn, q, 1e-7);
                    if (answer == VisibilityOracle::VISIBLE)
                    {
                        ++visibleChecked;
                        EXPECT_TRUE(kept) << "visible but erased: " << p << " scene " << scene;
                    }
                    else
                    {
                        ++hiddenChecked;
                        EXPECT_FALSE(kept) << "hidden but drawn: " << p << " scene " << scene;
                    }
                }
            }

        // Every drawn segment lies on a flagged edge at a place where that edge is visible.
        for (const Segment_2& s : drawn)
        {
            if (s.squared_length() < 1e-12)
                continue; // slivers left where pieces of one triangle meet
            for (double u : {0.25, 0.5, 0.75})
            {
                const Point_2 q = s.source() + u * (s.target() - s.source());
                int onEdges = 0;
                size_t owner = 0;
                double z = 0;
                for (size_t i = 0; i < triangles.size(); ++i)
                    for (int k = 0; k < 3; ++k)
                    {
                        const Segment_2 e = JovDrawingBoard::ProjectEdge(triangles[i], k);
                        // An unflagged edge is not accepted as the origin of a drawn segment, even
                        // when it lies exactly below it.
                        if (triangles[i].edge(k) && Distance(q, e) < 1e-7)
                        {
                            ++onEdges;
                            owner = i;
                            // The fraction of the edge at which q lies, found by projecting q on
                            // it. The height changes evenly along the edge, so the same fraction
                            // applies: a quarter of the way from z = 10 to z = 20 gives 12.5.
                            const double t = ((q - e.source()) * e.to_vector()) / e.squared_length();
                            z = triangles[i][k].z() + t * (triangles[i][k + 1].z() - triangles[i][k].z());
                        }
                    }
                ASSERT_GE(onEdges, 1) << "drawn off every flagged edge: " << q;
                // Where projected edges of several triangles meet, the segment's owner and so its
                // height cannot be told, and the sample is left out.
                if (onEdges > 1)
                    continue;
                const auto answer = oracle.At(q, z, owner);
                if (answer == VisibilityOracle::UNCLEAR)
                    continue;
                ++keptChecked;
                EXPECT_EQ(answer, VisibilityOracle::VISIBLE) << "drawn but hidden: " << q << " scene " << scene;
            }
        }
    }
    // Guards against a test that passes because nearly every sample was skipped as unclear.
    EXPECT_GT(visibleChecked, 1000) << "hidden " << hiddenChecked << ", kept " << keptChecked;
    EXPECT_GT(hiddenChecked, 500);
    EXPECT_GT(keptChecked, 300);
}
