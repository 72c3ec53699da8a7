#pragma once

#include <JovBasics/JovBSPNode.h>
#include <JovBasics/JovDrawingBoard.h>

#include <memory>
#include <string>
#include <vector>

namespace JovBasics
{
class JovSegSerializerAbstract;

// Hidden-line projection of a set of triangles: a BSP tree sorts them back to front for an
// eye point and its drawing board keeps the flagged edges left visible.
class JovBSPTree
{
public:
    // The board is made with the same arguments (a writer needs projectionPath).
    JovBSPTree(const bool& hiddenLineErasing, JovSegSerializerAbstract* writer,
               const std::string& projectionPath = std::string());
    JovBSPTree(const JovBSPTree& other);
    JovBSPTree& operator=(const JovBSPTree& other);
    virtual ~JovBSPTree() = default;

    // Takes t. Degenerate triangles are deleted. Without hidden-line erasing, triangles go
    // straight to the board in insertion order.
    void insert(CGAL::Triangle_3Edges* t);
    // Draws the board with the tree's triangles back to front as seen from eye; a triangle whose
    // plane holds the eye is seen edge-on and left out.
    void draw(const Point_3& eye);
    std::vector<Segment_2> getSegments() const { return m_board.getDrawnSegments(); }
    // Empties the tree and the board's triangles and segments.
    void initialize();
    void recursFillTriangleArray(std::vector<CGAL::Triangle_3Edges*>& out);

protected:
    // Hands the triangles of node's subtree to the board, farthest from eye first.
    void draw(const JovBSPNode* node, const Point_3& eye);

private:
    std::unique_ptr<JovBSPNode> m_root;
    JovDrawingBoard m_board;
};
} // namespace JovBasics
