/*
 * Prepares designs for the material tests and makes their results comparable. A design starts as
 * the sample carton, gets an edge picture and is saved in the test's own folder, from which tests
 * load fresh copies. Tasks are read back through one parser, and picture ids can be swapped for
 * sizes before two tasks are compared.
 */
#include "MaterialFixture.h"

#include <SampleCarton/CartonSample.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovTextureWrapperSingle.h>

#include <QImage>

#include <map>
#include <sstream>

fs::path MaterialFixture::MakeDesign(const std::string& name)
{
    auto document = Load(fs::path(JOV_SAMPLES_DIR) / "carton.des3");
    EXPECT_TRUE(document);
    // GoogleTest's ASSERT macros return nothing, so they can't be used in a function that returns
    // a path; the failure is recorded above and an empty path is returned.
    if (!document)
        return {};
    const fs::path edgePicture = dir.Path() / "edge-picture.png";
    QImage picture(kEdgeWidth, kEdgeHeight, QImage::Format_ARGB32);
    picture.fill(qRgb(200, 40, 10));
    EXPECT_TRUE(picture.save(QString::fromStdString(edgePicture.string())));
    JovEntities::JovShapeFoldable* board = Board(*document);
    EXPECT_NE(board, nullptr);
    JovEntities::JovTextureWrapperSingle* edge = JovEntities::JovTextureWrapperSingle::Instantiate();
    edge->SetImage(document->GetImageStore()->LoadFromFile(edgePicture.string()));
    board->SetTexture(CGAL::eSide::EDGE, edge);
    // The picture was loaded into the image store above, so its file can go. It has to, because a
    // test compares the complete list of names in this folder.
    fs::remove(edgePicture);
    const fs::path path = dir.Path() / name;
    EXPECT_TRUE(JovFactoryHelpers::WriteFile(path.string(), *document));
    return path;
}

std::unique_ptr<JovEntities::JovFactory> MaterialFixture::Load(const fs::path& path)
{
    auto document = std::make_unique<JovEntities::JovFactory>();
    // Loading reports failure as a null pointer and records nothing itself, so the caller has to
    // check before using the document.
    if (!JovFactoryHelpers::LoadFile(path.string(), *document))
        return nullptr;
    return document;
}

JovEntities::JovShapeFoldable* MaterialFixture::Board(JovEntities::JovFactory& document)
{
    return SampleCarton::CartonSample::Board(document);
}

int MaterialFixture::RunReplacer(const std::vector<std::string>& arguments, std::string& output)
{
    // The program comes first, as argv[0], followed by the caller's arguments in their order.
    std::vector<std::string> argv{JOV_REPLACER_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return TestSupport::RunProcess(argv, output);
}

pugi::xml_document MaterialFixture::ReadTask(const fs::path& path)
{
    pugi::xml_document document;
    // After a failed parse the caller still gets a document, in which lookups yield empty nodes
    // and texts instead of crashing.
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    EXPECT_TRUE(parsed) << path << ": " << parsed.description();
    return document;
}

std::string MaterialFixture::TypesBySize(const fs::path& task)
{
    pugi::xml_document document = ReadTask(task);
    const pugi::xml_node root = document.child("ReplaceTask");
    // Maps image id to size, and is filled before the ids are overwritten below.
    std::map<std::string, std::string> sizes;
    for (const pugi::xml_node& image : root.child("imageFiles").children("ImageFile"))
        sizes[image.attribute("id").value()] = image.attribute("size").value();
    // ImageFile elements carry "id" and not "imageFileId", so the XPath passes over them.
    for (const pugi::xpath_node& found : root.select_nodes(".//*[@imageFileId]"))
    {
        pugi::xml_attribute id = found.node().attribute("imageFileId");
        const auto size = sizes.find(id.value());
        // With a size of "24 16" the attribute becomes "image of 24 16"; an id that isn't listed
        // becomes "none". The joined string lives until set_value has returned, so its pointer is
        // valid for the call.
        id.set_value(size == sizes.end() ? "none" : ("image of " + size->second).c_str());
    }
    std::ostringstream text;
    root.child("types").print(text);
    return text.str();
}
