// Walks of a 200-face board: a comb of 20 columns of 10 panels, the columns hanging on a row
// along x, every fold turning 30 degrees over one step. A walk costs one transformation per
// face. Setting every face's angle is also timed on a 2000-face comb (200 columns): the fold
// of a face is looked up by id, which must not cost a walk each time.
#include "BoardFixture.h"

#include <JovFactory/JovFaceVisitorGetNoFaces.h>
#include <JovFactory/JovStrategyFoldStatus.h>

#include <benchmark/benchmark.h>

namespace
{
const Aff_transformation_3 IDENTITY_T(CGAL::IDENTITY);
const int COLUMNS = 20;
const int ROWS = 10;

using BoardTests::CombBoard;

void BM_WalkAllFaces(benchmark::State& state)
{
    CombBoard board;
    const JovEntities::JovShapeFoldable& shape = *board.shape;
    JovEntities::JovStrategyFoldStatus strategy(0.7);
    for (auto _ : state)
    {
        JovEntities::JovFaceVisitorGetNoFaces visitor;
        shape.ProcessFaceVisitor(&visitor, IDENTITY_T, &strategy, nullptr, nullptr);
        benchmark::DoNotOptimize(visitor.GetFaceCount());
    }
}
BENCHMARK(BM_WalkAllFaces)->Unit(benchmark::kMicrosecond);

void BM_CollectTriangles(benchmark::State& state)
{
    CombBoard board;
    JovEntities::JovStrategyFoldStatus strategy(0.7);
    board.shape->GetTriangles(&strategy, IDENTITY_T); // the flat meshes are built once
    for (auto _ : state)
        benchmark::DoNotOptimize(board.shape->GetTriangles(&strategy, IDENTITY_T));
}
BENCHMARK(BM_CollectTriangles)->Unit(benchmark::kMicrosecond);

void BM_FoldAngleOfDeepestFace(benchmark::State& state)
{
    CombBoard board;
    const JovEntities::JovShapeFoldable& shape = *board.shape;
    for (auto _ : state)
        benchmark::DoNotOptimize(shape.GetFoldAngle(COLUMNS * ROWS, 1));
}
BENCHMARK(BM_FoldAngleOfDeepestFace)->Unit(benchmark::kMicrosecond);

void BM_MaxStep(benchmark::State& state)
{
    CombBoard board;
    const JovEntities::JovShapeFoldable& shape = *board.shape;
    for (auto _ : state)
        benchmark::DoNotOptimize(shape.GetMaxStep());
}
BENCHMARK(BM_MaxStep)->Unit(benchmark::kMicrosecond);

// The argument is the number of faces.
void BM_SetEveryFoldAngle(benchmark::State& state)
{
    const int faces = static_cast<int>(state.range(0));
    CombBoard board(faces / ROWS);
    double angle = 0.0;
    for (auto _ : state)
    {
        angle += 1.0;
        for (unsigned int id = 2; id <= static_cast<unsigned int>(faces); ++id)
            board.shape->SetFoldAngle(id, 1, angle);
    }
}
BENCHMARK(BM_SetEveryFoldAngle)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
