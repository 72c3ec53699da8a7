/*
 * Selects, deselects or inverts each visited entity, according to the type given at construction;
 * no result passes from one entity to the next, and a second INVERT over the same entities
 * restores their first state.
 */
#include <JovTools/JovVisitorSelectEntities.h>

#include <JovFactory/JovEntity.h>

namespace JovTools
{
JovVisitorSelectEntities::JovVisitorSelectEntities(const enuSelectType& type) : _type(type) {}

void JovVisitorSelectEntities::Initialize(JovEntities::JovFactoryBase*) {}

bool JovVisitorSelectEntities::Process(JovEntities::JovEntity* entity)
{
    switch (_type)
    {
    case SELECT_ALL:
        entity->SetSelected(true);
        break;
    case DESELECT_ALL:
        entity->SetSelected(false);
        break;
    case INVERT:
        entity->SetSelected(!entity->IsSelected());
        break;
    }
    return true;
}

void JovVisitorSelectEntities::Finish() {}
} // namespace JovTools
