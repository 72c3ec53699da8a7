#pragma once

#include <TestSupport/FoldBoard.h>

#include <JovFactory/JovFaceLoop.h>
#include <JovFactory/JovLoopCollector.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace LoopBoards
{
using TestSupport::FoldBoard;

// Fold ids of the boards below: 10 * first face + second face (F01 = 12, F12 = 23, ...).
inline unsigned int FoldId(unsigned int a, unsigned int b) { return 10 * a + b; }

// A box corner: base 1 = [0,s]^2, walls 2 = [0,s]x[-5,0] and 5 = [-5,0]x[0,s], and the corner
// square [-5,0]^2 split by its diagonal into gusset faces 3 (beside wall 2) and 4 (beside wall 5).
inline std::unique_ptr<FoldBoard> GussetCorner(double s = 10)
{
    auto b = std::make_unique<FoldBoard>();
    b->AddFace(1, {{0, 0}, {s, 0}, {s, s}, {0, s}});
    b->AddFace(2, {{0, -5}, {s, -5}, {s, 0}, {0, 0}});
    b->AddFace(3, {{0, 0}, {-5, -5}, {0, -5}});
    b->AddFace(4, {{0, 0}, {-5, 0}, {-5, -5}});
    b->AddFace(5, {{-5, 0}, {0, 0}, {0, s}, {-5, s}});
    b->AddFold(12, b->Face(1), b->Face(2), {0, 0}, {s, 0});
    b->AddFold(23, b->Face(2), b->Face(3), {0, 0}, {0, -5});
    b->AddFold(34, b->Face(3), b->Face(4), {0, 0}, {-5, -5});
    b->AddFold(45, b->Face(4), b->Face(5), {0, 0}, {-5, 0});
    b->AddFold(51, b->Face(5), b->Face(1), {0, 0}, {0, s});
    return b;
}

// Two large panels, 1 (left) and 2 (right), joined at x = 10 on the top band y in [10, 20], each
// reaching down into the bottom band y in [0, 10] with a leg; between the legs the wedge panels
// 3 (beside panel 2) and 4 (beside panel 1). x12 .. x41 are the fold positions; cuts elsewhere.
inline std::unique_ptr<FoldBoard> EnteringWedge(double x23, double x34, double x41)
{
    auto b = std::make_unique<FoldBoard>();
    b->AddFace(1, {{0, 0}, {x41, 0}, {x41, 10}, {10, 10}, {10, 20}, {0, 20}});
    b->AddFace(2, {{10, 10}, {x23, 10}, {x23, 0}, {20, 0}, {20, 20}, {10, 20}});
    b->AddFace(3, {{x34, 0}, {x23, 0}, {x23, 10}, {x34, 10}});
    b->AddFace(4, {{x41, 0}, {x34, 0}, {x34, 10}, {x41, 10}});
    b->AddFold(12, b->Face(1), b->Face(2), {10, 10}, {10, 20});
    b->AddFold(23, b->Face(2), b->Face(3), {x23, 0}, {x23, 10});
    b->AddFold(34, b->Face(3), b->Face(4), {x34, 0}, {x34, 10});
    b->AddFold(41, b->Face(4), b->Face(1), {x41, 0}, {x41, 10});
    return b;
}

// A panel split by a slit: base 1 = [0,20]x[0,10], halves 2 = [0,10]x[10,20] and
// 4 = [10,20]x[10,20], top 3 = [0,20]x[20,30]; halves fold on the same two lines.
inline std::unique_ptr<FoldBoard> SlitPanel()
{
    auto b = std::make_unique<FoldBoard>();
    b->AddFace(1, {{0, 0}, {20, 0}, {20, 10}, {0, 10}});
    b->AddFace(2, {{0, 10}, {10, 10}, {10, 20}, {0, 20}});
    b->AddFace(3, {{0, 20}, {20, 20}, {20, 30}, {0, 30}});
    b->AddFace(4, {{10, 10}, {20, 10}, {20, 20}, {10, 20}});
    b->AddFold(12, b->Face(1), b->Face(2), {0, 10}, {10, 10});
    b->AddFold(23, b->Face(2), b->Face(3), {0, 20}, {10, 20});
    b->AddFold(34, b->Face(3), b->Face(4), {10, 20}, {20, 20});
    b->AddFold(41, b->Face(4), b->Face(1), {10, 10}, {20, 10});
    return b;
}

// The slit panel twice over: base 1, halves 2, 3 (left) and 6, 5 (right), top 4; three pairs of
// folds on the lines y = 10, 20, 30.
inline std::unique_ptr<FoldBoard> SlitLadder()
{
    auto b = std::make_unique<FoldBoard>();
    b->AddFace(1, {{0, 0}, {20, 0}, {20, 10}, {0, 10}});
    b->AddFace(2, {{0, 10}, {10, 10}, {10, 20}, {0, 20}});
    b->AddFace(3, {{0, 20}, {10, 20}, {10, 30}, {0, 30}});
    b->AddFace(4, {{0, 30}, {20, 30}, {20, 40}, {0, 40}});
    b->AddFace(5, {{10, 20}, {20, 20}, {20, 30}, {10, 30}});
    b->AddFace(6, {{10, 10}, {20, 10}, {20, 20}, {10, 20}});
    b->AddFold(12, b->Face(1), b->Face(2), {0, 10}, {10, 10});
    b->AddFold(23, b->Face(2), b->Face(3), {0, 20}, {10, 20});
    b->AddFold(34, b->Face(3), b->Face(4), {0, 30}, {10, 30});
    b->AddFold(45, b->Face(4), b->Face(5), {10, 30}, {20, 30});
    b->AddFold(56, b->Face(5), b->Face(6), {10, 20}, {20, 20});
    b->AddFold(61, b->Face(6), b->Face(1), {10, 10}, {20, 10});
    return b;
}

// The ids of the faces of the loop found from face 1 (at most maxLength faces); none: empty.
inline std::vector<unsigned int> FirstLoopIds(const FoldBoard& board, unsigned int maxLength)
{
    const JovEntities::JovLoopCollector loops = board.Face(1)->GetFaceLoops(maxLength);
    return loops.IsEmpty() ? std::vector<unsigned int>() : loops.GetLoop(0).FaceIndexes();
}

// The distance between where the two faces of fold put the fold's end points (the larger one).
inline double ClosureGap(const FoldBoard& board, const JovEntities::JovFold* fold,
                         const JovEntities::JovFoldingStrategy* strategy)
{
    const auto placed = board.Place(board.Face(1), strategy);
    const Aff_transformation_3& a = placed.at(fold->GetFace1()->GetId());
    const Aff_transformation_3& b = placed.at(fold->GetFace2()->GetId());
    double gap = 0.0;
    for (const Point_2& p : {fold->Pt0(), fold->Pt1()})
    {
        const Point_3 q(p.x(), p.y(), 0.0);
        gap = std::max(gap, std::sqrt(CGAL::squared_distance(a(q), b(q))));
    }
    return gap;
}

inline JovEntities::JovFaceLoop LoopOf(const FoldBoard& board, const std::vector<unsigned int>& ids)
{
    std::vector<const JovEntities::JovFace*> faces;
    for (unsigned int id : ids)
        faces.push_back(board.Face(id));
    return JovEntities::JovFaceLoop(faces);
}
} // namespace LoopBoards
