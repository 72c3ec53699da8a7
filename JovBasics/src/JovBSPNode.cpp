/*
 * Builds a binary space partition of triangles: each node keeps one triangle and its plane, with
 * triangles below or in the plane filed to the left and those above it to the right. insert walks
 * a triangle down while WholeSide finds it uncut; where a plane cuts it, Split makes two or three
 * pieces that are filed separately. Pieces inherit the edge flags of the triangle they come from,
 * and edges made by a cut get false. Nodes own their triangle and children, and the tree walks use
 * explicit stacks so that depth does not use up the call stack.
 */
#include <JovBasics/JovBSPNode.h>

#include <cmath>
#include <utility>

namespace JovBasics
{
namespace
{
typedef CGAL::Triangle_3Edges Tri;

// The flag of t's edge between vertices i and j (either order).
bool EdgeFlag(const Tri& t, int i, int j) { return (j == (i + 1) % 3) ? t.edge(i) : t.edge(j); }

// The length is twice the triangle's area, so IsDegenerate compares four times the squared area
// with EPSILON.
Vector_3 Cross(const Tri& t) { return CGAL::cross_product(t[1] - t[0], t[2] - t[0]); }
} // namespace

// Takes ownership of t and derives the plane from it.
JovBSPNode::JovBSPNode(CGAL::Triangle_3Edges* t) : m_triangle(t)
{
    initEquation(t, m_plane.a, m_plane.b, m_plane.c, m_plane.d);
}

// Takes the plane as given instead of deriving it again, so a copied node classifies points
// exactly as its source does.
JovBSPNode::JovBSPNode(const CGAL::Triangle_3Edges& t, const Plane& plane)
    : m_triangle(std::make_unique<Tri>(t)), m_plane(plane)
{
}

JovBSPNode::JovBSPNode(const JovBSPNode& other)
    : m_triangle(std::make_unique<Tri>(*other.m_triangle)), m_plane(other.m_plane)
{
    CopyChildrenOf(other);
}

JovBSPNode& JovBSPNode::operator=(const JovBSPNode& other)
{
    if (this != &other)
    {
        // The copy is complete before anything is swapped, so an exception leaves this node
        // unchanged; the old contents are destroyed with copy.
        JovBSPNode copy(other);
        std::swap(m_triangle, copy.m_triangle);
        std::swap(m_plane, copy.m_plane);
        std::swap(m_left, copy.m_left);
        std::swap(m_right, copy.m_right);
    }
    return *this;
}

JovBSPNode::~JovBSPNode() { DeleteChildren(); }

void JovBSPNode::CopyChildrenOf(const JovBSPNode& other)
{
    std::vector<std::pair<const JovBSPNode*, JovBSPNode*>> pending{{&other, this}};
    while (!pending.empty())
    {
        const auto [from, to] = pending.back();
        pending.pop_back();
        if (from->m_left)
        {
            to->m_left.reset(new JovBSPNode(*from->m_left->m_triangle, from->m_left->m_plane));
            pending.emplace_back(from->m_left.get(), to->m_left.get());
        }
        if (from->m_right)
        {
            to->m_right.reset(new JovBSPNode(*from->m_right->m_triangle, from->m_right->m_plane));
            pending.emplace_back(from->m_right.get(), to->m_right.get());
        }
    }
}

void JovBSPNode::DeleteChildren()
{
    std::vector<std::unique_ptr<JovBSPNode>> pending;
    if (m_left)
        pending.push_back(std::move(m_left));
    if (m_right)
        pending.push_back(std::move(m_right));
    while (!pending.empty())
    {
        // Its children are moved to the list before node goes out of scope, so its destructor
        // finds none and does not recurse.
        std::unique_ptr<JovBSPNode> node = std::move(pending.back());
        pending.pop_back();
        if (node->m_left)
            pending.push_back(std::move(node->m_left));
        if (node->m_right)
            pending.push_back(std::move(node->m_right));
    }
}

bool JovBSPNode::IsDegenerate(const CGAL::Triangle_3Edges& t) { return Cross(t).squared_length() < EPSILON; }

// Yields a unit normal (a, b, c) and d with a x + b y + c z = d on the plane. The normal is turned
// so that z is not negative: a triangle in z = 2 gives (0, 0, 1) and d = 2 for either winding.
void JovBSPNode::initEquation(const CGAL::Triangle_3Edges* t, double& a, double& b, double& c, double& d)
{
    Vector_3 n = Cross(*t);
    if (n.squared_length() <= EPSILON)
    {
        // Without a usable cross product, the normal is taken perpendicular to the first edge that
        // is long enough, or along x if there is none.
        n = Vector_3(1, 0, 0);
        for (int k = 0; k < 3; ++k)
        {
            const Vector_3 e = (*t)[k + 1] - (*t)[k];
            if (e.squared_length() > EPSILON)
            {
                // Edge (3, 4, 5) gives (-4, 3, 0). That formula would give zero for an edge along
                // z, so (0, 0, 2) gives (-2, 0, 0) instead.
                n = (e.x() == 0 && e.y() == 0) ? Vector_3(-e.z(), 0, 0) : Vector_3(-e.y(), e.x(), 0);
                break;
            }
        }
    }
    n = n / std::sqrt(n.squared_length());
    if (n.z() < 0)
        n = -n;
    a = n.x();
    b = n.y();
    c = n.z();
    d = n * ((*t)[0] - CGAL::ORIGIN);
}

double JovBSPNode::ClassifyPoint(const Point_3& p) const
{
    return m_plane.a * p.x() + m_plane.b * p.y() + m_plane.c * p.z() - m_plane.d;
}

// The sign is the opposite of the one in Sides: a point above the plane gives -1 here and 1 there.
int JovBSPNode::testPoint(const Point_3& p) const
{
    const double s = ClassifyPoint(p);
    if (s > EPSILON)
        return -1;
    if (s < -EPSILON)
        return 1;
    return 0;
}

// Crosses the infinite line through p and q with the plane. When it returns false the line is
// nearly parallel, and out is just p.
bool JovBSPNode::testLine(const Point_3& p, const Point_3& q, Point_3& out) const
{
    // The node's own plane, the one that classed p and q: for a sliver the triangle's cross
    // product has no usable direction.
    const Vector_3 m(m_plane.a, m_plane.b, m_plane.c);
    const double along = m * (q - p);
    if (std::fabs(along) < EPSILON)
    {
        out = p;
        return false;
    }
    // The divisor is the signed distance of q minus that of p, so distances -1 and 3 give t = 1/4.
    const double t = -ClassifyPoint(p) / along;
    out = p + t * (q - p);
    return true;
}

// Returns -1, 0 or 1 for below, cut or above, and fills side with the sign of each vertex.
// Vertices within EPSILON count as 0 and do not cause a cut: 0, 1, 1 returns 1, while 0, -1, 1
// returns 0.
int JovBSPNode::Sides(const CGAL::Triangle_3Edges& t, int side[3]) const
{
    bool positive = false, negative = false;
    for (int i = 0; i < 3; ++i)
    {
        const double s = ClassifyPoint(t[i]);
        side[i] = s > EPSILON ? 1 : (s < -EPSILON ? -1 : 0);
        positive = positive || side[i] == 1;
        negative = negative || side[i] == -1;
    }
    if (!positive)
        return -1; // lying in the plane counts as below
    return negative ? 0 : 1;
}

int JovBSPNode::WholeSide(const CGAL::Triangle_3Edges& t) const
{
    int side[3];
    return Sides(t, side);
}

// Returns the total number of pieces; both arrays need room for two, since either side can receive
// two.
int JovBSPNode::Split(const CGAL::Triangle_3Edges& t, CGAL::Triangle_3Edges* negative, int& nNegative,
                      CGAL::Triangle_3Edges* positive, int& nPositive) const
{
    nNegative = 0;
    nPositive = 0;
    int side[3];
    const int whole = Sides(t, side);
    if (whole < 0)
    {
        negative[nNegative++] = t;
        return 1;
    }
    if (whole > 0)
    {
        positive[nPositive++] = t;
        return 1;
    }
    if (side[0] == 0 || side[1] == 0 || side[2] == 0)
    {
        // A cut triangle has a vertex on each side, so with one in the plane there is exactly one
        // each for Z, N and P.
        int Z = 0, N = 0, P = 0;
        for (int i = 0; i < 3; ++i)
            (side[i] == 0 ? Z : (side[i] < 0 ? N : P)) = i;
        Point_3 I;
        // The two ends lie more than EPSILON to either side of the plane, so testLine finds a
        // crossing and its result can be ignored.
        testLine(t[N], t[P], I);
        negative[nNegative++] = Tri(t[N], I, t[Z], EdgeFlag(t, N, P), false, EdgeFlag(t, Z, N));
        positive[nPositive++] = Tri(t[P], t[Z], I, EdgeFlag(t, Z, P), false, EdgeFlag(t, N, P));
        return 2;
    }
    // One vertex L alone on its side, A < B the other two.
    const int loneSide = side[0] + side[1] + side[2] > 0 ? -1 : 1;
    // Sides 1, -1, 1 add up to 1, so loneSide is -1 and L = 1, A = 0, B = 2.
    int L = 0, A = -1, B = -1;
    for (int i = 0; i < 3; ++i)
    {
        if (side[i] == loneSide)
            L = i;
        else if (A < 0)
            A = i;
        else
            B = i;
    }
    Point_3 IA, IB;
    testLine(t[A], t[L], IA);
    testLine(t[B], t[L], IB);
    const bool fAL = EdgeFlag(t, A, L), fBL = EdgeFlag(t, B, L), fAB = EdgeFlag(t, A, B);
    // The lone side keeps one triangle. The other side is a quadrilateral split along a diagonal,
    // and both the diagonal and the cut IA to IB get a false flag.
    if (loneSide == 1)
    {
        negative[nNegative++] = Tri(t[A], IA, IB, fAL, false, false);
        negative[nNegative++] = Tri(t[A], IB, t[B], false, fBL, fAB);
        positive[nPositive++] = Tri(t[L], IB, IA, fBL, false, fAL);
    }
    else
    {
        negative[nNegative++] = Tri(t[L], IA, IB, fAL, false, fBL);
        positive[nPositive++] = Tri(t[B], IB, IA, fBL, false, false);
        positive[nPositive++] = Tri(t[B], IA, t[A], false, fAL, fAB);
    }
    return 3;
}

// Takes ownership of t; degenerate triangles, including pieces made by a split, are dropped.
void JovBSPNode::insert(CGAL::Triangle_3Edges* t)
{
    // Depth first, pieces in list order, as a recursive insert would file them; an explicit
    // stack keeps deep trees off the call stack.
    struct Pending
    {
        JovBSPNode* node;
        std::unique_ptr<Tri> triangle;
    };
    std::vector<Pending> pending;
    pending.push_back({this, std::unique_ptr<Tri>(t)});
    while (!pending.empty())
    {
        JovBSPNode* node = pending.back().node;
        std::unique_ptr<Tri> triangle = std::move(pending.back().triangle);
        pending.pop_back();
        if (IsDegenerate(*triangle))
            continue;
        // A triangle that stays whole walks down without being copied.
        for (int side = node->WholeSide(*triangle); side != 0; side = node->WholeSide(*triangle))
        {
            std::unique_ptr<JovBSPNode>& child = side < 0 ? node->m_left : node->m_right;
            if (!child)
            {
                // Releasing empties triangle, which is how the check after the loop tells a filed
                // triangle from one that must be split.
                child.reset(new JovBSPNode(triangle.release()));
                break;
            }
            node = child.get();
        }
        if (!triangle)
            continue;

        Tri negative[2], positive[2];
        int nNegative = 0, nPositive = 0;
        node->Split(*triangle, negative, nNegative, positive, nPositive);
        triangle.reset();
        Pending below[3];
        int nBelow = 0;
        // A piece that finds no child becomes the child at once. A second piece on the same side
        // then finds that child and goes to below.
        auto file = [&](std::unique_ptr<JovBSPNode>& child, const Tri& piece) {
            if (!child)
                child.reset(new JovBSPNode(new Tri(piece)));
            else
                below[nBelow++] = {child.get(), std::make_unique<Tri>(piece)};
        };
        for (int i = 0; i < nNegative; ++i)
            file(node->m_left, negative[i]);
        for (int i = 0; i < nPositive; ++i)
            file(node->m_right, positive[i]);
        // Pushed in reverse, so that the first piece is popped and filed with all its own pieces
        // before the next one starts.
        for (int i = nBelow - 1; i >= 0; --i)
            pending.push_back(std::move(below[i]));
    }
}

// Lists the right subtree, then the node, then the left one, since the stack pops in reverse. The
// nodes still own the triangles, so the pointers last only as long as the nodes.
void JovBSPNode::recursFillTriangleArray(std::vector<CGAL::Triangle_3Edges*>& out)
{
    // Each entry is a subtree to walk, or (own = true) a node whose triangle comes next.
    std::vector<std::pair<JovBSPNode*, bool>> pending{{this, false}};
    while (!pending.empty())
    {
        const auto [node, own] = pending.back();
        pending.pop_back();
        if (own)
        {
            out.push_back(node->m_triangle.get());
            continue;
        }
        if (node->m_left)
            pending.emplace_back(node->m_left.get(), false);
        pending.emplace_back(node, true);
        if (node->m_right)
            pending.emplace_back(node->m_right.get(), false);
    }
}
} // namespace JovBasics
