/*
 * Tests the search for closed rings of faces joined by folds, the loop value it yields and the
 * collector that holds the results. GetFaceLoops starts at one face, crosses folds that carry no
 * rule, and returns the shortest loops within a maximum length. A loop is turned clockwise when it
 * is constructed, so the expected ids depend on where the faces lie as well as on how they are
 * joined. The later tests mostly build loops straight from ids, which keeps comparison, rotation
 * and collecting apart from the search.
 */
#include <JovFactory/JovFace.h>
#include <JovFactory/JovFaceLoop.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovFoldRuleBreak.h>
#include <JovFactory/JovLoopCollector.h>

#include <TestSupport/FoldBoard.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace JovEntities;
using TestSupport::FoldBoard;

namespace
{
typedef std::vector<unsigned int> Ids;

// A face graph whose geometry only serves the orientation: face k is a unit square centred on
// the k-th point given, folds are drawn between centres.
struct FaceGraph
{
    // Face ids start at 1, so a join {1, 2} reads centres 0 and 1. Fold ids start at 100 in the
    // order of the joins, which lets a test address the second join as fold 101. Faces are added
    // first because each fold looks up both of its faces.
    FaceGraph(const std::vector<Point_2>& centres, const std::vector<std::pair<unsigned int, unsigned int>>& joins)
    {
        for (std::size_t k = 0; k < centres.size(); ++k)
        {
            const double x = centres[k].x(), y = centres[k].y();
            board.AddFace(static_cast<unsigned int>(k + 1), {Point_2(x - 0.5, y - 0.5), Point_2(x + 0.5, y - 0.5),
                                                             Point_2(x + 0.5, y + 0.5), Point_2(x - 0.5, y + 0.5)});
        }
        unsigned int id = 100;
        for (const auto& join : joins)
            board.AddFold(id++, board.Face(join.first), board.Face(join.second), centres[join.first - 1],
                          centres[join.second - 1]);
    }
    FoldBoard board;
};

// Shoelace sum over the centroids, which is twice the signed area: negative for clockwise,
// positive for counter-clockwise. Adding the count before subtracting 1 keeps the unsigned index
// from wrapping at k = 0 and joins the last face to the first. Centroids (0, 1), (1, 1), (1, 0),
// (0, 0) give 0 - 1 - 1 + 0 = -2, so clockwise.
double SignedCentroidArea(const JovFaceLoop& loop)
{
    double area = 0.0;
    for (unsigned int k = 0; k < loop.GetNoFaces(); ++k)
    {
        const Point_2 a = loop[(k + loop.GetNoFaces() - 1) % loop.GetNoFaces()]->GetCentroid();
        const Point_2 b = loop[k]->GetCentroid();
        area += a.x() * b.y() - a.y() * b.x();
    }
    return area;
}

std::vector<Ids> LoopIds(const JovLoopCollector& collector)
{
    std::vector<Ids> ids;
    for (const JovFaceLoop& loop : collector.GetLoops())
        ids.push_back(loop.FaceIndexes());
    return ids;
}

// The ids read back from the result may differ in order from those given, because the constructor
// reverses a counter-clockwise sequence. Two ids make it throw.
JovFaceLoop LoopOf(const FoldBoard& board, const Ids& ids)
{
    std::vector<const JovFace*> faces;
    for (unsigned int id : ids)
        faces.push_back(board.Face(id));
    return JovFaceLoop(faces);
}
} // namespace

TEST(JovFaceLoop, CrossingCreasesGiveOneClockwiseLoopFromEveryFace)
{
    // Faces 1 (bottom left), 2 (bottom right), 3 (top left), 4 (top right).
    const auto grid = FoldBoard::CreaseGrid(1);
    for (unsigned int id = 1; id <= 4; ++id)
    {
        // The limit equals the length of the loop, so this also shows that the maximum is
        // inclusive.
        const JovLoopCollector loops = grid->Face(id)->GetFaceLoops(4);
        ASSERT_EQ(loops.GetNoLoops(), 1u) << "from face " << id;
        const JovFaceLoop& loop = loops.GetLoop(0);
        EXPECT_EQ(loop.GetNoFaces(), 4u);
        EXPECT_LT(SignedCentroidArea(loop), 0.0) << loop.ToString();
    }
    // Met first counter-clockwise (1, 2, 4, 3), kept reversed.
    EXPECT_EQ(grid->Face(1)->GetFaceLoops(4).GetLoop(0).FaceIndexes(), (Ids{3, 4, 2, 1}));
    EXPECT_EQ(grid->Face(1)->GetFaceLoops(4).GetLoop(0).ToString(), "{ 3 4 2 1 }");
}

