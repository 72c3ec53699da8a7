// Face trees: text layout, and matching two designs' trees by rotating and reversing the root loop.
#include <JovBasics/FaceTree.h>

#include <TestSupport/AssignToItself.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using JovBasics::FaceTree;
using JovBasics::FaceTreeNode;

namespace
{
// One InsertNode call: id goes into loop number group of parent. Loop 0 is the one that Compare
// rotates; children on higher loops print with a star.
struct Link
{
    unsigned int parent;
    int group;
    unsigned int id;
};

// Inserts the links in the order given, so a parent must be listed before its children: an unknown
// parent makes InsertNode return false, which is reported here while building goes on.
FaceTree Make(unsigned int root, const std::vector<Link>& links)
{
    FaceTree tree;
    EXPECT_TRUE(tree.InsertRoot(root));
    for (const Link& l : links)
        EXPECT_TRUE(tree.InsertNode(l.parent, l.group, l.id));
    return tree;
}

// Root 1 with [2, 3, 4]; 2 with [5]; 3 with [6, 7].
FaceTree Reference() { return Make(1, {{1, 0, 2}, {1, 0, 3}, {1, 0, 4}, {2, 0, 5}, {3, 0, 6}, {3, 0, 7}}); }

// Has the shape of Reference() with every id raised by 10, as long as rootLoop is some order of
// 12, 13 and 14. Those go in first because 15, 16 and 17 hang below 12 and 13.
FaceTree Candidate(const std::vector<unsigned int>& rootLoop)
{
    FaceTree tree = Make(11, {});
    for (const unsigned int id : rootLoop)
        tree.InsertNode(11, 0, id);
    tree.InsertNode(12, 0, 15);
    tree.InsertNode(13, 0, 16);
    tree.InsertNode(13, 0, 17);
    return tree;
}

// Compare reports its attempts on stdout, so the capture starts before the call, and
// GetCapturedStdout must end it before the next one starts. Both trees are non-const: comparing
// stores matching ids in the reference and reorders the candidate's root loop.
std::pair<int, std::string> CompareCapturing(FaceTree& reference, FaceTree& candidate)
{
    testing::internal::CaptureStdout();
    const int result = reference.Compare(candidate);
    return {result, testing::internal::GetCapturedStdout()};
}
} // namespace

TEST(FaceTree, TextLaysChildrenOutUnderCornersAndStarsHoleLoops)
{
    // Node 5 continues the line of 2 as its first child, 3 starts a new line as the second child
    // of 1, and 4 gets a star for being on loop 1.
    const FaceTree tree = Make(1, {{1, 0, 2}, {1, 0, 3}, {1, 1, 4}, {2, 0, 5}});
    EXPECT_EQ(tree.ToString(false), "***\n"
                                    " 1  -   2  -   5\n"
                                    "    \xE2\x94\x94   3\n"
                                    "    \xE2\x94\x94 * 4\n"
                                    "***\n");
    EXPECT_EQ(tree.ToString(true), "***\n"
                                   " 1  -   2  -   5\n"
                                   "    \xE2\x94\x94   3\n"
                                   "    \xE2\x94\x94 * 4\n"
                                   "---\n"
                                   " -1  -   -1  -   -1\n"
                                   "    \xE2\x94\x94   -1\n"
                                   "    \xE2\x94\x94 * -1\n"
                                   "***\n");
    // A second child of a nested node starts under its corner, prefixed by the parent's column.
    const FaceTree deep = Make(12, {{12, 0, 3}, {3, 0, 4}, {3, 0, 25}});
    EXPECT_EQ(deep.ToString(false), "***\n12  -   3  -   4\n           \xE2\x94\x94  25\n***\n");
}

TEST(FaceTree, EmptyTreeTexts)
{
    const FaceTree empty;
    EXPECT_EQ(empty.ToString(false), "***\n\n***\n");
    EXPECT_EQ(empty.ToString(true), "***\n\n---\n\n***\n");
}

TEST(FaceTree, InsertionRules)
{
    FaceTree tree;
    EXPECT_FALSE(tree.InsertNode(1, 0, 2));
    EXPECT_TRUE(tree.InsertRoot(1));
    EXPECT_FALSE(tree.InsertRoot(2));
    EXPECT_FALSE(tree.InsertNode(9, 0, 2));
    EXPECT_FALSE(tree.InsertNode(1, -1, 2));
    // Loop 2 may be filled while 0 and 1 are empty. NoRotations still gives 0, and the text gets a
    // blank line before the starred child.
    EXPECT_TRUE(tree.InsertNode(1, 2, 2));
    EXPECT_EQ(tree.NoRotations(), 0u);
    EXPECT_EQ(tree.ToString(false), "***\n 1\n\n    \xE2\x94\x94 * 2\n***\n");

    FaceTreeNode node(1);
    node.Insert(2, new FaceTreeNode(7));
    EXPECT_FALSE(node.IsLeaf());
    EXPECT_EQ(node.NoRotations(), 0u);
    EXPECT_EQ(node.FindById(7)->GetParent(), &node);
    // A negative loop index throws at node level, while the tree's InsertNode answers it with
    // false. The refused node is not attached.
    EXPECT_THROW(node.Insert(-1, new FaceTreeNode(8)), std::invalid_argument);
    EXPECT_EQ(node.FindById(8), nullptr);
}

