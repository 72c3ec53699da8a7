/*
 * Supplies the shared part of a renderer: display state, do-nothing drawing calls, a basic mesh
 * drawer and the record of objects that hold a cache for this renderer. GetNewCache enters an
 * object in that record, and RemoveCache or the destructor takes it out. The link runs both ways,
 * so the destructor also tells the objects to drop their caches.
 */
#include <JovFactory/JovCacheOptimized.h>
#include <JovFactory/JovAssetFace.h>
#include <JovFactory/JovGraphics.h>

#include <algorithm>

namespace JovEntities
{
JovGraphics::JovGraphics(const JovGraphics& other) : TimerListener(other) { CopyDisplayState(other); }

JovGraphics& JovGraphics::operator=(const JovGraphics& other)
{
    if (&other != this)
    {
        TimerListener::operator=(other);
        CopyDisplayState(other);
    }
    return *this;
}

// Leaves out _cachedObjects, because that list records caches requested from the other renderer. A
// copy starts without entries, and an assigned renderer keeps its own. A new display member must
// be added here to be copied.
void JovGraphics::CopyDisplayState(const JovGraphics& other)
{
    _pickingArguments = other._pickingArguments;
    _pDrawingContext = other._pDrawingContext;
    _drawingMode = other._drawingMode;
    _renderingMode = other._renderingMode;
    _foldsShown = other._foldsShown;
    _boundingBoxShown = other._boundingBoxShown;
    _secondBoundingBoxFlag = other._secondBoundingBoxFlag;
    _trihedronShown = other._trihedronShown;
    _antiAliasing = other._antiAliasing;
    _highlightHandle = other._highlightHandle;
}

JovGraphics::~JovGraphics()
{
    while (!_cachedObjects.empty())
    {
        // Copy the pointer out first, since its list entry is about to go.
        const JovCacheOptimized* object = _cachedObjects.front();
        object->RemoveCache(this);
        // Erasing the entry here makes the loop end, whatever the object did in its own
        // RemoveCache.
        RemoveCache(object);
    }
}

// An empty body accepts the call and ignores it, so a caller needs no test for support. The other
// empty bodies below work the same way.
void JovGraphics::PushTransformation(const Aff_transformation_3&) {}
void JovGraphics::PopTransformation() {}
void JovGraphics::DrawBoundingBox3D(const unsigned long&, const Bbox_3&, const bool&) {}
void JovGraphics::DrawTrihedron(const double&, const JovPosition&) {}
void JovGraphics::DrawTrihedron(const double&) {}
void JovGraphics::DrawAlignedTrihedron(const double&, const JovPosition&) {}
void JovGraphics::DrawTriangle(const Point_3&, const Vector_3&, const Point_2&, const Point_3&, const Vector_3&,
                               const Point_2&, const Point_3&, const Vector_3&, const Point_2&) const
{
}
void JovGraphics::DrawShapeTessellated(const JovShapeTessellated*, const JovPosition&) {}
void JovGraphics::DrawMeshSolid(const unsigned int&, const JovAssetFace*, const Point_3*, const Vector_3*, const bool&)
{
}
void JovGraphics::DrawMesh(const JovBasics::JovMesh3D&, const bool&, const bool&) {}
void JovGraphics::DrawMeshSolidWTexture(const unsigned int&, const JovAssetFace*, const Point_3*, const Vector_3*,
                                        const bool&, const Point_2*)
{
}
void JovGraphics::DrawMeshWireframe(const unsigned int&, const JovAssetFace*, const Point_3*) {}

// Needs at least three indices, each below vertexCount: with 7 vertices, a face 0, 1, 7 is refused
// because the last usable index is 6. The test concerns the indices only, not whether the points
// lie in one plane.
bool JovGraphics::IsFlatFace(const JovAssetFace& face, const uint32_t& vertexCount)
{
    if (face.GetCount() <= 2)
        return false;
    const uint32_t* index = face.GetIndices();
    return std::all_of(index, index + face.GetCount(), [&](uint32_t i) { return i < vertexCount; });
}

// Points and normals share one index, so both arrays must hold vertexCount entries. Faces that
// fail IsFlatFace are skipped and the rest still drawn. Reversing flips the normals but leaves the
// corner order alone.
void JovGraphics::DrawMeshFlat(const unsigned int& faceCount, const JovAssetFace* faces, const Point_3* points,
                               const Vector_3* normals, const uint32_t& vertexCount, const bool& reverseNormals)
{
    const double sign = reverseNormals ? -1.0 : 1.0;
    for (unsigned int f = 0; f < faceCount; ++f)
    {
        if (!IsFlatFace(faces[f], vertexCount))
            continue;
        const uint32_t* index = faces[f].GetIndices();
        DrawTriangle(points[index[0]], sign * normals[index[0]], points[index[1]], sign * normals[index[1]],
                     points[index[2]], sign * normals[index[2]]);
    }
}
void JovGraphics::DrawTextA(const Point_3&, const std::string&) {}
void JovGraphics::DrawMessage(const std::string&) {}
void JovGraphics::PushName(const int&) {}
void JovGraphics::PopName() {}
void JovGraphics::StartShadow(const Vector_3&, const double&, const Vector_3&, const unsigned long&, const bool&) {}
void JovGraphics::EndShadow() {}
void JovGraphics::EnableOffsetFill(const bool&) {}
void JovGraphics::BindTexture(const JovTextureWrapperBase*) {}

JovCache* JovGraphics::GetNewCache(const JovCacheOptimized* object)
{
    // Create the cache before listing the object, so that an exception here leaves no entry
    // behind.
    JovCache* cache = CreateNewCache();
    // An object may ask for several caches but is listed once, so the destructor visits it once.
    if (std::find(_cachedObjects.begin(), _cachedObjects.end(), object) == _cachedObjects.end())
        _cachedObjects.push_back(object);
    return cache;
}

// Drops only the entry in this renderer's list; an object that is not listed changes nothing.
void JovGraphics::RemoveCache(const JovCacheOptimized* object)
{
    _cachedObjects.erase(std::remove(_cachedObjects.begin(), _cachedObjects.end(), object), _cachedObjects.end());
}
} // namespace JovEntities
