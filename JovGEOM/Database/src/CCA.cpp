/*
 * Decides whether an entity passes a filter made of comparisons joined by And and Or. CCA owns a
 * tree of CExpELT nodes; every added term becomes the new root with the former tree on its left,
 * so terms combine in the order they were added. Evaluation walks down that tree, and CExpression
 * reads one property of the entity and compares it.
 */
#include <Database/CCA.h>

#include <Database/CBdd.h>

namespace
{
int32_t Compare(int32_t a, int32_t op, int32_t value)
{
    switch (op)
    {
    case CExpression::NotEqual:
        return a != value;
    case CExpression::Equal:
        return a == value;
    case CExpression::Less:
        return a < value;
    case CExpression::LessOrEqual:
        return a <= value;
    case CExpression::Greater:
        return a > value;
    case CExpression::GreaterOrEqual:
        return a >= value;
    // An unknown operator makes the comparison fail.
    default:
        return 0;
    }
}

// The right side is passed as a callable so that it runs only when the left one does not settle
// the result. An unknown connective gives 0 without running it.
template <class Right>
int32_t Join(int32_t connective, bool left, const Right& right)
{
    if (connective == CExpELT::And)
        return left && right() ? 1 : 0;
    if (connective == CExpELT::Or)
        return left || right() ? 1 : 0;
    return 0;
}

// Takes the tree apart from the root down a loop, so that a long left-leaning chain does not
// recurse once per term; each node's right subtree goes before its left one.
void DeleteChain(std::unique_ptr<CExpELT> node)
{
    while (node)
    {
        // With the left child released first, deleting the node cannot descend into the chain.
        std::unique_ptr<CExpELT> left(node->ReleaseLeft());
        node.reset();
        node = std::move(left);
    }
}
} // namespace

void CExpression::Set(int32_t attribute, int32_t op, int32_t value)
{
    m_attribute = attribute;
    m_operator = op;
    m_value = value;
}

int32_t CExpression::Evaluate(const CBdd& entity) const
{
    int32_t a = 0;
    switch (m_attribute)
    {
    case None:
        return 1;
    case TypeCode:
        a = entity.GetType();
        break;
    case LineType:
        // The low byte is read as signed, so 200 is compared as -56 and a filter value above 127
        // equals nothing. Layer and Group work the same way.
        a = static_cast<int8_t>(entity.GetLineType());
        break;
    case Layer:
        a = static_cast<int8_t>(entity.GetLayer());
        break;
    case Group:
        a = static_cast<int8_t>(entity.GetGroup());
        break;
    case Attribute1:
        a = entity.GetAttribute1();
        break;
    case Attribute2:
        a = entity.GetAttribute2();
        break;
    case Marked:
        a = entity.IsMarked();
        break;
    case Erased:
        a = entity.IsErased();
        break;
    // An unknown attribute fails whatever the operator, NotEqual included.
    default:
        return 0;
    }
    return Compare(a, m_operator, m_value);
}

// The node takes ownership of both subtrees, so they must be heap objects that nobody else
// deletes.
CExpELT::CExpELT(int32_t connective, const CExpression& expression, CExpELT* left, CExpELT* right)
    : m_connective(connective), m_expression(expression), m_left(left), m_right(right)
{
}

CExpELT::CExpELT(int32_t connective, int32_t attribute, int32_t op, int32_t value, CExpELT* left, CExpELT* right)
    : CExpELT(connective, CExpression(attribute, op, value), left, right)
{
}

CExpELT::~CExpELT()
{
    m_right.reset();
    DeleteChain(std::move(m_left));
}

// The node's own expression stands in for a missing child. With both children present it is not
// evaluated, and with none the connective plays no part.
int32_t CExpELT::Evaluate(const CBdd& entity) const
{
    if (m_left && m_right)
        return Join(m_connective, m_left->Evaluate(entity) != 0, [&] { return m_right->Evaluate(entity) != 0; });
    if (m_left)
        return Join(m_connective, m_left->Evaluate(entity) != 0, [&] { return m_expression.Evaluate(entity) != 0; });
    if (m_right)
        return Join(m_connective, m_expression.Evaluate(entity) != 0, [&] { return m_right->Evaluate(entity) != 0; });
    return m_expression.Evaluate(entity);
}

CCA::CCA(int32_t connective, const CExpression& expression)
    : m_root(std::make_unique<CExpELT>(connective, expression, nullptr, nullptr))
{
}

CCA::CCA(int32_t connective, int32_t attribute, int32_t op, int32_t value)
    : CCA(connective, CExpression(attribute, op, value))
{
}

CCA::~CCA() { DeleteChain(std::move(m_root)); }

// There is no precedence: A, then Or B, then And C gives (A Or B) And C. The connective given for
// the very first term has no effect, as that node has no child.
void CCA::AddTerm(int32_t connective, const CExpression& expression)
{
    m_root = std::make_unique<CExpELT>(connective, expression, m_root.release(), nullptr);
}

void CCA::AddTerm(int32_t connective, int32_t attribute, int32_t op, int32_t value)
{
    AddTerm(connective, CExpression(attribute, op, value));
}

// Without a tree there is no condition, and every entity passes.
int32_t CCA::Evaluate(const CBdd& entity) const { return m_root ? m_root->Evaluate(entity) : 1; }
