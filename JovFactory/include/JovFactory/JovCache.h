#pragma once

namespace JovEntities
{
// A renderer's handle of one recording (a display list, say). Made by
// JovGraphics::CreateNewCache and owned by the JovCacheOptimized object that asked for it.
class JovCache
{
public:
    JovCache() = default;
    JovCache(const JovCache&) = delete;
    JovCache& operator=(const JovCache&) = delete;
    virtual ~JovCache() = default;

    // The drawing calls made on the renderer between these two go into the cache.
    virtual void BeginList() = 0;
    virtual void EndList() = 0;
    virtual void CallList() = 0;
};
} // namespace JovEntities
