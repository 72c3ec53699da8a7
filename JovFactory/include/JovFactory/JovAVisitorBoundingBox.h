#pragma once

#include <JovFactory/JovAssemblyVisitor.h>

namespace JovEntities
{
class JovFoldingStrategy;

// The box of every solid of an assembly under a strategy and a transformation.
class JovAVisitorBoundingBox : public JovAssemblyVisitor
{
public:
    JovAVisitorBoundingBox(const JovFoldingStrategy* strategy, const Aff_transformation_3& transformation);

    // Starts from the empty box and prepares the strategy for the assembly's document.
    bool Initialize(JovAssembly* assembly) override;
    void ProcessSolid(JovSolid* solid) override;

    Bbox_3 getBox() const { return _box; }
    bool isValid() const { return _pStrategy != nullptr; }

private:
    const JovFoldingStrategy* _pStrategy;
    Bbox_3 _box;
};
} // namespace JovEntities
