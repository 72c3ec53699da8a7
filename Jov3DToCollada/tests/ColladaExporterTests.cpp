#include "ColladaDesign.h"

#include <ColladaWriter/ColladaIds.h>
#include <ColladaWriter/ColladaText.h>
#include <ColladaWriter/ColladaWriter.h>

#include <SampleCarton/CartonSample.h>

#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <JovFactory/JovAssetFace.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovFace.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovLogListener.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovStrategyFoldStatus.h>

#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/XmlLint.h>
#include <TestSupport/ScopedTempDir.h>

#include <TestSupport/LimitedWrite.h>

#include <gtest/gtest.h>
#include <pugixml.hpp>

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

// A solid that cannot be written is reported and fails the export, which writes nothing: no
// document without it.
TEST_F(ColladaExporter, ASolidLeftOutFailsTheExportWhichWritesNothing)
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
    EXPECT_FALSE(fs::exists(dae));
    EXPECT_FALSE(fs::exists(dir.Path() / "box")) << "nor the image folder";
}

TEST_F(ColladaExporter, RefusalsAndFailedSaves)
{
    ColladaTest::ColladaDesign noLook(false);
    exporter.SetOutputPath((dir.Path() / "nolook.dae").string());
    EXPECT_FALSE(exporter.ProcessFactory(noLook.document));
    EXPECT_EQ(log.errors, "No lookposition defined\n");
    EXPECT_FALSE(fs::exists(dir.Path() / "nolook.dae"));
    EXPECT_FALSE(fs::exists(dir.Path() / "nolook")) << "a failed run leaves no image folder";

    // Without an extension the image folder takes the document's name, so the save fails; the
    // folder the run made goes with it, and one that was there before stays.
    ColladaTest::ColladaDesign design;
    log = Collected();
    const fs::path bare = dir.Path() / "bare";
    exporter.SetOutputPath(bare.string());
    EXPECT_FALSE(exporter.ProcessFactory(design.document));
    EXPECT_FALSE(fs::exists(bare));
    EXPECT_NE(log.errors.find("Failed to save " + bare.string()), std::string::npos) << log.errors;
    fs::create_directory(bare);
    EXPECT_FALSE(exporter.ProcessFactory(design.document));
    EXPECT_TRUE(fs::is_directory(bare));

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

namespace
{
// The carton with its print on the outside, exported as the mode asks; textures need the real
// image wrappers.
struct CartonExport : ColladaExporter
{
    CartonExport()
    {
        JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
        carton = SampleCarton::CartonSample::BuildDocument();
        const std::string print = (dir.Path() / "print.png").string();
        EXPECT_TRUE(SampleCarton::CartonSample::WritePrint(print));
        EXPECT_TRUE(SampleCarton::CartonSample::ApplyPrint(*carton, print));
        assembly = carton->GetAssemblyById(0);
        JovEntities::JovLookPosition look;
        look.width = 200;
        assembly->AddLookPosition(0, look);
        board = SampleCarton::CartonSample::Board(*carton);
        solid = Collada::MakeColladaId(assembly->GetSolids().front()->GetName());
        shape = Collada::MakeColladaId(board->GetName());
        exporter.SetTextureFormat("png");
    }
    ~CartonExport() override
    {
        carton.reset();
        JovEntities::JovTextureWrapperBase::SetInstanceFactory(nullptr);
        exporter.SetAssimpMode(false);
        exporter.SetCinema4d(false);
        exporter.SetFreezed(-1);
        exporter.SetTextureFormat("jpg");
    }

    bool Export(const fs::path& dae)
    {
        exporter.SetOutputPath(dae.string());
        return exporter.ProcessFactory(*carton);
    }

    static int CheckDocument(const fs::path& dae, std::string& report)
    {
        return TestSupport::RunProcess({TestSupport::Python3(), JOV_COLLADA_CHECK, dae.string()}, report);
    }

    std::unique_ptr<JovEntities::JovFactory> carton;
    JovEntities::JovAssembly* assembly = nullptr;
    JovEntities::JovShapeFoldable* board = nullptr;
    std::string solid;
    std::string shape;
};

std::size_t Count(const pugi::xml_document& doc, const std::string& query)
{
    return doc.select_nodes(query.c_str()).size();
}
} // namespace

// In every mode the board is a tree of face nodes, each hanging face rotated by an addressed
// rotate (animated unless frozen, where the bent fold band is added instead); outside readers
// take the document whole.
TEST_F(CartonExport, TheBoardFoldsAboutItsFoldLinesInEveryMode)
{
    struct Case
    {
        const char* name;
        bool assimp, cinema4d;
        int frozenStep;
        // The last face's folds turn the other way, on a board whose hinges lie off its middle,
        // so a hinge turning that way sits at another height.
        bool negative;
    };
    const Case cases[] = {{"normal", false, false, -1, false},
                          {"assimp", true, false, -1, false},
                          {"pivot", false, true, -1, false},
                          {"frozen", false, false, 1, false},
                          {"frozenPivot", false, true, 2, false},
                          {"negative", false, false, -1, true},
                          {"negativePivot", false, true, -1, true},
                          {"negativeFrozen", false, false, 3, true},
                          {"negativeFrozenPivot", false, true, 3, true}};
    const std::size_t faces = board->GetFaces().size();
    ASSERT_GT(faces, 1u);
    std::size_t normalKeys = 0;
    bool negated = false;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.negative != negated)
        {
            const JovEntities::JovFace* last = board->GetFaces().back();
            for (JovEntities::JovFold* fold : board->GetFolds())
            {
                if (fold->GetFace1() != last && fold->GetFace2() != last)
                    continue;
                JovEntities::JovFold::StepAngles steps = fold->GetAngleSteps();
                for (auto& step : steps)
                    step.second = -step.second;
                fold->SetAngleSteps(steps, SampleCarton::CartonSample::STEPS);
            }
            board->SetFoldRelativePosition(c.negative ? 0.2 : 0.5);
            negated = c.negative;
        }
        exporter.SetAssimpMode(c.assimp);
        exporter.SetCinema4d(c.cinema4d);
        exporter.SetFreezed(c.frozenStep);
        const fs::path dae = dir.Path() / (std::string(c.name) + ".dae");
        ASSERT_TRUE(Export(dae)) << log.errors;
        std::string report;
        EXPECT_EQ(CheckDocument(dae, report), 0) << report;
        // Placed by its node tree, the board stands as the 3D program folds it at that time.
        const std::vector<JovEntities::JovPositionLink> steps = assembly->GetSolids().front()->GetStepPositions();
        JovEntities::JovStrategyFoldStatus folded(
            (c.frozenStep >= 0 ? steps[static_cast<std::size_t>(c.frozenStep)] : steps.back()).GetFoldStatus());
        // The shape's own walk: the solid's box is cached by placement alone, and the carton's
        // placement is the same at every step.
        const Bbox_3 box = board->Bbox(&folded, Aff_transformation_3(CGAL::IDENTITY), assembly->GetSolids().front());
        std::istringstream boxLine(report.substr(report.find("box ") + 4));
        for (int i = 0; i < 6; ++i)
        {
            double v = 0;
            boxLine >> v;
            EXPECT_NEAR(v, i < 3 ? box.min(i) : box.max(i - 3), 1e-3) << "box value " << i << "\n" << report;
        }
        const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(dae.string());
        ASSERT_TRUE(info.Read() && info.hasBox) << info.report;

        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(dae.c_str()));
        const std::string inner = "//node[@id='n_" + solid + "_shape']";
        // The anchored face under the inner node, every other face nested below it.
        EXPECT_EQ(Count(doc, inner + "/node"), 1u);
        EXPECT_EQ(Count(doc, inner + "//node[starts-with(@id, 'n_" + solid + "_f')]"), faces);
        EXPECT_EQ(Count(doc, inner + "//node/rotate"), faces - 1);
        EXPECT_EQ(Count(doc, "//library_geometries/geometry[starts-with(@id, 'mesh_" + shape + "_f')]"), faces);
        // Four parts a face and a band a hanging face: a geometry when frozen, a skin on the faces
        // of its fold when animated.
        EXPECT_EQ(Count(doc, inner + "//instance_material"), 4 * faces + faces - 1);
        EXPECT_EQ(Count(doc, inner + "//instance_controller"), c.frozenStep >= 0 ? 0u : faces - 1);
        const pugi::xpath_node_set channels =
            doc.select_nodes(("//channel[starts-with(@target, 'n_" + solid + "_f')]").c_str());
        if (c.frozenStep >= 0)
        {
            EXPECT_EQ(channels.size(), 0u);
            EXPECT_EQ(Count(doc, "//geometry[starts-with(@id, 'mesh_" + solid + "_" + shape + "_f')]"), faces - 1);
            continue;
        }
        ASSERT_EQ(channels.size(), faces - 1);
        for (const pugi::xpath_node& channel : channels)
        {
            // "n_<S>_f<F>/r_<E>_<Q>_<F>.ANGLE" names the face node and its rotate.
            const std::string target = channel.node().attribute("target").value();
            const std::size_t slash = target.find('/');
            const std::size_t dot = target.rfind(".ANGLE");
            ASSERT_NE(slash, std::string::npos);
            ASSERT_EQ(dot + 6, target.size()) << target;
            const std::string id = target.substr(0, slash);
            const std::string sid = target.substr(slash + 1, dot - slash - 1);
            EXPECT_EQ(sid.rfind("r_", 0), 0u);
            EXPECT_EQ(sid.substr(sid.rfind('_')), id.substr(id.rfind("_f") + 1).replace(0, 1, "_")) << target;
            EXPECT_EQ(Count(doc, "//node[@id='" + id + "']/rotate[@sid='" + sid + "']"), 1u) << target;
            const std::string source = std::string(channel.node().attribute("source").value()).substr(1);
            const std::string name = source.substr(0, source.size() - std::string("_sampler").size());
            const std::size_t keys = doc.select_node(("//source[@id='" + name + "_input']/float_array").c_str())
                                         .node()
                                         .attribute("count")
                                         .as_ullong();
            if (!c.assimp && !c.cinema4d)
                normalKeys = keys;
            else if (c.assimp)
            {
                EXPECT_EQ(keys, (normalKeys - 1) * 30 + 1) << target;
            }
        }
        if (!c.assimp && !c.cinema4d)
        {
            const TestSupport::XmlLintResult found = TestSupport::XmlLintXPath(
                dae, "count(//*[local-name()='node']/*[local-name()='rotate'][starts-with(@sid,'r_')])");
            EXPECT_EQ(found.status, 0) << found.output;
            EXPECT_EQ(found.output, std::to_string(faces - 1));
        }
    }
}

