// Loading DXF drawings: a 10 x 10 sheet of carton blanks and a drawing of 100 000 lines and arcs,
// each written by our serializer, and 50 000 entities of every kind a die-line carries (polylines
// of both kinds, arcs, splines, ellipses, blocks) written by ezdxf. The floor is dxflib's own parse with an adapter
// that does nothing; ezdxf's readfile of the same file is the peer (best of three reads, timed in Python).
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovTools/AttributeInterpretorByLayer.h>
#include <JovTools/JovDxfLoader.h>
#include <JovTools/JovVisitorDxfSerializer.h>
#include <TestSupport/CartonDieLine.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace
{
// Holds the three input files for as long as the process runs. One index, 0 to 2, picks the same
// drawing in counts, in the names of Path, in the sizes of Label and in the Arg of each benchmark,
// so a new drawing has to be added to all of them in the same position.
struct Drawings
{
    // The members are initialised before this body runs, so Path can already use dir. Each
    // document lives in its own block and is freed before the next drawing is made.
    Drawings()
    {
        {
            JovEntities::JovFactory document;
            JovEntities::JovGroup* group = document.GetGroupById(0);
            const auto strokes = TestSupport::CartonDieLine::Sheet(10, 10, 0.05, 7);
            counts[0] = strokes.size();
            for (const auto& s : strokes)
                document.CreateNewSegment(s.type, group, Point_2(s.x1, s.y1), Point_2(s.x2, s.y2));
            Write(document, Path(0));
        }
        {
            JovEntities::JovFactory document;
            JovEntities::JovGroup* group = document.GetGroupById(0);
            counts[1] = 100000;
            // A grid of 1000 columns with a pitch of 2, every fourth entity a quarter arc: 75 000
            // segments and 25 000 arcs. For i = 2003, x = 6 and y = 4 (the integer division gives
            // the row), and 2003 % 4 = 3 makes it an arc. Segments span 1.5 by 0.5, less than the
            // pitch, so neighbours never touch.
            for (int i = 0; i < 100000; ++i)
            {
                const double x = (i % 1000) * 2.0;
                const double y = (i / 1000) * 2.0;
                if (i % 4 == 3)
                    document.CreateNewArc(6, group, Point_2(x, y), 0.5, 0.0, 90.0);
                else
                    document.CreateNewSegment(1, group, Point_2(x, y), Point_2(x + 1.5, y + 0.5));
            }
            Write(document, Path(1));
        }
        counts[2] = 50000;
        // A nonzero exit code sets this count to 0 and leaves the other two drawings usable.
        if (TestSupport::RunProcess({TestSupport::Python3(), std::string(JOV_TEST_DATA_DIR) + "/dxf_cases.py", "mixed",
                                     std::to_string(counts[2]), Path(2), Path(2) + ".txt"}) != 0)
            counts[2] = 0;
    }

    static void Write(const JovEntities::JovFactory& document, const std::string& path)
    {
        JovTools::JovVisitorDxfSerializer serializer(path);
        document.ProcessVisitor(&serializer, JovEntities::JovFilter());
    }

    // The index is not checked against the table: callers pass 0, 1 or 2.
    std::string Path(const int& which) const
    {
        static const char* const names[] = {"carton_sheet.dxf", "entities_100k.dxf", "mixed_50k.dxf"};
        return (dir.Path() / names[which]).string();
    }

    TestSupport::ScopedTempDir dir;
    std::size_t counts[3] = {0, 0, 0};
};

// The first call writes the drawings, later ones reuse them. The benchmarks call this ahead of
// their loops, which keeps the writing out of the measured time.
const Drawings& Files()
{
    static const Drawings drawings;
    return drawings;
}

enum class Role
{
    Floor,
    Ours,
    Peer
};

// The table rows: our load against dxflib's bare parse (the floor) and against ezdxf's read.
void Label(benchmark::State& state, const Role& role)
{
    static const char* const sizes[] = {"carton 10x10", "100k entities", "50k mixed (ezdxf)"};
    const std::string size = std::string(";size=") + sizes[state.range(0)];
    const std::string floor = "row=DXF load, against the parse alone" + size;
    const std::string peer = "row=DXF load, against ezdxf" + size;
    // The floor and the peer are each the reference of one row. Our single measurement serves both
    // rows, so its label carries two entries joined by a bar.
    if (role == Role::Floor)
        state.SetLabel(floor + ";role=ref;name=dxflib parse, adapter doing nothing");
    else if (role == Role::Peer)
        state.SetLabel(peer + ";role=ref;name=ezdxf readfile");
    else
        state.SetLabel(floor + ";role=ours|" + peer + ";role=ours");
    state.counters["entities"] = static_cast<double>(Files().counts[state.range(0)]);
}
} // namespace

static void BM_DxflibFloor(benchmark::State& state)
{
    const std::string path = Files().Path(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        DL_CreationAdapter nothing;
        DL_Dxf reader;
        if (!reader.in(path, &nothing))
            state.SkipWithError("dxflib could not read the file");
    }
    Label(state, Role::Floor);
}
BENCHMARK(BM_DxflibFloor)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

static void BM_JovDxfLoader(benchmark::State& state)
{
    const std::string path = Files().Path(static_cast<int>(state.range(0)));
    // Declared outside the loop because each loader gets its address.
    const JovTools::AttributeInterpretorByLayer interpretor;
    const bool inch = false;
    for (auto _ : state)
    {
        auto document = std::make_unique<JovEntities::JovFactory>();
        JovTools::JovDxfLoader loader(document.get(), &interpretor, inch);
        DL_Dxf reader;
        if (!reader.in(path, &loader))
            state.SkipWithError("dxflib could not read the file");
        // Called before the clock is paused, so its work counts as part of the load.
        loader.Finish();
        // Freeing the document is left out of the time. The loader still holds the raw pointer
        // until the iteration ends, so it must not be used after the reset.
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    Label(state, Role::Ours);
}
BENCHMARK(BM_JovDxfLoader)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

static void BM_EzdxfPeer(benchmark::State& state)
{
    const std::string path = Files().Path(static_cast<int>(state.range(0)));
    const std::string timing = path + ".seconds";
    for (auto _ : state)
    {
        if (TestSupport::RunProcess(
                {TestSupport::Python3(), std::string(JOV_TEST_DATA_DIR) + "/dxf_peer.py", "time", path, timing}) != 0)
        {
            state.SkipWithError("ezdxf could not read the file");
            break;
        }
        double seconds = 0.0;
        std::ifstream(timing) >> seconds;
        // The time comes from the file the script wrote, so starting Python and its imports does
        // not count as launch time here.
        state.SetIterationTime(seconds);
    }
    Label(state, Role::Peer);
}
// Manual time makes the library take the value set in the loop. The fixed single iteration keeps
// it from launching the script again and again to fill its minimum time.
BENCHMARK(BM_EzdxfPeer)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
