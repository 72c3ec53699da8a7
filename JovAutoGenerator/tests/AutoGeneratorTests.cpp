// JovAutoGenerator as a job runs it: the sample carton's plan, as an ezdxf drawing and as a
// native die-line, folded after the sample's own 3D design; its model lists, options, statuses
// and messages; and the parsing of its option values.
#include "MaterialFixture.h"

#include <JovAutoGenerator/AutoGenerator.h>

#include <SampleCarton/CartonSample.h>

#include <JovTools/JovVisitorTopologyBuilder.h>

#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <JovFactory/JovConditionCode.h>
#include <JovFactory/JovFaceVisitorFaceTree.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovTextureWrapperBase.h>
#include <JovFactory/JovVisitorSelect.h>

#include <JovBasics/FaceTree.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using JovEntities::JovShapeFoldable;

namespace
{
using Strokes = std::vector<SampleCarton::DieLineStroke>;

// The carton's die-line moved by (dx, dy).
Strokes Carton(double dx, double dy)
{
    Strokes strokes = SampleCarton::CartonSample::DieLine();
    for (SampleCarton::DieLineStroke& s : strokes)
    {
        s.x1 += dx, s.x2 += dx;
        s.y1 += dy, s.y2 += dy;
    }
    return strokes;
}

// A tray: a base of 100 x 60 with a flap of 30 on every side, its lower left corner at (x, y).
Strokes Tray(double x, double y)
{
    const double outline[12][2] = {{30, 0},    {130, 0},  {130, 30}, {160, 30}, {160, 90}, {130, 90},
                                   {130, 120}, {30, 120}, {30, 90},  {0, 90},   {0, 30},   {30, 30}};
    Strokes strokes;
    for (int i = 0; i < 12; ++i)
    {
        const double* a = outline[i];
        const double* b = outline[(i + 1) % 12];
        strokes.push_back({x + a[0], y + a[1], x + b[0], y + b[1], 1});
    }
    const double creases[4][4] = {{30, 30, 130, 30}, {130, 30, 130, 90}, {130, 90, 30, 90}, {30, 90, 30, 30}};
    for (const auto& c : creases)
        strokes.push_back({x + c[0], y + c[1], x + c[2], y + c[3], 6});
    return strokes;
}

// The first foldable shape of a document, or null.
JovShapeFoldable* FirstFoldable(JovEntities::JovFactory& document)
{
    JovEntities::JovVisitorSelect select;
    document.ProcessVisitor(&select, JovEntities::JovFilter(new JovEntities::JovConditionCode(
                                         JovEntities::JovEntity::CODE_SHAPE_FOLDABLE)));
    return select.GetEntities().empty() ? nullptr : dynamic_cast<JovShapeFoldable*>(select.GetEntities().front());
}

JovBasics::FaceTree TreeOf(JovShapeFoldable& shape)
{
    JovEntities::JovFaceVisitorFaceTree visitor;
    shape.ProcessFaceVisitor(&visitor, Aff_transformation_3(CGAL::IDENTITY), nullptr, nullptr, nullptr);
    return visitor.GetFaceTree();
}

// Every fold's (step, angle) table, sorted: what two shapes of one topology share when one took
// its angles from the other.
std::vector<JovEntities::JovFold::StepAngles> AngleTables(const JovShapeFoldable& shape)
{
    std::vector<JovEntities::JovFold::StepAngles> tables;
    for (const JovEntities::JovFold* fold : shape.GetFolds())
        tables.push_back(fold->GetAngleSteps());
    std::sort(tables.begin(), tables.end());
    return tables;
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}
} // namespace

class AutoGenerator : public MaterialFixture
{
protected:
    void SetUp() override
    {
        JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
    }
    void TearDown() override { JovEntities::JovTextureWrapperBase::SetInstanceFactory(nullptr); }

    // The plan as an R2000 drawing written by ezdxf (installed by scripts/setup: a missing one
    // fails here).
    fs::path WriteDxf(const Strokes& strokes, const std::string& name)
    {
        const fs::path text = dir.Path() / (name + ".txt");
        const fs::path dxf = dir.Path() / (name + ".dxf");
        {
            std::ofstream out(text);
            out.precision(17);
            for (const SampleCarton::DieLineStroke& s : strokes)
                out << s.x1 << ' ' << s.y1 << ' ' << s.x2 << ' ' << s.y2 << ' ' << int(s.type) << '\n';
        }
        std::string output;
        EXPECT_EQ(TestSupport::RunProcess(
                      {TestSupport::Python3(), JOV_TEST_DATA_DIR "/plan_dxf.py", text.string(), dxf.string()}, output),
                  0)
            << "ezdxf: " << output;
        return dxf;
    }

