// The bundled carton's scene written as U3D and read back by the independent decoder.
#include <Jov3DToPDF3D/AssemblySceneBuilder.h>

#include <PDF3D/PDF3DIntermediateScene.h>
#include <U3D/U3DWriter.h>

#include <SampleCarton/CartonSample.h>

#include <JovFactory/JovFactory.h>

#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>
#include <TestSupport/StubTextureWrappers.h>

#include <gtest/gtest.h>

#include <set>
#include <sstream>

TEST(U3DCarton, DecodedNodeMeshAndMaterialCountsEqualTheScene)
{
    TestSupport::WrapperFactoryScope wrappers;
    const std::unique_ptr<JovEntities::JovFactory> document = SampleCarton::CartonSample::BuildDocument();
    PDF3DIntermediateScene scene;
    PDF3DRigidAnimation animation;
    PDF3DExport::AssemblySceneBuilder builder(&scene, &animation, document.get(), 0);
    builder.ProcessAssembly();
    ASSERT_EQ(scene.Check(), "");

    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "carton.u3d").string();
    std::string error;
    ASSERT_TRUE(U3DWriter::WriteFile(scene, path, &error)) << error;
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), JOV_SOURCE_DIR "/Platform/U3D/tests/data/u3d_decode.py",
                                       "scene", path},
                                      output),
              0)
        << output;

    std::size_t groups = 0, models = 0, meshes = 0, materials = 0, faces = 0;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream words(line);
        std::string word, kind;
        words >> word >> kind;
        groups += word == "node" && kind == "group";
        models += word == "node" && kind == "model";
        meshes += word == "mesh";
        materials += word == "material";
        faces += word == "face";
    }
    std::size_t sceneMeshes = 0, sceneFaces = 0;
    std::set<const PDF3DMaterial*> sceneMaterials;
    for (int i = 0; i < static_cast<int>(scene.GetNoModels()); ++i)
    {
        const PDF3DModel& model = scene.GetModel(i);
        if (!model.HasGeometry())
            continue;
        ++sceneMeshes;
        sceneFaces += model.GetTriangles().size() / 3;
        sceneMaterials.insert(model.GetMaterial());
    }
    ASSERT_GT(sceneMeshes, 0u);
    EXPECT_EQ(groups + models, scene.GetNoModels());
    EXPECT_EQ(models, sceneMeshes);
    EXPECT_EQ(meshes, sceneMeshes);
    EXPECT_EQ(faces, sceneFaces);
    EXPECT_EQ(materials, sceneMaterials.size());
}
