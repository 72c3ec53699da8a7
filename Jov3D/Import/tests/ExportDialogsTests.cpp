// The export dialog with format pages of the tests' own, running the real job runner (which the
// build puts beside the test program) on the sample carton.
#include "DialogSuite.h"
#include "Jov3DTestSupport.h"

#include <Jov3DImport/DlgExport.h>

#include <Jov3DExporterJob/ExporterJobGenerator.h>
#include <Jov3DExporterJob/ExporterRun.h>
#include <Jov3DExporterJobWidgets/CConsoleView.h>

#include <TestSupport/ScopedTempDir.h>
#include <TestSupport/TemporaryHome.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

// Indexed by page number, so the order has to be that of the dialog's types; the first test below
// expects the same order in its proposed names.
const char* const kExtensions[CDlgExport::kPageCount] = {"3d.pdf", "dae", "zae", "fbx", "obj", "stl"};

// A page that writes an STL job of the dialog's temporary design into the dialog's output.
class StlJobPage : public CExportWrapper
{
public:
    StlJobPage(CDlgExport* dialog, const char* extension) : CExportWrapper(dialog), m_extension(extension) {}
    bool Validate() override { return valid; }
    bool WriteJob() override
    {
        // jobs counts the calls, and step records the dialog's step at the moment the job is
        // written, for the tests to compare.
        ++jobs;
        step = m_pParent->m_step;
        Jov3DExporter::ExporterJobGenerator job(nsPath::CPath::FromNative(m_pParent->GetJobPath()));
        job.Initialize();
        // The task refers to its files by the numbers AddPath returns, so both paths are
        // registered before the task is added.
        const int in = job.AddPath(nsPath::CPath::FromNative(m_pParent->m_tempDesignPath), true);
        const int out = job.AddPath(nsPath::CPath::FromNative(m_pParent->m_outputPath), true);
        job.AddTaskDes3ToStl(in, static_cast<unsigned>(GetAssemblyId()), out, -1, 1.0);
        return job.Save();
    }
    std::string GetExtension() const override { return m_extension; }
    std::string GetFilter() const override
    {
        // For stl this gives "Page (*.stl)|*.stl|".
        return std::string("Page (*.") + m_extension + ")|*." + m_extension + "|";
    }
    bool OpensResult() const override { return false; }

    bool valid = true;
    int jobs = 0;
    // Neither an animated export (-1) nor a frozen step (0 and up) gives -2, so it shows that no
    // job was written yet.
    int step = -2;

private:
    // Not owned: the text has to outlive the page, as the literals in kExtensions do.
    const char* m_extension;
};

// The real dialog with its format pages replaced, so that the tests can count jobs, refuse
// validation and see the step without the pages' own controls.
class TestExportDialog : public CDlgExport
{
protected:
    CExportWrapper* CreatePage(int index) override { return new StlJobPage(this, kExtensions[index]); }
};

