#pragma once

#include "WidgetApplication.h"

#include <App/AppDocument.h>
#include <App/CJovGEOMView.h>
#include <Compound/CUndoRedo.h>

#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <Services/ProgramContextReset.h>
#include <Services/ProgramProfile.h>
#include <Input/CSAISIE.h>
#include <Input/VirtualKeys.h>
#include <Profile/CProfile.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/TemporaryHome.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace AppTest
{
// The document the tests hand the program: it records what was asked of it.
class FakeDocument : public AppDocument
{
public:
    bool OnNewDocument() override
    {
        calls.push_back("new");
        path.clear();
        return newSucceeds;
    }
    bool OnOpenDocument(const std::string& file) override
    {
        calls.push_back("open " + file);
        return openSucceeds;
    }
    bool SaveModified() override
    {
        calls.push_back("save modified");
        return saveModifiedAnswer;
    }
    std::string GetPathName() const override { return path; }
    void SetPathName(const std::string& file, bool addToRecentFiles) override
    {
        calls.push_back(std::string("path ") + file + (addToRecentFiles ? " (recent)" : ""));
        path = file;
    }
    std::string GetTitle() const override { return "box"; }
    bool IsReadOnly() const override { return readOnly; }
    CSuperBase* GetDatabase() override { return &database; }
    void SetStartMode(int mode) override { calls.push_back("mode " + std::to_string(mode)); }
    void ImportXmlMapping() override { calls.push_back("import mapping"); }
    BatchOutcome LoadCommandXML(const std::string& file) override
    {
        calls.push_back("command file " + file);
        if (commandFileFailure)
            commandFileFailure();
        return batchOutcome;
    }
    void UpdateQuestionnaireTexts() override { calls.push_back("questionnaires"); }

    std::vector<std::string> calls;
    std::string path;
    bool newSucceeds = true;
    bool openSucceeds = true;
    bool saveModifiedAnswer = true;
    bool readOnly = false;
    std::function<void()> commandFileFailure;
    BatchOutcome batchOutcome{true, true, false};
    CSuperBase database;
};

// Each test in a private home whose install root is "<home>/install", the mode flags and the
// input loop's state at rest, message boxes recorded.
class AppTestBase : public testing::Test
{
protected:
    // The drawing a test built straight into the database stands as opened: the undo history's
    // current state holds it, so that the next command is judged by its own changes alone.
    static void TakeAsOpened(CJovGEOMView& view)
    {
        CUndoRedo& history = view.GetUndoHistory();
        history.Clear();
        history.SaveState(view.GetDatabase(), std::string());
    }
    void SetUp() override
    {
        WidgetApplication();
        installRoot = home.Path() / "install";
        std::filesystem::create_directories(installRoot);
        ::setenv("JOVGEOM_INSTALL_ROOT", installRoot.c_str(), 1);
        // The display switches and the rest of the program-wide state as a fresh start has them,
        // whatever an earlier test of the same run switched on.
        ResetProgramContext();
        ResetModeFlags();
        InputLoopRunning = 0;
        InputCancelRequested = 0;
        TempCopySaved = 0;
        ForgetHeldKeys();
    }
    void TearDown() override
    {
        SetProgramProfile(nullptr);
        ::unsetenv("JOVGEOM_INSTALL_ROOT");
        ResetModeFlags();
        InputLoopRunning = 0;
        InputCancelRequested = 0;
    }
    // A profile file of the test's home, installed as the program's.
    Profile::CProfile& UseProfile()
    {
        profile = std::make_unique<Profile::CProfile>(home.Path() / "JovGEOM.INI");
        SetProgramProfile(profile.get());
        return *profile;
    }
    static void ProcessEvents()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    TestSupport::TemporaryHome home;
    std::filesystem::path installRoot;
    TestSupport::MessageRecorder boxes;
    std::unique_ptr<Profile::CProfile> profile;
};
} // namespace AppTest
