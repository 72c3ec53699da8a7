// The replacement's reading rules, one hand-written task per case, applied to the carton and
// judged on the design it writes.
#include "MaterialFixture.h"

#include <JovMaterialReplacer/JovMaterialReplaceTool.h>

#include <JovMFCUtilities/JovImageStoreGdiplus.h>

#include <JovTools/JovDesLoader.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovImage.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovTextureItem.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovFactory/JovTextureWrapperSingle.h>

#include <QImage>

#include <clocale>
#include <fstream>
#include <functional>

namespace
{
using Colour = std::vector<float>;
// Copies four floats into a vector, so that a comparison covers the values and not the pointers,
// and a failure prints them all. The pointer must lead to at least four floats.
Colour Of(const float* rgba) { return Colour(rgba, rgba + 4); }

// The search goes on behind the inserted text, so a replacement containing the searched text isn't
// replaced again. The searched text must not be empty, since it would be found without end. Case
// counts: "ID" is replaced while "imageFileId" stays.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// One case of the table: a fragment of task XML and the check of what it did to the board.
struct Row
{
    // Shown by SCOPED_TRACE with every failure of the row, since the rows share one test.
    const char* what;
    // The content of <types>; ID stands for the board's id.
    std::string types;
    // Gets the board read back from the written design, and the same board as it was before the
    // replacement.
    std::function<void(const JovEntities::JovShapeFoldable& board, const JovEntities::JovShapeFoldable& before)> check;
};
} // namespace

class MaterialReplaceTool : public MaterialFixture
{
protected:
    // The design written by the replacement, read keeping the texture sizes of the file.
    std::unique_ptr<JovEntities::JovFactory> LoadWritten(const fs::path& path)
    {
        auto document = std::make_unique<JovEntities::JovFactory>();
        // Set before the load, so that this store is in place while the pictures are read.
        document->SetImageStore(new JovImageStoreGdiplus());
        std::string error;
        EXPECT_TRUE(JovTools::JovDesLoader::LoadDocument(path.string(), *document, error)) << error;
        return document;
    }
};

