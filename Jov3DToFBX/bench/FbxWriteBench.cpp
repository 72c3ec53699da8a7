// A 10^6-triangle mesh written as binary FBX: our scene building and save against
// "assimp export" of the same mesh from OBJ, whose figure includes reading the OBJ.
#include <Jov3DToFBX/FBX_Exporter.h>
#include <Jov3DToFBX/FBX_Scene.h>

#include <Jov3DToOBJ/OBJ_MeshWriter.h>

#include <JovBasics/JovMesh3D.h>

#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <assimp/material.h>
#include <assimp/scene.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
// A 708 x 708 height field: 1,002,528 triangles, textured.
const JovBasics::JovMesh3D& Field()
{
    // The lambda runs once, on the first call, and both benchmarks then read the same mesh. 708
    // cells a side need 709 points a side, so the mesh has 709 * 709 = 502,681 points.
    static const std::unique_ptr<JovBasics::JovMesh3D> field = [] {
        const unsigned int n = 708, row = n + 1;
        auto m = std::make_unique<JovBasics::JovMesh3D>(row * row, 2 * n * n);
        for (unsigned int k = 0; k < row * row; ++k)
        {
            // k counts along a row first: k = 709 is the first point of the second row, with u = 0
            // and v = 1/708. k / row has to stay an integer division to give the row number; only
            // its result is cast.
            const double u = static_cast<double>(k % row) / n, v = static_cast<double>(k / row) / n;
            m->SetPoint(k, Point_3(u * 260.0, v * 290.0, 4.0 * std::sin(u * 9.0 + v * 5.0)));
            m->SetNormal(k, Vector_3(0, 0, 1));
            m->SetTextureCoord(k, Point_2(u, v));
        }
        for (unsigned int q = 0; q < n * n; ++q)
        {
            // a is the cell's corner with the smallest u and v. Cell q = 708 starts the second row
            // at a = 709, because a row has one point more than it has cells. Both triangles share
            // the diagonal from a to a + row + 1 and run counter-clockwise seen from +z, in
            // agreement with the normals.
            const unsigned int a = (q / n) * row + q % n;
            m->SetTriangle(2 * q, JovBasics::Tri_(a, a + 1, a + row + 1));
            m->SetTriangle(2 * q + 1, JovBasics::Tri_(a, a + row + 1, a + row));
        }
        return m;
    }();
    return *field;
}

TestSupport::ScopedTempDir& Dir()
{
    static TestSupport::ScopedTempDir dir;
    return dir;
}

void OursToFbx(benchmark::State& state)
{
    const std::string path = (Dir().Path() / "ours.fbx").string();
    for (auto _ : state)
    {
        FBX::FBX_Scene scene;
        auto material = std::make_unique<aiMaterial>();
        const aiString name("m_field");
        material->AddProperty(&name, AI_MATKEY_NAME);
        const unsigned int index = scene.AddMaterial(material.release());
        scene.AddMesh(scene.AddNode(scene.Root(), "field"), FBX::FBX_Scene::MakeMesh(Field(), "field", index, true));
        const std::unique_ptr<aiScene> built = scene.Release();
        std::string error;
        // Index 0 is the binary FBX entry of WriterFormats, so the figure also covers rewriting
        // the records and saving them to disk.
        if (!FBX::FBX_Exporter::SaveScene(*built, path, 0, error))
            state.SkipWithError(error.c_str());
    }
    state.counters["triangles"] = Field().GetNoTriangles();
    state.SetLabel("row=FBX export;size=10^6 triangles;role=ours");
}

void AssimpObjToFbx(benchmark::State& state)
{
    const std::string obj = (Dir().Path() / "field.obj").string();
    OBJ::OBJ_MeshWriter writer;
    // This runs before the loop, so writing the OBJ is not timed. Close has to succeed as well
    // before another process reads the file.
    if (!writer.Open(obj, "field.mtl") || !writer.WriteMesh(Field(), true, "m_field", "field", "field") ||
        !writer.Close())
    {
        state.SkipWithError("the OBJ could not be written");
        return;
    }
    const std::string fbx = (Dir().Path() / "assimp.fbx").string();
    for (auto _ : state)
    {
        std::string output;
        if (TestSupport::RunProcess({"assimp", "export", obj, fbx, "-ffbx"}, output) != 0)
            state.SkipWithError(output.c_str());
    }
    state.SetLabel("row=FBX export;size=10^6 triangles;role=ref;name=assimp export, OBJ read included");
}

BENCHMARK(OursToFbx)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AssimpObjToFbx)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

BENCHMARK_MAIN();
