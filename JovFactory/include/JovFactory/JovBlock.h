#pragma once

#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovNamedEntity.h>

#include <vector>

namespace JovBasics
{
class JovTree;
}

namespace JovEntities
{
class JovBlockRef;
class JovGraphics;

// A named, reusable sub-drawing: a small factory of its own segments and arcs (and groups,
// layers, pens), and a named entity of the document that owns it. Block references place it.
class JovBlock : public JovFactoryBase, public JovNamedEntity
{
public:
    // Tells owner about the name.
    JovBlock(const unsigned int& id, const std::string& name, JovFactoryBase* owner);
    ~JovBlock() override;

    // A block by itself draws nothing; its references draw it.
    virtual void Draw(JovGraphics* renderer) const;

    // A copy made by target: the same name, flags and base point, groups, segments and arcs.
    JovEntity* Clone(JovFactory* target) const override;
    enuCode GetCode() const override;
    bool Is2D() const override;
    bool Is3D() const override;
    bool IsType() const override;

    const Point_3& GetBasePoint() const { return _basePoint; }
    const int& GetFlags() const { return _flags; }
    std::vector<const JovEntity*> GetEntities() const;

    // The copy of the reference's array at (row, col): segments and arcs placed by ref.
    void Draw(JovGraphics* renderer, const int& row, const int& col, const JovBlockRef* ref) const;
    // The same copy as typed segments (pen code as type) of the cut, crease and other
    // non-dimension pens (1, 2, 4, 5, 6); pieces of no length are left out.
    void ConvertToSegments(JovBasics::JovTree& tree, const int& row, const int& col, const JovBlockRef* ref) const;

protected:
    void EvaluateDrawingPoints() const override;

private:
    friend class JovFactoryBase;

    Point_3 _basePoint;
    int _flags;
};
} // namespace JovEntities
