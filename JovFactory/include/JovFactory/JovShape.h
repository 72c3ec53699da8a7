#pragma once

#include <JovFactory/JovCacheOptimized.h>
#include <JovFactory/JovEntity3D.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovPositionBase.h>

#include <JovBasics/JovKernel.h>

#include <array>
#include <functional>
#include <vector>

namespace JovBasics
{
class JovContactPoint;
class JovRay;
} // namespace JovBasics

namespace JovEntities
{
class JovAssembly;
class JovPointAdditionalData;

// Base of every 3D shape kind: a type that assemblies place through solids. Gives each shape a
// material, an offset position (a chosen reference point carried to the origin), an update
// count, a box cache for the kinds that cache their box, and the common drawing sequence.
class JovShape : public JovEntity3D, public JovCacheOptimized
{
public:
    enum enuOffset : int
    {
        OFFSET_ORIGIN = 0,
        OFFSET_MIN = 1,
        OFFSET_CENTER = 2,
        OFFSET_BOTTOM_CENTER = 3,
        OFFSET_ORIGIN_2 = 4
    };

    JovShape(const unsigned int& id, JovFactoryBase* factory);
    ~JovShape() override;
    JovShape& operator=(const JovShape& other);

    bool Is2D() const override;
    bool Is3D() const override;
    bool IsType() const override;
    bool IsNamed() const override;
    JovShape* asShape() override;
    // Stores the name the document's validator suggests (unique among its shapes, compared without
    // case) and tells the document; a blank name throws the validator's "Invalid name template!".
    void SetName(const std::string& name) override;
    // Solids placing this shape leave their assemblies first; containers holding it follow.
    void SetDeleted(JovFactoryBase* factory, const bool& deleted) override;
    // A modification (true) also drops the display caches and counts one update.
    void SetModified(const bool& modified) const override;

    virtual bool IsFoldable() const;
    using JovEntity3D::Draw;
    // Draws under T x O through the display cache, then the trihedron and box unless drawn
    // inside a container (parent is a type).
    virtual void Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                      const JovEntity3D* parent) const;
    virtual std::vector<Triangle_3> GetTriangles(const JovFoldingStrategy* strategy,
                                                 const Aff_transformation_3& T) const = 0;
    virtual Bbox_3 Bbox(const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                        const JovEntity3D* parent) const = 0;
    virtual Vector_3 GetViewingOffset() const;
    virtual bool GetRayIntersection(const JovEntity3D* entity, const Aff_transformation_3& T,
                                    const JovFoldingStrategy* strategy, const int& selector,
                                    const JovBasics::JovRay& ray, JovBasics::JovContactPoint& first,
                                    JovBasics::JovContactPoint& second) const;
    virtual Point_3 GetPointCoord(const JovEntity3D* entity, const JovFoldingStrategy* strategy, const Point_3& point,
                                  const JovPointAdditionalData& data) const = 0;
    virtual bool IsReferringToAssemblyDownward(const JovAssembly* assembly) const;

    // The base draws nothing through caches: these throw "Not implemented!".
    void DrawSolid(JovGraphics* renderer, const JovEntity3D* entity) const override;
    void DrawWireframe(JovGraphics* renderer, const JovEntity3D* entity) const override;
    void DrawFlat(JovGraphics* renderer, const JovEntity3D* entity) const override;

    void SetMaterial(const JovMaterial& material);
    const JovMaterial& GetMaterial() const { return _material; }
    const JovPositionBase& SetPositionOffset(const JovPositionBase& position);
    // The offset becomes the reference point of mode in the box under strategy; an unknown
    // mode throws after the offset was reset.
    const JovPositionBase& SetPositionOffset(const enuOffset& mode, const JovFoldingStrategy* strategy);
    const JovPositionBase& GetOffsetPosition() const { return _offsetPosition; }
    Aff_transformation_3 GetOffsetTransformation() const;
    const unsigned int& GetUpdateCount() const { return _updateCount; }

protected:
    // The cached box for placement T while the shape is unmodified, else compute()'s box, kept
    // only when valid. The key is the whole transformation, so any other placement recomputes.
    Bbox_3 CachedBbox(const Aff_transformation_3& T, const std::function<Bbox_3()>& compute) const;
    void ResetBoxCache() const;
    // The trihedron and the bounding box the renderer shows, unless drawn inside a container.
    void DrawDecorations(JovGraphics* renderer, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                         const JovEntity3D* parent) const;

    JovMaterial _material;
    JovPositionBase _offsetPosition;
    mutable unsigned int _updateCount = 0;

private:
    typedef std::array<double, 12> BoxKey;
    static BoxKey KeyOf(const Aff_transformation_3& T);

    mutable BoxKey _boxKey{};
    mutable bool _boxKeySet = false;
    mutable Bbox_3 _cachedBox;
};
} // namespace JovEntities
