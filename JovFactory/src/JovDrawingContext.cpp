/*
 * Supplies the plain answers of a drawing context: no face is highlighted or selected.
 */
#include <JovFactory/JovDrawingContext.h>

namespace JovEntities
{
bool JovDrawingContext::IsFaceHighlighted(const JovShapeFoldable*, const int&) const { return false; }
bool JovDrawingContext::IsFaceSelected(const JovShapeFoldable*, const int&) const { return false; }
} // namespace JovEntities
