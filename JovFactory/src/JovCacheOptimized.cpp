/*
 * Records an entity's drawing into caches, one set per renderer, and replays them on later calls.
 * DrawOptimized builds a missing set through DrawCache, which opens a list, lets DrawActually fill
 * it and closes it again. The map owns the caches and changes even in const methods. ClearCache
 * and ClearCacheExcept also tell the renderers to forget this object, whereas RemoveCache drops
 * only the entry held here.
 */
#include <JovFactory/JovCache.h>
#include <JovFactory/JovCacheOptimized.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/JovSolid.h>

#include <memory>

namespace JovEntities
{
namespace
{
// Null entries are allowed, since deleting a null pointer does nothing.
void DeleteAll(std::vector<JovCache*>& caches)
{
    for (JovCache* cache : caches)
        delete cache;
    caches.clear();
}

// A slot is null when the renderer supplied no cache, and then nothing is drawn. The mode is used
// directly as an index and must be below the number of caches.
void Replay(const std::vector<JovCache*>& caches, int mode)
{
    if (caches[mode] != nullptr)
        caches[mode]->CallList();
}

// Imported meshes never show their edges from the cache.
bool IsImportedMesh(const JovEntity3D* entity)
{
    if (entity == nullptr || entity->GetCode() != JovEntity::CODE_SOLID)
        return false;
    const JovShape* shape = static_cast<const JovSolid*>(entity)->GetShape();
    return shape != nullptr && shape->GetCode() == JovEntity::CODE_SHAPE_ASSET;
}
} // namespace

// The copy starts without caches. Sharing the owned pointers would delete them twice, and the copy
// can record its own at its first draw.
JovCacheOptimized::JovCacheOptimized(const JovCacheOptimized&) {}

// The recordings made before the assignment are dropped because they show the old state. Assigning
// an object to itself keeps them.
JovCacheOptimized& JovCacheOptimized::operator=(const JovCacheOptimized& other)
{
    if (&other != this)
        ClearCache();
    return *this;
}

JovCacheOptimized::~JovCacheOptimized() { ClearCache(); }

void JovCacheOptimized::DrawOptimized(JovGraphics* renderer, const JovEntity3D* entity,
                                      const JovGraphics::enuDrawingMode& mode, const bool& rebuild) const
{
    // Clears the caches for all renderers, not just the one drawing now, as the others are
    // outdated too.
    if (rebuild)
        ClearCache();
    auto it = _caches.find(renderer);
    if (it == _caches.end())
    {
        std::vector<JovCache*> caches;
        try
        {
            // One slot is filled for each mode up to the cache size, whichever mode was asked for,
            // so a slot's index equals its mode number as Replay expects.
            for (int m = 0; m < GetCacheSize(); ++m)
                caches.push_back(DrawCache(renderer, entity, static_cast<JovGraphics::enuDrawingMode>(m)));
        }
        catch (...)
        {
            // The renderer already lists this object; without this it would keep a pointer to it
            // after the object is gone.
            DeleteAll(caches);
            renderer->RemoveCache(this);
            throw;
        }
        // The set is stored only once it is complete, so a failed build leaves no entry and the
        // next call tries again.
        it = _caches.emplace(renderer, std::move(caches)).first;
    }
    const std::vector<JovCache*>& caches = it->second;
    const bool importedMesh = IsImportedMesh(entity);
    switch (mode)
    {
    case JovGraphics::Mode3DSolid:
        Replay(caches, JovGraphics::Mode3DSolid);
        // A selected solid is marked by its edges, replayed on top of the faces.
        if (!importedMesh && entity != nullptr && entity->IsSelected())
        {
            renderer->SetPen(0, 1.0f, JovGraphics::PenStyleSolid);
            Replay(caches, JovGraphics::Mode3DWireframe);
        }
        break;
    // Composed from the solid and wireframe recordings, so it needs none of its own.
    case JovGraphics::Mode3DSolidWEdges:
        Replay(caches, JovGraphics::Mode3DSolid);
        if (!importedMesh)
        {
            renderer->SetPen(0, 1.0f, JovGraphics::PenStyleSolid);
            Replay(caches, JovGraphics::Mode3DWireframe);
        }
        break;
    case JovGraphics::Mode3DWireframe:
        Replay(caches, JovGraphics::Mode3DWireframe);
        break;
    case JovGraphics::Mode3DHiddenEdges:
        Replay(caches, JovGraphics::Mode3DHiddenEdges);
        break;
    default:
        break;
    }
}

JovCache* JovCacheOptimized::DrawCache(JovGraphics* renderer, const JovEntity3D* entity,
                                       const JovGraphics::enuDrawingMode& mode) const
{
    // The smart pointer frees the cache if drawing throws, and release passes it to the caller on
    // success. If the renderer returns null, nothing is recorded and the slot stays null.
    std::unique_ptr<JovCache> cache(renderer->GetNewCache(this));
    if (cache)
    {
        cache->BeginList();
        try
        {
            DrawActually(renderer, entity, mode);
        }
        catch (...)
        {
            // A list left open would swallow everything the renderer draws afterwards.
            cache->EndList();
            throw;
        }
        cache->EndList();
    }
    return cache.release();
}

void JovCacheOptimized::DrawActually(JovGraphics* renderer, const JovEntity3D* entity,
                                     const JovGraphics::enuDrawingMode& mode) const
{
    switch (mode)
    {
    case JovGraphics::Mode3DSolid:
        DrawSolid(renderer, entity);
        break;
    case JovGraphics::Mode3DWireframe:
        DrawWireframe(renderer, entity);
        break;
    case JovGraphics::Mode3DHiddenEdges:
        DrawFlat(renderer, entity);
        break;
    // Other modes draw nothing, so their list is recorded empty.
    default:
        break;
    }
}

void JovCacheOptimized::ClearCache() const { ClearCacheExcept(nullptr); }

void JovCacheOptimized::ClearCacheExcept(const JovGraphics* kept) const
{
    // Take the map first: a renderer's list and this map must agree at every step.
    std::map<const JovGraphics*, std::vector<JovCache*>> caches;
    caches.swap(_caches);
    if (kept != nullptr)
        if (auto it = caches.find(kept); it != caches.end())
            _caches.insert(caches.extract(it));
    for (auto& entry : caches)
    {
        DeleteAll(entry.second);
        // The map's keys are const, but removing the object changes the renderer. If the renderer
        // calls back RemoveCache here, the entry is already gone from the map and nothing is
        // deleted twice.
        const_cast<JovGraphics*>(entry.first)->RemoveCache(this);
    }
}

// The renderer is not notified, so its own list has to be handled by the caller. An unknown
// renderer is ignored.
void JovCacheOptimized::RemoveCache(JovGraphics* renderer) const
{
    const auto it = _caches.find(renderer);
    if (it == _caches.end())
        return;
    DeleteAll(it->second);
    _caches.erase(it);
}
} // namespace JovEntities