// Handles events until done answers true or the deadline passes. The result is a last call of
// done, so a run that hangs comes back as false.
template <class Done>
bool RunEventsUntil(Done done)
{
    // The deadline only ends a run that hangs; no answer depends on it.
    const QDeadlineTimer hang(120000);
    while (!done() && !hang.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// Sets the dialog up with a copy of the carton as its temporary design and with step 2 of 3 as the
// current one. No box.des3 is created: its path only serves to propose output names.
class ExportDialog : public DialogSuite
{
protected:
    void SetUp() override
    {
        QSettings().clear();
        fs::copy_file(fs::path(JOV_SOURCE_DIR) / "samples" / "carton.des3", folder.Path() / "tempDES3.des3");
        dialog.m_designPath = (folder.Path() / "box.des3").string();
        dialog.m_tempDesignPath = (folder.Path() / "tempDES3.des3").string();
        dialog.m_lastStep = 3;
        dialog.m_currentStep = 2;
    }
    // The type is set before InitDialog, which selects the page to show from it.
    void Open(int type)
    {
        dialog.m_exportType = type;
        dialog.InitDialog();
        dialog.show();
    }
    QLineEdit* OutputEdit() const { return static_cast<QLineEdit*>(dialog.Control(CDlgExport::ID_OUTPUT)); }
    // The cast holds because TestExportDialog creates no other kind of page.
    StlJobPage* Selected() const { return static_cast<StlJobPage*>(dialog.SelectedPage()); }
    void Generate()
    {
        static_cast<QPushButton*>(dialog.Control(CDlgExport::ID_GENERATE))->click();
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(RunEventsUntil([this] { return !dialog.IsRunning(); }));
        QCoreApplication::processEvents();
    }

    TestSupport::ScopedTempDir folder;
    Jov3DTest::ScriptedMessagesScope messages;
    TestExportDialog dialog;
};
} // namespace

// Opening on Collada makes index 0 a real change in the loop's first pass; a combo box reports no
// change when it is set to the index it already has, and the typed text would stay.
TEST_F(ExportDialog, TheOpenersTypeIsShownAndEachTypeProposesTheDesignsNameWithItsExtension)
{
    Open(CDlgExport::EXPORT_COLLADA);
    auto* type = static_cast<QComboBox*>(dialog.Control(CDlgExport::ID_TYPE));
    EXPECT_EQ(type->currentText(), "Collada (DAE)");
    const std::string stem = (folder.Path() / "box").string();
    const char* const expected[] = {".3d.pdf", ".dae", ".zae", ".fbx", ".obj", ".stl"};
    for (int i = 0; i < CDlgExport::kPageCount; ++i)
    {
        // Overwriting the field first shows that the proposal is built from the design's name and
        // not from the text that stood there.
        OutputEdit()->setText("typed over");
        type->setCurrentIndex(i);
        EXPECT_EQ(OutputEdit()->text().toStdString(), stem + expected[i]) << i;
        EXPECT_TRUE(dialog.Page(i)->isVisibleTo(&dialog));
    }
    // The same start is checked on a dialog with its own pages and another type.
    CDlgExport stl;
    stl.m_designPath = dialog.m_designPath;
    stl.m_exportType = CDlgExport::EXPORT_STL;
    stl.InitDialog();
    EXPECT_EQ(static_cast<QComboBox*>(stl.Control(CDlgExport::ID_TYPE))->currentText(), "STereoLithography (stl)");
}

// WithOnlyExtension cuts at the first dot of the file name, so a.b.c becomes a.stl and not
// a.b.stl. The job path is the temporary design's with .xml as its extension.
TEST_F(ExportDialog, EveryExtensionOfTheTypedNameIsReplaced)
{
    EXPECT_EQ(CDlgExport::WithOnlyExtension("/out/a.b.c", "stl"), "/out/a.stl");
    EXPECT_EQ(CDlgExport::WithOnlyExtension("/out/a.b.c", "3d.pdf"), "/out/a.3d.pdf");
    EXPECT_EQ(CDlgExport::WithExtension("/d/box.des3", "3d.pdf"), "/d/box.3d.pdf");
    EXPECT_EQ(dialog.GetJobPath(), (folder.Path() / "tempDES3.xml").string());
}

// Two refusals in turn: an output whose folder does not exist, then an existing file whose
// overwriting is declined. Both have to stop the export before WriteJob, so jobs stays 0 and no
// job file appears.
TEST_F(ExportDialog, AMissingFolderOrAKeptFileStartsNoJob)
{
    Open(CDlgExport::EXPORT_STL);
    // A bare file name has no folder part, which is why the message has nothing between its two
    // blanks.
    OutputEdit()->setText("nofolder.stl");
    static_cast<QPushButton*>(dialog.Control(CDlgExport::ID_GENERATE))->click();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0], "Directory  does not exist.");

    const fs::path kept = folder.Path() / "kept.stl";
    std::ofstream(kept) << "old";
    // kept.x.y turns into kept.stl before the check for an existing file, so the question names
    // the file that would really be written.
    OutputEdit()->setText(QString::fromStdString((folder.Path() / "kept.x.y").string()));
    // Queued before the click, because the question comes up while click is still running.
    messages->answers.push_back(CJov3DMessages::Answer::No);
    static_cast<QPushButton*>(dialog.Control(CDlgExport::ID_GENERATE))->click();
    EXPECT_EQ(OutputEdit()->text().toStdString(), kept.string());
    ASSERT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(messages->shown[1], "File " + kept.string() + " already exist. Overwrite?");
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_EQ(Selected()->jobs, 0);
    EXPECT_FALSE(fs::exists(dialog.GetJobPath()));
}