// The print lands in the image folder as a real image that the document names relative to it.
TEST_F(CartonExport, ThePrintIsWrittenBesideTheDocument)
{
    const fs::path dae = dir.Path() / "box.dae";
    ASSERT_TRUE(Export(dae)) << log.errors;
    const std::string file = "box_dae_" + shape + "_ext.png";
    EXPECT_TRUE(fs::is_regular_file(dir.Path() / "box" / file));
    std::string identified;
    EXPECT_EQ(TestSupport::RunProcess({"identify", (dir.Path() / "box" / file).string()}, identified), 0) << identified;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(dae.c_str()));
    EXPECT_EQ(std::string(doc.select_node("//library_images/image/init_from").node().text().get()), "box/" + file);
    EXPECT_EQ(std::string(doc.select_node("//library_images/image").node().attribute("id").value()), file);
}

// An image folder that cannot hold the print (a file in its place: root ignores read-only
// modes) fails the export, which leaves the folder as it was: no document naming a missing file.
TEST_F(CartonExport, AnImageThatCannotBeWrittenFailsTheExportAndWritesNothing)
{
    std::ofstream(dir.Path() / "box") << "in the way";
    const std::string before = TestSupport::FolderListing(dir.Path());
    const fs::path dae = dir.Path() / "box.dae";
    EXPECT_FALSE(Export(dae));
    EXPECT_NE(log.errors.find("Cannot write texture image"), std::string::npos) << log.errors;
    EXPECT_EQ(TestSupport::FolderListing(dir.Path()), before);
}

