/*
 * Merges the boxes of an assembly's solids, each folded by the strategy and placed by the
 * visitor's transformation, into one box. Initialize must run first: it sets the box anew and
 * prepares the strategy with the assembly's factory. The strategy may be null.
 */
#include <JovFactory/JovAVisitorBoundingBox.h>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFoldingStrategy.h>
#include <JovFactory/JovSolid.h>

#include <JovBasics/BboxHelpers.h>

#include <algorithm>

namespace JovEntities
{
JovAVisitorBoundingBox::JovAVisitorBoundingBox(const JovFoldingStrategy* strategy,
                                               const Aff_transformation_3& transformation)
    : JovAssemblyVisitor(transformation), _pStrategy(strategy)
{
}

bool JovAVisitorBoundingBox::Initialize(JovAssembly* assembly)
{
    JovBasics::BboxHelpers::Initialize(_box);
    if (_pStrategy != nullptr)
        _pStrategy->Initialize(assembly->GetFactory());
    return true;
}

void JovAVisitorBoundingBox::ProcessSolid(JovSolid* solid)
{
    const Bbox_3 box = solid->Bbox(_pStrategy, _transformation);
    // Lowest minima and highest maxima: x ranges 0..2 and 1..5 merge into 0..5.
    _box =
        Bbox_3(std::min(_box.xmin(), box.xmin()), std::min(_box.ymin(), box.ymin()), std::min(_box.zmin(), box.zmin()),
               std::max(_box.xmax(), box.xmax()), std::max(_box.ymax(), box.ymax()), std::max(_box.zmax(), box.zmax()));
}
} // namespace JovEntities
