// "Export by group" and the export of materials; the extraction job runs the real job runner and
// material replacer, which the build puts beside the test program.
#include "DialogSuite.h"
#include "Jov3DTestSupport.h"

#include <Jov3DImport/DlgExportByGroup.h>
#include <Jov3DImport/DlgExportMaterials.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGroup.h>

#include <TestSupport/ScopedTempDir.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
size_t CountWords(const std::string& text, const std::string& word)
{
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// Settings are cleared before each test, because the dialogs propose stored values and the tests
// check both the defaults and what gets stored.
class GroupAndMaterialExport : public DialogSuite
{
protected:
    void SetUp() override { QSettings().clear(); }

    TestSupport::ScopedTempDir folder;
    Jov3DTest::ScriptedMessagesScope messages;
};
} // namespace

TEST_F(GroupAndMaterialExport, ExportByGroupStartsInTheTemporaryFolderAndRemembersOnOkOnly)
{
    JovEntities::JovFactory factory;
    const JovEntities::JovGroup* first = factory.CreateNewGroup("Outside");
    const JovEntities::JovGroup* second = factory.CreateNewGroup("Inside");
    // A second factory supplies a group that is missing from the offered list. Preselecting it
    // must fall back to the first entry, "Outside".
    JovEntities::JovFactory other;
    const JovEntities::JovGroup* stranger = other.CreateNewGroup("Elsewhere");
    {
        CDlgExportByGroup dialog;
        dialog.m_groups = {first, second};
        dialog.m_selectedGroup = stranger;
        dialog.InitDialog();
        auto* groups = static_cast<QComboBox*>(dialog.Control(CDlgExportByGroup::ID_GROUPS));
        EXPECT_EQ(groups->count(), 2);
        EXPECT_EQ(groups->currentText(), "Outside");
        EXPECT_EQ(static_cast<QLineEdit*>(dialog.Control(CDlgExportByGroup::ID_FILE))->text().toStdString(),
                  fs::temp_directory_path().string());
        // The path is changed before the cancel, so that a dialog storing its fields while they
        // are edited would be noticed.
        static_cast<QLineEdit*>(dialog.Control(CDlgExportByGroup::ID_FILE))->setText("/plans/cancelled.des");
        dialog.reject();
    }
    EXPECT_FALSE(QSettings().contains("Settings/ExportByGroupPath"));
    CDlgExportByGroup dialog;
    dialog.m_groups = {first, second};
    // This time the preselected group is in the list, and accept() returns it without the combo
    // being touched.
    dialog.m_selectedGroup = second;
    dialog.InitDialog();
    static_cast<QLineEdit*>(dialog.Control(CDlgExportByGroup::ID_FILE))->setText("/plans/inside.dxf");
    static_cast<QCheckBox*>(dialog.Control(CDlgExportByGroup::ID_OPEN))->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_group, second);
    EXPECT_EQ(dialog.m_filePath, "/plans/inside.dxf");
    EXPECT_EQ(dialog.m_openFile, 1);
    EXPECT_EQ(QSettings().value("Settings/ExportByGroupPath").toString(), "/plans/inside.dxf");
    EXPECT_EQ(QSettings().value("Settings/ExportByGroupOpenFile").toInt(), 1);

    // With no groups there is no current entry, and accept() must leave the group null.
    CDlgExportByGroup none;
    none.InitDialog();
    none.accept();
    EXPECT_EQ(none.m_group, nullptr);
}

TEST_F(GroupAndMaterialExport, MaterialDialogProposesTheReplacedDesignAndNamesItsFiles)
{
    CDlgExportMaterials dialog;
    dialog.m_designPath = "/d/box.des3";
    dialog.InitDialog();
    // The proposal puts "_rep" before the extension, so the export doesn't aim at the design it
    // starts from.
    EXPECT_EQ(static_cast<QLineEdit*>(dialog.Control(CDlgExportMaterials::ID_PATH))->text(), "/d/box_rep.des3");
    const QString note = static_cast<QLabel*>(dialog.Control(CDlgExportMaterials::ID_NOTE))->text();
    EXPECT_TRUE(note.contains("(box_rep.materials.xml)")) << note.toStdString();
    EXPECT_TRUE(note.contains("(box_rep_generate.sh)")) << note.toStdString();
    // The names drop ".des3" and add a suffix to the rest: "/d/box_rep" gives
    // "/d/box_rep_extract.xml". The note in the dialog is checked against names built on the same
    // stem.
    const MaterialExportFiles files("/d/box_rep.des3");
    EXPECT_EQ(files.extractionJob, "/d/box_rep_extract.xml");
    EXPECT_EQ(files.generationJob, "/d/box_rep_generate.xml");
}

