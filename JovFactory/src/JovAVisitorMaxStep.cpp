/*
 * Finds the highest step index among the solids: one with 4 positions gives 3. Solids without
 * positions are skipped, so the result stays 0 when nothing counts.
 */
#include <JovFactory/JovAVisitorMaxStep.h>
#include <JovFactory/JovSolid.h>

#include <algorithm>

namespace JovEntities
{
JovAVisitorMaxStep::JovAVisitorMaxStep(const Aff_transformation_3& transformation)
    : JovAssemblyVisitor(transformation), _maxStep(0)
{
}

bool JovAVisitorMaxStep::Initialize(JovAssembly*)
{
    _maxStep = 0;
    return true;
}

void JovAVisitorMaxStep::ProcessSolid(JovSolid* solid)
{
    if (solid == nullptr)
        return;
    const int n = static_cast<int>(solid->GetNoPositions());
    if (n > 0)
        _maxStep = std::max(_maxStep, n - 1);
}
} // namespace JovEntities
