#include <JovMFCUtilities/JovGUIDGeneratorWin32.h>
#include <TestSupport/RunProcess.h>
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
    // The script names the first fault on standard output and fails.
    EXPECT_EQ(TestSupport::RunProcess({TestSupport::Python3(), JOV_TEST_DATA_DIR "/check_guids.py", file.string()}), 0);
}

TEST(JovGUIDGeneratorWin32, InstalledAsTheProcessWideSource)
{
    // Owned by the process-wide generator from here on, as in the programs.
    JovBasics::JovGUIDGenerator::SetGeneratorImplementation(new JovGUIDGeneratorWin32);
    const std::string a = JovBasics::JovGUIDGenerator::GetGUIDString();
    const std::string b = JovBasics::JovGUIDGenerator::GetGUIDString();
    EXPECT_EQ(a.size(), 36u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find_first_of("ABCDEF{}"), std::string::npos);
}
