#pragma once

#include <JovFactory/JovAssemblyVisitor.h>

namespace JovEntities
{
class JovFoldingStrategy;
class JovGraphics;

// Draws every solid and dimension of an assembly with a renderer (not owned).
class JovAVisitorDrawing : public JovAssemblyVisitor
{
public:
    JovAVisitorDrawing(JovGraphics* renderer, const JovFoldingStrategy* strategy);

    bool Initialize(JovAssembly* assembly) override;
    void ProcessSolid(JovSolid* solid) override;
    void ProcessDimension(JovDimension* dimension) override;

private:
    JovGraphics* _pRenderer;
    const JovFoldingStrategy* _pStrategy;
};
} // namespace JovEntities
