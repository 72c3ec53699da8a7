#include "ShellTestApp.h"

#include <Jov3DShell/AboutDlg.h>
#include <Jov3DShell/FileVersionInfo.h>
#include <Jov3DShell/Jov3DApp.h>
#include <Jov3DShell/MainFrame.h>

#include <Jov3DFrames/Jov3DDocManager.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovPen.h>
#include <JovTools/JovVisitorDxfSerializer.h>

#include <QAction>

#include <string>
#include <vector>

using namespace Jov3DShellTest;

namespace
{
class AppCommands : public ShellTest
{
protected:
    std::filesystem::path WritePlan(const std::string& name)
    {
        const std::filesystem::path plan = home.Path() / name;
        JovEntities::JovFactory flat;
        flat.CreateNewSegment(JovEntities::JovPen::PENCUT, flat.CreateNewGroup("Main"), Point_2(0, 0), Point_2(10, 0));
        JovTools::JovVisitorDxfSerializer serializer(plan.string());
        flat.ProcessVisitor(&serializer, JovEntities::JovFilter());
        return plan;
    }
};
} // namespace

TEST_F(AppCommands, OpenNamesAMissingFileAndOpensNothing)
{
    CJov3DApp app(programFile);
    std::vector<std::string> opened;
    app.SetDocumentOpener([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    const std::string missing = (home.Path() / "gone box.des3").string();
    EXPECT_FALSE(app.OpenChosenFile(missing));
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "File " + missing + " could not be found. Please, make sure it is available.");

    const std::string plan = WritePlan("plan.dxf").string();
    EXPECT_TRUE(app.OpenChosenFile(plan));
    EXPECT_EQ(opened, std::vector<std::string>{plan});
    EXPECT_EQ(Shown().size(), 1u);
}

// Two documents are needed to transfer; one document in two windows is still one.
TEST_F(AppCommands, EntityTransferIsOfferedOnlyWithTwoDocumentsOpen)
{
    CJov3DApp app(programFile);
    app.SetSplashPause([](int) {});
    ASSERT_TRUE(app.InitInstance({}));
    QAction* transfer = app.GetMainFrame()->Command(32843);
    ASSERT_NE(transfer, nullptr);
    EXPECT_FALSE(transfer->isEnabled());

    const std::string first = WritePlan("first.dxf").string();
    ASSERT_TRUE(app.OpenDocumentFile(first));
    EXPECT_FALSE(app.CanTransferEntities());
    EXPECT_FALSE(transfer->isEnabled());
    ASSERT_TRUE(app.OpenDocumentFile(first));
    EXPECT_EQ(app.GetDocManager()->GetDocuments().size(), 1u);
    EXPECT_FALSE(transfer->isEnabled());

    ASSERT_TRUE(app.OpenDocumentFile(WritePlan("second.dxf").string()));
    EXPECT_TRUE(app.CanTransferEntities());
    EXPECT_TRUE(transfer->isEnabled());
    app.ExitInstance(0);
}

TEST_F(AppCommands, TheAboutBoxShowsTheMakersContactInPlaceOfTheMarker)
{
    const CFileVersionInfo none;
    struct Case
    {
        QString contact;
        QString shown;
    };
    const Case cases[] = {{CAboutDlg::kContactMarker, CAboutDlg::MakerContact()},
                          {QString("Call: ") + CAboutDlg::kContactMarker, CAboutDlg::MakerContact()},
                          {QString(), CAboutDlg::MakerContact()},
                          {"Our office, 12 Fold Street", "Our office, 12 Fold Street"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.contact.toStdString());
        CAboutDlg about(none, c.contact);
        EXPECT_EQ(about.ContactText(), c.shown);
        // Without version values the version stays empty and the caption plain.
        EXPECT_EQ(about.VersionText(), QString());
        EXPECT_EQ(about.windowTitle(), "About...");
    }
}