TEST(JovFaceLoop, SearchKeepsOnlyTheShortestLoops)
{
    // Face 1 on a triangle (1, 2, 3) and a pentagon (1, 4, 5, 6, 7).
    FaceGraph pentagon({{0, 0}, {1, 1}, {-1, 1}, {2, -1}, {3, -3}, {0, -4}, {-3, -3}},
                       {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 1}});
    // Both loops fit within 7 faces, but only the shorter one stays. The centres of 1, 2, 3 run
    // counter-clockwise, hence the reversed ids.
    EXPECT_EQ(LoopIds(pentagon.board.Face(1)->GetFaceLoops(7)), (std::vector<Ids>{{3, 2, 1}}));
    // Without the triangle the pentagon is found, and only within the maximum length.
    pentagon.board.Fold(101)->SetFoldRule(new JovFoldRuleBreak(JovFaceLoop(), pentagon.board.Fold(101)));
    // Fold 101 joins faces 2 and 3. The rule on it holds an empty loop, yet its presence alone
    // closes the triangle to the search.
    EXPECT_EQ(pentagon.board.Face(1)->GetFaceLoops(7).GetNoLoops(), 1u);
    EXPECT_EQ(pentagon.board.Face(1)->GetFaceLoops(7).GetLoop(0).GetNoFaces(), 5u);
    EXPECT_TRUE(pentagon.board.Face(1)->GetFaceLoops(4).IsEmpty());

    // Two triangles through face 1: both, in the order found, each clockwise.
    FaceGraph bowtie({{0, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}, {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {4, 5}, {5, 1}});
    // Loops of equal length are kept side by side. The first is reversed, while 1, 4, 5 already
    // runs clockwise and stays as found.
    EXPECT_EQ(LoopIds(bowtie.board.Face(1)->GetFaceLoops(5)), (std::vector<Ids>{{3, 2, 1}, {1, 4, 5}}));
    EXPECT_TRUE(bowtie.board.Face(1)->GetFaceLoops(2).IsEmpty());
}

TEST(JovFaceLoop, RuledFoldsAreNotCrossed)
{
    const auto grid = FoldBoard::CreaseGrid(1);
    JovFold* fold = grid->Face(1)->GetFoldToFace(grid->Face(2));
    // The only loop of the grid needs all four folds, so one rule hides it from every face,
    // including the two that do not touch this fold.
    fold->SetFoldRule(new JovFoldRuleBreak(grid->Face(1)->GetFaceLoops(4).GetLoop(0), fold));
    for (unsigned int id = 1; id <= 4; ++id)
        EXPECT_TRUE(grid->Face(id)->GetFaceLoops(4).IsEmpty()) << "from face " << id;

    // A face whose folds all carry rules.
    JovFold* other = grid->Face(1)->GetFoldToFace(grid->Face(3));
    other->SetFoldRule(new JovFoldRuleBreak(JovFaceLoop(), other));
    EXPECT_TRUE(grid->Face(1)->GetFaceLoops(4).IsEmpty());
}

TEST(JovFaceLoop, TwoFoldsBetweenTwoFacesMakeNoLoop)
{
    // Going out over one fold and back over the other would close after two faces, one fewer than
    // the smallest loop.
    FaceGraph pair({{0, 0}, {2, 0}}, {{1, 2}, {2, 1}});
    EXPECT_TRUE(pair.board.Face(1)->GetFaceLoops(5).IsEmpty());
}