// Two solids of one board: one set of face entries, both trees instancing it.
TEST_F(CartonExport, TwoSolidsOfOneBoardShareItsLibraryEntries)
{
    const JovEntities::JovSolid* first = assembly->GetSolids().front();
    assembly->CreateNewSolid(first->GetShape(), "Twin", first->GetStepPositions());
    const fs::path dae = dir.Path() / "twins.dae";
    ASSERT_TRUE(Export(dae)) << log.errors;
    const std::size_t faces = board->GetFaces().size();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(dae.c_str()));
    // The faces' meshes once; each solid's fold bands (bent as that solid folds) of its own.
    EXPECT_EQ(Count(doc, "//library_geometries/geometry"), faces + 2 * (faces - 1));
    EXPECT_EQ(Count(doc, "//library_controllers/controller"), 2 * (faces - 1));
    EXPECT_EQ(Count(doc, "//library_materials/material"), 3u);
    EXPECT_EQ(Count(doc, "//library_images/image"), 1u);
    EXPECT_EQ(Count(doc, "//node[@id='n_Twin_shape']//instance_geometry"), faces);
    EXPECT_EQ(Count(doc, "//channel"), 2 * faces);
    std::string report;
    EXPECT_EQ(CheckDocument(dae, report), 0) << report;
}

