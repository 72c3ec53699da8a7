/*
 * Runs the built COLLADA converter as a separate process on a small generated design and checks
 * what it leaves behind. The fixture saves the design in a folder of its own, starts the program
 * and reads the document back with pugixml. The full export is also judged by xmllint, a checking
 * script and assimp. Further tests cover a frozen export, a German locale, the messages and exit
 * statuses of the command line, and the path through a job file and the runner. The node checks
 * need Load after a successful Run; without it the queries find nothing.
 */
#include "ColladaDesign.h"

#include <Jov3DExporterJob/ExporterJobGenerator.h>

#include <TestSupport/XmlLint.h>

#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Stops at the first thing that is not a number, so a decimal comma cuts the list short: "1,5 2"
// gives just 1. Empty text gives an empty list.
std::vector<double> Numbers(const std::string& text)
{
    std::istringstream in(text);
    std::vector<double> values;
    for (double v; in >> v;)
        values.push_back(v);
    return values;
}

// Shared by all tests here; each gets a new instance and so a new design and an unloaded document.
struct ColladaConverter : ::testing::Test
{
    ColladaConverter()
    {
        design = (dir.Path() / "box.des3").string();
        std::string error;
        // ASSERT cannot be used in a constructor, so a failed save is reported but the test
        // carries on.
        EXPECT_TRUE(ColladaTest::ColladaDesign().Save(design, error)) << error;
        // Where the converter writes when given no output path: beside the input, with the
        // extension changed. Most tests rely on this default.
        dae = dir.Path() / "box.dae";
    }

    // Starts the program through env, which sets the given variables for this one process and
    // leaves the test's own environment alone. The order is fixed: env, the NAME=value pairs, the
    // program, then its arguments.
    int Run(const std::vector<std::string>& args, std::string& output, const std::vector<std::string>& env = {})
    {
        std::vector<std::string> argv{"env"};
        argv.insert(argv.end(), env.begin(), env.end());
        argv.push_back(JOV_COLLADA_PROGRAM);
        argv.insert(argv.end(), args.begin(), args.end());
        return TestSupport::RunProcess(argv, output);
    }

    // The document read back apart from the writer's DOM.
    bool Load() { return xml.load_file(dae.c_str()); }
    // An unknown id gives a null node. pugixml answers further calls on it with empty results, so
    // a missing node ends in a failed comparison and not in a crash.
    pugi::xml_node Node(const std::string& id) const
    {
        return xml.select_node(("//node[@id='" + id + "']").c_str()).node();
    }
    // The translation of a node's matrix.
    std::vector<double> Translation(const std::string& id) const
    {
        const std::vector<double> m = Numbers(Node(id).child("matrix").text().get());
        if (m.size() != 16)
            return {};
        // The matrix is stored row by row, which puts the translation at the end of the first
        // three rows: indices 3, 7 and 11. Any count other than 16 was turned into an empty list
        // above.
        return {m[3], m[7], m[11]};
    }
    // Sources are named after the solid without the n_ prefix of its node, for example Bar_input
    // for the times and Bar_output for the matrices.
    std::vector<double> KeyTimes(const std::string& solid) const
    {
        const std::string query = "//source[@id='" + solid + "_input']/float_array";
        return Numbers(xml.select_node(query.c_str()).node().text().get());
    }
    // Each key holds a full matrix, so three keys mean 48 numbers, of which nine are returned. An
    // incomplete matrix at the end is ignored.
    std::vector<double> KeyTranslations(const std::string& solid) const
    {
        const std::string query = "//source[@id='" + solid + "_output']/float_array";
        const std::vector<double> m = Numbers(xml.select_node(query.c_str()).node().text().get());
        std::vector<double> t;
        for (std::size_t k = 0; k + 16 <= m.size(); k += 16)
            t.insert(t.end(), {m[k + 3], m[k + 7], m[k + 11]});
        return t;
    }

    TestSupport::ScopedTempDir dir;
    std::string design;
    fs::path dae;
    pugi::xml_document xml;
};
} // namespace

