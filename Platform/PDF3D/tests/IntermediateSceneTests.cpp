/*
 * Tests how the scene numbers, checks and composes its models, and how textures share their
 * pixels. Two helpers build the input: Named gives a model with only a name and a parent, and Mesh
 * adds zero-filled positions and normals, so that a case can break one property at a time.
 */
#include <PDF3D/PDF3DIntermediateScene.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
PDF3DModel Named(const std::string& name, int parent = PDF3DModel::NO_PARENT)
{
    PDF3DModel model;
    model.SetName(name);
    model.SetParentIndex(parent);
    return model;
}

// A triangle over vertices 0..2 with the given index list.
PDF3DModel Mesh(std::vector<int32_t> triangles, std::size_t vertices = 3)
{
    PDF3DModel model = Named("mesh");
    // Positions and normals get three numbers per vertex, so the default of 3 vertices makes 9 of
    // each and the triangle indices alone decide whether the mesh is consistent.
    model.SetPositions(std::vector<double>(3 * vertices, 0.0));
    model.SetNormals(std::vector<double>(3 * vertices, 0.0));
    model.SetTriangles(std::move(triangles));
    return model;
}
} // namespace

TEST(PDF3DIntermediateScene, ModelsAreNumberedInOrderAndParentsMustComeFirst)
{
    PDF3DIntermediateScene scene;
    EXPECT_EQ(scene.GetLastAddedIndex(), -1);
    EXPECT_EQ(scene.AddModel(Named("root")), 0);
    EXPECT_EQ(scene.AddModel(Named("child", 0)), 1);
    EXPECT_EQ(scene.AddModel(Named("grandchild", 1)), 2);
    EXPECT_EQ(scene.GetLastAddedIndex(), 2);
    EXPECT_EQ(scene.FindModel("child"), 1);
    EXPECT_EQ(scene.FindModel("none"), -1);

    // A model naming itself or a later model as parent would make a cycle.
    for (const int parent : {3, 4, -2})
        EXPECT_THROW(scene.AddModel(Named("bad", parent)), std::invalid_argument) << parent;
    // The refused models must leave no trace: the count is still 3, which makes index 3 the first
    // one out of range.
    EXPECT_EQ(scene.GetNoModels(), 3u);
    EXPECT_THROW(scene.GetModel(3), std::out_of_range);
}

TEST(PDF3DIntermediateScene, CheckFindsInconsistentGeometry)
{
    struct Case
    {
        const char* what;
        PDF3DModel model;
        bool sound;
    };
    PDF3DModel unmatchedNormals = Mesh({0, 1, 2});
    // One normal (3 numbers) stands against three positions (9 numbers).
    unmatchedNormals.SetNormals({0, 0, 1});
    PDF3DModel badUv = Mesh({0, 1, 2});
    badUv.SetTextureCoordinates({0, 0, 1, 1});
    // Four numbers make two coordinate pairs, so indices 0 and 1 are valid and 2 is just past the
    // end.
    badUv.SetTextureCoordinateIndices({0, 1, 2});
    const Case cases[] = {
        {"sound triangle", Mesh({0, 1, 2}), true},
        {"group without geometry", Named("group"), true},
        {"index at the vertex count", Mesh({0, 1, 3}), false},
        {"negative index", Mesh({0, -1, 2}), false},
        {"triangles not triples", Mesh({0, 1}), false},
        {"normals not one per position", unmatchedNormals, false},
        {"texture index beyond the coordinates", badUv, false},
    };
    for (const Case& c : cases)
    {
        PDF3DIntermediateScene scene;
        scene.AddModel(c.model);
        EXPECT_EQ(scene.Check().empty(), c.sound) << c.what << ": " << scene.Check();
    }

    PDF3DIntermediateScene other;
    PDF3DIntermediateScene scene;
    PDF3DModel model = Mesh({0, 1, 2});
    // The pointer comes from the other scene, so the geometry is consistent and only the material
    // can fail the check.
    model.SetMaterial(other.CreateMaterial());
    scene.AddModel(model);
    EXPECT_NE(scene.Check().find("material of another scene"), std::string::npos);
    // Replacing the material in the stored model, not in the local one it was copied from, is what
    // clears the problem.
    scene.GetModel(0).SetMaterial(scene.CreateMaterial());
    EXPECT_EQ(scene.Check(), "");
}

TEST(PDF3DIntermediateScene, WorldMatrixComposesParentsFirst)
{
    // Parent turns a quarter about z and moves by (10, 0, 0); the child moves by (1, 0, 0) in
    // the parent's frame, which is (0, 1, 0) outside it.
    PDF3DIntermediateScene scene;
    PDF3DModel parent = Named("parent");
    // The numbers run column by column: the x axis goes to (0, 1, 0), the y axis to (-1, 0, 0),
    // the z axis stays, and the last three are the translation.
    parent.SetMatrix({0, 1, 0, -1, 0, 0, 0, 0, 1, 10, 0, 0});
    scene.AddModel(parent);
    PDF3DModel child = Named("child", 0);
    child.SetMatrix({1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0});
    scene.AddModel(child);
    // The leaf is given no matrix, so the expected result is that of its parent and grandparent
    // alone, reached over two steps up.
    scene.AddModel(Named("leaf", 1));
    const PDF3DModel::Matrix world = scene.GetWorldMatrix(2);
    const PDF3DModel::Matrix expected{0, 1, 0, -1, 0, 0, 0, 0, 1, 10, 1, 0};
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_NEAR(world[i], expected[i], 1e-12) << i;
}

TEST(PDF3DTexture, CopiesShareThePixelsAndBadInputIsRefused)
{
    // Two pixels by one with 4 components take exactly these 8 bytes.
    const unsigned char pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const PDF3DTexture texture(2, 1, pixels, 4, 4, 0.85, 1);
    const PDF3DTexture copy = texture;
    EXPECT_TRUE(copy.SharesPixelsWith(texture));
    EXPECT_EQ(copy.GetPixels(), std::vector<unsigned char>(pixels, pixels + 8));
    // Equal bytes are not enough: a texture constructed anew has its own buffer.
    EXPECT_FALSE(PDF3DTexture(2, 1, pixels, 4, 4, 0.85, 1).SharesPixelsWith(texture));

    EXPECT_TRUE(PDF3DTexture().IsEmpty());
    EXPECT_TRUE(PDF3DTexture().GetPixels().empty());
    EXPECT_THROW(PDF3DTexture(2, 1, nullptr, 4, 4, 0.85, 1), std::invalid_argument);
    // 5 and 0 lie just outside the accepted 1 to 4 components.
    EXPECT_THROW(PDF3DTexture(2, 1, pixels, 5, 4, 0.85, 1), std::invalid_argument);
    EXPECT_THROW(PDF3DTexture(2, 1, pixels, 0, 4, 0.85, 1), std::invalid_argument);
}
