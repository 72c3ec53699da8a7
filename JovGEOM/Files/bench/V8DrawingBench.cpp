// Reading V8 drawings of 3k, 10k and 30k records (a dimension linked to a segment on every fifth
// record, a bridge on every tenth segment) through FicReadV8, against a plain read of the same
// files in the same run. Bytes per second are the files' size; the time should grow with the
// records, not with links times entities. The database's teardown is left out of the timing.
#include <Compound/CBddCote.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Files/V8Drawing.h>
#include <Database/CurrentBase.h>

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
        char name[] = "/tmp/V8DrawingBench.XXXXXX";
        const char* made = ::mkdtemp(name);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

// The base path of the drawing of count records, written once.
const std::string& DrawingBase(int64_t count)
{
    static std::map<int64_t, std::string> bases;
    std::string& base = bases[count];
    if (base.empty())
    {
        base = Folder() + "/drawing" + std::to_string(count);
        CSuperBase db;
        CBdd* last = nullptr;
        const float bridge[2] = {0.5f, 1.0f};
        for (int64_t i = 0; i < count; ++i)
        {
            if (i % 5 == 4 && last)
            {
                auto* dimension = new CBddCoteDistance(static_cast<float>(i), 0, 0, 5, 0, CListAsso(), 1, 8, 0, 3, 1, 0,
                                                       0, 0, 0, 0, 0, 2, "", 2);
                dimension->GetAssoList().Add(1, last);
                db.AddEntity(dimension);
                continue;
            }
            auto* segment = new CBddSeg(static_cast<float>(i % 1000), static_cast<float>(i / 1000),
                                        static_cast<float>(i % 360), 5, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1);
            if (i % 10 == 0)
                segment->SetBridges(1, bridge);
            db.AddEntity(segment);
            last = segment;
        }
        GestBddAttachBase(&db);
        if (FicV8WriteCurrent(base) != 1)
            base.clear();
        GestBddDetachBase();
    }
    return base;
}

int64_t FilesSize(const std::string& base)
{
    int64_t size = 0;
    for (const char* ext : {".DES", ".TXT", ".PON"})
        size += static_cast<int64_t>(std::filesystem::file_size(base + ext));
    return size;
}

void BM_ReadV8(benchmark::State& state)
{
    const std::string& base = DrawingBase(state.range(0));
    for (auto _ : state)
    {
        // The drawing's teardown is the database's cost, not the reader's.
        state.PauseTiming();
        auto db = std::make_unique<CSuperBase>();
        GestBddAttachBase(db.get());
        state.ResumeTiming();
        if (FicReadV8(base + ".DES", nullptr) != 1 || db->GetCount() != state.range(0) ||
            LastV8ReadReport().links == 0 || LastV8ReadReport().bridges == 0)
            state.SkipWithError("read failed");
        state.PauseTiming();
        GestBddDetachBase();
        db.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * FilesSize(base));
    state.SetLabel("row=V8 drawing read;size=" + std::to_string(state.range(0)) + " records;role=ours");
}

void BM_PlainRead(benchmark::State& state)
{
    const std::string& base = DrawingBase(state.range(0));
    for (auto _ : state)
    {
        for (const char* ext : {".DES", ".TXT", ".PON"})
        {
            const std::string path = base + ext;
            std::vector<char> bytes(std::filesystem::file_size(path));
            std::FILE* in = std::fopen(path.c_str(), "rb");
            if (!in || std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size())
                state.SkipWithError("plain read failed");
            if (in)
                std::fclose(in);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * FilesSize(base));
    state.SetLabel("row=V8 drawing read;size=" + std::to_string(state.range(0)) +
                   " records;role=ref;name=plain read of the same files");
}
} // namespace

BENCHMARK(BM_ReadV8)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