TEST_F(GroupAndMaterialExport, ExtractionRunsThenTheGenerationJobIsWrittenAndTheFolderOpened)
{
    const fs::path design = folder.Path() / "box.des3";
    // Works on a copy, as the export writes its files beside the design and must not do so among
    // the samples.
    fs::copy_file(fs::path(JOV_SOURCE_DIR) / "samples" / "carton.des3", design);
    CJov3DDoc document;
    ASSERT_TRUE(document.OnOpenDocument(design.string()));
    ASSERT_FALSE(document.GetFactory().GetAssemblies().empty());
    const unsigned assemblyId = document.GetFactory().GetAssemblies().front()->GetId();
    std::vector<std::string> opened;
    // Records the folder where the program would open it, so the test can check that it happened,
    // and how often.
    auto open = [&](const std::string& path) { opened.push_back(path); };

    CDlgExportMaterials dialog;
    dialog.m_designPath = design.string();
    dialog.InitDialog();
    // With both optional tasks off, the texture replacement is the single task left in the
    // generation job.
    static_cast<QCheckBox*>(dialog.Control(CDlgExportMaterials::ID_PDF))->setChecked(false);
    static_cast<QCheckBox*>(dialog.Control(CDlgExportMaterials::ID_COLLADA))->setChecked(false);
    // ExportMaterials reads the choices from the dialog's members, so the dialog is accepted
    // before it is passed on.
    dialog.accept();
    ASSERT_TRUE(ExportMaterials(document, assemblyId, dialog, open))
        << (messages->shown.empty() ? "" : messages->shown[0]);
    const MaterialExportFiles files(dialog.m_newDesignPath);
    // The extraction job makes this file, so its presence on return shows that the job was run and
    // waited for.
    EXPECT_TRUE(fs::is_regular_file(files.materials));
    std::string job = ReadAll(files.generationJob);
    // The blank after "<Task" keeps an element such as "<Tasks>" out of the count.
    EXPECT_EQ(CountWords(job, "<Task "), 1u) << job;
    EXPECT_NE(job.find("Task_DES3_REPLACETEXTURES"), std::string::npos) << job;
    EXPECT_TRUE(fs::is_regular_file(files.batch));
    EXPECT_EQ(opened, std::vector<std::string>{folder.Path().string()});
    EXPECT_EQ(QSettings().value("Settings/ExportPDF3D").toInt(), 0);

    // No page layout is defined: the PDF task is not offered, and a box ticked anyway is not
    // taken; the COLLADA task waits for the replacement.
    dialog.InitDialog();
    EXPECT_EQ(dialog.m_exportPdf3D, 0);
    auto* pdf = static_cast<QCheckBox*>(dialog.Control(CDlgExportMaterials::ID_PDF));
    EXPECT_FALSE(pdf->isEnabled());
    EXPECT_FALSE(pdf->isChecked());
    EXPECT_FALSE(pdf->toolTip().isEmpty());
    // Being disabled stops the user's clicks, not setChecked, so the box can be ticked here. It
    // must be ignored all the same.
    pdf->setChecked(true);
    static_cast<QCheckBox*>(dialog.Control(CDlgExportMaterials::ID_COLLADA))->setChecked(true);
    dialog.accept();
    ASSERT_TRUE(ExportMaterials(document, assemblyId, dialog, open));
    // The second export writes to the same names, so the text has to be read again.
    job = ReadAll(files.generationJob);
    // Replacement and COLLADA make 2. A PDF task taken from the ticked box would make it 3.
    EXPECT_EQ(CountWords(job, "<Task "), 2u) << job;
    EXPECT_NE(job.find("Task_DES3_TO_COLLADA"), std::string::npos) << job;
    // The first and last hits differ only if "TID-1" occurs at least twice, as the id of one task
    // and as a reference from another. If it were absent, both would be npos and the check would
    // fail.
    EXPECT_NE(job.find("TID-1"), job.rfind("TID-1")) << "the COLLADA task depends on the replacement\n" << job;
    EXPECT_EQ(job.find("U3D"), std::string::npos) << job;
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(GroupAndMaterialExport, AFailedExtractionIsReportedAndNothingElseIsWritten)
{
    CJov3DDoc document;
    document.GetFactory().CreateNewAssembly(1, 0, "Scene");
    std::vector<std::string> opened;
    CDlgExportMaterials dialog;
    // The document lives in memory only, so no file exists at this path for the extraction to
    // read.
    dialog.m_designPath = (folder.Path() / "never-saved.des3").string();
    dialog.InitDialog();
    dialog.accept();
    EXPECT_FALSE(ExportMaterials(document, 1, dialog, [&](const std::string& path) { opened.push_back(path); }));
    const MaterialExportFiles files(dialog.m_newDesignPath);
    // The generation job and the batch file come after a successful extraction, so a failure
    // leaves neither behind and opens no folder.
    EXPECT_FALSE(fs::exists(files.generationJob));
    EXPECT_FALSE(fs::exists(files.batch));
    EXPECT_TRUE(opened.empty());
    // The failure is reported once, naming the materials file that the extraction should have
    // produced.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0], "Failed to generate file " + files.materials + ".");
}
