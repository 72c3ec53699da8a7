/*
 * Collects the 2D entities whose bounding box overlaps the given box, in visiting order, starting
 * from an empty list on Initialize.
 */
#include <JovTools/JovVisitorPickInsideBox.h>

#include <JovFactory/JovEntity2D.h>

namespace JovTools
{
JovVisitorPickInsideBox::JovVisitorPickInsideBox(const Bbox_2& box) : _box(box) {}

void JovVisitorPickInsideBox::Initialize(JovEntities::JovFactoryBase*) { _entities.clear(); }

bool JovVisitorPickInsideBox::Process(JovEntities::JovEntity* entity)
{
    auto* entity2D = dynamic_cast<JovEntities::JovEntity2D*>(entity);
    if (entity2D == nullptr)
        return true;
    const Bbox_2& e = entity2D->Bbox();
    // Overlap is enough, and touching counts: an entity starting at x = 10 meets a box ending at
    // 10.
    if (!(_box.xmin() > e.xmax() || e.xmin() > _box.xmax() || _box.ymin() > e.ymax() || e.ymin() > _box.ymax()))
        _entities.push_back(entity2D);
    return true;
}

void JovVisitorPickInsideBox::Finish() {}
} // namespace JovTools
