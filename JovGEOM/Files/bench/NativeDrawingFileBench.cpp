// Writing and reading a native drawing of 20k and 200k entities (segments and arcs, one entity in
// four associated with its successor: 50k associations at 200k) through CFicDes99, against a plain
// write and read of the same bytes in the same run. Bytes per second are the file's size; the time
// from 20k to 200k should grow about tenfold. A load is the reading into the drawing; the
// drawing's deletion afterwards is not timed.
//
// Each row times its two sides in the same iteration, one right after the other and the first of
// them in turn (ours and the plain I/O; ours at 200k and at 20k for the growth), so that the two
// times of an iteration see the same load of the machine: ours is the iteration's time, the other
// goes in a counter. Each row runs several repetitions, shuffled among the others, and
// reports its fastest (for our time and the counter alike): load only ever adds time.
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Files/CFicDes99.h>

#include <TestSupport/BenchRepetitions.h>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
const std::string& Folder()
{
    static const std::string folder = [] {
        char name[] = "/tmp/NativeDrawingBench.XXXXXX";
        const char* made = ::mkdtemp(name);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

std::unique_ptr<CSuperBase> MakeDrawing(int64_t count)
{
    auto db = std::make_unique<CSuperBase>();
    CBdd* previous = nullptr;
    for (int64_t i = 0; i < count; ++i)
    {
        CBdd* e = i % 2 ? static_cast<CBdd*>(new CBddArc()) : new CBddSeg();
        e->SetX(static_cast<float>(i % 1000));
        e->SetY(static_cast<float>(i / 1000));
        e->SetRadius(5.0f);
        e->SetAngle(static_cast<float>(i % 360));
        db->AddEntity(e);
        if (previous && i % 4 == 0)
            e->GetAssoList().Add(1, previous);
        previous = e;
    }
    return db;
}

// The drawing of count entities, written once.
const std::string& DrawingFile(int64_t count)
{
    static std::map<int64_t, std::string> files;
    std::string& path = files[count];
    if (path.empty())
    {
        path = Folder() + "/drawing" + std::to_string(count) + ".des";
        std::unique_ptr<CSuperBase> db = MakeDrawing(count);
        CFicDes99 file(path, db.get());
        file.PrepareSave(1, 0, 0);
        file.Write(0, 0);
    }
    return path;
}

std::vector<char> Contents(const std::string& path)
{
    std::vector<char> bytes(std::filesystem::file_size(path));
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in && std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size())
        bytes.clear();
    if (in)
        std::fclose(in);
    return bytes;
}

using TestSupport::SecondsOf;

// Ours (the iteration's time) and the other side (the counter other_s), paired.
template <class Ours, class Other>
void Paired(benchmark::State& state, Ours&& ours, Other&& other)
{
    TestSupport::TimePaired(state, "other_s", ours, other);
}

// Our save of the drawing to path, timed; false in failed when it fails.
double Save(CSuperBase& db, const std::string& path, bool& failed)
{
    return SecondsOf([&] {
        CFicDes99 file(path, &db);
        file.PrepareSave(1, 0, 0);
        failed = failed || file.Write(0, 0) != 1;
    });
}

// Our load of the drawing at path, timed (not the deletion of what it read).
double Load(const std::string& path, const int64_t count, bool& failed)
{
    CSuperBase db;
    return SecondsOf([&] {
        CFicDes99 file(path, &db);
        failed = failed || file.Read(0) != CFicDes99::ReadComplete || db.GetCount() != count;
    });
}

// The same bytes written beside the target and renamed over it, as the drawing is.
double PlainWrite(const std::vector<char>& bytes, const std::string& path, bool& failed)
{
    return SecondsOf([&] {
        const std::string temporary = path + ".tmp";
        std::FILE* out = std::fopen(temporary.c_str(), "wb");
        if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fflush(out) != 0 ||
            ::fsync(::fileno(out)) != 0)
            failed = true;
        if (out)
            std::fclose(out);
        std::rename(temporary.c_str(), path.c_str());
    });
}

