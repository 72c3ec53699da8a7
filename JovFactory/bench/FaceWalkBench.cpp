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

struct CombBoard
{
    explicit CombBoard(int columns = COLUMNS) : shape(std::make_unique<JovEntities::JovShapeFoldable>(1, &document))
    {
        unsigned int foldId = 100000;
        std::vector<JovEntities::JovFace*> base;
        for (int c = 0; c < columns; ++c)
        {
            JovEntities::JovFace* below = nullptr;
            for (int r = 0; r < ROWS; ++r)
            {
                auto* face = new JovEntities::JovFace(static_cast<unsigned int>(c * ROWS + r + 1));
                face->AddLoop(BoardTests::Rectangle(10.0 * c, 10.0 * r, 10.0 * (c + 1), 10.0 * (r + 1)));
                shape->AddFace(face);
                if (r == 0 && c > 0)
                    Fold(++foldId, base.back(), face, Point_2(10.0 * c, 0), Point_2(10.0 * c, 10));
                if (r > 0)
                    Fold(++foldId, below, face, Point_2(10.0 * c, 10.0 * r), Point_2(10.0 * (c + 1), 10.0 * r));
                if (r == 0)
                    base.push_back(face);
                below = face;
            }
        }
        shape->SetAnchoredFace(base.front());
    }
    void Fold(unsigned int id, JovEntities::JovFace* a, JovEntities::JovFace* b, const Point_2& p0, const Point_2& p1)
    {
        BoardTests::Join(*shape, id, a, b, p0, p1)->SetAngleSteps({{0, 0.0}, {1, 30.0}}, 1);
    }

    BoardTests::WrapperFactoryScope wrappers;
    JovEntities::JovFactory document;
    std::unique_ptr<JovEntities::JovShapeFoldable> shape;
};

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
