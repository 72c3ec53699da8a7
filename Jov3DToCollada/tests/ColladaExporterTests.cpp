#include "ColladaDesign.h"

#include <ColladaWriter/ColladaIds.h>
#include <ColladaWriter/ColladaWriter.h>

#include <SampleCarton/CartonSample.h>

#include <JovFactory/JovLogListener.h>
#include <JovFactory/JovSolid.h>

#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
struct Collected : JovEntities::JovLogListener
{
    void writeInfo(const std::string& message) override { infos += message + "\n"; }
    void writeError(const std::string&, const long&, const std::string&, const std::string& message) override
    {
        errors += message + "\n";
    }
    std::string infos;
    std::string errors;
};

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ColladaExporter : ::testing::Test
{
    ColladaExporter() : exporter(*Collada::ColladaWriter::GetInstance())
    {
        exporter.SetListener(&log);
        exporter.SetFreezed(-1);
        exporter.SetAssemblyId(0);
    }
    ~ColladaExporter() override { exporter.SetListener(nullptr); }

    TestSupport::ScopedTempDir dir;
    Collada::ColladaWriter& exporter;
    Collected log;
};
} // namespace

TEST_F(ColladaExporter, FolderPathsFollowTheOutputName)
{
    struct Case
    {
        std::string output, images, shortImages, folder;
    };
    const Case cases[] = {
        {"/out/box.dae", "/out/box/", "box/", "/out/"},
        {"/out/box.old.dae", "/out/box.old/", "box.old/", "/out/"},
        {"box.dae", "box/", "box/", ""},
    };
    for (const Case& c : cases)
    {
        exporter.SetOutputPath(c.output);
        EXPECT_EQ(exporter.GetImageDirectoryPath(), c.images) << c.output;
        EXPECT_EQ(exporter.GetImageShortDirectoryPath(), c.shortImages) << c.output;
        EXPECT_EQ(exporter.GetOutDirectoryPath(), c.folder) << c.output;
    }
}

// A solid that cannot be written is reported and left out whole; the others are saved and the
// export tells that it is incomplete.
TEST_F(ColladaExporter, ASolidLeftOutLeavesNoTraceAndFailsTheExport)
{
    ColladaTest::ColladaDesign design;
    JovEntities::JovSolid* ghost =
        design.assembly->CreateNewSolid(design.assembly->GetSolids().front()->GetShape(), "Ghost",
                                        design.assembly->GetSolids().front()->GetStepPositions());
    ghost->SetPositions({});
    const fs::path dae = dir.Path() / "box.dae";
    exporter.SetOutputPath(dae.string());
    EXPECT_FALSE(exporter.ProcessFactory(design.document)) << log.infos;
    EXPECT_NE(log.errors.find("Ghost"), std::string::npos) << log.errors;
    const std::string text = ReadAll(dae);
    EXPECT_EQ(text.find("Ghost"), std::string::npos);
    EXPECT_NE(text.find("n_Rows_shape_1_0_2"), std::string::npos);
    std::string check;
    EXPECT_EQ(TestSupport::RunProcess({TestSupport::Python3(), JOV_COLLADA_CHECK, dae.string()}, check), 0) << check;
}

TEST_F(ColladaExporter, RefusalsAndFailedSaves)
{
    ColladaTest::ColladaDesign noLook(false);
    exporter.SetOutputPath((dir.Path() / "nolook.dae").string());
    EXPECT_FALSE(exporter.ProcessFactory(noLook.document));
    EXPECT_EQ(log.errors, "No lookposition defined\n");
    EXPECT_FALSE(fs::exists(dir.Path() / "nolook.dae"));

    // Without an extension the image folder takes the document's name, so the save fails.
    ColladaTest::ColladaDesign design;
    log = Collected();
    const fs::path bare = dir.Path() / "bare";
    exporter.SetOutputPath(bare.string());
    EXPECT_FALSE(exporter.ProcessFactory(design.document));
    EXPECT_TRUE(fs::is_directory(bare));
    EXPECT_NE(log.errors.find("Failed to save " + bare.string()), std::string::npos) << log.errors;

    // An assembly the design does not have is no other assembly.
    exporter.SetAssemblyId(5);
    exporter.SetOutputPath((dir.Path() / "other.dae").string());
    EXPECT_THROW(exporter.ProcessFactory(design.document), std::out_of_range);
    EXPECT_FALSE(fs::exists(dir.Path() / "other.dae"));
}

// The bundled carton, given a point of view: its one solid node, placed and animated, holds the
// board's node; the document passes the schema.
TEST_F(ColladaExporter, SampleCartonGivesAValidDocument)
{
    TestSupport::WrapperFactoryScope wrappers;
    std::unique_ptr<JovEntities::JovFactory> carton = SampleCarton::CartonSample::BuildDocument();
    JovEntities::JovAssembly* assembly = carton->GetAssemblyById(0);
    JovEntities::JovLookPosition look;
    look.width = 200;
    assembly->AddLookPosition(0, look);
    const fs::path dae = dir.Path() / "carton.dae";
    exporter.SetOutputPath(dae.string());
    EXPECT_TRUE(exporter.ProcessFactory(*carton)) << log.errors;
    std::string check;
    EXPECT_EQ(TestSupport::RunProcess({TestSupport::Python3(), JOV_COLLADA_CHECK, dae.string()}, check), 0) << check;
    const std::string solid = Collada::MakeColladaId(assembly->GetSolids().front()->GetName());
    const std::string text = ReadAll(dae);
    for (const std::string& id : {"n_" + solid, "n_" + solid + "_shape", solid + "_input"})
        EXPECT_NE(text.find("id=\"" + id + "\""), std::string::npos) << id;
}
