#include <Jov3D/CreatedEntities.h>

#include <JovFactory/JovEntity.h>
#include <JovFactory/JovFactoryBase.h>

namespace UNDO
{
CreatedEntities::~CreatedEntities()
{
    if (_out)
        for (JovEntities::JovEntity* entity : _entities)
            delete entity;
}

bool CreatedEntities::TakeOut()
{
    if (_out)
        return false;
    _pFactory->RemoveActually(_entities);
    _out = true;
    return true;
}

bool CreatedEntities::Restore()
{
    if (!_out)
        return false;
    // An entity listed again by someone else is skipped: the factory owns it already, and it
    // must not die twice.
    const std::size_t skipped = _pFactory->ReAddEntities(_entities);
    _out = false;
    return skipped == 0;
}

void CreatedEntities::Discard()
{
    if (!_out)
        _pFactory->RemoveActually(_entities);
    for (JovEntities::JovEntity* entity : _entities)
        delete entity;
    _entities.clear();
    _out = false;
}
} // namespace UNDO
