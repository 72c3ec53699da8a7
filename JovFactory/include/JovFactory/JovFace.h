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
class BendingFaceMesher;
class BendingFunction;
class JovJob;
class JovLoop;
class JovMesh2D;
class JovMesh3D;
} // namespace JovBasics

namespace JovEntities
{
class JovEntity3D;
class JovFaceVisitor;
class JovFold;
class JovFoldingStrategy;
class JovFoldRule;
class JovShapeFoldable;
class JovSolid;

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

    void SetId(const unsigned int& id);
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
    std::vector<const JovFold*> GetFoldsOnLoop(const std::size_t& index, std::vector<const JovFold*>& candidates) const;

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
    // fold that carries no rule, each placed by the fold's rotation about its hinge (both forms
    // lift it alike). Each fold is asked its angle once; the const form asks read-only, so only
    // the modifiable form advances a click-driven strategy.
    void ProcessVisitor(JovFaceVisitor* visitor, JovFace* from, JovShapeFoldable* shape,
                        std::vector<const JovFace*>& visited, const JovFoldingStrategy* strategy,
                        const Aff_transformation_3& T, const JovEntity3D* entity, JovBasics::JovJob* job);
    void ProcessVisitor(JovFaceVisitor* visitor, const JovFace* from, const JovShapeFoldable* shape,
                        std::vector<const JovFace*>& visited, const JovFoldingStrategy* strategy,
                        const Aff_transformation_3& T, const JovEntity3D* entity, JovBasics::JovJob* job) const;
    // The const walk whose requests may advance a click-driven strategy, one step per fold: the
    // board's drawing in a view walks so.
    void ProcessVisitorAdvancing(JovFaceVisitor* visitor, const JovFace* from, const JovShapeFoldable* shape,
                                 std::vector<const JovFace*>& visited, const JovFoldingStrategy* strategy,
                                 const Aff_transformation_3& T, const JovEntity3D* entity,
                                 JovBasics::JovJob* job) const;

    // The trace of a solid's triangles on the board, walked like the folding walk: each face's
    // flat triangles placed by T are cut with triangles, and the cuts carried back by T's
    // inverse into the flat layout are appended to segments.
    void ComputeIntersectionWithSolid(const Aff_transformation_3& T, const JovFace* from, const JovShapeFoldable* shape,
                                      const JovFoldingStrategy* strategy, std::vector<const JovFace*>& visited,
                                      const std::vector<Triangle_3>& triangles, std::vector<Segment_2>& segments,
                                      const JovSolid* solid, JovBasics::JovJob* job) const;

    // Meshes in the face's flat frame. entity must be the foldable shape that owns the face
    // (not checked). Layout 1 puts the board between -r t and (1 - r) t, any other value
    // between 0 and t.
    JovBasics::JovMesh3D BuildMeshExterior(const JovEntity3D* entity, const int& layout) const;
    JovBasics::JovMesh3D BuildMeshInterior(const JovEntity3D* entity, const int& layout) const;
    // The bands that close the thickness along the cut edges and along the fold edges.
    JovBasics::JovMesh3D BuildMeshEdgesCut(const JovEntity3D* entity, const int& layout) const;
    JovBasics::JovMesh3D BuildMeshEdgesFold(const JovEntity3D* entity, const int& layout) const;
    // Both bands in one pass; cut and fold are re-initialised to their sizes.
    void BuildMeshEdges(const JovEntity3D* entity, const int& layout, JovBasics::JovMesh3D& cut,
                        JovBasics::JovMesh3D& fold) const;
    bool HasEdgeCuts() const;
    bool HasEdgeFolds() const;

    // Switching bending on slices the face along law (not owned) across the outer loop's box
    // oriented along direction; switching it off keeps the slices for later.
    void SetBending(const bool& bending, const Vector_2& direction, const JovBasics::BendingFunction* law);
    const bool& IsBending() const { return _bending; }

    // Drawing; entity must be the foldable shape for DrawSolid and DrawWireframe.
    void DrawSolid(JovGraphics* renderer, const JovEntity3D* entity) const override;
    void DrawWireframe(JovGraphics* renderer, const JovEntity3D* entity) const override;
    void DrawFlat(JovGraphics* renderer, const JovEntity3D* entity) const override;
    // Every fold of the face, in order, drawn from this face.
    virtual void DrawFolds(JovGraphics* renderer, const JovFoldingStrategy* strategy, const JovShapeFoldable* shape,
                           const JovEntity3D* entity) const;
    virtual std::string ToString() const;

    // Below this the faces' points count as equal and edges as superimposed.
    static constexpr double LAYOUT_TOLERANCE = 0.05;
    // Slices of a bent face along its law.
    static constexpr int BENDING_SLICES = 100;

private:
    // One walk for both forms: each fold crossed is asked its angle once, read-only in the
    // const form (so a const walk never advances a click-driven strategy); markWalk whether the
    // folds crossed keep their walk points.
    void Walk(JovFaceVisitor* visitor, const JovFace* from, const JovShapeFoldable* shape,
              std::vector<const JovFace*>& visited, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
              const JovEntity3D* entity, JovBasics::JovJob* job, bool readOnly, bool markWalk = true) const;
    static const JovShapeFoldable* CheckFoldable(const JovEntity3D* entity);
    // Faces in the shortest loop through this face (as the loop search counts them), or
    // UINT_MAX when there is none.
    unsigned int ShortestLoopLength() const;
    // One walk of the loops filling whichever of the two bands is given.
    void FillEdgeBands(const JovShapeFoldable* shape, const int& layout, JovBasics::JovMesh3D* cut,
                       JovBasics::JovMesh3D* fold) const;
    JovBasics::JovMesh3D BuildMeshSide(const JovShapeFoldable* shape, const int& layout, bool exterior) const;

    unsigned int _id;
    std::vector<JovFold*> _folds;
    std::vector<std::unique_ptr<JovBasics::JovLoop>> _loops;
    mutable std::unique_ptr<const JovBasics::JovMesh2D> _pMesh2D;
    mutable bool _meshBuilt = false;
    bool _bending = false;
    const JovBasics::BendingFunction* _pBendingLaw = nullptr;
    std::unique_ptr<JovBasics::BendingFaceMesher> _pBendingMesher;
};
} // namespace JovEntities