    // A design of one foldable shape made by the program itself from a plan, with no model.
    fs::path MakeUnfoldedDesign(const Strokes& strokes, const std::string& name, const std::string& point)
    {
        const fs::path plan = WriteDxf(strokes, name);
        std::string output;
        EXPECT_EQ(Run({"-i", plan.string(), "-r", point}, output), 0) << output;
        return dir.Path() / (name + ".des3");
    }

    // The sample's folded carton with materials of its own on its three sides (neither the
    // builder's nor the sample's), as <dir>/model.des3.
    fs::path MakeModel()
    {
        auto document = Load(fs::path(JOV_SAMPLES_DIR) / "carton.des3");
        EXPECT_TRUE(document);
        if (!document)
            return {};
        JovShapeFoldable* board = FirstFoldable(*document);
        EXPECT_NE(board, nullptr);
        using Material = JovEntities::JovMaterial;
        board->SetMaterial(CGAL::eSide::EXTERIOR, Material(Material::ALUMINIUM));
        board->SetMaterial(CGAL::eSide::INTERIOR, Material(Material::BRONZE));
        board->SetMaterial(CGAL::eSide::EDGE, Material(static_cast<Material::DefaultMaterial>(9)));
        const fs::path path = dir.Path() / "model.des3";
        EXPECT_TRUE(JovFactoryHelpers::WriteFile(path.string(), *document));
        return path;
    }

    // The design collected by JovMaterialReplacer into <dir>/<name>.xml: each side's light
    // components, as text (textures stay the shape's own and are not copied).
    std::string Materials(const fs::path& design, const std::string& name)
    {
        const fs::path task = dir.Path() / (name + ".xml");
        std::string output;
        EXPECT_EQ(RunReplacer({"-i", design.string(), "-o", task.string()}, output), 0) << output;
        pugi::xml_document document = ReadTask(task);
        std::ostringstream text;
        for (const pugi::xpath_node& found : document.select_nodes("//Material"))
        {
            text << found.node().attribute("side").value() << ":\n";
            found.node().child("LightComponents").print(text);
        }
        return text.str();
    }

