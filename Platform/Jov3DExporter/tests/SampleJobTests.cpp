// The runner on a job the 3D program's generator writes for the sample carton, with the real
// converters beside it.
#include "RunnerFixture.h"

#include <SampleCarton/CartonSample.h>

#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <TestSupport/PeerToolReports.h>

#include <zip.h>

#include <algorithm>

// Runs three tasks from one saved job: the design to OBJ, the same design to STL, and the opening
// of the OBJ. Each output is then read by an outside tool, so a SUCCESS status alone does not pass
// the test.
TEST_F(RunnerFixture, SampleCartonToObjAndStlThenOpenedGivesThreeSuccesses)
{
    // The space in the folder name checks that paths reach the converters and the opener as one
    // argument.
    const fs::path design = dir.Path() / "carton folder" / "carton.des3";
    fs::create_directories(design.parent_path());
    // Works on a copy, so the sample in the source tree stays out of the job's reach.
    fs::copy_file(fs::path(JOV_SOURCE_DIR) / "samples" / "carton.des3", design);
    const fs::path obj = dir.Path() / "carton folder" / "carton.obj";
    const fs::path stl = dir.Path() / "carton folder" / "carton.stl";
    InstallOpener();

    job.Initialize();
    const int in = job.AddPath(Stored(design), true);
    const int objPath = job.AddPath(Stored(obj), true);
    const int stlPath = job.AddPath(Stored(stl), true);
    const int toObj = job.AddTaskDes3ToObj(in, 0, objPath, -1, 1.0, 512);
    job.AddTaskDes3ToStl(in, 0, stlPath, -1, 1.0);
    const int open = job.AddTaskOpenShellExecute(objPath);
    // The opening needs the finished OBJ, so it depends on that conversion; the STL task has no
    // dependency.
    job.AddDependency(open, toObj);
    ASSERT_TRUE(job.Save());

    std::string log;
    ASSERT_EQ(Run(JOV_EXPORTER_PROGRAM, log), 0) << log;
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"SUCCESS", "SUCCESS", "SUCCESS"})) << ReadAll(ResultsPath());
    // The identifiers follow the order of the AddTask calls: TID-1 is the OBJ, TID-2 the STL and
    // TID-3 the opening.
    EXPECT_EQ(Column("taskID"), (std::vector<std::string>{"TID-1", "TID-2", "TID-3"}));
    std::string lint;
    // With --noout xmllint prints no document, and exit code 0 means that the results file is
    // well-formed XML.
    EXPECT_EQ(TestSupport::RunProcess({"xmllint", "--noout", ResultsPath().string()}, lint), 0) << lint;
    // The converters' own lines come between the task's start and end.
    const auto start = log.find("Task TID-1 (Task_DES3_TO_OBJ): start");
    const auto end = log.find("Task TID-1: SUCCESS");
    // Both must be found before they are compared: npos is the largest value, so a missing end
    // would pass the EXPECT_LT.
    ASSERT_NE(start, std::string::npos) << log;
    ASSERT_NE(end, std::string::npos) << log;
    EXPECT_LT(start, end);

    std::string report;
    ASSERT_EQ(TestSupport::RunProcess({"assimp", "info", obj.string()}, report), 0) << report;
    EXPECT_GT(TestSupport::ReportNumber(TestSupport::ReportFields(report), "Faces"), 0) << report;
    // The sample's face meshes are separate open pieces: admesh reads every facet and reports
    // open edges, which is the design, not a fault.
    ASSERT_EQ(TestSupport::RunProcess({"admesh", stl.string()}, report), 0) << report;
    EXPECT_GT(TestSupport::ReportNumber(TestSupport::ReportFields(report), "Number of facets"), 0) << report;
    // The exact content shows that the opener was given the OBJ's full path, space included, and
    // recorded it once.
    EXPECT_EQ(ReadAll(dir.Path() / "opened.txt"), obj.string() + "\n");
    // The design was used, never deleted.
    EXPECT_TRUE(fs::exists(design));
}

// Builds a design with a printed image, converts it to FBX and zips the result, to check that the
// image travels from the design through the converter into the archive.
TEST_F(RunnerFixture, SampleCartonToFbxThenZippedHoldsTheFileAndItsImages)
{
    const fs::path design = dir.Path() / "carton.des3";
    std::string error;
    {
        // Set before the document is built and reset after the inner scope, so the document is
        // destroyed while the factory is still in place.
        JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
        const std::unique_ptr<JovEntities::JovFactory> document = SampleCarton::CartonSample::BuildDocument();
        const std::string print = (dir.Path() / "print.png").string();
        // The print must be on disk first, as ApplyPrint is given its path.
        ASSERT_TRUE(SampleCarton::CartonSample::WritePrint(print));
        ASSERT_TRUE(SampleCarton::CartonSample::ApplyPrint(*document, print));
        ASSERT_TRUE(SampleCarton::CartonSample::Save(*document, design.string(), error)) << error;
    }
    JovEntities::JovTextureWrapperBase::SetInstanceFactory(nullptr);
    const fs::path fbx = dir.Path() / "carton.fbx";
    const fs::path zip = dir.Path() / "carton.zip";

    job.Initialize();
    const int in = job.AddPath(Stored(design), true);
    const int fbxPath = job.AddPath(Stored(fbx), true);
    const int zipPath = job.AddPath(Stored(zip), true);
    const int toFbx = job.AddTaskDes3ToFbx(in, 0, fbxPath, 2, 1.0, 512, 1);
    // The zip task's input is the same path entry that the FBX task writes to, so the file does
    // not exist yet when the job is saved.
    const int toZip = job.AddTaskFbxToZip(fbxPath, false, zipPath);
    // Without this dependency nothing in the job would tell that the FBX has to be written before
    // it is zipped.
    job.AddDependency(toZip, toFbx);
    ASSERT_TRUE(job.Save());

    std::string log;
    ASSERT_EQ(Run(JOV_EXPORTER_PROGRAM, log), 0) << log;
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"SUCCESS", "SUCCESS"})) << ReadAll(ResultsPath()) << log;
    const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(fbx.string());
    EXPECT_TRUE(info.Read() && info.faces > 0) << info.report;
    int zipError = 0;
    zip_t* archive = zip_open(zip.string().c_str(), ZIP_RDONLY, &zipError);
    // An ASSERT, because the calls below need an open archive; zipError holds libzip's code for
    // the failure.
    ASSERT_NE(archive, nullptr) << zipError;
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        names.push_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
    // Closes the archive without writing to it. The names were copied into strings before, since
    // libzip's pointers end with the archive.
    zip_discard(archive);
    // The image is expected in a folder named after the FBX file's stem. Further entries in the
    // archive do not fail the test.
    for (const char* name : {"carton.fbx", "carton/carton_fbx_carton_EXT.png"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}
