#pragma once

#include <JovFactory/JovFoldData.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <JovBasics/eSide.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace JovBasics
{
class JovJob;
}

namespace JovEntities
{
class JovFace;
class JovFaceVisitor;
class JovFold;
class JovSolid;
class JovTextureWrapperMulti;
class JovTextureWrapperSingle;

// The die-cut board: flat faces joined by folds, one face anchored, every other face placed by
// the walk across the folds. Owns its faces, folds and texture wrappers; Clone is the only copy.
class JovShapeFoldable : public JovShape
{
public:
    typedef std::pair<int, double> StepAngle;
    enum enuFluteDir : int32_t
    {
        FLUTE_RUNNING_LENGTH = 0,
        FLUTE_X = 1,
        FLUTE_Y = 2
    };

    // Throws when no texture wrapper factory is installed.
    JovShapeFoldable(const unsigned int& id, JovFactoryBase* factory);
    JovShapeFoldable(const JovShapeFoldable&) = delete;
    JovShapeFoldable& operator=(const JovShapeFoldable&) = delete;
    ~JovShapeFoldable() override;

    // A deep copy in target: new faces, folds (with their curves, tables and cloned rules) and
    // wrappers; locked steps and fold transitions start afresh.
    JovEntity* Clone(JovFactory* target) const override;
    enuCode GetCode() const override;
    bool IsFoldable() const override;

    // Faces and folds; the shape owns what is added.
    void AddFace(JovFace* face);
    void AddFold(JovFold* fold);
    // Takes fold out of every face and of the shape without deleting it.
    void RemoveFold(JovFold* fold);
    const std::vector<JovFace*>& GetFaces() const { return _faces; }
    const std::vector<JovFold*>& GetFolds() const { return _folds; }
    JovFace* GetFaceById(const unsigned int& id) const;
    JovFold* GetFoldById(const unsigned int& id) const;
    JovFold* GetFoldByFaceIds(const unsigned int& id1, const unsigned int& id2);
    const JovFold* GetFoldByFaceIds(const unsigned int& id1, const unsigned int& id2) const;
    JovFold* GetFoldFromFaces(const JovFace* a, const JovFace* b) const;
    // The fold by which the face hangs on the walk from the anchored face; throws for the ids
    // 0 and 1 and for a face that hangs on no fold.
    JovFold* GetFoldFromSingleFaceId(const unsigned int& faceId);
    const JovFold* GetFoldFromSingleFaceId(const unsigned int& faceId) const;
    // Null means the first face; sets the viewing offset from the face's first loop.
    void SetAnchoredFace(JovFace* face);
    JovFace* GetAnchoredFace() const { return _pAnchoredFace; }
    bool HasFolds() const;
    Vector_3 GetViewingOffset() const override;

    // Walks every face from the anchored face under T x O; throws without an anchored face.
    // Failures of the walk reach the caller (the const form logs them first).
    void ProcessFaceVisitor(JovFaceVisitor* visitor, const Aff_transformation_3& T, const JovFoldingStrategy* strategy,
                            const JovEntity3D* entity, JovBasics::JovJob* job);
    void ProcessFaceVisitor(JovFaceVisitor* visitor, const Aff_transformation_3& T, const JovFoldingStrategy* strategy,
                            const JovEntity3D* entity, JovBasics::JovJob* job) const;
    // Walks begun over the faces so far: every whole-board query (the last step, the hanging
    // folds' index, a drawing) takes one, so a caller can see what a loop of queries costs.
    std::uint64_t GetWalkCount() const { return _walks; }

    // Angles and steps, by the id of the face that hangs on the fold.
    void SetFoldAngle(const unsigned int& faceId, const int& step, const double& angle);
    void SetFoldAngles(const unsigned int& faceId, const std::vector<StepAngle>& pairs);
    double GetFoldAngle(const unsigned int& faceId, const int& step) const;
    const std::vector<StepAngle>& GetFoldAngles(const unsigned int& faceId) const;
    void InsertStepAfter(const int& step);
    void RemoveStep(const int& step);
    int GetMaxStep() const;
    void SetStepLocked(const int& step, const bool& locked);
    bool IsStepLocked(const int& step) const;
    const std::vector<int>& GetLockedSteps() const { return _lockedSteps; }
    bool CanPickFace(const unsigned int& faceId) const;
    // Anchors the first face, renumbers the faces and seeds the folds' angles.
    void Initialize(const int& step, const double& angle);
    void SetFolded(const bool& folded);

    // Fold data exchange between shapes of the same topology.
    void GetFoldData(std::vector<JovFoldData>& out) const;
    void SetFoldData(const JovFoldData& data);
    void SetFoldData(const std::vector<JovFoldData>& data);

