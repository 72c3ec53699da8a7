#include <JovTools/JovVisitorBoundingBox2D.h>

#include <JovFactory/JovEntity2D.h>

#include <JovBasics/BboxHelpers.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace JovTools
{
JovVisitorBoundingBox2D::JovVisitorBoundingBox2D()
    : _box(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
           -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()),
      _first(true)
{
}

void JovVisitorBoundingBox2D::Initialize(const JovEntities::JovFactoryBase*)
{
    _first = true;
    JovBasics::BboxHelpers::Initialize(_box);
}

bool JovVisitorBoundingBox2D::Process(const JovEntities::JovEntity* entity)
{
    const auto* entity2D = dynamic_cast<const JovEntities::JovEntity2D*>(entity);
    if (entity2D == nullptr)
        return true;
    _box = _first ? entity2D->Bbox() : _box + entity2D->Bbox();
    _first = false;
    return true;
}

void JovVisitorBoundingBox2D::Finish()
{
    if (JovBasics::BboxHelpers::IsValid(_box))
        return;
    const double width = _box.xmax() - _box.xmin();
    const double height = _box.ymax() - _box.ymin();
    // No extent at all (no 2D entity, or entities without points).
    if (!(std::isfinite(width) && std::isfinite(height) && width >= 0 && height >= 0))
    {
        _box = Bbox_2(-DEFAULT_HALF_SIZE, -DEFAULT_HALF_SIZE, DEFAULT_HALF_SIZE, DEFAULT_HALF_SIZE);
        return;
    }
    const double larger = std::max(width, height);
    const double pad = larger > 0 ? larger / 2 : DEFAULT_HALF_SIZE;
    const double padX = width > 0 ? 0.0 : pad;
    const double padY = height > 0 ? 0.0 : pad;
    _box = Bbox_2(_box.xmin() - padX, _box.ymin() - padY, _box.xmax() + padX, _box.ymax() + padY);
}
} // namespace JovTools
