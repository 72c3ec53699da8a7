/*
 * Gathers pointers to the selected 2D entities in the order the walk meets them; Initialize
 * empties the list, so repeated walks do not add up.
 */
#include <JovTools/JovVisitorCollectSelectedEntities.h>

#include <JovFactory/JovEntity.h>

namespace JovTools
{
void JovVisitorCollectSelectedEntities::Initialize(JovEntities::JovFactoryBase*) { _entities.clear(); }

bool JovVisitorCollectSelectedEntities::Process(JovEntities::JovEntity* entity)
{
    if (entity->Is2D() && entity->IsSelected())
        _entities.push_back(entity);
    return true;
}

void JovVisitorCollectSelectedEntities::Finish() {}
} // namespace JovTools
