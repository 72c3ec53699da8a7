#pragma once

#include <Framework/CObject.h>

#include <cstdint>
#include <memory>

class CBdd;

// One comparison of an entity attribute with a number.
class CExpression : public CObject
{
public:
    // Attributes.
    static constexpr int32_t None = -1;
    static constexpr int32_t TypeCode = 0;
    static constexpr int32_t LineType = 1;
    static constexpr int32_t Layer = 2;
    static constexpr int32_t Group = 3;
    static constexpr int32_t Attribute1 = 4;
    static constexpr int32_t Attribute2 = 5;
    static constexpr int32_t Marked = 6;
    static constexpr int32_t Erased = 7;
    // Operators.
    static constexpr int32_t NotEqual = 0;
    static constexpr int32_t Equal = 1;
    static constexpr int32_t Less = 2;
    static constexpr int32_t LessOrEqual = 3;
    static constexpr int32_t Greater = 4;
    static constexpr int32_t GreaterOrEqual = 5;

    CExpression() = default;
    CExpression(int32_t attribute, int32_t op, int32_t value) : m_attribute(attribute), m_operator(op), m_value(value)
    {
    }
    CExpression(const CExpression&) = default;
    CExpression& operator=(const CExpression&) = default;

    void Set(int32_t attribute, int32_t op, int32_t value);
    // True for attribute None; false for an attribute or operator it does not know. Line type,
    // layer and group compare as signed bytes.
    int32_t Evaluate(const CBdd& entity) const;

    int32_t GetAttribute() const { return m_attribute; }
    int32_t GetOperator() const { return m_operator; }
    int32_t GetValue() const { return m_value; }

private:
    int32_t m_attribute = -1;
    int32_t m_operator = -1;
    int32_t m_value = -1;
};

// A node of the expression tree: a leaf holds its expression; an inner node joins its children
// (or one child and its own expression) by its connective.
class CExpELT : public CObject
{
public:
    static constexpr int32_t And = 1;
    static constexpr int32_t Or = 2;

    CExpELT() = default;
    // The node owns the children it is given.
    CExpELT(int32_t connective, const CExpression& expression, CExpELT* left, CExpELT* right);
    CExpELT(int32_t connective, int32_t attribute, int32_t op, int32_t value, CExpELT* left, CExpELT* right);
    CExpELT(const CExpELT&) = delete;
    CExpELT& operator=(const CExpELT&) = delete;
    ~CExpELT() override;

    // The right operand is evaluated only when the left one leaves the answer open; a connective
    // other than And and Or is false.
    int32_t Evaluate(const CBdd& entity) const;

    int32_t GetConnective() const { return m_connective; }
    const CExpression& GetExpression() const { return m_expression; }
    CExpELT* GetLeft() const { return m_left.get(); }
    CExpELT* GetRight() const { return m_right.get(); }
    // The old left child goes to the caller.
    CExpELT* ReleaseLeft() { return m_left.release(); }

private:
    int32_t m_connective = -1;
    CExpression m_expression;
    std::unique_ptr<CExpELT> m_left;
    std::unique_ptr<CExpELT> m_right;
};

// A left-leaning expression tree: terms added t1, t2, t3 with connectives c2, c3 evaluate as
// ((t1 c2 t2) c3 t3). An empty tree is true.
class CCA : public CObject
{
public:
    CCA() = default;
    CCA(int32_t connective, const CExpression& expression);
    CCA(int32_t connective, int32_t attribute, int32_t op, int32_t value);
    CCA(const CCA&) = delete;
    CCA& operator=(const CCA&) = delete;
    ~CCA() override;

    // The connective of the first term is not used.
    void AddTerm(int32_t connective, const CExpression& expression);
    void AddTerm(int32_t connective, int32_t attribute, int32_t op, int32_t value);
    int32_t Evaluate(const CBdd& entity) const;
    bool IsEmpty() const { return !m_root; }

private:
    std::unique_ptr<CExpELT> m_root;
};
