#pragma once

#include <Jov3DExporterJob/ExporterJobGenerator.h>

#include <TestSupport/ScopedTempDir.h>
#include <TestSupport/XmlLint.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

// A job generator writing into a private folder, with xmllint to read back what it saved.
class JobFixture : public ::testing::Test
{
protected:
    std::filesystem::path JobPath() const { return dir.Path() / "job.xml"; }

    // Saves the job; the test fails when the save fails or the file is not valid against our schema.
    void SaveValid(Jov3DExporter::ExporterJobGenerator& generator)
    {
        ASSERT_TRUE(generator.Save());
        const TestSupport::XmlLintResult valid = TestSupport::XmlLintValidate(JobPath(), JOV_EXPORTER_SCHEMA);
        EXPECT_EQ(valid.status, 0) << valid.output << "\n" << Text();
    }
    // What xmllint finds at a location of plain element names ("Job/Tasks/Task[1]/@id"), or at
    // an expression around one ("string(Job/Pathes/PathItem/@path)").
    std::string Read(const std::string& location) const
    {
        const std::size_t open = location.find('(');
        const std::string expression =
            open == std::string::npos
                ? TestSupport::AnyNamespace(location)
                : location.substr(0, open + 1) +
                      TestSupport::AnyNamespace(location.substr(open + 1, location.size() - open - 2)) + ")";
        const TestSupport::XmlLintResult read = TestSupport::XmlLintXPath(JobPath(), expression);
        EXPECT_EQ(read.status, 0) << expression << ": " << read.output;
        return read.output;
    }
    std::string Text() const
    {
        std::ifstream in(JobPath(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    TestSupport::ScopedTempDir dir;
    Jov3DExporter::ExporterJobGenerator job{nsPath::CPath::FromNative(JobPath())};
};
