// The document's "Export 2D plans" and the export of a shape window, on the sample carton.
#include "DialogSuite.h"
#include "Jov3DTestSupport.h"

#include <Jov3DImport/DlgExport.h>
#include <Jov3DImport/DlgExportByGroup.h>
#include <Jov3DImport/DlgExportPages.h>
#include <Jov3DImport/DocumentExports.h>

#include <Jov3DExporterJobWidgets/CConsoleView.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLookPosition.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSolid.h>

#include <TestSupport/ScopedTempDir.h>

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

// The search resumes one character further on, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& word)
{
    int count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// Gives each test its own copy of the sample carton, opened as a document. Members are destroyed
// in reverse order, so the document goes before the folder that holds its file.
class DocumentExports : public DialogSuite
{
protected:
    void SetUp() override
    {
        // The suite shares one home, so settings left by an earlier test are cleared first.
        QSettings().clear();
        const fs::path design = folder.Path() / "box.des3";
        fs::copy_file(fs::path(JOV_SOURCE_DIR) / "samples" / "carton.des3", design);
        ASSERT_TRUE(document.OnOpenDocument(design.string()));
    }

    TestSupport::ScopedTempDir folder;
    Jov3DTest::ScriptedMessagesScope messages;
    CJov3DDoc document;
};
} // namespace

// One segment in the inside group against three in the outside one makes lines let through by a
// wrong filter show up in the count. plan.pdf is the extension without a writer: the export has to
// return false, create no file and open nothing.
TEST_F(DocumentExports, ThePlanHoldsTheChosenGroupOnlyInTheFormatOfItsExtension)
{
    JovEntities::JovFactory& factory = document.GetFactory();
    const JovEntities::JovGroup* inside = factory.CreateNewGroup("Inside");
    const JovEntities::JovGroup* outside = factory.CreateNewGroup("Outside");
    factory.CreateNewSegment(JovEntities::JovPen::PENCUT, inside, Point_2(0, 0), Point_2(10, 0));
    for (int i = 0; i < 3; ++i)
        factory.CreateNewSegment(JovEntities::JovPen::PENCUT, outside, Point_2(0, i), Point_2(10, i));
    const struct
    {
        const char* file;
        bool written;
    } cases[] = {{"plan.DXF", true}, {"plan.des", true}, {"plan.pdf", false}};
    for (const auto& c : cases)
    {
        CDlgExportByGroup answers;
        answers.m_group = inside;
        answers.m_filePath = (folder.Path() / c.file).string();
        // Opening is asked for in each case, so the callback has to depend on the result: one call
        // with the path after a write, none otherwise.
        answers.m_openFile = 1;
        std::vector<std::string> opened;
        EXPECT_EQ(ExportByGroup(document, answers, [&](const std::string& file) { opened.push_back(file); }), c.written)
            << c.file;
        EXPECT_EQ(fs::exists(answers.m_filePath), c.written) << c.file;
        EXPECT_EQ(opened, c.written ? std::vector<std::string>{answers.m_filePath} : std::vector<std::string>{})
            << c.file;
    }
    // One line of the inside group, none of the three outside ones.
    EXPECT_EQ(Count(ReadAll(folder.Path() / "plan.DXF"), "\nLINE\n"), 1);
    // The DES plan is checked by reading it back as a document.
    CJov3DDoc plan;
    ASSERT_TRUE(plan.OnOpenDocument((folder.Path() / "plan.des").string()));

    // m_openFile keeps its default here: the export still succeeds, this time with a lower-case
    // extension, and the callback is not called.
    CDlgExportByGroup closed;
    closed.m_group = inside;
    closed.m_filePath = (folder.Path() / "closed.dxf").string();
    bool opened = false;
    EXPECT_TRUE(ExportByGroup(document, closed, [&](const std::string&) { opened = true; }));
    EXPECT_FALSE(opened);
}

