/*
 * Gathers the entities that are selected at the moment they are visited, in visiting order, into a
 * list that Initialize empties.
 */
#include <JovTools/JovVisitorGetSelectedEntities.h>

#include <JovFactory/JovEntity.h>

namespace JovTools
{
void JovVisitorGetSelectedEntities::Initialize(const JovEntities::JovFactoryBase*) { _entities.clear(); }

bool JovVisitorGetSelectedEntities::Process(const JovEntities::JovEntity* entity)
{
    if (entity->IsSelected())
        _entities.push_back(entity);
    return true;
}

void JovVisitorGetSelectedEntities::Finish() {}
} // namespace JovTools
