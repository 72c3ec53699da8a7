#pragma once

#include <JovBasics/JovKernel.h>
#include <JovFactory/JovDrawingContext.h>
#include <JovFactory/JovGraphicsArguments.h>
#include <JovFactory/TimerListener.h>

#include <string>
#include <vector>

namespace JovBasics
{
class JovMesh3D;
}

namespace JovEntities
{
class JovAssetFace;
class JovCache;
class JovCacheOptimized;
class JovImage;
class JovMaterial;
class JovPosition;
class JovShapeTessellated;
class JovTextureWrapperBase;
class JovTextureWrapperMulti;

// The one renderer every entity draws through, with the display state entities consult while
// drawing. Concrete renderers live in the applications. Colours are 0x00BBGGRR.
// Objects that hold display caches made by a renderer are listed here (not owned), so that a
// dying renderer takes its caches out of them.
class JovGraphics : public TimerListener
{
public:
    enum enuDrawingMode : int
    {
        Mode3DSolid = 0,
        Mode3DSolidWEdges = 1,
        Mode3DWireframe = 2,
        Mode3DHiddenEdges = 3
    };
    enum enuRenderingMode : int
    {
        RenderingNormal = 0,
        RenderingPickSubEntities = 1,
        RenderingPickEntities = 2,
        RenderingPickBoth = 3,
        RenderingShadow = 4
    };
    enum enuPenStyle : int
    {
        PenStyleSolid = 0
    };

    JovGraphics() = default;
    // Copies the display state; the copy holds no caches.
    JovGraphics(const JovGraphics& other);
    // Copies the display state; the target keeps its own cached objects.
    JovGraphics& operator=(const JovGraphics& other);
    // Removes this renderer's caches from every object that holds one.
    ~JovGraphics() override;

    virtual void PushTransformation(const Aff_transformation_3& transformation);
    virtual void PopTransformation();
    virtual void DrawBoundingBox3D(const unsigned long& colour, const Bbox_3& box, const bool& withSizes);
    virtual void DrawTrihedron(const double& size, const JovPosition& position);
    virtual void DrawTrihedron(const double& size);
    virtual void DrawAlignedTrihedron(const double& size, const JovPosition& position);
    virtual void DrawSegment3D(const Point_3& a, const Point_3& b) const = 0;
    virtual void DrawTriangle(const Point_3& p0, const Vector_3& n0, const Point_2& t0, const Point_3& p1,
                              const Vector_3& n1, const Point_2& t1, const Point_3& p2, const Vector_3& n2,
                              const Point_2& t2) const;
    virtual void DrawTriangle(const Point_3& p0, const Vector_3& n0, const Point_3& p1, const Vector_3& n1,
                              const Point_3& p2, const Vector_3& n2) const = 0;
    virtual void DrawShapeTessellated(const JovShapeTessellated* shape, const JovPosition& position);
    virtual void DrawMeshSolid(const unsigned int& faceCount, const JovAssetFace* faces, const Point_3* points,
                               const Vector_3* normals, const bool& reverseNormals);
    virtual void DrawMesh(const JovBasics::JovMesh3D& mesh, const bool& textured, const bool& reverseNormals);
    virtual void DrawMeshSolidWTexture(const unsigned int& faceCount, const JovAssetFace* faces, const Point_3* points,
                                       const Vector_3* normals, const bool& reverseNormals,
                                       const Point_2* textureCoordinates);
    virtual void DrawMeshWireframe(const unsigned int& faceCount, const JovAssetFace* faces, const Point_3* points);
    // The flat faces of the hidden-edges mode: the first triangle of every face of three corners or
    // more whose corners all lie below vertexCount, with its corner normals (negated when
    // reversed). Here one DrawTriangle per face.
    virtual void DrawMeshFlat(const unsigned int& faceCount, const JovAssetFace* faces, const Point_3* points,
                              const Vector_3* normals, const uint32_t& vertexCount, const bool& reverseNormals);
    virtual void DrawSegment2D(const Point_2& a, const Point_2& b) = 0;
    // Angles in degrees.
    virtual void DrawArc(const Point_2& centre, const double& radius, const double& startAngle,
                         const double& endAngle) = 0;
    virtual void DrawTextA(const Point_3& position, const std::string& text);
    virtual void DrawTextA(const Point_2& position, const std::string& text, const unsigned int& size) = 0;
    virtual void DrawMessage(const std::string& text);
    virtual void DrawImage(const JovImage* image, const Point_2& corner, const float& width, const float& height) = 0;
    virtual void SetMaterial(const JovMaterial& material, const JovTextureWrapperBase* texture) = 0;
    virtual void SetPen(const unsigned long& colour, const float& width, const enuPenStyle& style) = 0;
    // A new cache owned by the caller, or null when the renderer keeps no display caches.
    virtual JovCache* CreateNewCache() = 0;
    virtual void PushName(const int& name);
    virtual void PopName();
    // Flattens what follows onto the plane planeNormal . X = planeOffset along lightDirection.
    virtual void StartShadow(const Vector_3& planeNormal, const double& planeOffset, const Vector_3& lightDirection,
                             const unsigned long& colour, const bool& blending);
    virtual void EndShadow();
    virtual void EnableOffsetFill(const bool& on);

