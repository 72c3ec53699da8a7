// The runner on a job the 3D program's generator writes for the sample carton, with the real
// converters beside it.
#include "RunnerFixture.h"

#include <SampleCarton/CartonSample.h>

#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <TestSupport/PeerToolReports.h>

#include <algorithm>
#include <sstream>

// Two conversions read the same design, and an open task waits for the first. The results are then
// judged by assimp and admesh, which share no code with the converters.
TEST_F(RunnerFixture, SampleCartonToObjAndStlThenOpenedGivesThreeSuccesses)
{
    // The space in the folder name tests that paths reach the converters and the opener as one
    // argument.
    const fs::path design = dir.Path() / "carton folder" / "carton.des3";
    fs::create_directories(design.parent_path());
    fs::copy_file(fs::path(JOV_SOURCE_DIR) / "samples" / "carton.des3", design);
    const fs::path obj = dir.Path() / "carton folder" / "carton.obj";
    const fs::path stl = dir.Path() / "carton folder" / "carton.stl";
    InstallOpener();

    job.Initialize();
    const int in = job.AddPath(Stored(design), true);
    const int objPath = job.AddPath(Stored(obj), true);
    const int stlPath = job.AddPath(Stored(stl), true);
    // This id is kept because the open task depends on it. Nothing waits for the STL task, so its
    // id is dropped.
    const int toObj = job.AddTaskDes3ToObj(in, 0, objPath, -1, 1.0, 512);
    job.AddTaskDes3ToStl(in, 0, stlPath, -1, 1.0);
    const int open = job.AddTaskOpenShellExecute(objPath);
    // Without this the opener might be given a file that has not been written yet.
    job.AddDependency(open, toObj);
    ASSERT_TRUE(job.Save());

    std::string log;
    ASSERT_EQ(Run(JOV_EXPORTER_PROGRAM, log), 0) << log;
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"SUCCESS", "SUCCESS", "SUCCESS"})) << ReadAll(ResultsPath());
    // Task ids follow the order in which the tasks were added, and the results keep that order.
    EXPECT_EQ(Column("taskID"), (std::vector<std::string>{"TID-1", "TID-2", "TID-3"}));
    std::string lint;
    EXPECT_EQ(TestSupport::RunProcess({"xmllint", "--noout", ResultsPath().string()}, lint), 0) << lint;
    // The converters' own lines come between the task's start and end.
    const auto start = log.find("Task TID-1 (Task_DES3_TO_OBJ): start");
    const auto end = log.find("Task TID-1: SUCCESS");
    // Both positions must be checked before they are compared: npos is the largest value, so a
    // missing end line would pass as coming after the start.
    ASSERT_NE(start, std::string::npos) << log;
    ASSERT_NE(end, std::string::npos) << log;
    EXPECT_LT(start, end);

    std::string report;
    ASSERT_EQ(TestSupport::RunProcess({"assimp", "info", obj.string()}, report), 0) << report;
    // The exit code shows that the file could be parsed; the face count shows that it holds
    // geometry.
    EXPECT_GT(TestSupport::ReportNumber(TestSupport::ReportFields(report), "Faces"), 0) << report;
    // The sample's face meshes are separate open pieces: admesh reads every facet and reports
    // open edges, which is the design, not a fault.
    ASSERT_EQ(TestSupport::RunProcess({"admesh", stl.string()}, report), 0) << report;
    EXPECT_GT(TestSupport::ReportNumber(TestSupport::ReportFields(report), "Number of facets"), 0) << report;
    // The fake opener writes one line for each argument. A path split at its space would give two
    // lines, and a second call would add another, so equality proves one call with one whole path.
    EXPECT_EQ(ReadAll(dir.Path() / "opened.txt"), obj.string() + "\n");
    // The design was used, never deleted.
    EXPECT_TRUE(fs::exists(design));
}