    static int Run(const std::vector<std::string>& arguments, std::string& output)
    {
        std::vector<std::string> argv{JOV_AUTOGEN_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return TestSupport::RunProcess(argv, output);
    }

    // The output's shape, read back: named "Foldable", the design's only foldable shape.
    std::unique_ptr<JovEntities::JovFactory> ReadBack(const fs::path& path)
    {
        auto document = Load(path);
        EXPECT_TRUE(document) << path;
        if (document)
        {
            JovShapeFoldable* shape = FirstFoldable(*document);
            EXPECT_NE(shape, nullptr);
            if (shape)
            {
                EXPECT_EQ(shape->GetName(), "Foldable");
            }
        }
        return document;
    }
};

TEST_F(AutoGenerator, DxfAndNativeDieLinesGiveTheCartonsThirteenFacesAndTwelveFolds)
{
    const fs::path dxf = WriteDxf(Carton(0, 0), "carton");
    for (const fs::path& plan : {dxf, fs::path(JOV_SAMPLES_DIR) / "carton.des"})
    {
        auto document = Load(plan);
        ASSERT_TRUE(document) << plan;
        JovTools::JovVisitorTopologyBuilder builder;
        builder.SetTolDistance(0.3);
        builder.SetTolAngle(2.0 * std::asin(1.0) / 180.0);
        builder.SetAllowFaceLoopDetection(true);
        document->ProcessVisitor(&builder, JovEntities::JovFilter());
        EXPECT_EQ(builder.GetFaces().size(), 13u) << plan;
        EXPECT_EQ(builder.GetFolds().size(), 12u) << plan;
    }
}

// Both plans folded after the sample: the trees printed, the match reported, the model's angles
// and materials taken, and the result still of the model's arrangement when read back.
TEST_F(AutoGenerator, FoldsTheCartonPlanAfterTheSampleDesign)
{
    const fs::path model = MakeModel();
    ASSERT_FALSE(model.empty());
    auto modelDocument = Load(model);
    ASSERT_TRUE(modelDocument);
    JovShapeFoldable* reference = FirstFoldable(*modelDocument);
    ASSERT_NE(reference, nullptr);
    const std::string modelMaterials = Materials(model, "model");
    ASSERT_NE(modelMaterials.find("EDGE:"), std::string::npos);

    const fs::path dxf = WriteDxf(Carton(0, 0), "plan");
    fs::copy_file(fs::path(JOV_SAMPLES_DIR) / "carton.des", dir.Path() / "native.des");
    for (const fs::path& plan : {dxf, dir.Path() / "native.des"})
    {
        SCOPED_TRACE(plan.string());
        std::string output;
        ASSERT_EQ(Run({"-i", plan.string(), "-r", "30 50", "-m", model.string()}, output), 0) << output;
        EXPECT_EQ(Count(output, "***\n"), 2u * 2u) << output;
        EXPECT_NE(output.find("Processing model file : " + model.string() + "\n"), std::string::npos) << output;
        EXPECT_NE(output.find(" -> OK\n"), std::string::npos) << output;
        EXPECT_NE(output.find("Attempt : 1"), std::string::npos) << output;
        EXPECT_NE(output.find("MATCH found!!!\n-> Setting angles...\n-> Setting materials...\n"), std::string::npos)
            << output;

        const fs::path result = fs::path(plan).replace_extension(".des3");
        auto document = ReadBack(result);
        ASSERT_TRUE(document);
        JovShapeFoldable* shape = FirstFoldable(*document);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(AngleTables(*shape), AngleTables(*reference));
        JovBasics::FaceTree tree = TreeOf(*shape);
        JovBasics::FaceTree other = TreeOf(*reference);
        EXPECT_GE(tree.Compare(other), 0);

        EXPECT_EQ(Materials(result, plan.stem().string()), modelMaterials);
    }
}

// The carton's DXF as the 2D program writes it (creases on layer "Crease" in colour 5, cuts on
// "Cut", every entity BYLAYER; JovGEOM's tests keep the fixture equal to what it writes) folds
// as the native plan does: 13 panels and 12 folds, the same face tree printed.
TEST_F(AutoGenerator, FoldsTheCartonDxfOfThe2DProgramAsItsNativePlan)
{
    const fs::path plan = dir.Path() / "jovgeom.dxf";
    fs::copy_file(JOV_TEST_DATA_DIR "/carton_jovgeom.dxf", plan);
    fs::copy_file(fs::path(JOV_SAMPLES_DIR) / "carton.des", dir.Path() / "native.des");
    std::string layers;
    ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), "-c",
                                       "import sys, ezdxf, collections\n"
                                       "d = ezdxf.readfile(sys.argv[1])\n"
                                       "n = collections.Counter((e.dxf.layer, e.dxf.color) for e in d.modelspace())\n"
                                       "for k in sorted(n):\n"
                                       "    print(*k, d.layers.get(k[0]).color, n[k])\n",
                                       plan.string()},
                                      layers),
              0)
        << layers;
    ASSERT_EQ(layers, "Crease 256 5 12\nCut 256 1 28\n");

    std::string trees[2];
    const fs::path plans[2] = {plan, dir.Path() / "native.des"};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(plans[i].string());
        ASSERT_EQ(Run({"-i", plans[i].string(), "-r", "30 50"}, trees[i]), 0) << trees[i];
        auto document = ReadBack(fs::path(plans[i]).replace_extension(".des3"));
        ASSERT_TRUE(document);
        JovShapeFoldable* shape = FirstFoldable(*document);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetFaces().size(), 13u);
        EXPECT_EQ(shape->GetFolds().size(), 12u);
    }
    // The printed trees, without the lines that name the files.
    const auto tree = [](const std::string& output) {
        const std::size_t first = output.find("***\n"), last = output.rfind("***\n");
        return first == std::string::npos || last == first ? std::string() : output.substr(first, last - first);
    };
    EXPECT_FALSE(tree(trees[0]).empty()) << trees[0];
    EXPECT_EQ(tree(trees[0]), tree(trees[1]));
}

