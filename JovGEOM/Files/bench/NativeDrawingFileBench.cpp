// Writing and reading a native drawing of 20k and 200k entities (segments and arcs, one entity in
// four associated with its successor: 50k associations at 200k) through CFicDes99, against a plain
// write and read of the same bytes in the same run. Bytes per second are the file's size; the time
// from 20k to 200k should grow about tenfold.
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Files/CFicDes99.h>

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
        file.PrepareSave(1, 1, 0, 0);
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

// The table rows of an operation at the run's size: ours against the plain I/O of the same
// bytes and, at 200k, against ours at 20k (about tenfold for a cost per entity that stays).
std::string Row(const benchmark::State& state, const std::string& operation)
{
    const std::string row = "row=native drawing, " + operation;
    std::string label = row + ";size=" + std::to_string(state.range(0)) + " entities;role=ours";
    if (state.range(0) == 200000)
        label += "|" + row + " growth;size=200000 against 20000 entities;role=ours;vs=native drawing, " + operation +
                 ";vssize=20000 entities;goal=10";
    return label;
}

std::string PlainRow(const benchmark::State& state, const std::string& operation, const std::string& plain)
{
    return "row=native drawing, " + operation + ";size=" + std::to_string(state.range(0)) +
           " entities;role=ref;name=" + plain;
}

void BM_Write(benchmark::State& state)
{
    std::unique_ptr<CSuperBase> db = MakeDrawing(state.range(0));
    const std::string path = Folder() + "/written.des";
    for (auto _ : state)
    {
        CFicDes99 file(path, db.get());
        file.PrepareSave(1, 1, 0, 0);
        if (file.Write(0, 0) != 1)
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
    state.SetLabel(Row(state, "save"));
}

void BM_Read(benchmark::State& state)
{
    const std::string& path = DrawingFile(state.range(0));
    for (auto _ : state)
    {
        CSuperBase db;
        CFicDes99 file(path, &db);
        if (file.Read(0) != CFicDes99::ReadComplete || db.GetCount() != state.range(0))
            state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
    state.SetLabel(Row(state, "load"));
}

// The same bytes written beside the target and renamed over it, as the drawing is.
void BM_PlainWrite(benchmark::State& state)
{
    const std::vector<char> bytes = Contents(DrawingFile(state.range(0)));
    const std::string path = Folder() + "/plain.des";
    for (auto _ : state)
    {
        const std::string temporary = path + ".tmp";
        std::FILE* out = std::fopen(temporary.c_str(), "wb");
        if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fflush(out) != 0 ||
            ::fsync(::fileno(out)) != 0)
            state.SkipWithError("plain write failed");
        if (out)
            std::fclose(out);
        std::rename(temporary.c_str(), path.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.SetLabel(PlainRow(state, "save", "plain write of the same bytes"));
}

void BM_PlainRead(benchmark::State& state)
{
    const std::string& path = DrawingFile(state.range(0));
    int64_t size = 0;
    for (auto _ : state)
    {
        const std::vector<char> bytes = Contents(path);
        size = static_cast<int64_t>(bytes.size());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.SetLabel(PlainRow(state, "load", "plain read of the same bytes"));
}
} // namespace

// Each operation beside its plain I/O, size by size.
BENCHMARK(BM_Write)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
