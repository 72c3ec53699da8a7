#include <JovBasics/JovBSPTree.h>

#include <utility>

namespace JovBasics
{
JovBSPTree::JovBSPTree(const bool& hiddenLineErasing, JovSegSerializerAbstract* writer,
                       const std::string& projectionPath)
    : m_board(hiddenLineErasing, writer, projectionPath)
{
}

JovBSPTree::JovBSPTree(const JovBSPTree& other)
    : m_root(other.m_root ? std::make_unique<JovBSPNode>(*other.m_root) : nullptr), m_board(other.m_board)
{
}

JovBSPTree& JovBSPTree::operator=(const JovBSPTree& other)
{
    if (this != &other)
    {
        JovBSPTree copy(other);
        std::swap(m_root, copy.m_root);
        std::swap(m_board, copy.m_board);
    }
    return *this;
}

void JovBSPTree::insert(CGAL::Triangle_3Edges* t)
{
    std::unique_ptr<CGAL::Triangle_3Edges> owned(t);
    if (JovBSPNode::IsDegenerate(*owned))
        return;
    if (!m_board.HiddenLineErasingEnabled())
        m_board.AddTriangle(*owned);
    else if (!m_root)
        m_root = std::make_unique<JovBSPNode>(owned.release());
    else
        m_root->insert(owned.release());
}

void JovBSPTree::draw(const Point_3& eye)
{
    // The tree holds the triangles: an earlier draw's order (for another eye) must not stay
    // on the board ahead of this one.
    if (m_board.HiddenLineErasingEnabled())
        m_board.ClearTriangles();
    draw(m_root.get(), eye);
    m_board.Draw();
}

void JovBSPTree::draw(const JovBSPNode* node, const Point_3& eye)
{
    // Each entry is a subtree to walk, or (own = true) a node whose triangle is drawn next.
    std::vector<std::pair<const JovBSPNode*, bool>> pending{{node, false}};
    while (!pending.empty())
    {
        const auto [current, own] = pending.back();
        pending.pop_back();
        if (current == nullptr)
            continue;
        if (own)
        {
            m_board.AddTriangle(current->Triangle());
            continue;
        }
        const double s = current->ClassifyPoint(eye);
        // Pushed in reverse: the far side first, then the node, then the near side.
        if (s > 0)
        {
            pending.emplace_back(current->Right(), false);
            pending.emplace_back(current, true);
            pending.emplace_back(current->Left(), false);
        }
        else
        {
            pending.emplace_back(current->Left(), false);
            if (s < 0)
                pending.emplace_back(current, true);
            pending.emplace_back(current->Right(), false);
        }
    }
}

void JovBSPTree::initialize()
{
    m_root.reset();
    m_board.initialize();
}

void JovBSPTree::recursFillTriangleArray(std::vector<CGAL::Triangle_3Edges*>& out)
{
    if (m_root)
        m_root->recursFillTriangleArray(out);
}
} // namespace JovBasics
