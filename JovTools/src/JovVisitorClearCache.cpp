/*
 * Calls ClearCacheExcept on each visited entity that reports itself a type and is a shape, passing
 * the one graphics object given at construction; other entities are left alone.
 */
#include <JovTools/JovVisitorClearCache.h>

#include <JovFactory/JovShape.h>

namespace JovTools
{
JovVisitorClearCache::JovVisitorClearCache(const JovEntities::JovGraphics* kept)
    : JovFactoryVisitorConst(nullptr), _kept(kept)
{
}

void JovVisitorClearCache::Initialize(const JovEntities::JovFactoryBase*) {}

bool JovVisitorClearCache::Process(const JovEntities::JovEntity* entity)
{
    if (entity->IsType())
        if (const auto* shape = dynamic_cast<const JovEntities::JovShape*>(entity))
            shape->ClearCacheExcept(_kept);
    return true;
}

void JovVisitorClearCache::Finish() {}
} // namespace JovTools
