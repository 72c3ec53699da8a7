#include <Jov3D/CommandDelete.h>

#include <JovFactory/JovEntity.h>

#include <exception>

namespace UNDO
{
CommandDelete::CommandDelete(const int& id, JovEntities::JovFactoryBase* factory,
                             std::vector<JovEntities::JovEntity*> entities)
    : Command(id, factory), _entities(std::move(entities))
{
}

bool CommandDelete::SetDeleted(bool deleted)
{
    try
    {
        for (JovEntities::JovEntity* entity : _entities)
            entity->SetDeleted(_pFactory, deleted);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}
} // namespace UNDO
