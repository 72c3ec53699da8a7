// One undo state of the largest drawing the stack still saves, as every segment, rectangle and
// polyline step of the drawing tools saves one: the whole database copied.
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/LineType.h>
#include <Shell/CUndoRedo.h>

#include <benchmark/benchmark.h>

static void BM_SaveUndoStateOfALargeDrawing(benchmark::State& state)
{
    CSuperBase db;
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        const auto x = static_cast<float>(i % 200) * 5.0f;
        const auto y = static_cast<float>(i / 200) * 5.0f;
        if (i % 4 == 3)
            db.AddEntity(new CBddArc(x, y, 0, 2, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, 90));
        else
            db.AddEntity(new CBddSeg(x, y, 0, 2, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0));
    }
    CUndoRedo undo;
    for (auto _ : state)
        if (undo.SaveState(&db, 32791) != 1)
            state.SkipWithError("the state was refused");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveUndoStateOfALargeDrawing)->Arg(1000)->Arg(CUndoRedo::MaxEntities)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
