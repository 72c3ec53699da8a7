// The catalogue dialogs' two costs: loading a whole catalogue (35 items from its files, as every
// change of catalogue does) and drawing the 35 previews (as every paint of a browser does), for
// items of 10 to 900 segments each.

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Dialogs/CatalogueItems.h>
#include <Files/Catalogue.h>
#include <Framework/CPainterDC.h>
#include <TestSupport/ScopedTempDir.h>

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>

namespace
{
constexpr int32_t kItems = catalogue::kSlotCount;

// A catalogue of 35 items of segments each (a fan of segments), written once per size.
std::string Catalogue(TestSupport::ScopedTempDir& dir, int segments)
{
    // The size is part of the name, as in "c900.CD", so catalogues of different sizes do not
    // overwrite each other.
    const std::string path = (dir.Path() / ("c" + std::to_string(segments) + ".CD")).string();
    std::array<CSuperBase, kItems> drawings;
    std::array<CSuperBase*, kItems> lists{};
    std::array<std::string, kItems> names;
    std::array<float, kItems> scales{}, cutModes{};
    for (int32_t k = 0; k < kItems; ++k)
    {
        // The writer takes an array of pointers; the drawings themselves stay in this function and
        // are gone once the files are written.
        lists[static_cast<std::size_t>(k)] = &drawings[static_cast<std::size_t>(k)];
        // The index serves as radians for the point on a circle of radius 50 and as degrees for
        // the direction, which wraps: segment 360 gets 0 again.
        for (int i = 0; i < segments; ++i)
            drawings[static_cast<std::size_t>(k)].AddEntity(
                new CBddSeg(std::cos(static_cast<float>(i)) * 50.0f, std::sin(static_cast<float>(i)) * 50.0f,
                            static_cast<float>(i % 360), 5.0f, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1));
        names[static_cast<std::size_t>(k)] = "Item " + std::to_string(k + 1);
        scales[static_cast<std::size_t>(k)] = 100.0f;
        // -1 stands for no cut.
        cutModes[static_cast<std::size_t>(k)] = -1.0f;
    }
    WriteCatalogueIndex(path, names.data());
    WriteCatalogue(path, lists.data(), cutModes.data(), scales.data(), kItems);
    return path;
}

void BM_LoadCatalogue(benchmark::State& state)
{
    TestSupport::ScopedTempDir dir;
    // Written before the timed loop, so only reading is measured. The folder object must live as
    // long as the path is used.
    const std::string path = Catalogue(dir, static_cast<int>(state.range(0)));
    CatalogueItems items;
    // The same object is loaded again on each pass, so replacing the previous items is part of the
    // time.
    for (auto _ : state)
        benchmark::DoNotOptimize(items.Load(path));
    // Item 0 can speak for the rest because each item gets the same number of segments: with 900,
    // 900 * 35 = 31500.
    state.counters["entities"] = static_cast<double>(items.Drawing(0)->GetCount()) * kItems;
}

void BM_DrawPreviews(benchmark::State& state)
{
    TestSupport::ScopedTempDir dir;
    const std::string path = Catalogue(dir, static_cast<int>(state.range(0)));
    CatalogueItems items;
    items.Load(path);
    // Six columns and six rows of 64-pixel cells hold the 35 previews with one cell left over.
    // Item 34 lands in column 4, row 5, at (256, 320).
    QImage image(6 * 64, 6 * 64, QImage::Format_RGB32);
    for (auto _ : state)
    {
        // Clearing the image and setting up the painter are timed along with the previews.
        image.fill(Qt::black);
        QPainter painter(&image);
        CPainterDC dc(painter);
        for (int32_t k = 0; k < kItems; ++k)
            DrawCatalogueDrawing(&dc, DeviceRect{(k % 6) * 64, (k / 6) * 64, (k % 6) * 64 + 64, (k / 6) * 64 + 64}, 5,
                                 items.Drawing(k), true);
    }
}
} // namespace

BENCHMARK(BM_LoadCatalogue)->Arg(10)->Arg(100)->Arg(900)->ArgName("segments")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPreviews)->Arg(10)->Arg(100)->Arg(900)->ArgName("segments")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
