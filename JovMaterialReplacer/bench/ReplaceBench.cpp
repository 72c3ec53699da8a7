// Replace mode on a design of 500 foldable shapes, each with a picture of its own on its edge,
// against ImageMagick decoding and encoding the same 500 pictures in one run (mogrify).
// Usage: JovMaterialReplacerBench [benchmark options]; needs the sample carton and mogrify.
#include <JovMaterialReplacer/JovMaterialReplaceTool.h>
#include <JovMaterialReplacer/JovVisitorCollectMaterials.h>

#include <JovMFCUtilities/JovFactoryHelpers.h>

#include <SampleCarton/CartonSample.h>

#include <JovFactory/JovConditionCode.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovTextureWrapperSingle.h>

#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <QImage>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Also the lowest picture count with which Setup reports itself ready.
constexpr int kShapes = 500;

// Progress lines of the tool go nowhere while it is timed.
class Quiet
{
public:
    Quiet() : m_saved(std::cout.rdbuf(m_sink.rdbuf())) {}
    // Runs before the members are destroyed, so std::cout is back on its own buffer when the sink
    // goes.
    ~Quiet() { std::cout.rdbuf(m_saved); }

private:
    // Declared before m_saved so that it exists when the constructor hands its buffer to
    // std::cout.
    std::ostringstream m_sink;
    std::streambuf* m_saved;
};

// Builds the carton design, its task file and the collected pictures that both benchmarks read. An
// early return leaves ready false, and the benchmarks then report an error and time nothing.
struct Setup
{
    TestSupport::ScopedTempDir dir;
    fs::path task;
    std::vector<std::string> pictures;
    bool ready = false;

    Setup()
    {
        Quiet quiet;
        JovEntities::JovFactory document;
        if (!JovFactoryHelpers::LoadFile(std::string(JOV_SAMPLES_DIR) + "/carton.des3", document))
            return;
        JovEntities::JovShapeFoldable* board = SampleCarton::CartonSample::Board(document);
        std::vector<JovEntities::JovShapeFoldable*> shapes{board};
        // Starts at 1 because the board itself is the first shape: 499 clones make 500.
        for (int i = 1; i < kShapes; ++i)
        {
            auto* copy = dynamic_cast<JovEntities::JovShapeFoldable*>(board->Clone(&document));
            document.ReAddEntity(copy);
            shapes.push_back(copy);
        }
        for (int i = 0; i < kShapes; ++i)
        {
            QImage picture(64, 64, QImage::Format_ARGB32);
            // The channels wrap at 256: picture 300 gets red 44, green 52 and blue 60.
            picture.fill(qRgb(i % 256, (i * 7) % 256, (i * 13) % 256));
            const fs::path path = dir.Path() / ("picture" + std::to_string(i) + ".png");
            picture.save(QString::fromStdString(path.string()));
            JovEntities::JovTextureWrapperSingle* edge = JovEntities::JovTextureWrapperSingle::Instantiate();
            edge->SetImage(document.GetImageStore()->LoadFromFile(path.string()));
            shapes[i]->SetTexture(CGAL::eSide::EDGE, edge);
            // The file goes once the store has loaded it, so the design is written without its
            // source pictures on disk.
            fs::remove(path);
        }
        const fs::path design = dir.Path() / "many.des3";
        if (!JovFactoryHelpers::WriteFile(design.string(), document))
            return;
        // The task is collected from the written file because ProcessTask loads that file again
        // and looks shapes up by the ids found there.
        JovEntities::JovFactory loaded;
        if (!JovFactoryHelpers::LoadFile(design.string(), loaded))
            return;
        task = dir.Path() / "many.xml";
        // The output name differs from the design's, since ProcessTask refuses a task that would
        // overwrite its input.
        JovVisitorCollectMaterials collect(design.string(), task.string(), (dir.Path() / "many_out.des3").string(),
                                           "png");
        loaded.ProcessVisitor(&collect, JovEntities::JovFilter(new JovEntities::JovConditionCode(
                                            JovEntities::JovEntity::CODE_SHAPE_FOLDABLE)));
        for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path() / "textures_many"))
            pictures.push_back(entry.path().string());
        // More than 500 is accepted because the sample may use pictures of its own.
        ready = collect.Succeeded() && pictures.size() >= kShapes;
    }
};

Setup& Shared()
{
    // Built on the first call and shared afterwards; both benchmarks call this before their loops,
    // so the preparation is not timed.
    static Setup setup;
    return setup;
}

void ReplaceMode(benchmark::State& state)
{
    Setup& setup = Shared();
    if (!setup.ready)
        return state.SkipWithError("the 500-shape design could not be made");
    for (auto _ : state)
    {
        // A new sink for each iteration keeps earlier output from piling up in memory.
        Quiet quiet;
        JovMaterialReplaceTool tool;
        if (!tool.ProcessTask(setup.task.string()))
            return state.SkipWithError("the replacement failed");
    }
    state.counters["shapes"] = kShapes;
    state.counters["images"] = static_cast<double>(setup.pictures.size());
    state.SetLabel("row=material replace mode;size=500 shapes with pictures;role=ours");
}

void ImageMagickDecodeEncode(benchmark::State& state)
{
    Setup& setup = Shared();
    if (!setup.ready)
        return state.SkipWithError("the 500-shape design could not be made");
    // The -path option sends the results to this folder; without it mogrify would overwrite the
    // collected PNG files, which ReplaceMode reads too.
    const fs::path out = setup.dir.Path() / "magick";
    fs::create_directories(out);
    std::vector<std::string> argv{"mogrify", "-path", out.string(), "-format", "png"};
    argv.insert(argv.end(), setup.pictures.begin(), setup.pictures.end());
    // One process handles the whole list, so its start-up cost counts once per iteration.
    for (auto _ : state)
        if (TestSupport::RunProcess(argv) != 0)
            return state.SkipWithError("mogrify (imagemagick) failed or is missing");
    state.counters["images"] = static_cast<double>(setup.pictures.size());
    state.SetLabel(
        "row=material replace mode;size=500 shapes with pictures;role=ref;name=ImageMagick decode and encode");
}
} // namespace

BENCHMARK(ReplaceMode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImageMagickDecodeEncode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
