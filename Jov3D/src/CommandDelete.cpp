/*
 * Sets or clears the deleted flag on a list of entities; both directions use the same pointers, so
 * these must stay valid as long as the command may run.
 */
#include <Jov3D/CommandDelete.h>

#include <JovFactory/JovEntity.h>

namespace UNDO
{
CommandDelete::CommandDelete(const int& id, JovEntities::JovFactoryBase* factory,
                             std::vector<JovEntities::JovEntity*> entities)
    : Command(id, factory), _entities(std::move(entities))
{
}

bool CommandDelete::SetDeleted(bool deleted)
{
    return Guarded([&] {
        for (JovEntities::JovEntity* entity : _entities)
            entity->SetDeleted(_pFactory, deleted);
    });
}
} // namespace UNDO
