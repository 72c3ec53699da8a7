#include <Database/CListNoeud.h>
#include <Database/TransformVertices3D.h>

#include <gtest/gtest.h>

namespace
{
CListNoeud ThreeNodes()
{
    CListNoeud nodes;
    nodes.AddNamed("A1", 1.5f, -2.0f, 3.0f);
    nodes.AddNumbered(7, 0.0f, 0.0f, 0.0f);
    nodes.AddNamed("B", -4.0f, 8.0f, -1.0f);
    return nodes;
}

TEST(TransformVertices3D, MovesEveryNodeByTheMatrixRows)
{
    struct Case
    {
        const char* what;
        double matrix[16];
        // Node (x, y, z) goes to (a x + b y + c z + d, ...) per row of this table.
        float expected[3][3];
    };
    const Case cases[] = {
        {"identity",
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
         {{1.5f, -2.0f, 3.0f}, {0, 0, 0}, {-4.0f, 8.0f, -1.0f}}},
        {"translation in the fourth row",
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 0, 1},
         {{11.5f, 18.0f, 3.0f}, {10, 20, 0}, {6.0f, 28.0f, -1.0f}}},
        // x' = -y, y' = x: the quarter turn as a row vector times the matrix.
        {"quarter turn about z",
         {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
         {{2.0f, 1.5f, 3.0f}, {0, 0, 0}, {-8.0f, -4.0f, -1.0f}}},
        // The fourth column and its corner never divide.
        {"fourth column ignored",
         {1, 0, 0, 5, 0, 1, 0, 5, 0, 0, 1, 5, 0, 0, 0, 9},
         {{1.5f, -2.0f, 3.0f}, {0, 0, 0}, {-4.0f, 8.0f, -1.0f}}},
    };
    for (const Case& c : cases)
    {
        CListNoeud nodes = ThreeNodes();
        EXPECT_EQ(TransformVertices3D(c.matrix, &nodes), 1);
        ASSERT_EQ(nodes.GetCount(), 3);
        const char* names[] = {"A1", "7", "B"};
        for (int32_t i = 0; i < 3; ++i)
        {
            const CNoeud& n = nodes[i + 1];
            EXPECT_EQ(n.GetName(), names[i]) << c.what;
            EXPECT_FLOAT_EQ(n.GetX(), c.expected[i][0]) << c.what << " node " << i;
            EXPECT_FLOAT_EQ(n.GetY(), c.expected[i][1]) << c.what << " node " << i;
            EXPECT_FLOAT_EQ(n.GetZ(), c.expected[i][2]) << c.what << " node " << i;
        }
    }
    CListNoeud empty;
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(TransformVertices3D(identity, &empty), 1);
    EXPECT_EQ(empty.GetCount(), 0);
}
} // namespace
