#pragma once

#include <JovFactory/JovEntity3D.h>
#include <JovFactory/JovPosition.h>
#include <JovFactory/JovPositionLink.h>

#include <JovBasics/JovKernel.h>

#include <utility>
#include <vector>

namespace JovBasics
{
class JovContactPoint;
class JovJob;
class JovRay;
} // namespace JovBasics

namespace JovEntities
{
class JovAssembly;
class JovFoldingStrategy;
class JovPointAdditionalData;
class JovShape;

// One occurrence of a shape in an assembly: the shape (not owned) placed by one position per
// animation step. Everything that shows the solid asks a folding strategy for its placement
// at the strategy's current time and hands the shape the resulting transformation. The
// solid is one of its shape's dependents from construction until it is deleted or destroyed.
class JovSolid : public JovEntity3D
{
public:
    JovSolid(const unsigned int& id, const JovShape* shape, const unsigned int& assemblyId, JovFactoryBase* factory);
    // Takes the solid off its shape's dependents.
    ~JovSolid() override;
    JovSolid& operator=(const JovSolid& other);

    JovEntity* Clone(JovFactory* target) const override;
    enuCode GetCode() const override;
    // Takes the solid off its shape's dependents; the flag and the document are the assembly's
    // business.
    void SetDeleted(JovFactoryBase* factory, const bool& deleted) override;
    // Also empties the bounding-box cache.
    void SetModified(const bool& modified) const override;
    // Throws "Can not set invalid solid name" when another solid of the assembly bears the name
    // (regardless of ASCII letter case) or it is blank.
    void SetName(const std::string& name) override;
    JovSolid* asSolid() override;

    const JovShape* GetShape() const { return _pShape; }
    const unsigned int& GetAssemblyId() const { return _assemblyId; }
    void SetAssemblyId(const unsigned int& assemblyId) { _assemblyId = assemblyId; }
    // Removes every dependent: solids through the assembly's RemoveSolid, dimensions announced,
    // unlisted, deleted and destroyed.
    void RemoveChildrens(JovAssembly* assembly);

    // "Out of range" for a step that is not an index of a position.
    JovPositionLink GetPosition(const unsigned int& step) const;
    // A link that would make linked solids depend on each other in a cycle is dropped (logged).
    void SetPosition(const unsigned int& step, const JovPositionLink& position);
    std::vector<JovPositionLink> GetStepPositions() const { return _positions; }
    const std::vector<JovPositionLink>& StepPositions() const { return _positions; }
    void SetPositions(const std::vector<JovPositionLink>& positions);
    size_t GetNoPositions() const { return _positions.size(); }
    void ApplyTransformation(const unsigned int& step, const Aff_transformation_3& T);
    void ApplyTransformationAllSteps(const Aff_transformation_3& T);

    // Step edits of the assembly's step operations; a step out of range gives false or does nothing.
    bool AddPosition();
    bool AddPosition(const JovPosition& position);
    bool InsertPositionBefore(const unsigned int& step);
    bool InsertPositionAfter(const unsigned int& step);
    void RemovePosition(const unsigned int& step);
    void ReverseStepPositionsOrder();
    // p0 ... p(n-1) becomes p0 ... p(n-1), p(n-2), ..., p0 so the animation runs back.
    void InsertSymetricStepPositions();
    void SetVisibleAllSteps(const bool& visible);
    void ChangeReference(const int& axis1, const int& axis2);

    // Sampling over the normalised animation time [0, 1], step k at k / (n - 1).
    JovPositionLink GetPositionAtTime(const float& t);
    // Key frames of the window [windowStart, windowEnd] mapped onto [outStart, outEnd]: the two
    // ends and the steps strictly inside.
    std::vector<std::pair<float, JovPositionLink>> GetTimePositions(const float& outStart, const float& outEnd,
                                                                    const float& windowStart, const float& windowEnd);
    // One key per step, and extra keys through linked steps; the last step is at time 1.
    std::vector<std::pair<float, JovPosition>> GetInterpolatedPositions();

    bool IsVisible(const JovFoldingStrategy* strategy) const;
    // Throws without a strategy.
    Aff_transformation_3 GetTransformation(const JovFoldingStrategy* strategy) const;
    using JovEntity3D::Draw;
    virtual void Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                      const JovEntity3D* parent) const;
    virtual std::vector<Triangle_3> GetTriangles(const JovFoldingStrategy* strategy) const;
    // Where one solid meets the other, which must be the only foldable one of the two: the trace
    // on the board's faces in flat coordinates. Throws "Cannot handle this kind of intersection".
    static bool ComputeIntersection(const JovSolid* first, const JovSolid* second, const JovFoldingStrategy* strategy,
                                    std::vector<Segment_2>& segments, JovBasics::JovJob* job);
    // Cached per placement and transformation until the next SetModified, for rigid shapes only
    // (tessellated, asset, revolution, extrusion); a board or container follows the fold angles.
    Bbox_3 Bbox(const JovFoldingStrategy* strategy, const Aff_transformation_3& T) const;
    virtual bool GetRayIntersection(const JovFoldingStrategy* strategy, const int& value, const JovBasics::JovRay& ray,
                                    JovBasics::JovContactPoint& first, JovBasics::JovContactPoint& second) const;
    Point_3 GetPointCoord(const JovFoldingStrategy* strategy, const Point_3& point,
                          const JovPointAdditionalData& data) const;

    // The document that holds the solid, or null.
    JovFactory* GetDocument() const;

protected:
    JovAssembly* GetAssembly() const;
    void RemoveChildrens();
    // A link at step whose base solid's links lead back to this solid would make the animation
    // recurse forever: it is dropped, and the log says so.
    void DropCyclicLink(const std::size_t& step);

    // Every change of the number of positions ends here, for the assembly's step count.
    void PositionsResized(const std::size_t& before);

    const JovShape* _pShape;
    std::vector<JovPositionLink> _positions;
    unsigned int _assemblyId;
    mutable Bbox_3 _bboxCache;
    mutable JovPosition _bboxCachePosition;
    mutable Aff_transformation_3 _bboxCacheTransformation;

private:
    friend class JovAssembly;
    JovSolid(const JovSolid&) = delete;

    // The assembly that lists the solid, told when the number of positions changes; null while
    // the solid is not listed.
    JovAssembly* _pListing = nullptr;
};
} // namespace JovEntities
