/*
 * Keeps the state flags shared by entities and recomputes drawing points on demand. An entity
 * starts out modified, so its first Compute evaluates.
 */
#include <JovFactory/JovEntity.h>
#include <JovFactory/JovFactoryBase.h>

namespace JovEntities
{
JovEntity::JovEntity(const unsigned int& id, JovFactoryBase* factory)
    : _pLayer(nullptr), _pFactory(factory), _id(id), _deleted(false), _modified(true), _selected(false)
{
}

bool JovEntity::IsNamed() const { return false; }

void JovEntity::SetDeleted(JovFactoryBase* factory, const bool& deleted)
{
    // Notified before the flag changes, so the factory still sees the old value.
    if (factory != nullptr)
        factory->NotifyEntityRemoved(this);
    _deleted = deleted;
}

const bool& JovEntity::IsDeleted() const { return _deleted; }

void JovEntity::SetModified(const bool& modified) const { _modified = modified; }

void JovEntity::SetSelected(const bool& selected) { _selected = selected; }

void JovEntity::Compute() const
{
    if (!_modified)
        return;
    // The flag is cleared afterwards, so an evaluation that throws is tried again.
    EvaluateDrawingPoints();
    SetModified(false);
}
} // namespace JovEntities