TEST(FaceTree, RotatedCandidateMatchesAtTheThirdAttempt)
{
    FaceTree reference = Reference();
    // Counting the children of each root child, the reference reads 1, 2, 0 and the candidate 2,
    // 0, 1. Each failed attempt moves the first child to the end: 13, 14, 12, then 14, 12, 13,
    // then 12, 13, 14, which fits.
    FaceTree candidate = Candidate({13, 14, 12});
    const auto [result, out] = CompareCapturing(reference, candidate);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(out, "Attempt : 1 -> NOK\nAttempt : 2 -> NOK\nAttempt : 3 -> OK\n");
    for (unsigned int id = 1; id <= 7; ++id)
        EXPECT_EQ(reference.GetMatchingFaceId(id), static_cast<int>(id + 10)) << id;
    EXPECT_EQ(reference.GetMatchingFaceId(99), -1);
    // The candidate stays in the order that matched.
    EXPECT_EQ(candidate.ToString(false).substr(0, 15), "***\n11  -  12  ");
}

TEST(FaceTree, ReversedCandidateMatchesAfterReversing)
{
    FaceTree reference = Reference();
    // The child counts 0, 2, 1 rotate to 2, 1, 0 and 1, 0, 2 but never to 1, 2, 0, so a reversal
    // is needed. The attempt number runs on through it.
    FaceTree candidate = Candidate({14, 13, 12});
    const auto [result, out] = CompareCapturing(reference, candidate);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(out,
              "Attempt : 1 -> NOK\nAttempt : 2 -> NOK\nAttempt : 3 -> NOK\nReversing loop...\nAttempt : 4 -> OK\n");
    // Reversing touches the root loop alone: 6 still pairs with 16, the first child of 13, and not
    // with 17.
    EXPECT_EQ(reference.GetMatchingFaceId(6), 16);
}

TEST(FaceTree, DifferentShapesNeverMatch)
{
    struct Case
    {
        const char* what;
        FaceTree reference;
        FaceTree candidate;
    };
    Case cases[] = {
        // A face with a child against a leaf: once taken for a match.
        {"child against leaf", Make(1, {{1, 0, 2}, {1, 0, 3}, {2, 0, 4}}), Make(11, {{11, 0, 12}, {11, 0, 13}})},
        // The reference's hole loop has no counterpart: once ignored.
        {"extra hole loop", Make(1, {{1, 0, 2}, {1, 1, 3}}), Make(11, {{11, 0, 12}})},
        {"fewer groups", Make(1, {{1, 0, 2}}), Make(11, {{11, 0, 12}, {11, 1, 13}})},
        {"other sizes", Make(1, {{1, 0, 2}, {1, 0, 3}}), Make(11, {{11, 0, 12}, {11, 0, 13}, {11, 0, 14}})},
    };
    for (Case& c : cases)
    {
        // How many attempts are printed is left open; what counts is that the reversed order was
        // tried too and no attempt succeeded.
        const auto [result, out] = CompareCapturing(c.reference, c.candidate);
        EXPECT_EQ(result, -1) << c.what;
        EXPECT_NE(out.find("Reversing loop...\n"), std::string::npos) << c.what;
        EXPECT_EQ(out.find("-> OK"), std::string::npos) << c.what;
    }
}

TEST(FaceTree, IdsDoNotMatterButLoopIndexesDo)
{
    FaceTree reference = Make(1, {{1, 0, 2}, {1, 0, 3}, {1, 0, 4}});
    FaceTree candidate = Make(50, {{50, 0, 60}, {50, 0, 70}, {50, 0, 80}});
    EXPECT_EQ(CompareCapturing(reference, candidate), std::make_pair(0, std::string("Attempt : 1 -> OK\n")));

    // The same child on hole loop 1 and on hole loop 3.
    FaceTreeNode a(1), b(2);
    a.Insert(1, new FaceTreeNode(3));
    b.Insert(3, new FaceTreeNode(4));
    // Both nodes have a single child, so counting the filled loops would not tell them apart; the
    // loop's index must agree too.
    EXPECT_EQ(a.Compare(&b), -1);
    FaceTreeNode c(5);
    c.Insert(1, new FaceTreeNode(6));
    EXPECT_EQ(a.Compare(&c), 0);
    EXPECT_EQ(a.GetMatchingId(), 5);
    EXPECT_EQ(a.FindById(3)->GetMatchingId(), 6);
}

TEST(FaceTree, NoRotationsMeansNoAttemptAndEmptyReferenceNoOutput)
{
    FaceTree reference = Reference();
    FaceTree bare = Make(11, {});
    // A bare root has an empty loop 0 and thus no rotation to try, but the reversal message still
    // appears.
    EXPECT_EQ(CompareCapturing(reference, bare), std::make_pair(-1, std::string("Reversing loop...\n")));
    FaceTree empty;
    FaceTree candidate = Candidate({12, 13, 14});
    EXPECT_EQ(CompareCapturing(empty, candidate), std::make_pair(-1, std::string()));
}

TEST(FaceTree, CopiesAreDeepAndStartUnmatched)
{
    FaceTree reference = Reference();
    FaceTree candidate = Candidate({12, 13, 14});
    ASSERT_EQ(CompareCapturing(reference, candidate).first, 0);
    FaceTree copy(reference);
    EXPECT_EQ(copy.ToString(false), reference.ToString(false));
    EXPECT_EQ(copy.GetMatchingFaceId(2), -1);
    EXPECT_EQ(reference.GetMatchingFaceId(2), 12);
    FaceTree assigned;
    assigned = reference;
    AssignToItself(assigned);
    // Emptying the reference must leave assigned and copy intact, which holds only if each tree
    // has its own nodes. The next check also covers the self-assignment.
    reference = FaceTree();
    EXPECT_EQ(assigned.ToString(false), copy.ToString(false));
    EXPECT_EQ(reference.ToString(false), "***\n\n***\n");
    copy.Rotate();
    EXPECT_NE(copy.ToString(false), assigned.ToString(false));
    copy.Reverse();
    copy.Reset();
    EXPECT_EQ(copy.GetMatchingFaceId(3), -1);
}
