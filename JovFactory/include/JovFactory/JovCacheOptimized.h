#pragma once

#include <JovFactory/JovGraphics.h>

#include <map>
#include <vector>

namespace JovEntities
{
class JovCache;
class JovEntity3D;

// Base of the objects that draw through recorded caches (faces, shapes): for every renderer
// that has drawn the object it keeps one cache per drawing mode, records all of them on the
// first draw and afterwards only replays. Caches are never copied or shared.
class JovCacheOptimized
{
public:
    JovCacheOptimized() = default;
    // The copy starts without caches.
    JovCacheOptimized(const JovCacheOptimized& other);
    // Drops the target's caches; copies none.
    JovCacheOptimized& operator=(const JovCacheOptimized& other);
    virtual ~JovCacheOptimized();

    // entity is the 3D entity on whose behalf the object draws (may be null).
    virtual void DrawOptimized(JovGraphics* renderer, const JovEntity3D* entity,
                               const JovGraphics::enuDrawingMode& mode, const bool& rebuild) const;
    virtual void DrawSolid(JovGraphics* renderer, const JovEntity3D* entity) const = 0;
    virtual void DrawWireframe(JovGraphics* renderer, const JovEntity3D* entity) const = 0;
    virtual void DrawFlat(JovGraphics* renderer, const JovEntity3D* entity) const = 0;

    // Deletes every cache and takes this object out of every renderer's list.
    void ClearCache() const;
    // The same for every renderer but kept, whose caches stay (null keeps none).
    void ClearCacheExcept(const JovGraphics* kept) const;
    // Deletes the caches made by renderer; called by the renderer's destructor.
    void RemoveCache(JovGraphics* renderer) const;

protected:
    virtual JovCache* DrawCache(JovGraphics* renderer, const JovEntity3D* entity,
                                const JovGraphics::enuDrawingMode& mode) const;
    virtual void DrawActually(JovGraphics* renderer, const JovEntity3D* entity,
                              const JovGraphics::enuDrawingMode& mode) const;
    int GetCacheSize() const { return 4; }

private:
    mutable std::map<const JovGraphics*, std::vector<JovCache*>> _caches;
};
} // namespace JovEntities
