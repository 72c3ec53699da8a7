// The converter program end to end: the document qpdf and pdfinfo read, the U3D stream in its 3D
// annotation read back by the U3D decoder, the default view from the camera options, the option
// table and the statuses.
#include <Jov3DToPDF3D/DesignScene.h>
#include <Jov3DToPDF3D/PdfDocument.h>

#include <PDF3D/PDF3DIntermediateScene.h>
#include <PDF3D/PDF3DRigidAnimation.h>

#include <SampleCarton/CartonSample.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovAssetFace.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovTextureWrapperBase.h>
#include <JovFactory/JovTextureWrapperSingle.h>
#include <JovMFCUtilities/JovImageStoreGdiplus.h>
#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <TestSupport/PageRender.h>
#include <TestSupport/PdfObjects.h>
#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/TemporaryHome.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace
{
using SampleCarton::CartonSample;

// What a document holds of its 3D annotation: its page count and the annotation's pieces.
struct Annotation
{
    int pages = 0;
    int annotations = 0;
    // The first 3D annotation met in page order. It stays an empty object when the document has
    // none, and the stream, view and path taken from it are then empty too.
    QJsonObject annotation;
    QJsonObject stream;  // the /3DD stream's dictionary
    QJsonObject view;    // the first view of its /VA
    std::string u3dPath; // where qpdf wrote the stream's data
};

// Reads the document's objects through TestSupport and follows the chain annotation, /3DD stream,
// /VA, first view. A failed read is recorded but does not stop the test, because a fatal assertion
// cannot be used in a function that returns a value, so callers check the sizes of what they get.
// The streams are written under the prefix "stream" in the folder. A second call with the same
// folder reuses those names, so read u3dPath before inspecting another document.
Annotation Inspect(const std::filesystem::path& pdf, const std::filesystem::path& folder)
{
    Annotation a;
    const TestSupport::PdfObjects objects = TestSupport::ReadPdfObjects(pdf.string(), (folder / "stream").string());
    EXPECT_TRUE(objects.Read()) << objects.report;
    const std::vector<QString> pages = objects.Pages();
    a.pages = static_cast<int>(pages.size());
    for (const QString& page : pages)
    {
        const std::vector<QString> found = objects.Annotations3D(page);
        // Every page adds to the count, while the annotation itself is kept from the first page
        // that has one.
        a.annotations += static_cast<int>(found.size());
        if (!found.empty() && a.annotation.isEmpty())
            a.annotation = objects.Dictionary(found.front());
    }
    const QString stream = a.annotation.value("/3DD").toString();
    a.stream = objects.Dictionary(stream);
    // Both the view array and its first entry may be written in place or as a reference, hence the
    // two resolving steps. With an empty or absent /VA, Qt yields an undefined value and the view
    // becomes an empty object.
    a.view = objects.Resolved(objects.Resolved(a.stream.value("/VA")).toArray().at(0)).toObject();
    // The reference has the form "12 0 R". Its first word is the object number, so that stream's
    // data is looked for in "stream-12".
    a.u3dPath = (folder / ("stream-" + stream.section(' ', 0, 0).toStdString())).string();
    return a;
}

// The decoder's counts of a U3D file: lines per kind ("node", "mesh", "key", ...).
std::map<std::string, int> DecodedCounts(const std::string& path)
{
    std::string output;
    // A decoder that fails is recorded with its output and the counting goes on with whatever it
    // printed. The script is given the word "scene" and the path, and the script's own path is
    // joined from the source folder macro by adjacent string literals.
    EXPECT_EQ(
        TestSupport::RunProcess(
            {TestSupport::Python3(), JOV_SOURCE_DIR "/Platform/U3D/tests/data/u3d_decode.py", "scene", path}, output),
        0)
        << output;
    std::map<std::string, int> counts;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
    {
        // Only the first word of a line decides its kind, and the second matters for nodes alone:
        // "node view" counts under "view node", any other "node" line under "node", a "mesh" line
        // under "mesh".
        std::istringstream words(line);
        std::string first, second;
        words >> first >> second;
        // The view's node is counted apart from the scene's nodes.
        ++counts[first == "node" && second == "view" ? "view node" : first];
    }
    return counts;
}

// GoogleTest builds this fixture anew for each test, so the designs and outputs of one test are
// not seen by the next. It prepares three inputs: the whole carton, the carton with a step less,
// and a die-line without an assembly.
struct Jov3DToPDF3DProgram : ::testing::Test
{
    // Failures here are recorded with EXPECT because fatal assertions cannot be used in a
    // constructor. The test body still runs after one, and the first converter run then shows the
    // consequence.
    Jov3DToPDF3DProgram()
    {
        // Registered before any document is built, since texture wrappers are instantiated through
        // this process-wide factory. The destructor takes it away again.
        JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
        folder = home.Path() / "work";
        std::filesystem::create_directories(folder);
        design = folder / "box.des3";
        std::unique_ptr<JovEntities::JovFactory> document = CartonSample::BuildDocument();
        std::string error;
        EXPECT_TRUE(CartonSample::Save(*document, design.string(), error)) << error;
        // Three steps: the carton's last one dropped.
        threeSteps = folder / "three.des3";
        // The change is made on the document in memory after box.des3 was saved, so box.des3 keeps
        // all its steps. Steps count from 0: with three of them the highest is 2, which is why
        // freezing three.des3 at 3 is refused while box.des3 accepts it.
        document->GetAssemblyById(0)->GetSolids().front()->RemovePosition(CartonSample::STEPS);
        EXPECT_TRUE(CartonSample::Save(*document, threeSteps.string(), error)) << error;
        // This file holds a drawing and no assembly, for the cases in which looking up assembly 0
        // must fail.
        flat = folder / "flat.des3";
        EXPECT_TRUE(CartonSample::Save(*CartonSample::BuildDieLineDocument(), flat.string(), error)) << error;
    }
    // Sets the process-wide factory back to null, so that what one test registered does not carry
    // over into the next.
    ~Jov3DToPDF3DProgram() override { JovEntities::JovTextureWrapperBase::SetInstanceFactory(nullptr); }

    // Puts the program's path before the arguments and returns its exit status; what it printed
    // ends up in output. Arguments are handed over as a list, so values with blanks such as "0 0
    // -1000" stay one argument.
    int Run(const std::vector<std::string>& args, std::string& output)
    {
        std::vector<std::string> argv{JOV_PDF_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        return TestSupport::RunProcess(argv, output);
    }

    // Has to exist before the program is run: the first test finds the log in this home's
    // temporary folder. Being declared first, it is also destroyed after the paths that point into
    // it.
    TestSupport::TemporaryHome home;
    std::filesystem::path folder;
    std::filesystem::path design;
    std::filesystem::path threeSteps;
    std::filesystem::path flat;
};
} // namespace

// Works in two halves. The first reads the written document with outside tools and checks the
// page, the annotation and the camera; the second builds the same scene in this process and
// compares its counts with those decoded from the embedded stream.
TEST_F(Jov3DToPDF3DProgram, WritesOnePageWithAnAnimated3DAnnotationOfTheSample)
{
    std::string output;
    // No output is named, so the document must appear beside the input under its name: box.des3
    // gives box.pdf.
    ASSERT_EQ(Run({"--input", design.string(), "--openFile=false"}, output), 0) << output;
    const std::filesystem::path pdf = folder / "box.pdf";
    ASSERT_TRUE(std::filesystem::is_regular_file(pdf)) << output;
    // The U3D data belongs inside the document; no file of its own may be left next to it.
    EXPECT_FALSE(std::filesystem::exists(folder / "box.u3d"));

    std::string check;
    // qpdf ends with 0 only when it has neither errors nor warnings to report, so a document that
    // it merely warns about fails here as well.
    EXPECT_EQ(TestSupport::RunProcess({"qpdf", "--check", pdf.string()}, check), 0) << check;
    std::string info;
    EXPECT_EQ(TestSupport::RunProcess({"pdfinfo", pdf.string()}, info), 0) << info;
    // The line break is part of the text looked for, so that a count such as 10 does not pass for
    // 1.
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;

    const Annotation a = Inspect(pdf, folder);
    EXPECT_EQ(a.pages, 1);
    EXPECT_EQ(a.annotations, 1);
    EXPECT_EQ(a.stream.value("/Subtype").toString(), "/U3D");
    EXPECT_EQ(a.stream.value("/DV").toString(), "u:Default View");
    EXPECT_FALSE(a.stream.value("/OnInstantiate").toString().isEmpty());
    // The default view looks along z, as the camera options' defaults say, from where the model
    // fills it (the fit): over the die-line, nearer than the metre of old, the centre of orbit in
    // between.
    const PDF3DExport::Matrix12 axes = PDF3DExport::CameraToWorld({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    const std::vector<double> c2w = TestSupport::PdfNumbers(a.view.value("/C2W"));
    ASSERT_EQ(c2w.size(), 12u);
    // Elements 0 to 8 are the camera's three axes, 9 to 11 its position. For a look along z with y
    // up the axes are (-1, 0, 0), (0, -1, 0), (0, 0, 1). The position comes from the fit and is
    // held to ranges below instead of exact values.
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_NEAR(c2w[i], axes[i], 1e-9) << i;
    EXPECT_GT(c2w[9], 0.0);
    // The unfolded carton is four panels and the glue flap wide, 2 x (A + B) + GLUE, and H plus
    // two flaps high. The camera has to stand over that area in x and y.
    EXPECT_LT(c2w[9], 2 * (CartonSample::A + CartonSample::B) + CartonSample::GLUE);
    EXPECT_GT(c2w[10], 0.0);
    EXPECT_LT(c2w[10], CartonSample::H + 2 * CartonSample::FLAP);
    EXPECT_LT(c2w[11], 0.0);
    EXPECT_GT(c2w[11], -1000.0);
    // The camera is -c2w[11] away from the plane z = 0, and the centre of orbit may lie in front
    // of that plane by less than the carton's height. With the camera at z = -400 and a height of
    // 50 the distance would have to exceed 350.
    EXPECT_GT(a.view.value("/CO").toDouble(), -c2w[11] - CartonSample::H);
    EXPECT_LT(a.view.value("/CO").toDouble(), 1000.0);
    // The full angle in degrees, twice the 26.5 that the poster tests reckon with for half the
    // view. An absent entry would read as 0 and fail.
    EXPECT_DOUBLE_EQ(a.view.value("/P").toObject().value("/FOV").toDouble(), 53.0);

    // The stream holds the scene the library builds of the same design.
    PDF3DExport::DesignScene scene;
    std::string message;
    // The size 512 is the program's own default for --texture, as the help text states. Loading
    // with another size would compare a differently prepared scene.
    ASSERT_TRUE(scene.Load(design.string(), 512, message)) << message;
    PDF3DIntermediateScene built;
    PDF3DRigidAnimation animation;
    // Assembly 0, not frozen and 15 for the duration repeat the defaults the program used in the
    // run above. When a default of the program changes, these arguments have to follow, or the
    // counts may part.
    scene.Build(built, animation, 0, -1, 15.0f, nullptr);
    int meshes = 0;
    // Group models carry no geometry. They count as nodes in the comparison below but not as
    // meshes.
    for (std::size_t i = 0; i < built.GetNoModels(); ++i)
        meshes += built.GetModel(static_cast<int>(i)).HasGeometry() ? 1 : 0;
    int keys = 0;
    for (const PDF3DRANodeMovementData& movement : animation.GetNodeMovements())
        keys += static_cast<int>(movement.GetKeyFrames().size());
    // Without this the comparison could be about a scene in which nothing moves. The sample must
    // yield key frames for the count to mean something.
    ASSERT_GT(keys, 0);
    const std::map<std::string, int> counts = DecodedCounts(a.u3dPath);
    // at() throws when the decoder printed no line of that kind, so a kind that is missing
    // altogether fails the test instead of comparing as 0.
    EXPECT_EQ(counts.at("node"), static_cast<int>(built.GetNoModels()));
    EXPECT_EQ(counts.at("mesh"), meshes);
    EXPECT_EQ(counts.at("key"), keys);
    EXPECT_EQ(counts.at("view node"), 1);

    // The log's start line, in the temporary folder.
    std::ifstream log(home.TempFolder() / "Jov3DTransform.log");
    std::stringstream text;
    // If the log could not be opened the text stays empty, and the search for the start line
    // fails.
    text << log.rdbuf();
    EXPECT_NE(text.str().find("---- Starting Jov3DTransform.log ----"), std::string::npos) << text.str();
}

// Each case sets one group of options and then checks every property of the view, so an option
// that also disturbs a neighbouring property is caught by the defaults expected for the rest.
TEST_F(Jov3DToPDF3DProgram, OptionsShapeTheDefaultView)
{
    // The position in this matrix is a placeholder: cases without --camPosition compare the nine
    // axis elements only, as the camera is then placed by the fit.
    const std::vector<double> defaultMatrix = [] {
        const PDF3DExport::Matrix12 m = PDF3DExport::CameraToWorld({0, 0, -1000}, {0, 0, 1}, {0, 1, 0});
        return std::vector<double>(m.begin(), m.end());
    }();
    struct Case
    {
        std::vector<std::string> args;
        std::vector<double> matrix;
        std::vector<double> background;
        QString lighting;
        bool nearFar;
        // Text the output must contain. Its beginning also says which kind of message is expected,
        // and an empty one means that neither the plane distances nor a warning may be printed.
        std::string line;
    };
    // The first case traced: the look (0, 0, -2) becomes the z axis (0, 0, -1), the up (0, 3, 1)
    // made perpendicular to it is (0, 1, 0), so y points down as (0, -1, 0), and x = y cross z is
    // (1, 0, 0). The position is taken as given. For the planes, "0 500" is reported in the output
    // but gives the view no clipping entries, while "20 400" does both.
    const std::vector<Case> cases = {
        {{"--camPosition", "10 20 500", "--camLookDir", "0 0 -2", "--camUpDir", "0 3 1"},
         {1, 0, 0, 0, -1, 0, 0, 0, -1, 10, 20, 500},
         {1, 1, 1},
         "/CAD",
         false,
         ""},
        {{"--bgColor", "0 0.5 1 0 0 0"}, defaultMatrix, {0, 0.5, 1}, "/CAD", false, ""},
        {{"--nearFarPlane", "0 500"}, defaultMatrix, {1, 1, 1}, "/CAD", false, "Near/Far plane distances : 0/500\n"},
        {{"--nearFarPlane", "20 400"}, defaultMatrix, {1, 1, 1}, "/CAD", true, "Near/Far plane distances : 20/400\n"},
        {{"--lightingScheme", "headlamp"}, defaultMatrix, {1, 1, 1}, "/Headlamp", false, ""},
        // An unknown scheme is CAD, as in the job's tasks, and the output says so.
        {{"--lightingScheme", "Sunset"},
         defaultMatrix,
         {1, 1, 1},
         "/CAD",
         false,
         "Warning: the lighting scheme \"Sunset\" is unknown and taken as CAD (the schemes: Artwork, None, White, "
         "Day, Night, Hard, Primary, Blue, Red, Cube, CAD, Headlamp)\n"},
        {{"--lightingScheme", ""}, defaultMatrix, {1, 1, 1}, "/CAD", false, "Warning: the lighting scheme \"\" is"},
    };
    for (const Case& c : cases)
    {
        // Each round overwrites this file, so it is inspected before the next run. The assertion
        // on the status keeps a failed run from being judged by the document of the round before.
        const std::filesystem::path pdf = folder / "options.pdf";
        std::vector<std::string> args{"--input", design.string(), "--output", pdf.string(), "--openFile=false"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string output;
        ASSERT_EQ(Run(args, output), 0) << c.args.front() << "\n" << output;
        const Annotation a = Inspect(pdf, folder);
        const std::vector<double> matrix = TestSupport::PdfNumbers(a.view.value("/C2W"));
        ASSERT_EQ(matrix.size(), 12u) << c.args.front();
        // Without a camera position the camera stands where it frames the model, nearer than the
        // metre of old, in front of it.
        const bool placed = c.args.front() == "--camPosition";
        // With a given position all twelve elements must match; otherwise only the axes, because
        // the last three depend on the model's extent.
        for (std::size_t i = 0; i < (placed ? 12u : 9u); ++i)
            EXPECT_NEAR(matrix[i], c.matrix[i], 1e-6) << c.args.front() << " " << i;
        if (!placed)
        {
            EXPECT_LT(matrix[11], 0.0) << c.args.front();
            EXPECT_GT(matrix[11], -1000.0) << c.args.front();
        }
        // --bgColor takes six numbers, and the view's background holds the first three: "0 0.5 1 0
        // 0 0" gives 0, 0.5, 1. The comparison is exact, which works because these values have
        // exact binary forms; a colour such as 0.1 might need a tolerance.
        EXPECT_EQ(TestSupport::PdfNumbers(a.view.value("/BG").toObject().value("/C")), c.background) << c.args.front();
        EXPECT_EQ(a.view.value("/LS").toObject().value("/Subtype").toString(), c.lighting) << c.args.front();
        const QJsonObject projection = a.view.value("/P").toObject();
        EXPECT_EQ(projection.contains("/CS"), c.nearFar) << c.args.front();
        if (c.nearFar)
        {
            EXPECT_EQ(projection.value("/CS").toString(), "/XNF");
            // These are the distances of the one case with nearFar set. Another such case with
            // other distances needs them as fields of its own.
            EXPECT_DOUBLE_EQ(projection.value("/N").toDouble(), 20.0);
            EXPECT_DOUBLE_EQ(projection.value("/F").toDouble(), 400.0);
        }
        // rfind with position 0 asks whether the text starts with the word. Comparing the two
        // truths checks both ways: the message is there when expected and absent when not.
        EXPECT_EQ(output.find("Near/Far plane distances") != std::string::npos, c.line.rfind("Near/Far", 0) == 0)
            << output;
        EXPECT_EQ(output.find("Warning") != std::string::npos, c.line.rfind("Warning", 0) == 0) << output;
        if (!c.line.empty())
        {
            EXPECT_NE(output.find(c.line), std::string::npos) << output;
        }
    }
}

// --openFile=true hands the document to the desktop's viewer; when none can show it (status 3)
// or there is none, the output says so and names the file, and the document stands.
TEST_F(Jov3DToPDF3DProgram, OpeningTheFileSaysWhenNothingCouldOpenIt)
{
    // This folder becomes the whole PATH of the program, so the machine's own xdg-open cannot be
    // found and no viewer starts during the test.
    const std::filesystem::path bin = folder / "bin";
    std::filesystem::create_directories(bin);
    const std::filesystem::path pdf = folder / "opened.pdf";
    for (const bool withOpener : {true, false})
    {
        // Nothing is there in the first round, which remove reports by its result and not by
        // throwing. In the second round it takes away the script of the first.
        std::filesystem::remove(bin / "xdg-open");
        if (withOpener)
        {
            // The temporary stream is closed at the end of this statement. That matters because a
            // file still open for writing cannot be executed on Linux. The script names its shell
            // by full path and uses a builtin, so the shortened PATH does not hinder it.
            std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 3\n";
            std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        }
        std::string output;
        // env sets PATH for the child alone and leaves the test process as it is. It looks up bare
        // names in the new PATH, so JOV_PDF_PROGRAM has to be a path. The status must be 0 in both
        // rounds: a document that was written but not shown counts as success.
        ASSERT_EQ(TestSupport::RunProcess({"/usr/bin/env", "PATH=" + bin.string(), JOV_PDF_PROGRAM, "--input",
                                           design.string(), "--output", pdf.string(), "--openFile=true"},
                                          output),
                  0)
            << output;
        // The failed opening must not have cost the document anything: it still has to pass the
        // check.
        std::string check;
        EXPECT_EQ(TestSupport::RunProcess({"qpdf", "--check", pdf.string()}, check), 0) << check;
        const std::string why =
            withOpener ? "xdg-open ended with status 3" : "cannot start xdg-open: No such file or directory";
        EXPECT_NE(output.find("Warning: " + pdf.string() + " was written but could not be opened: " + why),
                  std::string::npos)
            << output;
    }
}

// Each case is one run with its expected status and a piece of its output. None of them may leave
// a document behind.
TEST_F(Jov3DToPDF3DProgram, EveryFailureHasItsStatusAndWritesNothing)
{
    const std::filesystem::path unreadable = folder / "text.des3";
    std::ofstream(unreadable) << "no design";
    // All cases share this path and nothing removes it in between, so a document written by one
    // case would show in the following ones too.
    const std::string out = (folder / "out.pdf").string();
    struct Case
    {
        std::vector<std::string> args;
        // A status keeps the low eight bits of the exit value, so 255 is also what an exit value
        // of -1 turns into.
        int status;
        std::string message;
    };
    // Status 2 goes with options that are unknown or have a value out of range, 1 with a file that
    // cannot be read, an assembly that is not there or an output that cannot be written, and 255
    // with an input path that is missing or names a folder. The drawing with "--freeze 0" ends
    // with 1: the missing assembly is reported, not the step.
    const std::vector<Case> cases = {
        {{"--input", threeSteps.string(), "--freeze", "3"},
         2,
         "Error: Freeze step 3 exceeds maximum (2): the option '--freeze' takes -1 or a step from 0 to 2\n"},
        {{"--input", design.string(), "--freeze", "-2"}, 2, "Error: the option '--freeze' takes -1 (not frozen)"},
        {{"--input", flat.string(), "--freeze", "0"}, 1, "Failed to retrieve valid assembly with id = 0: the file"},
        {{"--input", flat.string()},
         1,
         "Failed to retrieve valid assembly with id = 0: the file holds a 2D drawing and no 3D assembly; open it in "
         "Jovalen3D and fold it first\n"},
        {{"--input", design.string(), "--assembly", "7"}, 1, "Failed to retrieve valid assembly with id = 7"},
        {{"--input", design.string(), "--texture", "0"}, 2, "Error: the option '--texture' takes a texture size"},
        {{"--input", design.string(), "--texture", "-5"}, 2, "Error: the option '--texture' takes a texture size"},
        {{"--input", design.string(), "--bgColor", "0.2 0.3 0.4"},
         2,
         "Error: the option '--bgColor' takes 6 numbers separated by blanks, not \"0.2 0.3 0.4\""},
        {{"--input", design.string(), "--bgColor", "red"}, 2, "Error: the option '--bgColor' takes 6 numbers"},
        {{"--input", design.string(), "--bgColor", "0 0 0 0 0"}, 2, "Error: the option '--bgColor' takes 6 numbers"},
        {{"--input", design.string(), "--camPosition", "0 0"}, 2, "Error: the option '--camPosition' takes 3 numbers"},
        {{"--input", design.string(), "--nearFarPlane", "20 far"}, 2, "Error: the option '--nearFarPlane' takes 2"},
        {{"--input", design.string(), "--duration", "0"}, 2, "Error: the option '--duration' takes a number"},
        {{"--input", unreadable.string()}, 1, "Failed to read " + unreadable.string() + " : Invalid file format..."},
        {{"--input", design.string(), "--output", (folder / "missing" / "x.pdf").string()}, 1, "error writing"},
        {{"--input", design.string(), "--bogus"}, 2, "Allowed options"},
        {{"--input", design.string(), "--time", "0.5"}, 2, "Allowed options"},
        {{"-i", design.string()}, 2, "Allowed options"},
        {{"--output", out}, 255, "Input file path was not set.\n"},
        {{"--input", folder.string()}, 255, "File " + folder.string() + " is a folder, not a file! -> Exiting\n"},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> args = c.args;
        // Only the exact word "--output" is recognised. A case written as "--output=..." would be
        // given a second output.
        if (std::find(args.begin(), args.end(), "--output") == args.end())
            args.insert(args.end(), {"--output", out});
        args.push_back("--openFile=false");
        std::string output;
        EXPECT_EQ(Run(args, output), c.status) << c.args.back() << "\n" << output;
        // The messages are parts of the output. Those that end in a line break also pin the end of
        // the line, the others leave the rest of it open.
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.args.back();
    }

    // Asking for help is no failure, hence status 0. The lines searched for fix the printed
    // defaults as well, among them those the first test repeats when it builds its own scene.
    std::string help;
    EXPECT_EQ(Run({"--help"}, help), 0);
    for (const char* line : {"Allowed options:", "--lightingScheme arg", "--duration arg (=15)", "--openFile arg (=1)",
                             "--freeze arg (=-1)", "--texture arg (=512)", "Near/far plane distances"})
        EXPECT_NE(help.find(line), std::string::npos) << line << "\n" << help;
}

TEST_F(Jov3DToPDF3DProgram, AFrozenExportHoldsTheStepWithoutPlayControls)
{
    const std::filesystem::path pdf = folder / "frozen.pdf";
    std::string output;
    ASSERT_EQ(Run({"--input", design.string(), "--output", pdf.string(), "--freeze", "2", "--openFile=false"}, output),
              0)
        << output;
    const Annotation a = Inspect(pdf, folder);
    EXPECT_EQ(a.annotations, 1);
    // The start script is a stream of its own. Inspect had the streams written out, so its text is
    // found under the object number, just as the U3D data is.
    const QString script = a.stream.value("/OnInstantiate").toString();
    std::ifstream in(folder / ("stream-" + script.section(' ', 0, 0).toStdString()));
    std::stringstream text;
    text << in.rdbuf();
    // Finding the background call shows that the script was really read. Without it the next check
    // would also pass on an empty or missing file.
    EXPECT_NE(text.str().find("scene.background.setColor"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("Animation_play"), std::string::npos) << text.str();
}

namespace
{
// A string as qpdf's JSON gives it, without its "u:" mark.
std::string Text(const QJsonValue& value)
{
    const QString text = value.toString();
    return (text.startsWith("u:") ? text.mid(2) : text).toStdString();
}
} // namespace

// Outside a 3D viewer the page shows the poster of the model at its default view, as page content
// and as the annotation's appearance; a camera that looks away shows the background only.
// Without camera options the first 3D view frames the model as the page picture does: the model
// as its export leaves it (the frozen step, or the folded end of the animation), its box as the
// OBJ converter writes it (read by assimp), projected through the view's camera and angle as a
// viewer does, centred in the view's rectangle and within it.
TEST_F(Jov3DToPDF3DProgram, TheFirst3DViewFramesTheModelAsThePictureDoes)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> pdfArgs, objArgs;
        // Given here by hand and not read from the document. The animated view is 36 units lower
        // than the frozen one, whose page has no buttons, so a change of the page's layout has to
        // be repeated here.
        double width, height; // the view's rectangle
    };
    const std::vector<Case> cases = {
        {"frozen", {"--freeze=3"}, {"--freeze", "3"}, 500, 500},
        {"animated", {}, {}, 500, 464},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::filesystem::path pdf = folder / (std::string(c.name) + "-view.pdf");
        const std::filesystem::path obj = folder / (std::string(c.name) + "-view.obj");
        std::vector<std::string> args{"--input=" + design.string(), "--output=" + pdf.string(), "--openFile=false"};
        args.insert(args.end(), c.pdfArgs.begin(), c.pdfArgs.end());
        std::string output;
        ASSERT_EQ(Run(args, output), 0) << output;
        // The OBJ converter gets the same design and step, so its box is that of the model in the
        // state the document shows. Unlike the program under test it takes the short options -i
        // and -o.
        std::vector<std::string> objArgs{JOV_OBJ_PROGRAM, "-i", design.string(), "-o", obj.string()};
        objArgs.insert(objArgs.end(), c.objArgs.begin(), c.objArgs.end());
        ASSERT_EQ(TestSupport::RunProcess(objArgs, output), 0) << output;
        const TestSupport::AssimpInfo box = TestSupport::RunAssimpInfo(obj.string());
        ASSERT_TRUE(box.Read() && box.hasBox) << box.report;

        const Annotation a = Inspect(pdf, folder);
        const std::vector<double> c2w = TestSupport::PdfNumbers(a.view.value("/C2W"));
        ASSERT_EQ(c2w.size(), 12u);
        const double fov = a.view.value("/P").toObject().value("/FOV").toDouble();
        ASSERT_GT(fov, 0.0);
        // Units of the page for one unit sideways at distance one. The angle spans the smaller
        // side: for 500 x 464 and 53 degrees it is 232 / tan(26.5 degrees), about 465, so a point
        // 465 away and 100 to the side lands 100 from the centre.
        const double scale = std::min(c.width, c.height) / 2 / std::tan(fov / 2 * 3.14159265358979323846 / 180);
        // The bounds start the wrong way round, so that the first corner sets both of them.
        double low[2] = {1e300, 1e300}, high[2] = {-1e300, -1e300};
        for (int corner = 0; corner < 8; ++corner)
        {
            // The three bits of the number choose the corner: 5 is binary 101, which takes the
            // largest x, the smallest y and the largest z.
            const double p[3] = {(corner & 1) ? box.maximum[0] : box.minimum[0],
                                 (corner & 2) ? box.maximum[1] : box.minimum[1],
                                 (corner & 4) ? box.maximum[2] : box.minimum[2]};
            double camera[3] = {0, 0, 0};
            // World to camera: the position is subtracted and the rest projected onto each axis,
            // stored as three consecutive elements. This undoes the view's matrix without
            // inverting it, as its axes are perpendicular and of length one.
            for (int axis = 0; axis < 3; ++axis)
                for (int k = 0; k < 3; ++k)
                    camera[axis] += (p[k] - c2w[9 + k]) * c2w[3 * axis + k];
            // The projection divides by this depth. A corner at or behind the camera would give a
            // meaningless or mirrored point, so the test stops here.
            ASSERT_GT(camera[2], 0.0) << "the model lies in front of the camera";
            const double screen[2] = {c.width / 2 + scale * camera[0] / camera[2],
                                      c.height / 2 + scale * camera[1] / camera[2]};
            for (int k = 0; k < 2; ++k)
            {
                low[k] = std::min(low[k], screen[k]);
                high[k] = std::max(high[k], screen[k]);
            }
        }
        const double size[2] = {c.width, c.height};
        for (int k = 0; k < 2; ++k)
        {
            // The tolerance is two percent of the side, 10 units on 500. The box's projection is
            // centred, which need not be the same as the box's centre being in the middle, since
            // nearer corners spread wider.
            EXPECT_NEAR((low[k] + high[k]) / 2, size[k] / 2, 0.02 * size[k]) << k << ": " << low[k] << "-" << high[k];
            EXPECT_GE(low[k], 0.0) << k;
            EXPECT_LE(high[k], size[k]) << k;
        }
        // It fills the view along one side at least, as the picture does.
        EXPECT_GT(std::max((high[0] - low[0]) / size[0], (high[1] - low[1]) / size[1]), 0.6)
            << low[0] << "-" << high[0] << ", " << low[1] << "-" << high[1];
    }
}

TEST_F(Jov3DToPDF3DProgram, ThePageShowsTheModelWithoutA3DViewer)
{
    const std::vector<std::string> framing{"--camPosition=-45 125 140", "--camLookDir=75 -75 -160",
                                           "--centerRotation=30 50 -20"};
    struct Case
    {
        const char* name;
        std::vector<std::string> args;
        // Bounds for the share of the picture that shows the model. Two zeros demand that nothing
        // of it is drawn.
        double least, most;
    };
    const std::vector<Case> cases = {
        {"animated", framing, 0.05, 0.9},
        {"frozen", {"--freeze=3", framing[0], framing[1], framing[2]}, 0.05, 0.9},
        // Without a camera position the folded box fills most of the picture, whole.
        {"fitted", {}, 0.15, 0.95},
        {"far", {"--camPosition=0 0 -1000"}, 0.001, 0.05},
        {"away", {"--camPosition=0 0 -1000", "--camLookDir=0 0 -1"}, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        const std::filesystem::path pdf = folder / (std::string(c.name) + ".pdf");
        std::vector<std::string> args{"--input=" + design.string(), "--output=" + pdf.string(), "--openFile=false"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string output;
        ASSERT_EQ(Run(args, output), 0) << c.name << output;
        // No prefix for streams is given, as this test looks only at dictionaries.
        const TestSupport::PdfObjects objects = TestSupport::ReadPdfObjects(pdf.string());
        ASSERT_TRUE(objects.Read()) << objects.report;
        const QString page = objects.Pages().at(0);
        const std::vector<QString> found = objects.Annotations3D(page);
        ASSERT_EQ(found.size(), 1u) << c.name;
        const QJsonObject annotation = objects.Dictionary(found.front());
        // Over the annotation, not the buttons below it.
        for (const char* reader : {"pdftoppm", "gs"})
        {
            // Two independent readers draw the page, so the picture does not hang on the habits of
            // one of them. The extent is filled in along with the share.
            TestSupport::DrawnExtent extent;
            const double share = TestSupport::DrawnShare(
                pdf, folder, TestSupport::PdfNumbers(annotation.value("/Rect")).at(1), reader, &extent);
            EXPECT_GE(share, c.least) << c.name << " " << reader;
            EXPECT_LE(share, c.most) << c.name << " " << reader;
            if (std::string(c.name) == "fitted")
            {
                // A long, narrow model need not fill both directions, so the larger one counts.
                // Not touching the edge then shows that the model was not cut off.
                EXPECT_GE(std::max(extent.across, extent.down), 0.8) << reader;
                EXPECT_FALSE(extent.atEdge) << reader;
            }
        }
        // Any step of the way from /AP to the form, and on to its image, may be a reference, so
        // each value is resolved before it is entered.
        const QJsonObject normal =
            objects.Resolved(objects.Resolved(annotation.value("/AP")).toObject().value("/N")).toObject();
        EXPECT_EQ(normal.value("/Subtype").toString(), "/Form") << c.name;
        const QJsonObject image =
            objects
                .Resolved(objects.Resolved(objects.Resolved(normal.value("/Resources")).toObject().value("/XObject"))
                              .toObject()
                              .value("/Poster"))
                .toObject();
        EXPECT_EQ(image.value("/Subtype").toString(), "/Image") << c.name;
        const std::vector<double> rect = TestSupport::PdfNumbers(annotation.value("/Rect"));
        ASSERT_EQ(rect.size(), 4u);
        // One and a half pixels per unit of the annotation's rectangle.
        EXPECT_EQ(image.value("/Width").toInt(), static_cast<int>(1.5 * (rect[2] - rect[0]))) << c.name;
        // The cast drops fractions: a rectangle of 500 x 464 gives 750 x 696 pixels.
        EXPECT_EQ(image.value("/Height").toInt(), static_cast<int>(1.5 * (rect[3] - rect[1]))) << c.name;
        // The page draws the same picture.
        const QJsonObject pageObjects =
            objects
                .Resolved(objects.Resolved(objects.Dictionary(page).value("/Resources")).toObject().value("/XObject"))
                .toObject();
        EXPECT_EQ(pageObjects.size(), 1) << c.name;
    }
}

// An animated export gets the buttons of its control set under the 3D content, each running its
// function of the control script; a frozen one gets none.
TEST_F(Jov3DToPDF3DProgram, AnimatedExportHasTheControlButtons)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> args;
        // The order counts: the labels are compared as a list, in the order in which the page
        // lists its annotations.
        std::vector<std::string> buttons;
    };
    const std::vector<std::string> all{"Play",           "Pause",        "Stop",         "Next frame",
                                       "Previous frame", "First frame",  "Last frame",   "Slower",
                                       "Faster",         "Normal speed", "Default view", "Play from the start"};
    const std::vector<Case> cases = {{"animated", {}, all}, {"frozen", {"--freeze=1"}, {}}};
    for (const Case& c : cases)
    {
        const std::filesystem::path pdf = folder / (std::string(c.name) + "-buttons.pdf");
        std::vector<std::string> args{"--input=" + design.string(), "--output=" + pdf.string(), "--openFile=false"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string output;
        ASSERT_EQ(Run(args, output), 0) << c.name << output;
        std::string check;
        EXPECT_EQ(TestSupport::RunProcess({"qpdf", "--check", pdf.string()}, check), 0) << check;
        // The prefix carries the case's name, so the streams of the two documents do not overwrite
        // each other.
        const std::filesystem::path streams = folder / (std::string(c.name) + "-streams");
        const TestSupport::PdfObjects objects = TestSupport::ReadPdfObjects(pdf.string(), streams.string());
        ASSERT_TRUE(objects.Read()) << objects.report;
        const QString page = objects.Pages().at(0);
        const QJsonObject annotation = objects.Dictionary(objects.Annotations3D(page).at(0));
        const QString scriptRef =
            objects.Dictionary(annotation.value("/3DD").toString()).value("/OnInstantiate").toString();
        std::ifstream in(streams.string() + "-" + scriptRef.section(' ', 0, 0).toStdString());
        std::stringstream text;
        text << in.rdbuf();
        const std::string script = text.str();
        const std::vector<double> rect = TestSupport::PdfNumbers(annotation.value("/Rect"));
        ASSERT_EQ(rect.size(), 4u);

        std::vector<std::string> names;
        for (const QJsonValue& value : objects.Resolved(objects.Dictionary(page).value("/Annots")).toArray())
        {
            const QJsonObject widget = objects.Resolved(value).toObject();
            // The page's list also holds the 3D annotation, which is no form field and is passed
            // over.
            if (widget.value("/Subtype").toString() != "/Widget")
                continue;
            EXPECT_EQ(widget.value("/FT").toString(), "/Btn");
            // 65536 is bit 17 of a button field's flags, which PDF defines as push button. The
            // equality also demands that no other flag is set.
            EXPECT_EQ(widget.value("/Ff").toInt(), 65536) << "a push button";
            names.push_back(Text(widget.value("/TU")));
            // Below the 3D content, inside the page.
            const std::vector<double> box = TestSupport::PdfNumbers(widget.value("/Rect"));
            ASSERT_EQ(box.size(), 4u);
            // PDF's y grows upwards: element 3 is the button's upper edge and element 1 of the
            // annotation's rectangle its lower one.
            EXPECT_LE(box[3], rect[1]) << names.back();
            EXPECT_GE(box[0], 0.0);
            EXPECT_LE(box[2], 500.0);
            // Its script calls a function the 3D content's script defines.
            const QJsonObject action = objects.Resolved(widget.value("/A")).toObject();
            EXPECT_EQ(action.value("/S").toString(), "/JavaScript");
            const std::string js = Text(action.value("/JS"));
            const std::size_t at = js.find("context3D.");
            ASSERT_NE(at, std::string::npos) << js;
            // Takes the name between the ten characters of "context3D." and the next bracket. In
            // "context3D.Animation_play()" the bracket is at 24, so 24 - 0 - 10 = 14 characters
            // are cut out, and the script must then contain "function Animation_play(".
            const std::string call = js.substr(at + 10, js.find('(', at) - at - 10);
            EXPECT_NE(script.find("function " + call + "("), std::string::npos) << call;
            const QJsonObject appearance =
                objects.Resolved(objects.Resolved(widget.value("/AP")).toObject().value("/N")).toObject();
            EXPECT_EQ(appearance.value("/Subtype").toString(), "/Form") << names.back();
        }
        EXPECT_EQ(names, c.buttons) << c.name;
        // The form's fields hang on the catalog, which is reached through the trailer's /Root.
        const QJsonObject catalog =
            objects.Resolved(objects.objects.value("trailer").toObject().value("value").toObject().value("/Root"))
                .toObject();
        const QJsonArray fields =
            objects.Resolved(objects.Resolved(catalog.value("/AcroForm")).toObject().value("/Fields")).toArray();
        // Each button must also be registered in the document's form. In a frozen export an absent
        // form resolves to an empty list, which matches the 0 expected.
        EXPECT_EQ(static_cast<std::size_t>(fields.size()), c.buttons.size()) << c.name;
    }
}

namespace
{
// A set, because the two files may list corners in another order or repeat one that several faces
// share. Only which pairs occur is compared.
typedef std::set<std::pair<long long, long long>> Coordinates;

// A coordinate pair to 1e-5, so that two writers' rounding compares equal.
std::pair<long long, long long> Rounded(double u, double v) { return {std::llround(u * 1e5), std::llround(v * 1e5)}; }

// The texture coordinates of every mesh assimp reads from the file (its text dump).
Coordinates AssimpTextureCoordinates(const std::filesystem::path& model, std::string& report)
{
    // replace_extension changes the path it is called on, hence the copy. The dump lands beside
    // the model and replaces that of an earlier round.
    const std::filesystem::path dump = std::filesystem::path(model).replace_extension(".assxml");
    Coordinates found;
    // On failure the set stays empty and the report tells why. The caller expects four corners, so
    // its comparison fails then.
    if (TestSupport::RunProcess({"assimp", "dump", model.string(), dump.string()}, report) != 0)
        return found;
    std::ifstream in(dump);
    bool inside = false;
    for (std::string line; std::getline(in, line);)
    {
        // The opening mark is no part of the closing one, which has a slash after the bracket, so
        // the order of these two checks does not matter.
        if (line.find("<TextureCoords") != std::string::npos)
            inside = true;
        else if (line.find("</TextureCoords") != std::string::npos)
            inside = false;
        else if (inside)
        {
            std::istringstream words(line);
            double u = 0, v = 0;
            // Lines that do not begin with two numbers are skipped, and a third component is
            // ignored.
            if (words >> u >> v)
                found.insert(Rounded(u, v));
        }
    }
    return found;
}
} // namespace

// An asset whose material mirrors its texture: the PDF's U3D and the OBJ converter's file (read
// by assimp) give its corners the same texture coordinates, mirrored as the material says.
TEST_F(Jov3DToPDF3DProgram, AMirroredAssetTextureHasTheCoordinatesOfTheObjFile)
{
    const std::string print = (folder / "print.png").string();
    ASSERT_TRUE(CartonSample::WritePrint(print));
    // A quad of four corners with (u, v) stored as the program holds them.
    const std::vector<std::pair<double, double>> stored{{0.1, 0.2}, {0.7, 0.2}, {0.7, 0.9}, {0.1, 0.9}};
    // The stored values are chosen so that each mirroring shows: u is 0.1 or 0.7 and mirrored 0.9
    // or 0.3, v is 0.2 or 0.9 and mirrored 0.8 or 0.1. With values symmetric about one half a
    // forgotten mirroring would give the same set.
    const struct
    {
        bool mirrorX, mirrorY;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("mirrored in x ") + (c.mirrorX ? "yes" : "no") + ", in y " +
                     (c.mirrorY ? "yes" : "no"));
        JovEntities::JovFactory document;
        // Set before the print is loaded, as the image comes from the document's own store below.
        document.SetImageStore(new JovImageStoreGdiplus());
        JovEntities::JovAssembly* assembly = document.CreateNewAssembly(0, 0, "Main");
        JovEntities::JovShapeAsset* asset = document.CreateNewShapeAsset("decal", 0, false);
        auto* mesh = new JovEntities::JovAssetMesh(asset);
        const uint32_t layers[4] = {2, 0, 0, 0};
        // Room for four points and two faces, which the calls below fill by index.
        mesh->Allocate(4, 2, layers);
        for (uint32_t v = 0; v < 4; ++v)
        {
            // The comparisons count as 0 or 1, so the points 0 to 3 are (0, 0), (10, 0), (10, 10)
            // and (0, 10): once round the square, in step with the stored coordinates.
            mesh->SetPoint(v, Point_3(10.0 * (v == 1 || v == 2), 10.0 * (v >= 2), 0));
            mesh->SetNormal(v, Vector_3(0, 0, 1));
            mesh->SetTextureCoord(0, v, Point_2(stored[v].first, stored[v].second));
        }
        // The two triangles share the diagonal from point 0 to point 2, and with it two pairs of
        // coordinates.
        const uint32_t first[3] = {0, 1, 2};
        const uint32_t second[3] = {0, 2, 3};
        mesh->SetFace(0, JovEntities::JovAssetFace(3, first));
        mesh->SetFace(1, JovEntities::JovAssetFace(3, second));
        // Index 0 is the asset's first material, added further down with the two mirror flags of
        // the case.
        mesh->SetMaterialIndex(0);
        asset->AddMesh(mesh);
        JovEntities::JovTextureWrapperSingle* texture = JovEntities::JovTextureWrapperSingle::Instantiate();
        texture->SetImage(document.GetImageStore()->LoadFromFile(print));
        const JovEntities::JovTextureWrapperSingle* textures[4] = {texture, nullptr, nullptr, nullptr};
        asset->AddMaterial(JovEntities::JovMaterial(), textures, true, c.mirrorX, c.mirrorY);
        asset->AddNode(1, 0, {0}, Aff_transformation_3(CGAL::IDENTITY));
        asset->ResetDims(true);
        assembly->CreateNewSolid(asset, "decal",
                                 {JovEntities::JovPositionLink(Aff_transformation_3(CGAL::IDENTITY), 1.0)});
        // Both converters read this one saved file, so a difference between their results cannot
        // come from the input.
        const std::filesystem::path fixture = folder / "decal.des3";
        std::string error;
        ASSERT_TRUE(CartonSample::Save(document, fixture.string(), error)) << error;

        std::string output;
        const std::filesystem::path obj = folder / "decal.obj";
        ASSERT_EQ(TestSupport::RunProcess({JOV_OBJ_PROGRAM, "-i", fixture.string(), "-o", obj.string()}, output), 0)
            << output;
        const std::filesystem::path pdf = folder / "decal.pdf";
        ASSERT_EQ(Run({"--input", fixture.string(), "--output", pdf.string(), "--openFile=false"}, output), 0)
            << output;

        Coordinates expected;
        // Both files hold v turned over against the stored value, and mirroring in y cancels that.
        // The corner (0.1, 0.2) becomes (0.1, 0.8) unmirrored, (0.9, 0.8) mirrored in x, (0.1,
        // 0.2) mirrored in y and (0.9, 0.2) in both.
        for (const auto& [u, v] : stored)
            expected.insert(Rounded(c.mirrorX ? 1.0 - u : u, c.mirrorY ? v : 1.0 - v));
        EXPECT_EQ(AssimpTextureCoordinates(obj, output), expected) << output;

        const Annotation a = Inspect(pdf, folder);
        std::string decoded;
        ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(),
                                           JOV_SOURCE_DIR "/Platform/U3D/tests/data/u3d_decode.py", "scene", a.u3dPath},
                                          decoded),
                  0)
            << decoded;
        Coordinates written;
        std::istringstream lines(decoded);
        for (std::string line; std::getline(lines, line);)
        {
            std::istringstream words(line);
            std::string kind;
            double u = 0, v = 0;
            // Only lines made of the word "uv" and two numbers count. For other lines either the
            // reading of the numbers fails or the kind differs.
            if (words >> kind >> u >> v && kind == "uv")
                written.insert(Rounded(u, v));
        }
        // The same expected set serves both files, so passing twice also means that the two
        // converters agree.
        EXPECT_EQ(written, expected);
    }
}
