/*
 * Draws the solids and dimensions of an assembly with one renderer and one folding strategy.
 * Solids get the identity and no parent, so they appear in the assembly's own frame.
 */
#include <JovFactory/JovAVisitorDrawing.h>
#include <JovFactory/JovDimension.h>
#include <JovFactory/JovSolid.h>

namespace JovEntities
{
JovAVisitorDrawing::JovAVisitorDrawing(JovGraphics* renderer, const JovFoldingStrategy* strategy)
    : _pRenderer(renderer), _pStrategy(strategy)
{
}

bool JovAVisitorDrawing::Initialize(JovAssembly*) { return true; }

void JovAVisitorDrawing::ProcessSolid(JovSolid* solid)
{
    solid->Draw(_pRenderer, _pStrategy, Aff_transformation_3(CGAL::IDENTITY), nullptr);
}

void JovAVisitorDrawing::ProcessDimension(JovDimension* dimension) { dimension->Draw(_pRenderer, _pStrategy); }
} // namespace JovEntities
