#pragma once

#include <JovBasics/JovKernel.h>
#include <JovBasics/Triangle_3Edges.h>

#include <memory>
#include <vector>

namespace JovBasics
{
// A node of a BSP tree of triangles: its triangle's plane a x + b y + c z - d = 0, with
// (a, b, c) of unit length and c >= 0, the negative side (and the triangles lying in the plane)
// on the left, the positive side on the right.
class JovBSPNode
{
public:
    // Plane tolerance for classing points and edges.
    static constexpr double EPSILON = 1e-5;

    // Takes t.
    explicit JovBSPNode(CGAL::Triangle_3Edges* t);
    JovBSPNode(const JovBSPNode& other);
    JovBSPNode& operator=(const JovBSPNode& other);
    virtual ~JovBSPNode();

    // Takes t and files it below this node, cut by the planes it crosses. A degenerate t is
    // deleted; pieces that start a new node are kept whatever their shape.
    void insert(CGAL::Triangle_3Edges* t);
    // Cuts t by this node's plane into pieces on its negative and positive side (each array
    // holds 2). New edges (the cut, a diagonal) are not drawn; pieces of t's edges keep their
    // flags. Returns the number of pieces, 1, 2 or 3.
    int Split(const CGAL::Triangle_3Edges& t, CGAL::Triangle_3Edges* negative, int& nNegative,
              CGAL::Triangle_3Edges* positive, int& nPositive) const;
    // -1 when the plane value exceeds EPSILON, 1 when it is below -EPSILON, 0 otherwise.
    int testPoint(const Point_3& p) const;
    // The plane value a x + b y + c z - d.
    double ClassifyPoint(const Point_3& p) const;
    // Where the segment p-q meets the plane (of its line, so possibly outside the segment);
    // false, with out = p, when the segment is parallel to it.
    bool testLine(const Point_3& p, const Point_3& q, Point_3& out) const;
    // The plane of t; for a sliver, a vertical plane along its first long edge (or x = 0).
    static void initEquation(const CGAL::Triangle_3Edges* t, double& a, double& b, double& c, double& d);
    // |(p1 - p0) x (p2 - p0)|^2 < 1e-5.
    static bool IsDegenerate(const CGAL::Triangle_3Edges& t);
    // Appends this subtree's triangles: right subtree, own triangle, left subtree.
    void recursFillTriangleArray(std::vector<CGAL::Triangle_3Edges*>& out);

    const CGAL::Triangle_3Edges& Triangle() const { return *m_triangle; }
    const JovBSPNode* Left() const { return m_left.get(); }
    const JovBSPNode* Right() const { return m_right.get(); }

private:
    struct Plane
    {
        double a, b, c, d;
    };
    JovBSPNode(const CGAL::Triangle_3Edges& t, const Plane& plane);
    // Each vertex's side (1 positive, -1 negative, 0 on the plane); the result is -1 when t
    // goes whole to the negative side, 1 to the positive side, 0 when it must be cut.
    int Sides(const CGAL::Triangle_3Edges& t, int side[3]) const;
    int WholeSide(const CGAL::Triangle_3Edges& t) const;
    void CopyChildrenOf(const JovBSPNode& other);
    // Deletes the subtrees one node at a time, so deep trees do not exhaust the stack.
    void DeleteChildren();

    std::unique_ptr<CGAL::Triangle_3Edges> m_triangle;
    Plane m_plane;
    std::unique_ptr<JovBSPNode> m_left;
    std::unique_ptr<JovBSPNode> m_right;
};
} // namespace JovBasics
