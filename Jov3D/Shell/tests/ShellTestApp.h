#pragma once

#include "Jov3DTestSupport.h"

#include <Jov3D/Jov3DMessages.h>
#include <TestSupport/TemporaryHome.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace Jov3DShellTest
{
// The one QApplication of the test program (offscreen).
void EnsureApplication();

// Each test in a private home, with a program file at "<home>/Apps dir/bin/Jovalen3D" (a
// folder with a blank) and messages answered by a script.
class ShellTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path ProgramFolder() const { return programFile.parent_path(); }
    // The texts shown so far.
    const std::vector<std::string>& Shown() const { return messages->shown; }

    TestSupport::TemporaryHome home;
    std::filesystem::path programFile;
    std::optional<Jov3DTest::ScriptedMessagesScope> scripted;
    CJov3DScriptedMessages* messages = nullptr;
};

// The whole file, empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Writes an executable file.
void WriteProgram(const std::filesystem::path& path, const std::string& content);
} // namespace Jov3DShellTest
