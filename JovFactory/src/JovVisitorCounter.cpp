#include <JovFactory/JovEntity.h>
#include <JovFactory/JovVisitorCounter.h>

namespace JovEntities
{
JovVisitorCounter::JovVisitorCounter() : _types(0), _entities3D(0), _entities2D(0) {}

void JovVisitorCounter::Initialize(const JovFactoryBase*)
{
    _types = 0;
    _entities3D = 0;
    _entities2D = 0;
}

bool JovVisitorCounter::Process(const JovEntity* entity)
{
    if (entity->IsType())
        ++_types;
    else if (entity->Is3D())
        ++_entities3D;
    else if (entity->Is2D())
        ++_entities2D;
    return true;
}

void JovVisitorCounter::Finish() {}
} // namespace JovEntities
