/*
 * Joins the bounding boxes of the visited solids into one 3D box, each measured with the given
 * folding strategy. Initialize has to come before the walk, since it starts a new union and
 * readies the strategy. Process then adds one solid at a time.
 */
#include <JovTools/JovVisitorBoundingBox3D.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFoldingStrategy.h>
#include <JovFactory/JovSolid.h>

#include <limits>

namespace JovTools
{
// The start box is inverted, plus infinity for the minima and minus infinity for the maxima, so it
// contains no point until a solid is met.
JovVisitorBoundingBox3D::JovVisitorBoundingBox3D(const JovEntities::JovFoldingStrategy* strategy)
    : JovFactoryVisitorConst(nullptr),
      _box(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
           -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()),
      _first(true), _pStrategy(strategy)
{
}

void JovVisitorBoundingBox3D::Initialize(const JovEntities::JovFactoryBase* factory)
{
    _first = true;
    if (_pStrategy != nullptr)
        _pStrategy->Initialize(dynamic_cast<const JovEntities::JovFactory*>(factory));
}

bool JovVisitorBoundingBox3D::Process(const JovEntities::JovEntity* entity)
{
    const auto* solid = dynamic_cast<const JovEntities::JovSolid*>(entity);
    if (solid == nullptr || _pStrategy == nullptr)
        return true;
    const Bbox_3 box = solid->Bbox(_pStrategy, Aff_transformation_3(CGAL::IDENTITY));
    // The first box replaces the old value instead of joining it, which also drops the result of
    // an earlier walk.
    _box = _first ? box : _box + box;
    _first = false;
    return true;
}

bool JovVisitorBoundingBox3D::ProcessAssembly(const JovEntities::JovAssembly* assembly)
{
    for (const JovEntities::JovSolid* solid : assembly->GetSolids())
        Process(solid);
    return true;
}

void JovVisitorBoundingBox3D::Finish() {}
} // namespace JovTools
