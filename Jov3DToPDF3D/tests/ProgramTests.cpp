#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

// Until the document writer exists, no run may look like a success to the job runner.
TEST(Jov3DToPDF3DProgram, RefusesEveryRunWithAMessage)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"--input", "box.des3", "--output", "box.pdf"}})
    {
        std::vector<std::string> argv{JOV_PDF_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        std::string output;
        EXPECT_EQ(TestSupport::RunProcess(argv, output), 1);
        EXPECT_NE(output.find("not available"), std::string::npos) << output;
    }
}