// The dialog stays open with the runner's output and says it is done, so that the output is
// seen.
TEST_F(ExportDialog, ASuccessfulJobSaysItIsDoneAndTakesTheIntermediateFilesAway)
{
    Open(CDlgExport::EXPORT_STL);
    const fs::path kept = folder.Path() / "box.stl";
    // Three bytes of old content: the size of more than 10 checked below proves that the file was
    // replaced. Its presence also brings up the question answered with Yes.
    std::ofstream(kept) << "old";
    messages->answers.push_back(CJov3DMessages::Answer::Yes);
    // Shares the stem of the temporary design. It has to go together with the job file after a
    // success, while the results file stays.
    std::ofstream(folder.Path() / "tempDES3.u3d") << "intermediate";
    static_cast<QCheckBox*>(dialog.Control(CDlgExport::ID_DELETE_INTERMEDIATE))->setChecked(true);
    Generate();
    EXPECT_EQ(Selected()->jobs, 1);
    // No step was frozen, so the page sees -1 although the dialog's current step is 2.
    EXPECT_EQ(Selected()->step, -1);
    const QString output = static_cast<CConsoleView*>(dialog.Control(CDlgExport::ID_OUTPUT_TEXT))->toPlainText();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(output.endsWith(QString::fromStdString("Done: " + kept.string() + " was written.")))
        << output.toStdString();
    EXPECT_TRUE(dialog.Control(CDlgExport::ID_GENERATE)->isEnabled());
    EXPECT_GT(fs::file_size(kept), 10u);
    EXPECT_FALSE(fs::exists(folder.Path() / "tempDES3.xml"));
    EXPECT_FALSE(fs::exists(folder.Path() / "tempDES3.u3d"));
    EXPECT_TRUE(fs::exists(folder.Path() / "tempDES3.results.xml"));
    // Generating also stores the state of the checkbox for the next dialog.
    EXPECT_EQ(QSettings().value("PdfExport/DeleteIntermediateFiles").toInt(), 1);
}

TEST_F(ExportDialog, AFailedTaskKeepsTheDialogOpenWithTheRunnersOutputAndAStaleSuccessIsNotTrusted)
{
    Open(CDlgExport::EXPORT_STL);
    static_cast<QCheckBox*>(dialog.Control(CDlgExport::ID_DELETE_INTERMEDIATE))->setChecked(false);
    // click acts as the user would and sends the clicked signal, which setChecked does not.
    static_cast<QCheckBox*>(dialog.Control(CDlgExport::ID_FREEZED))->click();
    // 0 differs both from -1 and from the starting step 2, so the step the page records can only
    // come from this box.
    static_cast<QSpinBox*>(dialog.Control(CDlgExport::ID_STEP))->setValue(0);
    // A results file of an earlier run that says the task succeeded.
    std::ofstream(folder.Path() / "tempDES3.results.xml")
        << "<JobResults><Results><TaskResult taskID=\"TID-1\" status=\"SUCCESS\"/></Results></JobResults>";
    // The design the task reads is not a design.
    std::ofstream(dialog.m_tempDesignPath, std::ios::trunc) << "not a design";
    Generate();
    EXPECT_EQ(Selected()->step, 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(static_cast<CConsoleView*>(dialog.Control(CDlgExport::ID_OUTPUT_TEXT))->toPlainText().isEmpty());
    // Deletion was switched off, so the job file stays after the failure.
    EXPECT_TRUE(fs::exists(dialog.GetJobPath()));
    // Enabled again, so that another attempt can start from the same dialog.
    EXPECT_TRUE(dialog.Control(CDlgExport::ID_GENERATE)->isEnabled());
    EXPECT_EQ(QSettings().value("PdfExport/Freezed").toInt(), 1);
}
