#include <JovMFCUtilities/JovGUIDGeneratorWin32.h>
#include <TestSupport/RunProgram.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <fstream>

TEST(JovGUIDGeneratorWin32, TextsAreCanonicalUniqueVersion4Uuids)
{
    const JovGUIDGeneratorWin32 generator;
    TestSupport::ScopedTempDir dir;
    const std::filesystem::path file = dir.Path() / "guids.txt";
    {
        std::ofstream out(file);
        for (int i = 0; i < 100000; ++i)
            out << generator.GetGUIDString() << '\n';
    }
    const TestSupport::ProgramResult r =
        TestSupport::RunProgram({"python3", JOV_TEST_DATA_DIR "/check_guids.py", file.string()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "ok 100000\n");
}

TEST(JovGUIDGeneratorWin32, InstalledAsTheProcessWideSource)
{
    JovBasics::JovGUIDGenerator::SetGeneratorImplementation(new JovGUIDGeneratorWin32);
    const std::string a = JovBasics::JovGUIDGenerator::GetGUIDString();
    const std::string b = JovBasics::JovGUIDGenerator::GetGUIDString();
    EXPECT_EQ(a.size(), 36u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find_first_of("ABCDEF{}"), std::string::npos);
    JovBasics::JovGUIDGenerator::Clear();
}
