#include <JovTools/JovVisitorClearCache.h>

#include <JovFactory/JovShape.h>

namespace JovTools
{
JovVisitorClearCache::JovVisitorClearCache() : JovFactoryVisitorConst(nullptr) {}

void JovVisitorClearCache::Initialize(const JovEntities::JovFactoryBase*) {}

bool JovVisitorClearCache::Process(const JovEntities::JovEntity* entity)
{
    if (entity->IsType())
        if (const auto* shape = dynamic_cast<const JovEntities::JovShape*>(entity))
            shape->ClearCache();
    return true;
}

void JovVisitorClearCache::Finish() {}
} // namespace JovTools