// Runs every row through the same steps: write a task around its fragment, process it under a
// comma locale, read the result back and check the board. Each run starts from the unchanged input
// design and writes to a separate output, so the rows don't build on each other.
TEST_F(MaterialReplaceTool, ValuesAreReadAsTheTaskFileDefinesThem)
{
    const fs::path design = MakeDesign();
    auto original = Load(design);
    ASSERT_TRUE(original);
    // This refers into the original document, which therefore has to live until the last row has
    // been checked.
    const JovEntities::JovShapeFoldable& before = *Board(*original);
    const std::string id = std::to_string(before.GetId());
    fs::create_directory(dir.Path() / "tex");
    // 8 pixels wide against 24 for the edge picture, so the width alone tells which picture a
    // texture holds.
    QImage picture(8, 4, QImage::Format_ARGB32);
    picture.fill(qRgb(0, 90, 200));
    ASSERT_TRUE(picture.save(QString::fromStdString((dir.Path() / "tex" / "pic.png").string())));
    const fs::path output = dir.Path() / "out.des3";

    const auto material = [](const std::string& side, const std::string& content) {
        return "<Material side=\"" + side + "\">" + content + "</Material>";
    };
    // Wraps the materials in one Type for the board. Joining two materials inside a call gives one
    // Type with two sides; joining two calls gives two Types for the same shape.
    const auto type = [](const std::string& materials) {
        return "<Type typeId=\"ID\"><Materials>" + materials + "</Materials></Type>";
    };
    const std::vector<Row> rows = {
        {"diffuse in lower case, five numbers; three numbers leave a colour",
         type(material("EXTERIOR", "<LightComponents><LightComponent comp=\"diffuse\" value=\"1 0 0 1 0\"/>"
                                   "<LightComponent comp=\"AMBIENT\" value=\"0.1 0.2 0.3\"/>"
                                   "<LightComponent comp=\"SHINE\" value=\"1 1 1 1\"/></LightComponents>")),
         [](const JovEntities::JovShapeFoldable& b, const JovEntities::JovShapeFoldable& o) {
             // Of "1 0 0 1 0" the first four numbers count and the fifth is dropped. The component
             // is matched although it is written in lower case.
             EXPECT_EQ(Of(b.GetMaterial(CGAL::eSide::EXTERIOR).diffMat), (Colour{1, 0, 0, 1}));
             // Three numbers are too few for a colour, so the ambient one must equal the original
             // and not be filled in part.
             EXPECT_EQ(Of(b.GetMaterial(CGAL::eSide::EXTERIOR).ambiMat),
                       Of(o.GetMaterial(CGAL::eSide::EXTERIOR).ambiMat));
         }},
        {"sides ALL and top are skipped",
         type(material("ALL",
                       "<LightComponents><LightComponent comp=\"DIFFUSE\" value=\"1 1 1 1\"/></LightComponents>") +
              material("top",
                       "<LightComponents><LightComponent comp=\"DIFFUSE\" value=\"1 1 1 1\"/></LightComponents>")),
         [](const JovEntities::JovShapeFoldable& b, const JovEntities::JovShapeFoldable& o) {
             // "ALL" isn't shorthand for the three sides, so each of them must still have its
             // original diffuse colour.
             for (const CGAL::eSide side : {CGAL::eSide::INTERIOR, CGAL::eSide::EXTERIOR, CGAL::eSide::EDGE})
                 EXPECT_EQ(Of(b.GetMaterial(side).diffMat), Of(o.GetMaterial(side).diffMat));
         }},
        {"a multi-image texture: hexadecimal id, one-number pixel size, flags",
         type(material("INTERIOR", "<TextureComponents><TextureMulti comp=\"Diffuse\" origin=\"1.5 2\" size=\"40 99\" "
                                   "pixelSize=\"128\" mode=\"texture_repeat\" backgroundColor=\"0.5 0.25 1 1\">"
                                   "<TextureItem position=\"3 4\" angle=\"90\" size=\"10 5\" proportionFixed=\"TRUE\" "
                                   "inversed=\"true FALSE\" imageFileId=\"0x1F\"/>"
                                   "<TextureItem position=\"1 1\" imageFileId=\"7\"/>"
                                   "<TextureItem position=\"5 6\" angle=\"0.123457\" size=\"2\" inversed=\"true\" "
                                   "imageFileId=\"31\"/></TextureMulti></TextureComponents>")),
         [](const JovEntities::JovShapeFoldable& b, const JovEntities::JovShapeFoldable&) {
             const auto* w =
                 dynamic_cast<const JovEntities::JovTextureWrapperMulti*>(b.GetTextureWrapper(CGAL::eSide::INTERIOR));
             // The cast gives null for another kind of texture. ASSERT leaves just this lambda, so
             // the remaining rows still run.
             ASSERT_NE(w, nullptr);
             // The mode is written in lower case in the task and must be recognised all the same.
             EXPECT_EQ(w->GetTextureType(), JovEntities::JovTextureWrapperBase::TEXTURE_REPEAT);
             EXPECT_DOUBLE_EQ(w->GetOrigin().x(), 1.5);
             EXPECT_DOUBLE_EQ(w->GetOrigin().y(), 2);
             EXPECT_DOUBLE_EQ(w->GetWidth(), 40);
             // A pixel size needs two numbers, so "128" alone sets neither and both stay 0.
             EXPECT_EQ(w->GetPixelWidth(), 0u);
             EXPECT_EQ(w->GetPixelHeight(), 0u);
             float background[4];
             w->GetBackgroundColor(background);
             EXPECT_EQ(Of(background), (Colour{0.5f, 0.25f, 1, 1}));
             // The item whose image id has no picture is dropped.
             ASSERT_EQ(w->GetItemCount(), 2u);
             // Its id "0x1F" is 1 * 16 + 15 = 31, the listed picture. This shows that ids may be
             // hexadecimal as well as decimal, as in the third item.
             const JovEntities::JovTextureItem* first = w->GetItemAtIndex(0);
             EXPECT_DOUBLE_EQ(first->GetPosition().x(), 3);
             EXPECT_DOUBLE_EQ(first->GetAngle(), 90);
             EXPECT_DOUBLE_EQ(first->GetWidth(), 10);
             EXPECT_TRUE(first->UseProportionFixed());
             // The first word of "true FALSE" is for X and the second for Y, both read without
             // regard to case.
             EXPECT_TRUE(first->InversedX());
             EXPECT_FALSE(first->InversedY());
             ASSERT_NE(first->GetImage(), nullptr);
             EXPECT_EQ(first->GetImage()->GetWidth(), 8u);
             // This is the third item of the task: the one with id 7 is gone and the later one has
             // moved up to index 1.
             const JovEntities::JovTextureItem* second = w->GetItemAtIndex(1);
             // The design file keeps angles in single precision.
             EXPECT_FLOAT_EQ(static_cast<float>(second->GetAngle()), 0.123457f);
             // One number of a size, one flag of inversed: the values stay 0 and false.
             EXPECT_DOUBLE_EQ(second->GetWidth(), 0);
             EXPECT_FALSE(second->InversedX());
             EXPECT_FALSE(second->UseProportionFixed());
         }},
        {"a multi texture for another component is ignored; an empty list keeps the texture",
         type(material("EXTERIOR", "<TextureComponents><TextureMulti comp=\"AMBIENT\" mode=\"TEXTURE_REPEAT\"/>"
                                   "</TextureComponents>") +
              material("EDGE", "<TextureComponents/>")),
         [](const JovEntities::JovShapeFoldable& b, const JovEntities::JovShapeFoldable&) {
             const auto* w =
                 dynamic_cast<const JovEntities::JovTextureWrapperMulti*>(b.GetTextureWrapper(CGAL::eSide::EXTERIOR));
             ASSERT_NE(w, nullptr);
             // The task asks for TEXTURE_REPEAT, so finding TEXTURE_FILL shows that the carton's
             // own texture was left alone.
             EXPECT_EQ(w->GetTextureType(), JovEntities::JovTextureWrapperBase::TEXTURE_FILL);
             EXPECT_EQ(w->GetItemCount(), 1u);
             ASSERT_NE(b.GetTextureWrapperEdge(), nullptr);
             ASSERT_NE(b.GetTextureWrapperEdge()->GetImage(), nullptr);
             // An empty list of components doesn't clear the side: the edge still holds the
             // picture from MakeDesign.
             EXPECT_EQ(b.GetTextureWrapperEdge()->GetImage()->GetWidth(), static_cast<unsigned>(kEdgeWidth));
         }},
        {"a single texture whatever its comp; the second Type for a shape is applied last",
         type(material("EDGE", "<TextureComponents><textureLinear comp=\"DIFFUSE\" imageFileId=\"5\"/>"
                               "</TextureComponents>")) +
             type(material("EDGE", "<TextureComponents><textureLinear comp=\"AMBIENT\" imageFileId=\"31\"/>"
                                   "</TextureComponents>")),
         [](const JovEntities::JovShapeFoldable& b, const JovEntities::JovShapeFoldable&) {
             // The first Type names id 5, which has no picture, and the second names 31. A width
             // of 8 therefore means that the second took effect, and that "AMBIENT" doesn't
             // exclude a single texture as it does a multi one.
             ASSERT_NE(b.GetTextureWrapperEdge(), nullptr);
             ASSERT_NE(b.GetTextureWrapperEdge()->GetImage(), nullptr);
             EXPECT_EQ(b.GetTextureWrapperEdge()->GetImage()->GetWidth(), 8u);
         }},
        {"an image id without picture gives a single texture without image",
         type(material("EDGE", "<TextureComponents><textureLinear imageFileId=\"5\"/></TextureComponents>")),
         [](const JovEntities::JovShapeFoldable& b, const JovEntities::JovShapeFoldable&) {
             // The edge had a picture before. The new texture takes its place even without an
             // image, so the old picture must not show through.
             const JovEntities::JovTextureWrapperSingle* edge = b.GetTextureWrapperEdge();
             ASSERT_NE(edge, nullptr);
             EXPECT_EQ(edge->GetImage(), nullptr);
             EXPECT_EQ(edge->GetTextureType(), JovEntities::JovTextureWrapperBase::TEXTURE_NONE);
         }},
        {"an id that names no shape is passed over",
         "<Type typeId=\"4000000\"><Materials>" +
             material("EXTERIOR", "<LightComponents><LightComponent comp=\"DIFFUSE\" value=\"1 1 1 1\"/>"
                                  "</LightComponents>") +
             "</Materials></Type>",
         [](const JovEntities::JovShapeFoldable& b, const JovEntities::JovShapeFoldable& o) {
             // The run as a whole still has to succeed, as the loop below asserts for every row,
             // and the board keeps its colour.
             EXPECT_EQ(Of(b.GetMaterial(CGAL::eSide::EXTERIOR).diffMat),
                       Of(o.GetMaterial(CGAL::eSide::EXTERIOR).diffMat));
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Without this, a run that wrote nothing could be judged by the file of the row before.
        // Removing a file that isn't there, as in the first row, is no error.
        fs::remove(output);
        const fs::path task = dir.Path() / "task.xml";
        // The stream is a temporary, closed at the end of the statement, so the task is completely
        // on disk before the tool reads it. Of the three images, 31 can be loaded, 9 leads out of
        // the folder to a file that does exist, and 8 is absent.
        std::ofstream(task, std::ios::binary)
            << "<?xml version=\"1.0\"?><ReplaceTask inputFile=\"" << design.string() << "\" outputFile=\""
            << output.string() << "\" textureDirectory=\"" << (dir.Path() / "tex").string()
            << "\"><imageFiles><ImageFile id=\"31\" fileName=\"pic.png\"/><ImageFile id=\"9\" "
               "fileName=\"../box.des3\"/><ImageFile id=\"8\" fileName=\"absent.png\"/></imageFiles><types>"
            << Replaced(row.types, "ID", id) << "</types></ReplaceTask>";
        // Read as a German user's shell would run it: a comma as decimal sign changes nothing.
        ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
            << "the de_DE.UTF-8 locale is missing (scripts/setup installs locales-all)";
        JovMaterialReplaceTool tool;
        // The result is kept and asserted after the next line: a failing ASSERT returns at once
        // and would leave the comma locale set for the tests that follow.
        const bool done = tool.ProcessTask(task.string());
        std::setlocale(LC_NUMERIC, "C");
        ASSERT_TRUE(done);
        // Only the plain name that exists in the folder was loaded.
        EXPECT_EQ(tool.GetImageTable().size(), 1u);
        // The table is keyed by the number read from the id attribute, not by its position in the
        // list.
        EXPECT_EQ(tool.GetImageTable().count(31), 1u);
        // Read after the locale has been restored, so the comma locale covers the replacement
        // alone and not the check.
        auto written = LoadWritten(output);
        ASSERT_NE(Board(*written), nullptr);
        row.check(*Board(*written), before);
    }
}
