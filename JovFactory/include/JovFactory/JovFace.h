#pragma once

#include <JovFactory/JovCacheOptimized.h>
#include <JovFactory/JovFoldData.h>
#include <JovFactory/JovLoopCollector.h>

#include <JovBasics/JovKernel.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace JovBasics
{
class JovJob;
class JovLoop;
class JovMesh2D;
} // namespace JovBasics

namespace JovEntities
{
class JovEntity3D;
class JovFaceVisitor;
class JovFold;
class JovFoldingStrategy;
class JovFoldRule;
class JovShapeFoldable;

// One flat panel of a foldable shape: an outer loop and holes in the flat layout, and the folds
// on its border (not owned). Its walk across the folds places every face of the shape in 3D.
class JovFace : public JovCacheOptimized
{
public:
    explicit JovFace(const unsigned int& id);
    JovFace(const JovFace&) = delete;
    JovFace& operator=(const JovFace&) = delete;
    // Clears itself from its folds, so the shape may destroy faces and folds in either order.
    ~JovFace() override;

    void SetId(const unsigned int& id) { _id = id; }
    const unsigned int& GetId() const { return _id; }

    // Loops: the first is the outer contour, every later one a hole. All loops are added before
    // the flat mesh is first asked for; the mesh is not rebuilt afterwards.
    void AddLoop(JovBasics::JovLoop* loop);
    bool HasLoops() const { return !_loops.empty(); }
    std::size_t GetNoLoops() const { return _loops.size(); }
    // index below GetNoLoops().
    JovBasics::JovLoop* GetLoop(const std::size_t& index) const { return _loops[index].get(); }
    JovBasics::JovLoop* GetOuterLoop() { return _loops.empty() ? nullptr : _loops.front().get(); }
    const JovBasics::JovLoop* GetOuterLoop() const { return _loops.empty() ? nullptr : _loops.front().get(); }
    double OuterArea() const;
    Point_2 GetCentroid() const;
    // Strictly inside the outer loop and not inside (nor on) any hole.
    bool IsPointInside(const Point_2& point) const;
    // Whether loop equals one of the holes, whatever its starting vertex and orientation.
    bool IsInnerLoop(const JovBasics::JovLoop& loop) const;
    // Built on first use; null when the loops cannot be triangulated.
    const JovBasics::JovMesh2D* GetMesh2D() const;
    // At most one fold per edge of loop index, in edge order; matched folds leave candidates.
    std::vector<const JovFold*> GetFoldsOnLoop(const std::size_t& index,
                                               std::vector<const JovFold*>& candidates) const;

    // Folds
    void AddFold(JovFold* fold);
    void RemoveFold(const JovFold* fold);
    bool HasFolds() const { return !_folds.empty(); }
    bool HasFold(const JovFold* fold) const;
    std::vector<const JovFold*> GetFolds() const;
    JovFold* GetFoldToFace(const JovFace* other) const;
    static JovFold* GetFoldFromFaces(const JovFace* a, const JovFace* b);
    // Whether another fold of this face carries a rule that drives fold.
    bool FoldObeysRule(const JovFold* fold) const;
    const JovFoldRule* GetMasterRule(const JovFold* fold) const;

    // Face loops: the shortest cycles of faces through this face holding at most maxLength
    // faces, found without crossing folds that carry a rule. The depth-first enumeration is
    // bounded by the length of the shortest loop, found first by a breadth-first pass.
    JovLoopCollector GetFaceLoops(const unsigned int& maxLength) const;
    // One step of that search: this face extends path towards target, never straight back to
    // from; maxLength falls to the shortest loop found in the same descent.
    JovLoopCollector GetLoopsTo(const JovFace* target, const JovFace* from, const std::vector<const JovFace*>& path,
                                unsigned int& maxLength) const;

    // Graph walks
    void GetConnectedFoldsAndFaces(const JovFace* from, std::vector<JovFold*>& folds,
                                   std::vector<JovFace*>& faces) const;
    // Deletes the dangling folds that are in shapeFolds (the shape's own list).
    void RemoveNonConnectedFolds(std::vector<JovFold*>& shapeFolds);
    // Renumbers the faces 1, 2, ... in depth-first preorder and seeds the folds' angles.
    void InitializeAngles(const JovFace* from, const double& angle, const int& step, unsigned int& counter,
                          std::vector<JovFace*>& visited);
    void GetFoldData(const JovFace* from, const JovFold* fold, const std::vector<std::pair<int, double>>& steps,
                     std::vector<JovFoldData>& out, std::vector<const JovFace*>& visited) const;

    // The folding walk: hands this face to the visitor with T, then every face reached across a
    // fold that carries no rule, each placed by the fold's rotation. The const form lifts the
    // hinge inside the board for thickness-aware visitors.
    void ProcessVisitor(JovFaceVisitor* visitor, JovFace* from, JovShapeFoldable* shape,
                        std::vector<const JovFace*>& visited, const JovFoldingStrategy* strategy,
                        const Aff_transformation_3& T, const JovEntity3D* entity, JovBasics::JovJob* job);
    void ProcessVisitor(JovFaceVisitor* visitor, const JovFace* from, const JovShapeFoldable* shape,
                        std::vector<const JovFace*>& visited, const JovFoldingStrategy* strategy,
                        const Aff_transformation_3& T, const JovEntity3D* entity, JovBasics::JovJob* job) const;

    // Drawing; entity must be the foldable shape for DrawSolid and DrawWireframe.
    void DrawSolid(JovGraphics* renderer, const JovEntity3D* entity) const override;
    void DrawWireframe(JovGraphics* renderer, const JovEntity3D* entity) const override;
    void DrawFlat(JovGraphics* renderer, const JovEntity3D* entity) const override;
    virtual std::string ToString() const;

    // Below this the faces' points count as equal and edges as superimposed.
    static constexpr double LAYOUT_TOLERANCE = 0.05;

private:
    // One walk for both forms; liftHinge selects the const form's hinge height.
    void Walk(JovFaceVisitor* visitor, const JovFace* from, const JovShapeFoldable* shape,
              std::vector<const JovFace*>& visited, const JovFoldingStrategy* strategy,
              const Aff_transformation_3& T, const JovEntity3D* entity, JovBasics::JovJob* job,
              bool liftHinge) const;
    static const JovShapeFoldable* CheckFoldable(const JovEntity3D* entity);
    // Faces in the shortest loop through this face (as the loop search counts them), or
    // UINT_MAX when there is none.
    unsigned int ShortestLoopLength() const;

    unsigned int _id;
    std::vector<JovFold*> _folds;
    std::vector<std::unique_ptr<JovBasics::JovLoop>> _loops;
    mutable std::unique_ptr<const JovBasics::JovMesh2D> _pMesh2D;
    mutable bool _meshBuilt = false;
};
} // namespace JovEntities
