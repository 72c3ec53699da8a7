/*
 * Builds boards of flat faces joined by folds and works out where each face lands in 3D. The board
 * owns its faces and folds through unique pointers, so the raw pointers it hands out stay valid
 * while the lists grow, but not past the board's life. A fold needs both its faces to exist first.
 * Place then walks from an anchor face with a folding strategy and returns the transformations by
 * face id.
 */
#include <TestSupport/FoldBoard.h>

#include <JovFactory/JovFaceVisitor.h>
#include <JovFactory/JovFoldCurve.h>

#include <JovBasics/JovLoop.h>

namespace TestSupport
{
namespace
{
class Placer : public JovEntities::JovFaceVisitor
{
public:
    void Initialize(const JovEntities::JovShapeFoldable*) override {}
    void ProcessFace(const JovEntities::JovFace* face, const JovEntities::JovFace*,
                     const Aff_transformation_3& T) override
    {
        // emplace keeps the first transformation when a face id turns up twice.
        placed.emplace(face->GetId(), T);
    }
    void Finish() override {}

    std::map<unsigned int, Aff_transformation_3> placed;
};
} // namespace

JovEntities::JovFace* FoldBoard::AddFace(unsigned int id, const std::vector<Point_2>& outline)
{
    auto loop = std::make_unique<JovBasics::JovLoop>();
    for (const Point_2& p : outline)
        loop->AddPoint(p, false);
    _faces.push_back(std::make_unique<JovEntities::JovFace>(id));
    // release ends the unique pointer's ownership, so this function no longer frees the loop.
    _faces.back()->AddLoop(loop.release());
    return _faces.back().get();
}

JovEntities::JovFold* FoldBoard::AddFold(unsigned int id, JovEntities::JovFace* a, JovEntities::JovFace* b,
                                         const Point_2& p0, const Point_2& p1)
{
    // Face 1 is the one whose centroid lies left of p0 to p1. Only a is tested, so b must lie on
    // the other side. For the line (0,10) to (10,10), a square centred on (5,5) lies to the right,
    // so it becomes face 2.
    if (CGAL::orientation(p0, p1, a->GetCentroid()) != CGAL::LEFT_TURN)
        std::swap(a, b);
    _folds.push_back(std::make_unique<JovEntities::JovFold>(id));
    JovEntities::JovFold* fold = _folds.back().get();
    fold->SetFace1(a);
    fold->SetFace2(b);
    fold->AddFoldCurve(JovEntities::JovFoldCurve(Segment_2(p0, p1)));
    return fold;
}

JovEntities::JovFace* FoldBoard::Face(unsigned int id) const
{
    for (const auto& face : _faces)
        if (face->GetId() == id)
            return face.get();
    return nullptr;
}

JovEntities::JovFold* FoldBoard::Fold(unsigned int id) const
{
    for (const auto& fold : _folds)
        if (fold->GetId() == id)
            return fold.get();
    return nullptr;
}

std::map<unsigned int, Aff_transformation_3> FoldBoard::Place(JovEntities::JovFace* anchor,
                                                              const JovEntities::JovFoldingStrategy* strategy) const
{
    Placer placer;
    std::vector<const JovEntities::JovFace*> visited;
    // The cast gives the null a face type. The placer and the visited list are new in each call,
    // so no placement carries over to the next.
    anchor->ProcessVisitor(&placer, static_cast<JovEntities::JovFace*>(nullptr), nullptr, visited, strategy,
                           Aff_transformation_3(CGAL::IDENTITY), nullptr, nullptr);
    return placer.placed;
}

// Makes n creases each way, so n + 1 cells of side 10 each way. With n = 0 the board is one face
// without folds.
std::unique_ptr<FoldBoard> FoldBoard::CreaseGrid(int n)
{
    auto board = std::make_unique<FoldBoard>();
    const int cells = n + 1;
    // Face ids run row by row from 1. With n = 2 there are 3 cells a row, so i = 1, j = 2 gives 1
    // + 1 + 6 = 8.
    const auto id = [cells](int i, int j) { return static_cast<unsigned int>(1 + i + cells * j); };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i)
        {
            const double x = 10.0 * i, y = 10.0 * j;
            board->AddFace(id(i, j), {Point_2(x, y), Point_2(x + 10, y), Point_2(x + 10, y + 10), Point_2(x, y + 10)});
        }
    unsigned int foldId = 1000;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i)
        {
            // This is the cell's upper right corner. For cell (0,0) it is (10,10), so the right
            // fold runs from (10,0) and the top fold from (0,10), both ending there.
            const double x = 10.0 * (i + 1), y = 10.0 * (j + 1);
            if (i + 1 < cells)
                board->AddFold(foldId++, board->Face(id(i, j)), board->Face(id(i + 1, j)), Point_2(x, y - 10),
                               Point_2(x, y));
            if (j + 1 < cells)
                board->AddFold(foldId++, board->Face(id(i, j)), board->Face(id(i, j + 1)), Point_2(x - 10, y),
                               Point_2(x, y));
        }
    return board;
}

double FoldAnglesById::GetFoldAngle(const JovEntities::JovEntity3D*, const JovEntities::JovFold* fold,
                                    const bool&) const
{
    const auto found = _angles.find(fold->GetId());
    // A fold without an entry gets angle 0.
    return found != _angles.end() ? found->second : 0.0;
}

JovEntities::JovPosition FoldAnglesById::GetPosition(const JovEntities::JovEntity3D*) const
{
    return JovEntities::JovPosition();
}
} // namespace TestSupport