TEST_F(ColladaConverter, DesignReadsBackWithNodesCopiesAndAnimation)
{
    std::string log;
    // Neither a step nor an output path is given, so this is the animated export to the default
    // place.
    ASSERT_EQ(Run({"-i", design}, log), 0) << log;
    ASSERT_TRUE(fs::is_regular_file(dae)) << log;
    EXPECT_TRUE(fs::is_directory(dir.Path() / "box")) << log;

    std::string lint;
    EXPECT_EQ(TestSupport::RunProcess({"xmllint", "--noout", dae.string()}, lint), 0) << lint;
    std::string check;
    ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), JOV_COLLADA_CHECK, dae.string()}, check), 0) << check;
    // The bar's entries once, though two solids show it; the bar, the bottle and six copies drawn.
    for (const char* line : {"valid", "geometries 2", "materials 2", "effects 2", "cameras 1", "bound 8"})
        EXPECT_NE(check.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << check;
    // assimp sees the same tree: each solid's shape node with its mesh, six copies of the bar.
    const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(dae.string());
    ASSERT_EQ(info.status, 0) << info.report;
    EXPECT_EQ(info.meshes, 2) << info.report;
    // The line break after n_Rows_shape is part of the search: the name must end the line, which
    // means that this node has no mesh itself and leaves the drawing to its copies.
    for (const char* node : {"n_Bar_shape (mesh ", "n_Bottle_shape (mesh ", "n_Rows_shape\n"})
        EXPECT_NE(info.report.find(node), std::string::npos) << node << "\n" << info.report;
    // Copies are named by three indices, such as 1_0_2. Each search below fixes the last two and
    // so finds two copies, one per value of the first index, for 3 x 2 = 6 in total.
    std::size_t copiesSeen = 0;
    // The step of one past each hit keeps the search from finding the same place for ever.
    for (std::size_t at = 0; (at = info.report.find("_0_0_shape (mesh", at)) != std::string::npos; ++at)
        ++copiesSeen;
    for (std::size_t at = 0; (at = info.report.find("_0_1_shape (mesh", at)) != std::string::npos; ++at)
        ++copiesSeen;
    for (std::size_t at = 0; (at = info.report.find("_0_2_shape (mesh", at)) != std::string::npos; ++at)
        ++copiesSeen;
    EXPECT_EQ(copiesSeen, 6u) << info.report;

    ASSERT_TRUE(Load());
    const pugi::xml_node asset = xml.child("COLLADA").child("asset");
    std::vector<std::string> order;
    for (pugi::xml_node child : asset.children())
        order.push_back(child.name());
    // The COLLADA schema prescribes the order of these children, so the list is compared as a
    // sequence and not as a set.
    EXPECT_EQ(order, (std::vector<std::string>{"contributor", "created", "keywords", "modified", "unit", "up_axis"}));
    EXPECT_EQ(std::string(asset.child("keywords").text().get()), "packaging Dravino Jovalen3D");

    // Not frozen: the node stands at the last step, the channel runs through the three steps.
    const std::pair<const char*, double> solids[] = {{"Bar", 0}, {"Bottle", 1}, {"Rows", 2}};
    // The number is the solid's x at the first step. Every step adds 5 in x and 1 in y, so the
    // Bottle goes from 1,0 through 6,1 to 11,2. Its node must show the last of these.
    for (const auto& [solid, x] : solids)
    {
        EXPECT_EQ(Translation(std::string("n_") + solid), (std::vector<double>{x + 10, 2, 0})) << solid;
        EXPECT_EQ(KeyTimes(solid), (std::vector<double>{0, 5, 10})) << solid;
        EXPECT_EQ(KeyTranslations(solid), (std::vector<double>{x, 0, 0, x + 5, 1, 0, x + 10, 2, 0})) << solid;
        EXPECT_TRUE(Node(std::string("n_") + solid + "_shape")) << solid;
    }
    // The url refers to the bar's shared mesh entry, the same one the copies use below. Ids have
    // the n_ prefix, while the name attribute does not.
    EXPECT_EQ(std::string(Node("n_Bar_shape").child("instance_geometry").attribute("url").value()), "#mesh_bar");
    EXPECT_EQ(std::string(Node("n_Bar_shape").attribute("name").value()), "Bar_shape");

    // One node per copy, spaced by the repetition, each holding the bar at its offset.
    const pugi::xml_node copies = Node("n_Rows_shape");
    EXPECT_EQ(std::distance(copies.children("node").begin(), copies.children("node").end()), 6);
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 3; ++k)
        {
            // The middle index stays 0 because the repetition is 2 by 1 by 3. Copies lie 10 apart
            // in x and 20 apart in z, so copy 1_0_2 stands at 10, 0, 40.
            const std::string copy = "n_Rows_shape_" + std::to_string(i) + "_0_" + std::to_string(k);
            // Confirms that a copy hangs directly under the shape node, where its offset is
            // relative to the solid's own movement.
            EXPECT_EQ(Node(copy).parent(), copies) << copy;
            EXPECT_EQ(Translation(copy), (std::vector<double>{10.0 * i, 0, 20.0 * k})) << copy;
            EXPECT_EQ(std::string(Node(copy + "_shape").child("instance_geometry").attribute("url").value()),
                      "#mesh_bar")
                << copy;
        }
}

