/*
 * Checks that the job schema rejects faulty jobs, by damaging a good one. The test builds a job of
 * four tasks, has it validated, and keeps its text. For each fault it then replaces one piece of
 * that text, writes the result to a second file and expects xmllint to refuse it.
 */
#include "JobFixture.h"

#include <fstream>

// The schema is only worth shipping if it refuses the faults a job could have.
TEST_F(JobFixture, TheSchemaRefusesBrokenJobs)
{
    job.Initialize();
    const int design = job.AddPath(nsPath::CPath::FromStoredText("C:\\box.des3"), true);
    const int stl = job.AddPath(nsPath::CPath::FromStoredText("C:\\box.stl"), true);
    const int pdf = job.AddPath(nsPath::CPath::FromStoredText("C:\\box.pdf"), true);
    // Tasks are numbered in the order they are added: STL is TID-1, the open task TID-2, the PDF
    // 3D task TID-3 and the PDF task TID-4. The faults below search for these ids, so reordering
    // the calls breaks them.
    job.AddTaskDes3ToStl(design, 1, stl, -1, 1.0);
    job.AddTaskOpenShellExecute(stl);
    // Task 2 waits for task 1. This produces the Dependencies element with TID-1 in it that one of
    // the faults edits.
    job.AddDependency(2, 1);
    job.AddTaskDes3ToPdf3d(design, 1, pdf, -1, 15, 1024, {1, 1, 1, 0, 0, 0}, false, {0, 0}, {0, 0, 0}, {0, 0, 1},
                           {0, 1, 0}, {0, 0, 0}, "Day");
    PdfPageLayout layout;
    job.AddTaskU3dToPdf(stl, false, design, pdf, false, false, 0, 0, layout, "", {}, false, false, false);
    SaveValid(job);
    const std::string valid = Text();

    // The text to look for must match the file as the generator saves it, with a space before the
    // closing slash, and not as xmllint prints it.
    struct Fault
    {
        const char* what;
        const char* from;
        const char* to;
    };
    const Fault faults[] = {
        {"a reference to no path", "pathID=\"FID-2\" role=\"output stl\"", "pathID=\"FID-9\" role=\"output stl\""},
        {"a role of another task", "role=\"input des3\"", "role=\"input dae\""},
        {"deleteAfterUsing on an output", "role=\"output stl\" />", "role=\"output stl\" deleteAfterUsing=\"true\" />"},
        {"deleteAfterUsing on an open task", "role=\"input file\" />",
         "role=\"input file\" deleteAfterUsing=\"false\" />"},
        {"no Dependencies", "<Dependencies />", ""},
        {"a dependency that is no task id", "<Dependencies>TID-1</Dependencies>", "<Dependencies>1</Dependencies>"},
        {"an unknown task type", "Task_DES3_TO_STL", "Task_DES3_TO_STEP"},
        {"two tasks with one id", "id=\"TID-2\"", "id=\"TID-1\""},
        {"two items of one path", "path=\"C:\\box.stl\"", "path=\"C:\\box.des3\""},
        {"a decimal comma", "bgColor=\"1.00 1.00", "bgColor=\"1,00 1.00"},
        {"a vector one number short", "camUpDir=\"0.00 1.00 0.00\"", "camUpDir=\"0.00 1.00\""},
        {"a button position of no name", "buttonPositions=\"TOP\"", "buttonPositions=\"MIDDLE\""},
        {"a flag of another form", "freezed=\"false\"", "freezed=\"no\""},
        {"a missing texture size", "<Textures size=\"1024\" />", "<Textures />"},
    };
    const std::filesystem::path broken = dir.Path() / "broken.xml";
    for (const Fault& fault : faults)
    {
        // Starts again from the valid text, so that faults do not add up.
        std::string text = valid;
        const std::size_t at = text.find(fault.from);
        // Should the generator's format change so that the snippet is gone, this stops the test
        // instead of validating an undamaged job.
        ASSERT_NE(at, std::string::npos) << fault.what;
        text.replace(at, std::string(fault.from).size(), fault.to);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // xmllint opens it.
        std::ofstream(broken, std::ios::binary | std::ios::trunc) << text;
        const TestSupport::XmlLintResult result = TestSupport::XmlLintValidate(broken, JOV_EXPORTER_SCHEMA);
        EXPECT_NE(result.status, 0) << fault.what;
        // A status other than 0 could also come from a file or schema that cannot be read. The
        // message shows that the schema itself refused the job.
        EXPECT_NE(result.output.find("fails to validate"), std::string::npos) << fault.what << ": " << result.output;
    }
}
