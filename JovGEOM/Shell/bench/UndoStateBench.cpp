// One undo state of the largest drawing the stack still saves, as every segment, rectangle and
// polyline step of the drawing tools saves one: the whole database copied.
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Compound/CUndoRedo.h>

#include <benchmark/benchmark.h>

namespace
{
void Fill(CSuperBase& db, int64_t count)
{
    for (int64_t i = 0; i < count; ++i)
    {
        const auto x = static_cast<float>(i % 200) * 5.0f;
        const auto y = static_cast<float>(i / 200) * 5.0f;
        if (i % 4 == 3)
            db.AddEntity(new CBddArc(x, y, 0, 2, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, 90));
        else
            db.AddEntity(new CBddSeg(x, y, 0, 2, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0));
    }
}
} // namespace

static void BM_SaveUndoStateOfALargeDrawing(benchmark::State& state)
{
    CSuperBase db;
    Fill(db, state.range(0));
    CUndoRedo undo;
    for (auto _ : state)
        if (!undo.SaveState(&db, 32791))
            state.SkipWithError("the state was refused");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveUndoStateOfALargeDrawing)->Arg(1000)->Arg(CUndoRedo::MaxEntities)->Unit(benchmark::kMillisecond);

// One undo and one redo: two whole copies back into the live drawing, with the selection
// emptied and the marks cleared each time.
static void BM_UndoAndRedoOfALargeDrawing(benchmark::State& state)
{
    // Two states, the newer one entity larger and at most as large as the history restores into.
    CSuperBase db;
    Fill(db, state.range(0) - 1);
    CUndoRedo undo;
    undo.SaveState(&db, 32791);
    Fill(db, 1);
    undo.SaveState(&db, 32791);
    for (auto _ : state)
        if (!undo.Undo(&db, 0) || !undo.Redo(&db, 0))
            state.SkipWithError("the state was not restored");
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_UndoAndRedoOfALargeDrawing)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(CUndoRedo::MaxEntities)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
