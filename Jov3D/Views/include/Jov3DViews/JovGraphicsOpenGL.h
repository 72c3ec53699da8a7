#pragma once

#include <JovFactory/JovCache.h>
#include <JovFactory/JovGraphics.h>

#include <vector>

class CGLEnabledView;

// One display list of the renderer's context. Lists come from glGenLists, so they never clash
// with the view's glyph and trihedron lists; the destructor deletes its list with the owning
// view's context made current.
class CJovCacheOpenGL : public JovEntities::JovCache
{
public:
    explicit CJovCacheOpenGL(CGLEnabledView* view);
    ~CJovCacheOpenGL() override;

    void BeginList() override;
    void EndList() override;
    void CallList() override;

    unsigned int GetListNumber() const { return _list; }
    static int GetLiveCount() { return _liveCount; }

private:
    CGLEnabledView* _pView;
    unsigned int _list;
    static int _liveCount;
};

// The renderer of a 3D view over OpenGL 1.x immediate mode. Every call needs the view's context
// current (the view's drawing does that). Texture names made here are counted in
// JovTextureWrapperBase::_textureCounter and deleted when the renderer goes away.
class CJovGraphicsOpenGL : public JovEntities::JovGraphics
{
public:
    CJovGraphicsOpenGL();
    ~CJovGraphicsOpenGL() override;

    void SetView(CGLEnabledView* view) { _pView = view; }
    CGLEnabledView* GetView() const { return _pView; }

    void OnTimerTick() override;
    void PushTransformation(const Aff_transformation_3& transformation) override;
    void PopTransformation() override;
    void DrawBoundingBox3D(const unsigned long& colour, const Bbox_3& box, const bool& withSizes) override;
    void DrawTrihedron(const double& size, const JovEntities::JovPosition& position) override;
    void DrawTrihedron(const double& size) override;
    void DrawAlignedTrihedron(const double& size, const JovEntities::JovPosition& position) override;
    void DrawSegment3D(const Point_3& a, const Point_3& b) const override;
    void DrawTriangle(const Point_3& p0, const Vector_3& n0, const Point_2& t0, const Point_3& p1, const Vector_3& n1,
                      const Point_2& t1, const Point_3& p2, const Vector_3& n2, const Point_2& t2) const override;
    void DrawTriangle(const Point_3& p0, const Vector_3& n0, const Point_3& p1, const Vector_3& n1, const Point_3& p2,
                      const Vector_3& n2) const override;
    void DrawMeshSolid(const unsigned int& faceCount, const JovEntities::JovAssetFace* faces, const Point_3* points,
                       const Vector_3* normals, const bool& reverseNormals) override;
    void DrawMesh(const JovBasics::JovMesh3D& mesh, const bool& textured, const bool& reverseNormals) override;
    void DrawMeshSolidWTexture(const unsigned int& faceCount, const JovEntities::JovAssetFace* faces,
                               const Point_3* points, const Vector_3* normals, const bool& reverseNormals,
                               const Point_2* textureCoordinates) override;
    void DrawMeshWireframe(const unsigned int& faceCount, const JovEntities::JovAssetFace* faces,
                           const Point_3* points) override;
    void DrawMeshFlat(const unsigned int& faceCount, const JovEntities::JovAssetFace* faces, const Point_3* points,
                      const Vector_3* normals, const uint32_t& vertexCount, const bool& reverseNormals) override;
    void DrawSegment2D(const Point_2& a, const Point_2& b) override;
    void DrawArc(const Point_2& centre, const double& radius, const double& startAngle,
                 const double& endAngle) override;
    void DrawTextA(const Point_3& position, const std::string& text) override;
    void DrawTextA(const Point_2& position, const std::string& text, const unsigned int& size) override;
    void DrawMessage(const std::string& text) override;
    void DrawImage(const JovEntities::JovImage* image, const Point_2& corner, const float& width,
                   const float& height) override;
    void SetMaterial(const JovEntities::JovMaterial& material,
                     const JovEntities::JovTextureWrapperBase* texture) override;
    void SetPen(const unsigned long& colour, const float& width, const enuPenStyle& style) override;
    JovEntities::JovCache* CreateNewCache() override;
    void PushName(const int& name) override;
    void PopName() override;
    void StartShadow(const Vector_3& planeNormal, const double& planeOffset, const Vector_3& lightDirection,
                     const unsigned long& colour, const bool& blending) override;
    void EndShadow() override;
    void EnableOffsetFill(const bool& on) override;
    virtual void DrawTextAt(const float& x, const float& y, const float& z, const std::string& text) const;

    // The wrapper's texture name for this renderer, made on first use; 0 without a bitmap.
    unsigned int GetTextureId(const JovEntities::JovTextureWrapperBase* texture) const;
    // A limit below the driver's maximum texture side (0: the driver's own).
    void SetTextureSizeLimit(int side) { _textureSizeLimit = side; }

    // Smoothing of points, lines and polygons in the view's drawing.
    void SetAntialiasing(bool on) { _antialiasing = on; }
    bool IsAntialiasing() const { return _antialiasing; }

    int GetMatrixLevel() const { return _matrixLevel; }
    int GetNameLevel() const { return _nameLevel; }
    const std::vector<int>& GetNameStack() const { return _nameStack; }

protected:
    void BindTexture(const JovEntities::JovTextureWrapperBase* texture) override;

private:
    void DrawText(const std::string& text) const;
    void ReleaseTextures();

    CGLEnabledView* _pView = nullptr;
    double _depthOffset = 0.00001;
    int _matrixLevel = 0;
    int _nameLevel = 0;
    std::vector<int> _nameStack;
    int _textureSizeLimit = 0;
    bool _antialiasing = false;
};
