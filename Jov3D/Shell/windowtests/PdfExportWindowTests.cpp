// The PDF export as a new user runs it from the main window: the bundled carton, the export
// command, the dialog as it opens, Generate. A reader without 3D draws the page's picture, which
// must frame the model.
#include "MainWindowTest.h"

#include <Jov3DFrames/SplitFrame3D.h>
#include <Jov3DImport/DlgExport.h>
#include <Jov3D/Jov3DDoc.h>

#include <TestSupport/PageRender.h>
#include <TestSupport/PdfObjects.h>
#include <TestSupport/RunProcess.h>

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include "ExportDialogRun.h"
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <string>

using namespace Jov3DShellTest;

namespace
{
class PdfExportWindow : public MainWindowTest
{
};
} // namespace

TEST_F(PdfExportWindow, TheDialogsDefaultCameraFramesTheCartonOnThePage)
{
    const std::filesystem::path design = home.Path() / "carton.des3";
    std::filesystem::copy_file(std::filesystem::path(JOV_SOURCE_DIR) / "samples" / "carton.des3", design);
    ASSERT_TRUE(app->OpenChosenFile(design.string()));
    QString output;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CDlgExport*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        shown = true;
        // Nothing else is changed; only no viewer is started afterwards.
        Jov3DTest::SetOpenAfterwards(*dialog, false);
        Jov3DTest::GenerateAndWait(*dialog, 120000);
        output = Jov3DTest::ConsoleOutput(*dialog);
        dialog->reject();
    });
    Trigger(CSplitFrame3D::ID_EXPORT_PDF3D);
    ASSERT_TRUE(shown);
    const std::filesystem::path pdf = home.Path() / "carton.3d.pdf";
    ASSERT_TRUE(output.contains(QString::fromStdString("Done: " + pdf.string()))) << output.toStdString();

    std::string check;
    EXPECT_EQ(TestSupport::RunProcess({"qpdf", "--check", pdf.string()}, check), 0) << check;
    const TestSupport::PdfObjects objects = TestSupport::ReadPdfObjects(pdf.string());
    ASSERT_TRUE(objects.Read()) << objects.report;
    const std::vector<QString> annotations = objects.Annotations3D(objects.Pages().at(0));
    ASSERT_EQ(annotations.size(), 1u);
    const std::vector<double> rectangle = TestSupport::PdfNumbers(objects.Dictionary(annotations[0]).value("/Rect"));
    ASSERT_EQ(rectangle.size(), 4u);
    // Over the annotation's picture, not the buttons below it: the model whole, filling it.
    TestSupport::DrawnExtent extent;
    const std::filesystem::path renders = home.Path() / "renders";
    std::filesystem::create_directories(renders);
    TestSupport::DrawnShare(pdf, renders, rectangle[1], "gs", &extent);
    EXPECT_GT(std::max(extent.across, extent.down), 0.8) << extent.across << " x " << extent.down;
    EXPECT_FALSE(extent.atEdge);
}

// A design just opened stays unmodified through the export dialog, closed at once or after an
// export: Exit asks nothing.
TEST_F(PdfExportWindow, TheExportLeavesASavedDesignUnmodified)
{
    const std::filesystem::path design = home.Path() / "carton.des3";
    std::filesystem::copy_file(std::filesystem::path(JOV_SOURCE_DIR) / "samples" / "carton.des3", design);
    ASSERT_TRUE(app->OpenChosenFile(design.string()));
    CJov3DDoc* document = manager->GetActiveDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_FALSE(document->IsModified());
    for (const bool generate : {false, true})
    {
        SCOPED_TRACE(generate ? "after an export" : "closed at once");
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<CDlgExport*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            shown = true;
            if (generate)
            {
                Jov3DTest::SetOpenAfterwards(*dialog, false);
                Jov3DTest::GenerateAndWait(*dialog, 120000);
            }
            dialog->reject();
        });
        Trigger(CSplitFrame3D::ID_EXPORT_PDF3D);
        ASSERT_TRUE(shown);
        EXPECT_FALSE(document->IsModified());
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(home.Path() / "carton.3d.pdf"));
}
