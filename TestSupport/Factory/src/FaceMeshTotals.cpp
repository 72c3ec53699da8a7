/*
 * Sums the mesh sizes of a folded board by walking its faces with a visitor. The walk passes each
 * visited face to ProcessFace, which builds the meshes, and Add keeps just their counts. The
 * totals are read from the visitor once the walk returns.
 */
#include <TestSupport/FaceMeshTotals.h>

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFaceVisitor.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovFoldingStrategy.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>

#include <JovBasics/JovMesh3D.h>

#include <JovTools/JovSolidMeshBuilder.h>

namespace TestSupport
{
namespace
{
class Counter : public JovEntities::JovFaceVisitor
{
public:
    Counter(const JovEntities::JovFoldingStrategy* strategy, const JovEntities::JovSolid* solid)
        : JovEntities::JovFaceVisitor(nullptr), _strategy(strategy), _solid(solid)
    {
    }
    // The constructor gives the base a null shape, so this has to run before ProcessFace uses
    // _pShape.
    void Initialize(const JovEntities::JovShapeFoldable* shape) override { _pShape = shape; }
    bool IsThicknessAware() const override { return true; }
    void ProcessFace(const JovEntities::JovFace* face, const JovEntities::JovFace* from,
                     const Aff_transformation_3&) override
    {
        ++totals.faces;
        // The parts every exporter writes of the face, and its band.
        for (const JovTools::JovFacePart& part : JovTools::JovSolidMeshBuilder::FaceParts(_pShape, face, 0))
            Add(part.mesh);
        // A band is counted with the face that was reached, so a chain of three faces whose first
        // has a null from adds two bands. Faces that share no fold add none.
        if (from != nullptr)
            if (const JovEntities::JovFold* fold = _pShape->GetFoldFromFaces(face, from))
                Add(JovTools::JovSolidMeshBuilder::FoldBand(_pShape, *fold, face, _solid,
                                                            _strategy->GetFoldAngle(_solid, fold, true), 0)
                        .mesh);
    }
    void Finish() override {}

    FaceMeshTotals totals;

private:
    void Add(const JovBasics::JovMesh3D& mesh)
    {
        totals.points += mesh.GetNoPoints();
        totals.triangles += mesh.GetNoTriangles();
    }
    const JovEntities::JovFoldingStrategy* _strategy;
    const JovEntities::JovSolid* _solid;
};
} // namespace

FaceMeshTotals FaceMeshTotals::Of(const JovEntities::JovShapeFoldable& board,
                                  const JovEntities::JovFoldingStrategy* strategy, const JovEntities::JovSolid* solid)
{
    Counter counter(strategy, solid);
    // ProcessFace ignores the placement it is given, so the identity serves as the starting
    // transformation.
    board.ProcessFaceVisitor(&counter, Aff_transformation_3(CGAL::IDENTITY), strategy, solid, nullptr);
    return counter.totals;
}
} // namespace TestSupport
