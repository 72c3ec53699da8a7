#pragma once

#include <Jov3DExporterJob/ExporterJobGenerator.h>

#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>
#include <TestSupport/XmlLint.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A private folder with a job in it, the runner to run it, and fake programs to stand in for the
// converters and the opener.
class RunnerFixture : public ::testing::Test
{
protected:
    fs::path JobPath() const { return dir.Path() / "job.xml"; }
    fs::path ResultsPath() const { return dir.Path() / "job.results.xml"; }
    // The folder of the opener and of fake programs; put first on the runner's PATH.
    fs::path FakeBin() const { return dir.Path() / "fakebin"; }

    static nsPath::CPath Stored(const fs::path& native) { return nsPath::CPath::FromNative(native); }

    static std::string ReadAll(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static void WriteAll(const fs::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }

    // A shell script as an executable program.
    static void WriteScript(const fs::path& path, const std::string& body)
    {
        fs::create_directories(path.parent_path());
        WriteAll(path, "#!/bin/sh\n" + body);
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
    }

    // An opener that appends its arguments to opened.txt, one a line.
    void InstallOpener()
    {
        WriteScript(FakeBin() / "xdg-open", "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                                                (dir.Path() / "opened.txt").string() + "'; done\n");
    }

    // The runner copied into its own folder, where fake programs will stand beside it.
    fs::path PrivateRunner()
    {
        const fs::path folder = dir.Path() / "programs";
        fs::create_directories(folder);
        fs::copy_file(JOV_EXPORTER_PROGRAM, folder / "Jov3DExporter", fs::copy_options::overwrite_existing);
        return folder / "Jov3DExporter";
    }

    // Runs runner on the job with the fake folder first on its PATH.
    int Run(const fs::path& runner, std::string& output, const std::vector<std::string>& more = {})
    {
        fs::create_directories(FakeBin());
        std::vector<std::string> argv{"env", "PATH=" + FakeBin().string() + ":/usr/bin:/bin", runner.string(), "-t",
                                      JobPath().string()};
        argv.insert(argv.end(), more.begin(), more.end());
        return TestSupport::RunProcess(argv, output);
    }

    // The status of every TaskResult, in order, as xmllint reads the results file.
    std::vector<std::string> Statuses() const { return Column("status"); }
    std::vector<std::string> Column(const std::string& attribute) const
    {
        std::vector<std::string> values;
        const TestSupport::XmlLintResult count =
            TestSupport::XmlLintXPath(ResultsPath(), "count(/JobResults/Results/TaskResult)");
        EXPECT_EQ(count.status, 0) << count.output;
        const int n = count.status == 0 ? std::stoi(count.output) : 0;
        for (int i = 1; i <= n; ++i)
            values.push_back(TestSupport::XmlLintXPath(ResultsPath(), "string(/JobResults/Results/TaskResult[" +
                                                                          std::to_string(i) + "]/@" + attribute + ")")
                                 .output);
        return values;
    }

    TestSupport::ScopedTempDir dir;
    Jov3DExporter::ExporterJobGenerator job{Stored(JobPath())};
};