TEST(JovFaceLoop, ConstructionComparisonRotationAndAccess)
{
    const auto grid = FoldBoard::CreaseGrid(1);
    EXPECT_THROW(LoopOf(*grid, {1, 2}), std::invalid_argument);
    // EXPECT_THROW checks only the type, so the call is repeated here to compare the message.
    try
    {
        LoopOf(*grid, {1, 2});
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "Attempting to create invalid loop");
    }
    EXPECT_FALSE(JovFaceLoop().IsValid());

    // Equality looks at which faces take part. The starting face does not matter, and the third
    // row shows that a repeated face does not count either, so unequal lengths alone do not make
    // two loops different.
    const struct
    {
        Ids a, b;
        bool equal;
    } cases[] = {{{1, 2, 3}, {3, 1, 2}, true},
                 {{1, 2, 3}, {1, 2, 4}, false},
                 {{1, 2, 3}, {1, 2, 3, 3}, true},
                 {{1, 2, 3}, {1, 2, 3, 4}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(LoopOf(*grid, c.a) == LoopOf(*grid, c.b), c.equal);

    // 1, 3, 4 runs clockwise and is kept as given; rotations keep the cycle and its direction.
    const JovFaceLoop loop = LoopOf(*grid, {1, 3, 4});
    EXPECT_EQ(loop.FaceIndexes(), (Ids{1, 3, 4}));
    EXPECT_EQ(LoopOf(*grid, {1, 4, 3}).FaceIndexes(), (Ids{3, 4, 1}));
    EXPECT_EQ(loop.GetIncrementedVersion(1).FaceIndexes(), (Ids{3, 4, 1}));
    EXPECT_EQ(loop.GetIncrementedVersion(2).FaceIndexes(), (Ids{4, 1, 3}));
    // An index past the end answers null instead of throwing or wrapping round.
    EXPECT_EQ(loop[3], nullptr);
    EXPECT_EQ(loop[2], grid->Face(4));

    JovFaceLoop reversed = loop;
    // Reverse() leaves the loop counter-clockwise; the clockwise rule is applied on construction
    // and not restored here.
    reversed.Reverse();
    EXPECT_EQ(reversed.FaceIndexes(), (Ids{4, 3, 1}));
}

TEST(JovFaceLoop, FoldsOfTheLoopAndPicking)
{
    const auto grid = FoldBoard::CreaseGrid(1);
    const JovFaceLoop loop = grid->Face(1)->GetFaceLoops(4).GetLoop(0); // 3, 4, 2, 1
    const std::vector<const JovFold*> folds = loop.ToFoldLoop();
    ASSERT_EQ(folds.size(), 4u);
    // The first face is repeated at the end so that the last pair, 1 and 3, closes the ring.
    const unsigned int order[] = {3, 4, 2, 1, 3};
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(folds[k], grid->Face(order[k])->GetFoldToFace(grid->Face(order[k + 1])));
    // The arguments are positions in the loop, not face ids. Position 3 is face 1 and position 4
    // wraps to face 3, which gives the last fold; read as ids, 3 and 4 would name the first one.
    EXPECT_EQ(loop.GetFold(3, 4), folds[3]);

    // The fold between faces 1 and 2 lies on x = 10, y in [0, 10].
    EXPECT_EQ(loop.GetPickedFold(Point_2(10.2, 4), 0.5), grid->Face(1)->GetFoldToFace(grid->Face(2)));
    // Near the crossing every fold is within the tolerance: none is picked.
    EXPECT_EQ(loop.GetPickedFold(Point_2(10.1, 10.1), 0.5), nullptr);
    EXPECT_EQ(loop.GetPickedFold(Point_2(5, 5), 0.5), nullptr);
    // The lookup open to change answers the same folds.
    for (const Point_2& p : {Point_2(10.2, 4), Point_2(10.1, 10.1), Point_2(5, 5), Point_2(4, 10.3)})
        EXPECT_EQ(loop.PickFold(p, 0.5), loop.GetPickedFold(p, 0.5));
    // This point lies 0.3 above the fold between faces 1 and 3. The check proves that the
    // comparison above does not hold merely because both lookups return null.
    EXPECT_NE(loop.PickFold(Point_2(4, 10.3), 0.5), nullptr);
}

TEST(JovLoopCollector, KeepsTheSmallestOrEveryLoopSorted)
{
    // No folds are needed, since the collector looks only at loop lengths and members. Faces 1 to
    // 5 have no common area to orient by, as all but the last centre lie on one line.
    FaceGraph g({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}}, {});
    const auto loop = [&g](const Ids& ids) { return LoopOf(g.board, ids); };

    JovLoopCollector fours;
    // An empty collector reports the largest 32-bit signed value, so a first loop of any real
    // length counts as shorter.
    EXPECT_EQ(fours.GetMinLoopLength(), 2147483647u);
    fours.CompareAndSaveSmallest(loop({1, 2, 3, 4}));
    fours.CompareAndSaveSmallest(loop({2, 3, 4, 5}));
    ASSERT_EQ(fours.GetNoLoops(), 2u);
    EXPECT_EQ(fours.GetMinLoopLength(), 4u);

    // Each case works on its own copy of the two four-face loops, so no outcome affects the next.
    // A longer loop is ignored.
    JovLoopCollector larger = fours;
    larger.CompareAndSaveSmallest(loop({1, 2, 3, 4, 5}));
    EXPECT_EQ(larger.GetNoLoops(), 2u);
    JovLoopCollector same = fours;
    // The same four faces in the opposite order equal a loop already held, so nothing is added.
    same.CompareAndSaveSmallest(loop({4, 3, 2, 1}));
    EXPECT_EQ(same.GetNoLoops(), 2u);
    JovLoopCollector smaller = fours;
    // A shorter loop throws out both longer ones instead of joining them.
    smaller.CompareAndSaveSmallest(loop({1, 2, 6}));
    ASSERT_EQ(smaller.GetNoLoops(), 1u);
    EXPECT_EQ(smaller.GetLoop(0).GetNoFaces(), 3u);
    JovLoopCollector invalid = fours;
    // An invalid loop must be turned away before lengths are compared, or having no faces would
    // make it the shortest.
    invalid.CompareAndSaveSmallest(JovFaceLoop());
    EXPECT_EQ(invalid.GetNoLoops(), 2u);

    JovLoopCollector mixed;
    mixed.Add(fours);
    JovLoopCollector rest;
    rest.CompareAndSaveSmallest(loop({1, 2, 6}));
    mixed.Add(rest);
    JovLoopCollector five;
    five.CompareAndSaveSmallest(loop({1, 2, 3, 4, 5}));
    mixed.Add(five);
    mixed.Add(fours);
    std::vector<unsigned int> lengths;
    for (const JovFaceLoop& l : mixed.GetLoops())
        lengths.push_back(l.GetNoFaces());
    // Unlike CompareAndSaveSmallest, Add keeps loops of different lengths. They come out sorted by
    // length, and the second Add of the same two loops changes nothing: 4, 4, then 3, then 5 give
    // 3, 4, 4, 5.
    EXPECT_EQ(lengths, (std::vector<unsigned int>{3, 4, 4, 5}));
}