// An asset whose content names what it does not have is reported, its library entries with it;
// the export says it failed and writes nothing.
TEST_F(ColladaExporter, AnAssetNamingMissingPartsFailsTheExport)
{
    struct Case
    {
        const char* name;
        uint32_t nodeMesh;   // the mesh the node shows
        uint32_t faceCorner; // a corner of the mesh's triangle
    };
    const Case cases[] = {{"missing mesh", 7, 2}, {"missing vertex", 0, 9}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        log = Collected();
        ColladaTest::ColladaDesign design;
        JovEntities::JovShapeAsset* crate = design.document.CreateNewShapeAsset("crate", 90, false);
        const JovEntities::JovTextureWrapperSingle* none[4] = {nullptr, nullptr, nullptr, nullptr};
        crate->AddMaterial(JovEntities::JovMaterial(), none, false, false, false);
        auto* mesh = new JovEntities::JovAssetMesh(crate);
        mesh->Allocate(3, 1, nullptr);
        const uint32_t corners[3] = {0, 1, c.faceCorner};
        mesh->SetFace(0, JovEntities::JovAssetFace(3, corners));
        crate->AddMesh(mesh);
        crate->AddNode(1, 0, {c.nodeMesh}, Aff_transformation_3(CGAL::IDENTITY));
        design.assembly->CreateNewSolid(crate, "Crate", design.assembly->GetSolids().front()->GetStepPositions());
        const fs::path dae = dir.Path() / "crate.dae";
        exporter.SetOutputPath(dae.string());
        EXPECT_FALSE(exporter.ProcessFactory(design.document));
        EXPECT_NE(log.errors.find("Crate left out"), std::string::npos) << log.errors;
        EXPECT_FALSE(fs::exists(dae));
    }
}

