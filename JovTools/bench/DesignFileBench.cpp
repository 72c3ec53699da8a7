// Saving and loading a design whose bytes are mostly a large mesh and a few textures, against a
// plain write and read of a file of the same size: the cost of the records above the disk.
#include <JovTools/JovDesLoader.h>
#include <JovTools/JovVisitorDesSerializer.h>

#include <JovFactory/JovAssetFace.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovFace.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovImage.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovTextureItem.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovBasics/JovLoop.h>
#include <TestSupport/MemoryImageStore.h>
#include <TestSupport/StubTextureWrappers.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// A private folder, removed with its files when the program ends.
struct BenchFolder
{
    // The process id in the name keeps two benchmark runs at the same time out of each other's
    // files.
    BenchFolder() : path(std::filesystem::temp_directory_path() / ("jov-design-bench-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(path);
    }
    ~BenchFolder()
    {
        // The overload with an error_code does not report a failed removal by throwing, which in a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

const std::filesystem::path& Folder()
{
    // Made on the first call and destroyed at normal program exit, which is what removes the
    // files.
    static const BenchFolder folder;
    return folder.path;
}

// A 708 x 708 vertex grid (10^6 triangles) as one asset mesh, and three 1024 x 1024 textures on a
// foldable shape.
struct BigDesign
{
    BigDesign()
    {
        // Set before anything else, because the textures further down are made through
        // document.GetImageStore().
        document.SetImageStore(new TestSupport::MemoryImageStore());
        // 708 * 708 gives 501264 vertices. There are 707 * 707 cells of two triangles each, 999698
        // in all.
        const uint32_t side = 708, vertices = side * side, triangles = 2 * (side - 1) * (side - 1);
        JovEntities::JovShapeAsset* asset = document.CreateNewShapeAsset("terrain", 1, false);
        auto* mesh = new JovEntities::JovAssetMesh(asset);
        const uint32_t kinds[4] = {2, 0, 0, 0};
        // The counts have to agree with the loops below, which fill each vertex and each face
        // index exactly once.
        mesh->Allocate(vertices, triangles, kinds);
        for (uint32_t j = 0; j < side; ++j)
            for (uint32_t i = 0; i < side; ++i)
            {
                // Vertices are numbered row by row, so the vertex at i = 1, j = 1 is 708 + 1 =
                // 709. The face loop relies on the same order.
                const uint32_t v = j * side + i;
                // The height runs from 0 to 6, so the points are not all in one plane. The product
                // is at most 707 * 707 and fits in 32 bits.
                mesh->SetPoint(v, Point_3(i, j, (i * j) % 7));
                mesh->SetNormal(v, Vector_3(0, 0, 1));
                mesh->SetTextureCoord(0, v, Point_2(double(i) / side, double(j) / side));
            }
        uint32_t f = 0;
        // Stops one short of the last row and column, since each cell also uses the vertices at i
        // + 1 and j + 1.
        for (uint32_t j = 0; j + 1 < side; ++j)
            for (uint32_t i = 0; i + 1 < side; ++i)
            {
                // The corners of one cell, with d opposite a. The first cell has a = 0, b = 1, c =
                // 708 and d = 709 and gives the triangles 0, 1, 709 and 0, 709, 708. Both run
                // counter-clockwise seen from above, in line with the normals (0, 0, 1).
                const uint32_t a = j * side + i, b = a + 1, c = a + side, d = c + 1;
                const uint32_t t0[3] = {a, b, d}, t1[3] = {a, d, c};
                mesh->SetFace(f++, JovEntities::JovAssetFace(3, t0));
                mesh->SetFace(f++, JovEntities::JovAssetFace(3, t1));
            }
        asset->AddMesh(mesh);
        // Four null pointers: the mesh's material has no texture, so the pictures in the file come
        // from the board alone.
        const JovEntities::JovTextureWrapperSingle* none[4] = {};
        asset->AddMaterial(JovEntities::JovMaterial(), none, false, false, false);
        asset->AddNode(1, 0, {0}, Aff_transformation_3(CGAL::IDENTITY));

        JovEntities::JovShapeFoldable* board = document.CreateNewShapeFoldable("board", 2, false);
        auto* face = new JovEntities::JovFace(1);
        auto* loop = new JovBasics::JovLoop();
        // The square's four corners, counter-clockwise, without repeating the first at the end.
        for (const Point_2& p : {Point_2(0, 0), Point_2(100, 0), Point_2(100, 100), Point_2(0, 100)})
            loop->AddPoint(p, false);
        face->AddLoop(loop);
        board->AddFace(face);
        board->SetAnchoredFace(face);
        JovEntities::JovTextureWrapperMulti* exterior = JovEntities::JovTextureWrapperMulti::Instantiate();
        // At four bytes a pixel this is 4 MiB for each picture and 12 MiB for the three. The
        // buffer is filled anew on every pass.
        std::vector<unsigned int> pixels(1024 * 1024);
        for (int k = 0; k < 3; ++k)
        {
            for (std::size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = static_cast<unsigned int>(i * 2654435761u + k);
            auto* item = new JovEntities::JovTextureItem();
            item->SetImage(document.GetImageStore()->LoadFromPixelBuffer(1024, 1024, pixels.data()));
            item->SetDimensions(30, 30);
            exterior->AddTextureItem(item);
        }
        board->SetTexture(CGAL::eSide::EXTERIOR, exterior);
    }

    // Declared before the document on purpose: members are built in this order and destroyed in
    // the reverse one, so the wrapper scope is there before the document and outlasts it.
    TestSupport::WrapperFactoryScope wrappers;
    JovEntities::JovFactory document;
};

BigDesign& Design()
{
    // Built once, on first use, and shared by the benchmarks that need it, since filling the mesh
    // and the pictures is costly.
    static BigDesign design;
    return design;
}

// The saved design that the load benchmark and both plain ones measure against. Whichever of them
// runs first writes it, so a filter on the command line may choose any one alone.
std::string SavedPath()
{
    const std::string path = (Folder() / "saved.des3").string();
    if (!std::filesystem::exists(path))
    {
        std::string error;
        JovTools::JovVisitorDesSerializer::SaveDocument(Design().document, path, error);
    }
    return path;
}
} // namespace

static void BM_SaveDesign(benchmark::State& state)
{
    // Another name than SavedPath()'s "saved.des3", so that the repeated saves do not overwrite
    // the file the other benchmarks use.
    const std::string path = (Folder() / "save.des3").string();
    std::string error;
    // Made before the clock runs: the first pass would otherwise time the making too.
    const JovEntities::JovFactory& document = Design().document;
    for (auto _ : state)
        if (!JovTools::JovVisitorDesSerializer::SaveDocument(document, path, error))
            state.SkipWithError(error.c_str());
    // Each pass writes the same document, so the size of the last file times the number of passes
    // stands for all bytes written.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
    // The plain write carries the same row and size with role=ref, which lets the two results be
    // set side by side.
    state.SetLabel("row=design file, save;size=mesh and textures;role=ours");
}
// Wall time, because time spent waiting for the disk does not show up as processor time.
BENCHMARK(BM_SaveDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_LoadDesign(benchmark::State& state)
{
    // Called before the loop, so that a first call, which builds and saves the design, is not
    // timed.
    const std::string path = SavedPath();
    for (auto _ : state)
    {
        // A new document for each pass, so nothing loaded earlier is reused. Its construction and
        // destruction are part of the measured time.
        JovEntities::JovFactory document;
        document.SetImageStore(new TestSupport::MemoryImageStore());
        std::string error;
        if (!JovTools::JovDesLoader::LoadDocument(path, document, error))
            state.SkipWithError(error.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
    state.SetLabel("row=design file, load;size=mesh and textures;role=ours");
}
BENCHMARK(BM_LoadDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same number of bytes written to a temporary file and renamed, as the writer does.
static void BM_PlainWrite(benchmark::State& state)
{
    // The size is taken from the real design file, so both save benchmarks move the same number of
    // bytes.
    const std::size_t size = std::filesystem::file_size(SavedPath());
    const std::vector<char> bytes(size, 'x');
    const std::string temp = (Folder() / "plain.tmp").string(), target = (Folder() / "plain.bin").string();
    for (auto _ : state)
    {
        FILE* f = std::fopen(temp.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        // Closing hands the bytes to the system but does not wait until they are on the disk, so
        // this is the cost of a buffered write.
        std::fclose(f);
        // Both names are in one folder, so this only changes the directory entry and copies no
        // data. From the second pass on it replaces the earlier target.
        std::rename(temp.c_str(), target.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    state.SetLabel("row=design file, save;size=mesh and textures;role=ref;name=plain write of the same bytes");
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_PlainRead(benchmark::State& state)
{
    const std::string path = SavedPath();
    const std::size_t size = std::filesystem::file_size(path);
    // Allocated once outside the loop, so the passes time opening, reading and closing but not the
    // memory for the bytes.
    std::vector<char> bytes(size);
    for (auto _ : state)
    {
        FILE* f = std::fopen(path.c_str(), "rb");
        // Keeps the compiler from treating the result of the read as unused.
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    state.SetLabel("row=design file, load;size=mesh and textures;role=ref;name=plain read of the same bytes");
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