// Which models are compared, in which order, and which one gives the angles.
TEST_F(AutoGenerator, ComparesTheModelsOfTheFirstValueInOrderUntilOneMatches)
{
    const fs::path model = MakeModel();
    const fs::path tray = MakeUnfoldedDesign(Tray(500, 0), "tray", "550 50");
    // A tray first and the carton after it, in one design.
    const fs::path both = dir.Path() / "both.des3";
    {
        Strokes strokes = Tray(500, 0);
        const Strokes carton = Carton(0, 0);
        strokes.insert(strokes.end(), carton.begin(), carton.end());
        auto document = Load(WriteDxf(strokes, "bothplan"));
        ASSERT_TRUE(document);
        JovTools::JovVisitorTopologyBuilder builder(0.3, 0.01);
        builder.SetAllowFaceLoopDetection(true);
        document->ProcessVisitor(&builder, JovEntities::JovFilter());
        ASSERT_TRUE(builder.FindConnectedSetOfFaces(Point_2(550, 50)));
        ASSERT_NE(builder.CreateShapeFoldable(1, 90.0, 0.0, "tray"), nullptr);
        ASSERT_TRUE(builder.FindConnectedSetOfFaces(Point_2(30, 50)));
        ASSERT_NE(builder.CreateShapeFoldable(1, 90.0, 0.0, "carton"), nullptr);
        ASSERT_TRUE(JovFactoryHelpers::WriteFile(both.string(), *document));
    }
    const fs::path plan = WriteDxf(Carton(0, 0), "plan");
    const fs::path result = dir.Path() / "plan.des3";

    struct Case
    {
        const char* name;
        std::vector<std::string> models; // each a value of -m
        std::vector<fs::path> compared;  // "Processing model file" lines, in order
        bool matched;
    };
    const std::vector<Case> cases = {
        {"no models", {}, {}, false},
        {"a tray, then the carton", {tray.string() + " " + model.string()}, {tray, model}, true},
        {"the second value unused", {tray.string(), model.string()}, {tray}, false},
        {"the first shape only", {both.string() + " " + model.string()}, {both, model}, true},
        {"the first shape only, alone", {both.string()}, {both}, false},
        {"a trailing blank", {model.string() + " "}, {model}, true},
    };
    auto builderDefaults = Load(MakeUnfoldedDesign(Carton(0, 0), "defaults", "30 50"));
    ASSERT_TRUE(builderDefaults);
    const std::string defaultMaterials = Materials(dir.Path() / "defaults.des3", "defaults");
    const std::string modelMaterials = Materials(model, "model");
    ASSERT_NE(defaultMaterials, modelMaterials);
    auto modelDocument = Load(model);
    ASSERT_TRUE(modelDocument);

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments{"-i", plan.string(), "-r", "30 50"};
        for (const std::string& value : c.models)
            arguments.insert(arguments.end(), {"-m", value});
        std::error_code error;
        fs::remove(result, error);
        std::string output;
        ASSERT_EQ(Run(arguments, output), 0) << output;

        std::vector<fs::path> compared;
        const std::string prefix = "Processing model file : ";
        for (std::size_t at = output.find(prefix); at != std::string::npos; at = output.find(prefix, at + 1))
            compared.emplace_back(output.substr(at + prefix.size(), output.find('\n', at) - at - prefix.size()));
        EXPECT_EQ(compared, c.compared) << output;
        EXPECT_EQ(Count(output, "MATCH found!!!\n"), c.matched ? 1u : 0u) << output;

        auto document = ReadBack(result);
        ASSERT_TRUE(document);
        JovShapeFoldable* shape = FirstFoldable(*document);
        ASSERT_NE(shape, nullptr);
        const JovShapeFoldable* expected = FirstFoldable(c.matched ? *modelDocument : *builderDefaults);
        EXPECT_EQ(AngleTables(*shape), AngleTables(*expected));
        EXPECT_EQ(Materials(result, "result"), c.matched ? modelMaterials : defaultMaterials);
    }
    // The builder's own angles: 90 degrees at step 1 on every fold.
    for (const JovEntities::JovFold::StepAngles& table : AngleTables(*FirstFoldable(*builderDefaults)))
    {
        const auto step1 = std::find_if(table.begin(), table.end(), [](const auto& pair) { return pair.first == 1; });
        ASSERT_NE(step1, table.end());
        EXPECT_DOUBLE_EQ(step1->second, 90.0);
    }
}

