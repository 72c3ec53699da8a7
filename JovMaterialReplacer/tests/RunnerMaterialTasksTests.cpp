// The job runner's two material tasks, run by the real runner with the real program beside it.
#include "MaterialFixture.h"

#include <Jov3DExporterJob/ExporterJobGenerator.h>

#include <JovMFCUtilities/CPath.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovShapeFoldable.h>

#include <TestSupport/XmlLint.h>

namespace
{
nsPath::CPath Stored(const fs::path& native) { return nsPath::CPath::FromNative(native); }

// The statuses of the first two task results, in order. A job with one task gives a list of one,
// so callers can compare the whole list; a third result would not be seen.
std::vector<std::string> Statuses(const fs::path& results)
{
    std::vector<std::string> statuses;
    for (int i = 1; i <= 2; ++i)
    {
        // XPath counts from 1, and string() of a node that does not exist is an empty text, which
        // is left out below.
        const TestSupport::XmlLintResult status = TestSupport::XmlLintXPath(
            results, "string(/JobResults/Results/TaskResult[" + std::to_string(i) + "]/@status)");
        EXPECT_EQ(status.status, 0) << status.output;
        if (!status.output.empty())
            statuses.push_back(status.output);
    }
    return statuses;
}

// Copies the four floats into a vector, so that two colours compare by value.
std::vector<float> Diffuse(const JovEntities::JovShapeFoldable& board, CGAL::eSide side)
{
    const JovEntities::JovMaterial material = board.GetMaterial(side);
    return std::vector<float>(material.diffMat, material.diffMat + 4);
}
} // namespace

class RunnerMaterialTasks : public MaterialFixture
{
protected:
    int RunJob(const fs::path& job, std::string& output)
    {
        return TestSupport::RunProcess({JOV_EXPORTER_PROGRAM, "-t", job.string()}, output);
    }
};

TEST_F(RunnerMaterialTasks, AnExtractTaskAndAReplaceTaskAfterItSucceed)
{
    const fs::path design = MakeDesign();
    const fs::path task = dir.Path() / "work.xml";
    // The replace run writes the design the job names, not the one the task file names
    // (work.xml names work.des3).
    const fs::path named = dir.Path() / "work.des3";
    const fs::path rebuilt = dir.Path() / "job named.des3";
    const fs::path job = dir.Path() / "job.xml";
    {
        // The block ends the generator's life before the job is run; only the saved job file is
        // used after it.
        Jov3DExporter::ExporterJobGenerator generator{Stored(job)};
        generator.Initialize();
        const int d = generator.AddPath(Stored(design), true);
        const int x = generator.AddPath(Stored(task), true);
        const int o = generator.AddPath(Stored(rebuilt), true);
        // x is the output of the first task and the input of the second, and work.xml does not
        // exist until the extraction has run.
        const int extract = generator.AddTaskDes3ExtractTextures(d, x, "png");
        const int replace = generator.AddTaskDes3ReplaceTextures(x, o);
        // The task that has to wait comes first, the one it waits for second. Without this the
        // replace task could start before its input is written.
        generator.AddDependency(replace, extract);
        ASSERT_TRUE(generator.Save());
    }
    std::string output;
    EXPECT_EQ(RunJob(job, output), 0) << output;
    // The runner puts its results beside the job and names them after it: job.xml gives
    // job.results.xml.
    EXPECT_EQ(Statuses(dir.Path() / "job.results.xml"), (std::vector<std::string>{"SUCCESS", "SUCCESS"})) << output;
    EXPECT_FALSE(fs::exists(named));
    auto original = Load(design);
    auto first = Load(rebuilt);
    // Both are checked before either is dereferenced in the comparison below.
    ASSERT_TRUE(original && first);
    EXPECT_EQ(Diffuse(*Board(*first), CGAL::eSide::EXTERIOR), Diffuse(*Board(*original), CGAL::eSide::EXTERIOR));

    // The task edited by hand, then applied by a job of its own.
    pugi::xml_document edited = ReadTask(task);
    edited.child("ReplaceTask")
        .child("types")
        .child("Type")
        .child("Materials")
        .find_child_by_attribute("Material", "side", "EXTERIOR")
        .child("LightComponents")
        .find_child_by_attribute("LightComponent", "comp", "DIFFUSE")
        .attribute("value")
        .set_value("0.5 0.25 1 1");
    ASSERT_TRUE(edited.save_file(task.c_str()));
    const fs::path second = dir.Path() / "replace.xml";
    const fs::path edited2 = dir.Path() / "edited.des3";
    {
        Jov3DExporter::ExporterJobGenerator generator{Stored(second)};
        generator.Initialize();
        // C++ does not fix which of the two AddPath calls runs first. That does not matter, as
        // each number goes straight to its own parameter.
        generator.AddTaskDes3ReplaceTextures(generator.AddPath(Stored(task), true),
                                             generator.AddPath(Stored(edited2), true));
        ASSERT_TRUE(generator.Save());
    }
    EXPECT_EQ(RunJob(second, output), 0) << output;
    EXPECT_EQ(Statuses(dir.Path() / "replace.results.xml"), std::vector<std::string>{"SUCCESS"}) << output;
    // Still absent after the second job, so neither run fell back to the output recorded in the
    // task file.
    EXPECT_FALSE(fs::exists(named));
    auto edit = Load(edited2);
    ASSERT_TRUE(edit);
    // Values without rounding in binary, so exact equality is right here.
    EXPECT_EQ(Diffuse(*Board(*edit), CGAL::eSide::EXTERIOR), (std::vector<float>{0.5f, 0.25f, 1, 1}));
}