    const JovGraphicsArguments& GetPickingArguments() const { return _pickingArguments; }
    void SetPickingArguments(const JovGraphicsArguments& arguments) { _pickingArguments = arguments; }
    const JovFilter& GetPickingFilter() const { return _pickingArguments.GetEntityFilter(); }
    const int& GetVisibleSubEntities() const { return _pickingArguments.GetSubEntities(); }
    bool IsVisible(const JovGraphicsArguments::enuSubEntity& subEntity) const
    {
        return (_pickingArguments.GetSubEntities() & subEntity) != 0;
    }

    const enuDrawingMode& GetDrawingMode() const { return _drawingMode; }
    void SetDrawingMode(const enuDrawingMode& mode) { _drawingMode = mode; }
    bool ModeIs3DSolid() const { return _drawingMode == Mode3DSolid; }
    bool ModeIs3DSolidWEdges() const { return _drawingMode == Mode3DSolidWEdges; }
    bool ModeIs3DWireframe() const { return _drawingMode == Mode3DWireframe; }
    bool ModeIs3DHiddenEdges() const { return _drawingMode == Mode3DHiddenEdges; }
    void SetRenderingMode(const enuRenderingMode& mode) { _renderingMode = mode; }
    bool IsRenderingMode(const enuRenderingMode& mode) const { return _renderingMode == mode; }

    void ShowFolds(const bool& shown) { _foldsShown = shown; }
    bool IsFoldShown() const { return _foldsShown; }
    void ShowBoundingBox(const bool& shown, const bool& second)
    {
        _boundingBoxShown = shown;
        _secondBoundingBoxFlag = second;
    }
    bool IsBoundingBoxShown() const { return _boundingBoxShown; }
    void ShowTrihedron(const bool& shown) { _trihedronShown = shown; }
    bool IsTrihedronShown() const { return _trihedronShown; }
    void SetAntiAliasing(const bool& on) { _antiAliasing = on; }
    const bool& GetAntiAliasing() const { return _antiAliasing; }
    void SetHighlightHandle(const int& handle) { _highlightHandle = handle; }
    int GetHighlightHandle() const { return _highlightHandle; }

    // The context is not owned; null falls back to the renderer's own (nothing highlighted).
    void SetDrawingContext(const JovDrawingContext* context) { _pDrawingContext = context; }
    const JovDrawingContext* GetDrawingContext() const
    {
        return _pDrawingContext != nullptr ? _pDrawingContext : &_defaultDrawingContext;
    }

    // Only JovCacheOptimized calls these two.
    JovCache* GetNewCache(const JovCacheOptimized* object);
    void RemoveCache(const JovCacheOptimized* object);

protected:
    virtual void BindTexture(const JovTextureWrapperBase* texture);
    // Whether DrawMeshFlat draws the face.
    static bool IsFlatFace(const JovAssetFace& face, const uint32_t& vertexCount);

private:
    void CopyDisplayState(const JovGraphics& other);

    JovGraphicsArguments _pickingArguments;
    const JovDrawingContext* _pDrawingContext = nullptr;
    JovDrawingContext _defaultDrawingContext;
    enuDrawingMode _drawingMode = Mode3DSolid;
    enuRenderingMode _renderingMode = RenderingNormal;
    bool _foldsShown = false;
    bool _boundingBoxShown = false;
    bool _secondBoundingBoxFlag = false;
    bool _trihedronShown = false;
    bool _antiAliasing = false;
    int _highlightHandle = -1;
    std::vector<const JovCacheOptimized*> _cachedObjects;
};
} // namespace JovEntities
