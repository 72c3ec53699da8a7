#include <JovFactory/JovVisitorSelectConst.h>

namespace JovEntities
{
void JovVisitorSelectConst::Initialize(const JovFactoryBase*) { _entities.clear(); }

bool JovVisitorSelectConst::Process(const JovEntity* entity)
{
    _entities.push_back(entity);
    return true;
}

void JovVisitorSelectConst::Finish() {}
} // namespace JovEntities