TEST_F(AutoGenerator, ThicknessFoldPositionAndTheDefaultReferencePoint)
{
    // (0, 0) inside the first side panel of the moved carton.
    const fs::path plan = WriteDxf(Carton(-30, -50), "plan");
    std::string output;
    ASSERT_EQ(Run({"-i", plan.string(), "-t", "2", "-f", "0.25"}, output), 0) << output;
    auto document = ReadBack(dir.Path() / "plan.des3");
    ASSERT_TRUE(document);
    JovShapeFoldable* shape = FirstFoldable(*document);
    ASSERT_NE(shape, nullptr);
    EXPECT_DOUBLE_EQ(shape->GetThickness(), 2.0);
    EXPECT_DOUBLE_EQ(shape->GetFoldRelativePosition(), 0.25);
    EXPECT_EQ(shape->GetFaces().size(), 13u);
}

// Statuses and messages; nothing is written by a run that fails.
TEST_F(AutoGenerator, StatusesAndMessages)
{
    const fs::path plan = WriteDxf(Carton(0, 0), "plan");
    const fs::path bad = dir.Path() / "bad.des";
    std::ofstream(bad, std::ios::binary) << "this is no design";
    fs::create_directory(dir.Path() / "folder.des");
    // A regular file where the output's folder would be: no one can write below it, root neither.
    std::ofstream(dir.Path() / "blocked") << "x";

    struct Case
    {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string message;
        fs::path absent;
    };
    const std::vector<Case> cases = {
        {"help", {"-h"}, 0, "Allowed options", {}},
        {"no input", {}, -1, "Input file path was not set.\n", {}},
        {"a folder",
         {"-i", (dir.Path() / "folder.des").string()},
         -1,
         "File " + (dir.Path() / "folder.des").string() + " is a folder, not a file! -> Exiting\n",
         dir.Path() / "folder.des3"},
        {"unreadable input", {"-i", bad.string()}, JovAutoGenerator::kRunFailed, "", dir.Path() / "bad.des3"},
        {"no panel",
         {"-i", plan.string(), "-r", "1000 1000"},
         JovAutoGenerator::kRunFailed,
         "no panel at the reference point\n",
         dir.Path() / "plan.des3"},
        {"output not writable",
         {"-i", plan.string(), "-r", "30 50", "-o", (dir.Path() / "blocked" / "out.des3").string()},
         JovAutoGenerator::kRunFailed,
         "",
         dir.Path() / "plan.des3"},
        {"bad option value", {"-i", plan.string(), "-t", "thick"}, 1, "error: ", dir.Path() / "plan.des3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string output;
        // Statuses come back as the low byte of the exit code.
        EXPECT_EQ(Run(c.arguments, output), c.status & 0xff) << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        if (!c.absent.empty())
        {
            EXPECT_FALSE(fs::exists(c.absent));
        }
    }
}

TEST(AutoGeneratorValues, ReferencePointModelListAndDefaultOutput)
{
    struct Point
    {
        const char* text;
        double x, y;
    };
    for (const Point& p :
         std::vector<Point>{{"3 4", 3, 4}, {" -2.5\t7 ", -2.5, 7}, {"3", 3, 0}, {"x 4", 0, 0}, {"", 0, 0}})
    {
        double x = -1, y = -1;
        JovAutoGenerator::ParseReferencePoint(p.text, x, y);
        EXPECT_EQ(x, p.x) << p.text;
        EXPECT_EQ(y, p.y) << p.text;
    }
    using Names = std::vector<std::string>;
    struct List
    {
        const char* text;
        Names names;
    };
    for (const List& l : std::vector<List>{{"a.des3 b.des3", {"a.des3", "b.des3"}},
                                           {"a.des3  b.des3 ", {"a.des3", "b.des3", ""}},
                                           {"a.des3", {"a.des3"}}})
    {
        EXPECT_EQ(JovAutoGenerator::ParseModelList(l.text), l.names) << l.text;
    }
    EXPECT_EQ(JovAutoGenerator::DefaultOutput("/d/plan.des"), "/d/plan.des3");
    EXPECT_EQ(JovAutoGenerator::DefaultOutput("/d/v1.0/plan.dxf"), "/d/v1.0/plan.des3");
    EXPECT_EQ(JovAutoGenerator::DefaultOutput("plan"), "plan.des3");
}
