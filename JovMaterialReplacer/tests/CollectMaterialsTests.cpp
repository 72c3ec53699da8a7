// The collect visitor run over designs made in memory: what it writes for sides and shapes that
// the bundled carton does not have.
#include "MaterialFixture.h"

#include <JovMaterialReplacer/JovVisitorCollectMaterials.h>

#include <JovFactory/JovConditionCode.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovTextureItem.h>
#include <JovFactory/JovTextureWrapperMulti.h>

#include <fstream>
#include <set>

namespace
{
// Walks the document with a filter on the foldable shape code, so other entities don't reach the
// visitor. The tests read the task file directly after this call, while the visitor still exists:
// the file has to be complete once the walk returns.
void CollectInto(const JovEntities::JovFactory& document, JovVisitorCollectMaterials& visitor)
{
    document.ProcessVisitor(&visitor, JovEntities::JovFilter(new JovEntities::JovConditionCode(
                                          JovEntities::JovEntity::CODE_SHAPE_FOLDABLE)));
}
} // namespace

class CollectMaterials : public MaterialFixture
{
};

// One bad side must drop the whole Type and be reported once, while the image list is still
// written. The second half repairs the same board and collects it again, which shows that the item
// alone caused the failure.
TEST_F(CollectMaterials, AShapeWhoseTextureNamesNoListedImageIsLeftOutWhole)
{
    auto document = Load(MakeDesign());
    ASSERT_TRUE(document);
    JovEntities::JovShapeFoldable* board = Board(*document);
    // An item without image inside, after the sides that went well.
    JovEntities::JovTextureWrapperMulti* inside = JovEntities::JovTextureWrapperMulti::Instantiate();
    inside->AddTextureItem(new JovEntities::JovTextureItem());
    inside->SetTextureType(JovEntities::JovTextureWrapperBase::TEXTURE_REPEAT);
    board->SetTexture(CGAL::eSide::INTERIOR, inside);
    // 5 is cast in to get a value that has no name in the written task; the second run below
    // checks how it appears.
    board->SetFluteDir(static_cast<JovEntities::JovShapeFoldable::enuFluteDir>(5));
    const fs::path task = dir.Path() / "task.xml";
    JovVisitorCollectMaterials visitor("box.des3", task.string(), (dir.Path() / "task.des3").string(), "png");
    CollectInto(*document, visitor);
    ASSERT_FALSE(visitor.Succeeded());
    // One failure for the one broken side: the sides that went well add none.
    ASSERT_EQ(visitor.GetFailures().size(), 1u);
    EXPECT_NE(visitor.GetFailures()[0].find("Failed to retrieve image index"), std::string::npos);
    pugi::xml_document written = ReadTask(task);
    const pugi::xml_node root = written.child("ReplaceTask");
    EXPECT_FALSE(root.child("types").first_child()) << "half a Type was kept";
    // The pictures are listed and written all the same.
    EXPECT_EQ(std::distance(root.child("imageFiles").begin(), root.child("imageFiles").end()), 2);

    // Mended, the same shape is written whole, with an empty flute direction for 5.
    inside->RemoveAllTextureItems();
    // A new visitor starts without the failure recorded above, and writes to the same path, so
    // this run also has to replace the earlier task.
    JovVisitorCollectMaterials again("box.des3", task.string(), (dir.Path() / "task.des3").string(), "png");
    CollectInto(*document, again);
    EXPECT_TRUE(again.Succeeded());
    written = ReadTask(task);
    const pugi::xml_node type = written.child("ReplaceTask").child("types").child("Type");
    EXPECT_STREQ(type.attribute("fluteDir").value(), "");
    // pugixml returns "" for a missing attribute too, so the check above would pass without it;
    // this one proves that the attribute is there.
    EXPECT_TRUE(type.attribute("fluteDir"));
    const pugi::xml_node multi = type.child("Materials").first_child().child("TextureComponents").child("TextureMulti");
    EXPECT_TRUE(multi);
    // The multi texture is kept although its items are gone, so an empty list isn't a failure,
    // unlike an item without image.
    EXPECT_FALSE(multi.first_child());
    EXPECT_STREQ(multi.attribute("mode").value(), "TEXTURE_REPEAT");
}

// No entity passes the filter here, so whatever is written can't depend on a shape being visited.
TEST_F(CollectMaterials, ADesignWithoutShapesGivesEmptyListsAndAFolder)
{
    JovEntities::JovFactory empty;
    // Two dots in the name show that only the last extension is cut: "task.materials.xml" leads to
    // "textures_task.materials".
    const fs::path task = dir.Path() / "sub" / "task.materials.xml";
    fs::create_directory(dir.Path() / "sub");
    JovVisitorCollectMaterials visitor("none.des3", task.string(), (dir.Path() / "sub" / "task.des3").string(), "jpg");
    CollectInto(empty, visitor);
    EXPECT_TRUE(visitor.Succeeded());
    EXPECT_TRUE(fs::is_directory(dir.Path() / "sub" / "textures_task.materials"));
    pugi::xml_document written = ReadTask(task);
    const pugi::xml_node root = written.child("ReplaceTask");
    // The element itself is checked before its emptiness, because a missing pugixml node also has
    // no first child.
    EXPECT_TRUE(root.child("imageFiles"));
    EXPECT_FALSE(root.child("imageFiles").first_child());
    EXPECT_TRUE(root.child("types"));
    EXPECT_FALSE(root.child("types").first_child());
    EXPECT_EQ(JovVisitorCollectMaterials::TextureFolder("task.xml"), "textures_task");
    // The prefix goes on the file name and not on the whole path, so the folder lies beside the
    // task.
    EXPECT_EQ(JovVisitorCollectMaterials::TextureFolder("out/my.xml"), "out/textures_my");
}

// The old task must survive byte for byte when the new one can't be written in full. The run is
// repeated without the limit to show that the limit was the cause.
TEST_F(CollectMaterials, ATaskThatCannotBeWrittenWholeLeavesTheOldOne)
{
    auto document = Load(MakeDesign());
    ASSERT_TRUE(document);
    // Enough shapes for a task beyond the 8 KiB the child may write.
    for (int i = 0; i < 12; ++i)
        document->ReAddEntity(Board(*document)->Clone(document.get()));
    const fs::path task = dir.Path() / "task.xml";
    const std::string old = "<old task/>";
    {
        std::ofstream(task, std::ios::binary) << old;
    }
    // The visitor is created inside the lambda, so its whole work falls under the limit of 8192
    // bytes. The expected 0 below stands for Succeeded() being false.
    const int result = TestSupport::RunWithFileSizeLimit(8192, [&] {
        JovVisitorCollectMaterials visitor("box.des3", task.string(), (dir.Path() / "task.des3").string(), "png");
        CollectInto(*document, visitor);
        return visitor.Succeeded();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(TestSupport::FileBytes(task), old);
    // Nothing half-written is left beside it.
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path()))
        names.insert(entry.path().filename().string());
    // The design, the old task and the picture folder may remain; any extra name, such as a
    // temporary file, fails the comparison.
    EXPECT_EQ(names, (std::set<std::string>{"box.des3", "task.xml", "textures_task"}));

    // Without the limit the same walk writes it.
    JovVisitorCollectMaterials visitor("box.des3", task.string(), (dir.Path() / "task.des3").string(), "png");
    CollectInto(*document, visitor);
    EXPECT_TRUE(visitor.Succeeded());
    // A task of 8192 bytes or less would have fitted the limit, and the first half would have
    // proved nothing.
    EXPECT_GT(fs::file_size(task), 8192u);
}