// The FBX and the COLLADA document of one design, side by side, share their image folder; their
// ZIP and ZAE archives, listed by unzip, each hold the model and its own images only.
TEST_F(RunnerFixture, SampleCartonToFbxAndColladaThenArchivedEachHoldsItsOwnImages)
{
    // Built here instead of copied, because this test needs a design with a print and a stored
    // point of view.
    const fs::path design = dir.Path() / "carton.des3";
    std::string error;
    {
        // The document needs the texture factory while it is built, printed and saved. The inner
        // block destroys the document before the factory is taken away again below.
        JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
        const std::unique_ptr<JovEntities::JovFactory> document = SampleCarton::CartonSample::BuildDocument();
        const std::string print = (dir.Path() / "print.png").string();
        // The image must be on disk before ApplyPrint is given its path.
        ASSERT_TRUE(SampleCarton::CartonSample::WritePrint(print));
        ASSERT_TRUE(SampleCarton::CartonSample::ApplyPrint(*document, print));
        // The COLLADA document's camera is the design's point of view.
        ASSERT_TRUE(SampleCarton::CartonSample::StorePointOfView(*document));
        ASSERT_TRUE(SampleCarton::CartonSample::Save(*document, design.string(), error)) << error;
    }
    // The factory is static and shared by the whole process, so it is cleared to keep this test
    // from affecting the next.
    JovEntities::JovTextureWrapperBase::SetInstanceFactory(nullptr);
    // All four outputs have the stem carton, which makes both models use the image folder named
    // carton.
    const fs::path fbx = dir.Path() / "carton.fbx";
    const fs::path zip = dir.Path() / "carton.zip";
    const fs::path dae = dir.Path() / "carton.dae";
    const fs::path zae = dir.Path() / "carton.zae";

    job.Initialize();
    const int in = job.AddPath(Stored(design), true);
    const int fbxPath = job.AddPath(Stored(fbx), true);
    const int zipPath = job.AddPath(Stored(zip), true);
    const int daePath = job.AddPath(Stored(dae), true);
    const int zaePath = job.AddPath(Stored(zae), true);
    const int toFbx = job.AddTaskDes3ToFbx(in, 0, fbxPath, 2, 1.0, 512, 1);
    const int toDae = job.AddTaskDes3ToCollada(in, 0, daePath, -1, 1, false, false, 512, 100, "png");
    // Both archives are made once both models (and so both sets of images) are written.
    const int toZip = job.AddTaskFbxToZip(fbxPath, false, zipPath);
    // Each archive waits for both conversions, though it packs one model. If the ZIP were made
    // before the COLLADA images existed, the check that it holds none of them would pass without
    // proving anything.
    job.AddDependency(toZip, toFbx);
    job.AddDependency(toZip, toDae);
    const int toZae = job.AddTaskColladaToZae(daePath, false, zaePath);
    job.AddDependency(toZae, toFbx);
    job.AddDependency(toZae, toDae);
    ASSERT_TRUE(job.Save());

    std::string log;
    ASSERT_EQ(Run(JOV_EXPORTER_PROGRAM, log), 0) << log;
    EXPECT_EQ(Statuses(), (std::vector<std::string>(4, "SUCCESS"))) << ReadAll(ResultsPath()) << log;
    const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(fbx.string());
    EXPECT_TRUE(info.Read() && info.faces > 0) << info.report;
    // The shared folder holds the images of both.
    std::size_t fbxImages = 0, daeImages = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path() / "carton"))
    {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start of the name, and the
        // result adds 0 or 1. The file carton_fbx_carton_EXT.png adds 1 to fbxImages and 0 to
        // daeImages.
        fbxImages += name.rfind("carton_fbx_", 0) == 0;
        daeImages += name.rfind("carton_dae_", 0) == 0;
    }
    // Without images of both kinds, the counts below would agree at zero and show nothing.
    ASSERT_GT(fbxImages, 0u);
    ASSERT_GT(daeImages, 0u);
    // Has unzip print the bare entry names, one on a line. The check inside is an EXPECT because a
    // failing ASSERT returns without a value, which a lambda that returns a list does not allow.
    const auto listing = [](const fs::path& archive) {
        std::string names;
        EXPECT_EQ(TestSupport::RunProcess({"unzip", "-Z1", archive.string()}, names), 0) << names;
        std::vector<std::string> lines;
        std::istringstream in(names);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    const std::vector<std::string> inZip = listing(zip);
    const std::vector<std::string> inZae = listing(zae);
    EXPECT_NE(std::find(inZip.begin(), inZip.end(), "carton.fbx"), inZip.end());
    // Images keep their folder inside the archive, beside the model as on disk.
    EXPECT_NE(std::find(inZip.begin(), inZip.end(), "carton/carton_fbx_carton_EXT.png"), inZip.end());
    EXPECT_NE(std::find(inZae.begin(), inZae.end(), "carton.dae"), inZae.end());
    // A ZAE archive needs this manifest to tell readers which document inside is the root.
    EXPECT_NE(std::find(inZae.begin(), inZae.end(), "manifest.xml"), inZae.end());
    const auto count = [](const std::vector<std::string>& names, const char* prefix) {
        return std::count_if(names.begin(), names.end(),
                             [&](const std::string& name) { return name.rfind(prefix, 0) == 0; });
    };
    // The count on disk must be matched in full, so an archive that lacks one image fails. The
    // result of count_if is signed, hence the casts.
    EXPECT_EQ(count(inZip, "carton/carton_fbx_"), static_cast<std::ptrdiff_t>(fbxImages));
    EXPECT_EQ(count(inZae, "carton/carton_dae_"), static_cast<std::ptrdiff_t>(daeImages));
    // The images of both models lie in one folder, so packing the whole folder would fail here and
    // in the next check.
    EXPECT_EQ(count(inZip, "carton/carton_dae_"), 0) << "the ZIP carries the COLLADA document's images";
    EXPECT_EQ(count(inZae, "carton/carton_fbx_"), 0) << "the ZAE carries the FBX file's images";
}
