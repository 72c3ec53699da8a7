/*
 * Selects the entity with the stored id and deselects each other visited entity, so one pass
 * replaces the previous selection.
 */
#include <JovTools/JovVisitorSetEntitySelected.h>

#include <JovFactory/JovEntity.h>

namespace JovTools
{
JovVisitorSetEntitySelected::JovVisitorSetEntitySelected() : _id(0) {}

// A null entity gives id 0, the same as the default constructor.
JovVisitorSetEntitySelected::JovVisitorSetEntitySelected(const JovEntities::JovEntity* entity)
    : _id(entity != nullptr ? entity->GetId() : 0)
{
}

JovVisitorSetEntitySelected::JovVisitorSetEntitySelected(const unsigned int& id) : _id(id) {}

void JovVisitorSetEntitySelected::Initialize(JovEntities::JovFactoryBase*) {}

bool JovVisitorSetEntitySelected::Process(JovEntities::JovEntity* entity)
{
    entity->SetSelected(entity->GetId() == _id);
    return true;
}

void JovVisitorSetEntitySelected::Finish() {}
} // namespace JovTools
