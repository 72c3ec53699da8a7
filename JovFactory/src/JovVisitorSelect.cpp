#include <JovFactory/JovVisitorSelect.h>

namespace JovEntities
{
void JovVisitorSelect::Initialize(JovFactoryBase*) { _entities.clear(); }

bool JovVisitorSelect::Process(JovEntity* entity)
{
    _entities.push_back(entity);
    return true;
}

void JovVisitorSelect::Finish() {}
} // namespace JovEntities