    // Board parameters, materials and textures.
    const double& GetThickness() const { return _thickness; }
    void SetThickness(const double& thickness);
    const double& GetFoldRelativePosition() const { return _foldRelativePosition; }
    void SetFoldRelativePosition(const double& position);
    const enuFluteDir& GetFluteDir() const { return _fluteDir; }
    void SetFluteDir(const enuFluteDir& direction);
    using JovShape::GetMaterial;
    using JovShape::SetMaterial;
    JovMaterial GetMaterial(const CGAL::eSide& side) const;
    void SetMaterial(const CGAL::eSide& side, const JovMaterial& material);
    JovTextureWrapperBase::enuTextureType GetTextureType(const CGAL::eSide& side) const;
    const JovTextureWrapperBase* GetTextureWrapper(const CGAL::eSide& side) const;
    // Interior or exterior; the edge side throws (see GetTextureWrapperEdge).
    JovTextureWrapperMulti* GetTextureWrapper(const CGAL::eSide& side);
    JovTextureWrapperSingle* GetTextureWrapperEdge() const;
    // Takes ownership; null is ignored.
    void SetTexture(const CGAL::eSide& side, JovTextureWrapperBase* wrapper);

    // Draws every face in its folded place with its folds: from the display caches, rebuilt
    // when the shape was modified since the last draw, or directly in the shadow pass.
    void Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
              const JovEntity3D* entity) const override;

    // Geometry, each read by one walk of a face visitor.
    // The closed triangle soup of the folded board.
    std::vector<Triangle_3> GetTriangles(const JovFoldingStrategy* strategy,
                                         const Aff_transformation_3& T) const override;
    // The outer contours of the faces at heights 0 and thickness, folded under T.
    Bbox_3 Bbox(const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                const JovEntity3D* parent) const override;
    // The box of the unfolded blank.
    Bbox_2 GetFlatBoundingBox() const;
    // The trace of a solid's triangles on the board, in flat coordinates, with the board placed
    // by solid's position under strategy; true when there is any.
    bool ComputeIntersection(const std::vector<Triangle_3>& triangles, const JovSolid* solid,
                             const JovFoldingStrategy* strategy, std::vector<Segment_2>& segments,
                             JovBasics::JovJob* job) const;
    // The ray against face selector only; both contacts DEFAULT when it misses.
    bool GetRayIntersection(const JovEntity3D* entity, const Aff_transformation_3& T,
                            const JovFoldingStrategy* strategy, const int& selector, const JovBasics::JovRay& ray,
                            JovBasics::JovContactPoint& first, JovBasics::JovContactPoint& second) const override;
    // entity must be a solid (std::invalid_argument otherwise): the flat point of the data's face,
    // lifted to the side's surface, where that solid shows it.
    Point_3 GetPointCoord(const JovEntity3D* entity, const JovFoldingStrategy* strategy, const Point_3& point,
                          const JovPointAdditionalData& data) const override;

private:
    // Checks the anchor, starts the visitor and the job; the walk's starting transformation.
    Aff_transformation_3 BeginWalk(JovFaceVisitor* visitor, const Aff_transformation_3& T,
                                   JovBasics::JovJob* job) const;
    // The const walk; advance: its requests may move a click-driven strategy on (drawing).
    void WalkFaces(JovFaceVisitor* visitor, const Aff_transformation_3& T, const JovFoldingStrategy* strategy,
                   const JovEntity3D* entity, JovBasics::JovJob* job, bool advance) const;
    static int GetMaxStep(const std::vector<JovFoldData>& data);
    static bool SideIndex(const CGAL::eSide& side, std::size_t& index);
    // The fold the walk reaches the face through, from an index of every face built by one walk
    // and rebuilt once the faces and folds are joined differently (ids, folds, rules, anchor).
    JovFold* FindHangingFold(const unsigned int& faceId) const;

    std::vector<JovFace*> _faces;
    std::vector<JovFold*> _folds;
    std::vector<int> _lockedSteps{0};
    double _thickness = 1.0;
    double _foldRelativePosition = 0.5;
    JovFace* _pAnchoredFace = nullptr;
    Vector_3 _viewingOffset{0.0, 0.0, 0.0};
    std::array<JovMaterial, 3> _materials;
    std::array<std::unique_ptr<JovTextureWrapperBase>, 3> _textureWrappers;
    enuFluteDir _fluteDir = FLUTE_RUNNING_LENGTH;
    // The index behind FindHangingFold; a query fills it, so it is mutable (one thread walks a
    // shape at a time).
    mutable std::unordered_map<unsigned int, JovFold*> _hangingFolds;
    mutable std::uint64_t _hangingFoldsGeneration = 0;
    mutable bool _hangingFoldsBuilt = false;
    mutable std::uint64_t _walks = 0;
};
} // namespace JovEntities