// An asset made in code: its materials, one geometry per mesh (quads left out, (0, 0) where
// a mesh has no coordinates) and its node tree with the nodes' own matrices.
TEST_F(ColladaExporter, AnAssetKeepsItsMaterialsMeshesAndNodes)
{
    ColladaTest::ColladaDesign design;
    JovEntities::JovShapeAsset* crate = design.document.CreateNewShapeAsset("crate", 90, false);
    const JovEntities::JovTextureWrapperSingle* none[4] = {nullptr, nullptr, nullptr, nullptr};
    crate->AddMaterial(JovEntities::JovMaterial(), none, false, false, false);
    crate->AddMaterial(JovEntities::JovMaterial(), none, false, false, false);
    const uint32_t withCoordinates[4] = {2, 0, 0, 0};
    for (uint32_t m = 0; m < 3; ++m)
    {
        auto* mesh = new JovEntities::JovAssetMesh(crate);
        mesh->Allocate(4, 2, m == 2 ? nullptr : withCoordinates);
        for (uint32_t i = 0; i < 4; ++i)
        {
            mesh->SetPoint(i, Point_3(i % 2, i / 2, m));
            mesh->SetNormal(i, Vector_3(0, 0, 1));
            if (m != 2)
                mesh->SetTextureCoord(0, i, Point_2(0.25 * (i + 1), 0.5));
        }
        const uint32_t triangle[3] = {0, 1, 2};
        const uint32_t quad[4] = {0, 1, 3, 2};
        mesh->SetFace(0, JovEntities::JovAssetFace(3, triangle));
        mesh->SetFace(1, m == 1 ? JovEntities::JovAssetFace(4, quad) : JovEntities::JovAssetFace(3, triangle));
        mesh->SetMaterialIndex(m % 2);
        crate->AddMesh(mesh);
    }
    const Aff_transformation_3 top(CGAL::TRANSLATION, Vector_3(1, 2, 3));
    const Aff_transformation_3 child(0, -1, 0, 4, 1, 0, 0, 5, 0, 0, 1, 6);
    crate->AddNode(1, 0, {0}, top);
    crate->AddNode(2, 1, {1, 2}, child);
    design.assembly->CreateNewSolid(crate, "Crate", design.assembly->GetSolids().front()->GetStepPositions());

    const fs::path dae = dir.Path() / "crate.dae";
    exporter.SetOutputPath(dae.string());
    ASSERT_TRUE(exporter.ProcessFactory(design.document)) << log.errors;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(dae.c_str()));
    EXPECT_EQ(Count(doc, "//material[starts-with(@id, 'mat_crate_')]"), 2u);
    EXPECT_EQ(Count(doc, "//geometry[starts-with(@id, 'mesh_crate_')]"), 3u);
    EXPECT_EQ(
        std::string(doc.select_node("//geometry[@id='mesh_crate_1']//triangles").node().attribute("count").value()),
        "1");
    EXPECT_EQ(
        std::string(doc.select_node("//geometry[@id='mesh_crate_1']//triangles").node().attribute("material").value()),
        "mat_crate_1");
    std::istringstream uv(doc.select_node("//geometry[@id='mesh_crate_2']//source[contains(@id, '_uv')]/float_array")
                              .node()
                              .text()
                              .get());
    int coordinates = 0;
    for (double v; uv >> v; ++coordinates)
        EXPECT_EQ(v, 0.0);
    EXPECT_EQ(coordinates, 8);
    const pugi::xml_node topNode = doc.select_node("//node[@id='n_Crate_shape']/node[@id='n_Crate_1']").node();
    ASSERT_TRUE(topNode);
    EXPECT_EQ(std::string(topNode.child("matrix").text().get()), Collada::MatrixToString(top));
    const pugi::xml_node childNode = topNode.select_node("node[@id='n_Crate_2']").node();
    ASSERT_TRUE(childNode);
    EXPECT_EQ(std::string(childNode.child("matrix").text().get()), Collada::MatrixToString(child));
    EXPECT_EQ(Count(doc, "//node[@id='n_Crate_2']/instance_geometry"), 2u);
    EXPECT_EQ(std::string(
                  childNode.select_node("instance_geometry[2]//instance_material").node().attribute("target").value()),
              "#mat_crate_0_ID");
    std::string check;
    EXPECT_EQ(TestSupport::RunProcess({TestSupport::Python3(), JOV_COLLADA_CHECK, dae.string()}, check), 0) << check;
}
