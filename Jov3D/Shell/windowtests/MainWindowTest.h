#pragma once
// The 3D program's main window as it starts (no splash pause), for the tests that drive its
// commands; the dialog runner is put back and the program ended after each test.
#include "ShellTestApp.h"

#include <Jov3DShell/Jov3DApp.h>
#include <Jov3DShell/MainFrame.h>

#include <Jov3DFrames/Jov3DDocManager.h>

#include <QAction>
#include <QVariant>

#include <memory>

namespace Jov3DShellTest
{
class MainWindowTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        app = std::make_unique<CJov3DApp>(programFile);
        app->SetSplashPause([](int) {});
        ASSERT_TRUE(app->InitInstance({}));
        frame = app->GetMainFrame();
        manager = app->GetDocManager();
    }
    void TearDown() override
    {
        CJov3DDocManager::SetModalRunner(nullptr);
        if (app)
            app->ExitInstance(0);
        app.reset();
        ShellTest::TearDown();
    }

    QAction* Action(int id) const { return frame->findChild<QAction*>(CMainFrame::CommandName(id)); }
    // The command's action, as the menu or toolbar runs it: it must be enabled.
    void Trigger(int id)
    {
        QAction* action = Action(id);
        ASSERT_NE(action, nullptr) << id;
        ASSERT_EQ(action->data().toInt(), id);
        app->UpdateCommandStates();
        ASSERT_TRUE(action->isEnabled()) << id << " " << action->property("disabledReason").toString().toStdString();
        action->trigger();
    }

    std::unique_ptr<CJov3DApp> app;
    CMainFrame* frame = nullptr;
    CJov3DDocManager* manager = nullptr;
};
} // namespace Jov3DShellTest