double PlainRead(const std::string& path, bool& failed)
{
    return SecondsOf([&] {
        const std::vector<char> bytes = Contents(path);
        failed = failed || bytes.empty();
        benchmark::DoNotOptimize(bytes.data());
    });
}

std::string Size(const int64_t count) { return std::to_string(count) + " entities"; }

void Finish(benchmark::State& state, const bool failed, const std::string& what, const std::string& label)
{
    if (failed)
        state.SkipWithError((what + " failed").c_str());
    state.SetLabel(label);
}

void BM_Save(benchmark::State& state)
{
    const int64_t count = state.range(0);
    std::unique_ptr<CSuperBase> db = MakeDrawing(count);
    const std::vector<char> bytes = Contents(DrawingFile(count));
    const std::string path = Folder() + "/written.des", plain = Folder() + "/plain.des";
    bool failed = false;
    Paired(
        state, [&] { return Save(*db, path, failed); }, [&] { return PlainWrite(bytes, plain, failed); });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
    Finish(state, failed, "a write",
           "row=native drawing, save;size=" + Size(count) +
               ";role=ours;refcounter=other_s;name=plain write of the same bytes, alongside");
}

void BM_Load(benchmark::State& state)
{
    const int64_t count = state.range(0);
    const std::string& path = DrawingFile(count);
    bool failed = false;
    Paired(
        state, [&] { return Load(path, count, failed); }, [&] { return PlainRead(path, failed); });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
    Finish(state, failed, "a read",
           "row=native drawing, load;size=" + Size(count) +
               ";role=ours;refcounter=other_s;name=plain read of the same bytes, alongside");
}

// Ten times the entities, about ten times the time (a cost per entity that stays).
constexpr int64_t kSmall = 20000, kLarge = 200000;

std::string GrowthLabel(const std::string& operation)
{
    return "row=native drawing, " + operation + " growth;size=" + Size(kLarge) + " against " + Size(kSmall) +
           ";role=ours;refcounter=other_s;name=ours at " + Size(kSmall) + ", alongside;goal=10";
}

void BM_SaveGrowth(benchmark::State& state)
{
    std::unique_ptr<CSuperBase> small = MakeDrawing(kSmall), large = MakeDrawing(kLarge);
    const std::string smallPath = Folder() + "/small.des", largePath = Folder() + "/large.des";
    bool failed = false;
    Paired(
        state, [&] { return Save(*large, largePath, failed); }, [&] { return Save(*small, smallPath, failed); });
    Finish(state, failed, "a write", GrowthLabel("save"));
}

void BM_LoadGrowth(benchmark::State& state)
{
    const std::string &small = DrawingFile(kSmall), &large = DrawingFile(kLarge);
    bool failed = false;
    Paired(
        state, [&] { return Load(large, kLarge, failed); }, [&] { return Load(small, kSmall, failed); });
    Finish(state, failed, "a read", GrowthLabel("load"));
}

benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* b)
{
    return TestSupport::RepeatedKeepingFastest(b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.3), 7);
}

// A growth row's iteration takes a tenth of a second at 200k entities, long enough for the others
// on a shared machine to preempt it now and then: each of its repetitions is one paired iteration,
// the fastest of many standing for each side.
benchmark::internal::Benchmark* RepeatedGrowth(benchmark::internal::Benchmark* b)
{
    return TestSupport::RepeatedKeepingFastest(b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1), 15);
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const int64_t count : {kSmall, kLarge})
    {
        Repeated(benchmark::RegisterBenchmark("BM_Save", BM_Save)->Arg(count));
        Repeated(benchmark::RegisterBenchmark("BM_Load", BM_Load)->Arg(count));
    }
    RepeatedGrowth(benchmark::RegisterBenchmark("BM_SaveGrowth", BM_SaveGrowth));
    RepeatedGrowth(benchmark::RegisterBenchmark("BM_LoadGrowth", BM_LoadGrowth));
    return true;
}();
} // namespace

int main(int argc, char** argv) { return TestSupport::RunShuffled(argc, argv); }