// Most checks sit inside the callback because the design and its folder exist only while it runs.
// The variables design and work carry the paths out for the checks after the return.
TEST_F(DocumentExports, AShapeIsExportedFromAPrivateWorkFolderThatGoesAfterwards)
{
    const JovEntities::JovSolid* solid = document.GetFactory().GetAssemblies().front()->GetSolids().front();
    JovEntities::JovLookPosition look;
    // Looked for again in the dialog, to show that the caller's point of view arrives there.
    look.width = 150;
    std::string design;
    fs::path work;
    const bool exported =
        ExportShape(document, CDlgExport::EXPORT_STL, *solid->GetShape(), look, [&](CDlgExport& dialog) {
            design = dialog.m_tempDesignPath;
            work = fs::path(design).parent_path();
            EXPECT_EQ(fs::path(design).filename(), "tempDES3.des3");
            EXPECT_NE(work, folder.Path());
            struct stat status;
            // An ASSERT leaves only the function it stands in, here the lambda, which therefore
            // returns void; the test goes on after ExportShape returns.
            ASSERT_EQ(::stat(work.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 077, 0u);
            EXPECT_EQ(dialog.m_designPath, (folder.Path() / "box.des3").string());
            ASSERT_EQ(dialog.m_lookPositions.size(), 1u);
            EXPECT_DOUBLE_EQ(dialog.m_lookPositions[0].second.width, 150);
            EXPECT_GT(dialog.m_lastStep, 0);
            EXPECT_EQ(dialog.m_currentStep, dialog.m_lastStep);
            // The one-shape design: one solid with a position per step, from flat to folded.
            {
                CJov3DDoc written;
                ASSERT_TRUE(written.OnOpenDocument(design));
                const JovEntities::JovAssembly* assembly = written.GetFactory().GetAssemblies().front();
                ASSERT_EQ(assembly->GetSolids().size(), 1u);
                const std::vector<JovEntities::JovPositionLink> positions =
                    assembly->GetSolids()[0]->GetStepPositions();
                // Steps run from 0 to m_lastStep, both included: a last step of 4 needs five
                // positions, with fold statuses 0, 0.25, 0.5, 0.75 and 1.
                ASSERT_EQ(positions.size(), static_cast<std::size_t>(dialog.m_lastStep) + 1);
                for (std::size_t step = 0; step < positions.size(); ++step)
                    EXPECT_NEAR(positions[step].GetFoldStatus(), static_cast<double>(step) / dialog.m_lastStep, 1e-6);
            }
            dialog.InitDialog();
            dialog.show();
            // Cleared so that the finished file is not opened in a viewer during the test.
            static_cast<QCheckBox*>(static_cast<CExportPage*>(dialog.SelectedPage())->Control(CExportMeshPage::ID_OPEN))
                ->setChecked(false);
            static_cast<QPushButton*>(dialog.Control(CDlgExport::ID_GENERATE))->click();
            // The job makes progress while this loop handles events. A run that hangs is given up
            // after 120000 ms, and the check for "Done: " then fails.
            const QDeadlineTimer hang(120000);
            while (dialog.IsRunning() && !hang.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            // Handles what was still queued when IsRunning turned false, before the output is
            // read.
            QCoreApplication::processEvents();
            // Done, the dialog stays with its output until the designer closes it.
            EXPECT_TRUE(static_cast<CConsoleView*>(dialog.Control(CDlgExport::ID_OUTPUT_TEXT))
                            ->toPlainText()
                            .contains(QStringLiteral("Done: ")));
            dialog.reject();
        });
    EXPECT_TRUE(exported);
    // The result lies beside the document and bears its name, although the job worked on a design
    // in another folder.
    EXPECT_GT(fs::file_size(folder.Path() / "box.stl"), 100u);
    EXPECT_FALSE(fs::exists(folder.Path() / "tempDES3.des3"));
    // Proves that the callback ran; with an empty path the next check would pass without showing
    // anything.
    EXPECT_FALSE(design.empty());
    EXPECT_FALSE(fs::exists(work));
}