TEST_F(ColladaConverter, FrozenExportHasOneKeyAtTheStep)
{
    std::string log;
    ASSERT_EQ(Run({"-i", design, "-f", "1"}, log), 0) << log;
    ASSERT_TRUE(Load());
    for (const auto& [solid, x] : std::vector<std::pair<std::string, double>>{{"Bar", 0}, {"Bottle", 1}, {"Rows", 2}})
    {
        // The single key sits at time 0 and not at 5, the time step 1 has in the animation. Its
        // matrix is nevertheless that of step 1, as is the node's.
        EXPECT_EQ(KeyTimes(solid), (std::vector<double>{0})) << solid;
        EXPECT_EQ(KeyTranslations(solid), (std::vector<double>{x + 5, 1, 0})) << solid;
        EXPECT_EQ(Translation("n_" + solid), (std::vector<double>{x + 5, 1, 0})) << solid;
    }
}

TEST_F(ColladaConverter, GermanLocaleStillWritesDecimalPoints)
{
    std::string log;
    // The locale goes to the converter alone; the test process keeps its own and reads the numbers
    // as before.
    ASSERT_EQ(Run({"-i", design}, log, {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"}), 0) << log;
    ASSERT_TRUE(Load());
    const std::string matrices = xml.select_node("//source[@id='Bar_output']/float_array").node().text().get();
    // The Bar passes x = 5 at the middle step, so this text must occur. Numbers are separated by
    // blanks, which makes any comma in the list a sign of localised output.
    EXPECT_NE(matrices.find("5.000000"), std::string::npos) << matrices;
    EXPECT_EQ(matrices.find(','), std::string::npos) << matrices;
}

TEST_F(ColladaConverter, CommandLineMessagesAndStatuses)
{
    const std::string noLook = (dir.Path() / "nolook.des3").string();
    std::string error;
    // The argument false saves a design without a look position, for the case that must fail for
    // that reason.
    ASSERT_TRUE(ColladaTest::ColladaDesign(false).Save(noLook, error)) << error;
    const std::string folder = dir.Path().string();
    struct Case
    {
        const char* what;
        std::vector<std::string> args;
        int status;
        // Each text is searched for after the end of the one before, so the texts have to be
        // listed in the order in which the program prints them.
        std::vector<std::string> said; // in this order
        // Stays null in the cases that do not set it, and the check is then skipped.
        const char* unsaid = nullptr;
    };
    const Case cases[] = {
        {"no input", {}, 255, {"Input file path was not set."}, "could not be found"},
        {"a folder as input", {"-i", folder}, 255, {"File " + folder + " is a folder, not a file! -> Exiting"}},
        {"unknown assembly", {"-i", design, "-a", "7"}, 1, {"Exception caught: ", "Failed to find assembly 7"}},
        {"no look position",
         {"-i", noLook, "-o", (dir.Path() / "nolook.dae").string()},
         1,
         {"No lookposition defined"}},
        {"rejected line", {"-i", design, "--unknown"}, 2, {"Allowed options"}},
        {"help",
         {"-h"},
         0,
         {"Allowed options", "Display this help message", "Use ASSIMP mode(key frames)", "texformat",
          "Texture image format"}},
        {"pivot-shifted mode", {"-i", design, "--C4D"}, 0, {"Processing for Cinema4D", "successfully loaded."}},
        {"root changes nothing", {"-i", design, "--root", "--assimp"}, 0, {"successfully saved formated."}},
    };
    for (const Case& c : cases)
    {
        std::string output;
        EXPECT_EQ(Run(c.args, output), c.status) << c.what << "\n" << output;
        std::size_t at = 0;
        for (const std::string& text : c.said)
        {
            const std::size_t found = output.find(text, at);
            EXPECT_NE(found, std::string::npos) << c.what << ": " << text << "\n" << output;
            // After a miss the position stays where it was, so the remaining texts are still
            // looked for and reported.
            at = found == std::string::npos ? at : found + text.size();
        }
        if (c.unsaid != nullptr)
        {
            EXPECT_EQ(output.find(c.unsaid), std::string::npos) << c.what << "\n" << output;
        }
    }
    // The failing case named this path as its output, so a document here would mean that an export
    // without a look position had still written something.
    EXPECT_FALSE(fs::exists(dir.Path() / "nolook.dae"));

    // The log of the runs in the temporary folder holds the start, locale and exit lines.
    const fs::path logFile = fs::temp_directory_path() / "Jov3DToCollada.log";
    // The log lies in the system's temporary folder and not in the test's own. The line about
    // assembly 7 is there because main logs the exception's message before passing it on.
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    for (const char* line : {"---- Starting Jov3DToWebGL ----", "Setting locale: C", "---- Exiting Jov3DToWebGL ----",
                             "Failed to find assembly 7"})
        EXPECT_NE(text.str().find(line), std::string::npos) << line;
}

// The runner starts the converter from the program folder and packs what it wrote.
TEST_F(ColladaConverter, RunnerTasksWriteTheDocumentAndItsArchive)
{
    const fs::path jobPath = dir.Path() / "job.xml";
    const fs::path zae = dir.Path() / "box.zae";
    Jov3DExporter::ExporterJobGenerator job{nsPath::CPath::FromNative(jobPath)};
    job.Initialize();
    const int input = job.AddPath(nsPath::CPath::FromNative(design), true);
    const int output = job.AddPath(nsPath::CPath::FromNative(dae), true);
    // Converts assembly 0, not frozen, with neither the assimp nor the Cinema 4D mode, using
    // textures of size 256 and PNG at quality 90.
    const int convert = job.AddTaskDes3ToCollada(input, 0, output, -1, 1, false, false, 256, 90, "png");
    // Uses the document written by the first task as its input. The flag false keeps box.dae after
    // packing.
    const int pack = job.AddTaskColladaToZae(job.AddPath(nsPath::CPath::FromNative(dae), true), false,
                                             job.AddPath(nsPath::CPath::FromNative(zae), true));
    // The first argument waits for the second. Without this nothing in the job says that the
    // document must exist before it is packed.
    job.AddDependency(pack, convert);
    ASSERT_TRUE(job.Save());

    std::string log;
    ASSERT_EQ(TestSupport::RunProcess({JOV_RUNNER_PROGRAM, "-t", jobPath.string()}, log), 0) << log;
    const fs::path results = dir.Path() / "job.results.xml";
    // XPath counts from 1, so this reads the results of the conversion and then of the packing.
    for (int task = 1; task <= 2; ++task)
        EXPECT_EQ(TestSupport::XmlLintXPath(results, "string(/JobResults/Results/TaskResult[" + std::to_string(task) +
                                                         "]/@status)")
                      .output,
                  "SUCCESS")
            << task << "\n"
            << log;

    std::string listing;
    ASSERT_EQ(TestSupport::RunProcess({"unzip", "-l", zae.string()}, listing), 0) << listing;
    // No board, no texture: the image folder stays empty and the archive holds no entry for it.
    for (const char* entry : {" box.dae\n", " manifest.xml\n"})
        EXPECT_NE(listing.find(entry), std::string::npos) << entry << "\n" << listing;
    // assimp opens the archive directly, and the two meshes, bar and bottle, show that the packed
    // document is still complete.
    const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(zae.string());
    EXPECT_EQ(info.status, 0) << info.report;
    EXPECT_EQ(info.meshes, 2) << info.report;
}
