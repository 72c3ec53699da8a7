// The runner on a job the 3D program's generator writes for the sample carton, with the real
// converters beside it.
#include "RunnerFixture.h"

#include <TestSupport/PeerToolReports.h>

TEST_F(RunnerFixture, SampleCartonToObjAndStlThenOpenedGivesThreeSuccesses)
{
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
    const int toObj = job.AddTaskDes3ToObj(in, 0, objPath, -1, 1.0, 512);
    job.AddTaskDes3ToStl(in, 0, stlPath, -1, 1.0);
    const int open = job.AddTaskOpenShellExecute(objPath);
    job.AddDependency(open, toObj);
    ASSERT_TRUE(job.Save());

    std::string log;
    ASSERT_EQ(Run(JOV_EXPORTER_PROGRAM, log), 0) << log;
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"SUCCESS", "SUCCESS", "SUCCESS"})) << ReadAll(ResultsPath());
    EXPECT_EQ(Column("taskID"), (std::vector<std::string>{"TID-1", "TID-2", "TID-3"}));
    std::string lint;
    EXPECT_EQ(TestSupport::RunProcess({"xmllint", "--noout", ResultsPath().string()}, lint), 0) << lint;
    // The converters' own lines come between the task's start and end.
    const auto start = log.find("Task TID-1 (Task_DES3_TO_OBJ): start");
    const auto end = log.find("Task TID-1: SUCCESS");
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
    EXPECT_EQ(ReadAll(dir.Path() / "opened.txt"), obj.string() + "\n");
    // The design was used, never deleted.
    EXPECT_TRUE(fs::exists(design));
}
