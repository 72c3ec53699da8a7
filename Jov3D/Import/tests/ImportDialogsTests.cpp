// The import and transfer dialogs on Qt's offscreen platform, with the program's settings in a
// private home. CAD files are meshed by the real SolidMesher, which the build puts beside the
// test program as it puts it beside Jovalen3D.
#include "DialogSuite.h"
#include "Jov3DTestSupport.h"

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DFileLoader.h>
#include <Jov3DImport/DlgConvertFile.h>
#include <Jov3DImport/DlgEntityTransfer.h>
#include <Jov3DImport/DlgInsertImage.h>
#include <Jov3DImport/DlgInsertSolid.h>

#include <Jov3DExporterJobWidgets/CConsoleView.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovNameValidator.h>
#include <JovFactory/JovShapeAsset.h>

#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>
#include <TestSupport/TemporaryHome.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
namespace fs = std::filesystem;

// Each test gets cleared settings, a folder of its own and a fresh record of messages, so a path,
// a name or a message left by one test can't decide the outcome of the next.
class ImportDialogs : public DialogSuite
{
protected:
    void SetUp() override
    {
        // Accepted dialogs and SetImportSettings both store values under "Settings/", so the store
        // is emptied before every test and not only before the first.
        QSettings settings;
        settings.clear();
        settings.sync();
    }

    // The dialogs use a control's number as its object name, so 1000 is looked up as "1000". The
    // result is null unless a child has both that name and the type T, so a control that changes
    // its class must change here too.
    template <class T>
    static T* Control(QWidget* dialog, int id)
    {
        return dialog->findChild<T*>(QString::number(id));
    }

    // The file's extension comes from name and its contents from format, which lets a test write
    // STEP data to "part.STEP". A failing fixture program is recorded with EXPECT, because gtest's
    // ASSERT macros can't be used in a function that returns a value.
    fs::path MakeCad(const std::string& kind, const std::string& format, const std::string& name)
    {
        const fs::path path = folder.Path() / name;
        EXPECT_EQ(TestSupport::RunProcess({JOV_CAD_FIXTURE, kind, format, path.string()}), 0);
        return path;
    }

    // Stands in for an earlier session: the callers write both keys before they make the dialog
    // that is to start from them.
    static void SetImportSettings(const std::string& path, const std::string& name)
    {
        QSettings settings;
        settings.setValue("Settings/ImportFilePath", QString::fromStdString(path));
        settings.setValue("Settings/SolidName", QString::fromStdString(name));
        settings.sync();
    }

    // Cancels every conversion dialog that shows an error, so that a failed run ends the test.
    static void CancelFailedConversions()
    {
        // The conversion dialog runs inside accept(), which doesn't return to the test until it
        // has ended. Only something driven by the event loop can reach it meanwhile, hence a
        // timer, owned by the application.
        auto* timer = new QTimer(app);
        QObject::connect(timer, &QTimer::timeout, timer, [timer] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* conversion = dynamic_cast<CDlgConvertFile*>(widget))
                    if (conversion->isVisible() && conversion->Output()->toPlainText().contains("Error"))
                    {
                        conversion->reject();
                        // Deleted later and not at once, since this code still runs in the timer's
                        // own slot. With it the polling ends after a cancelled conversion.
                        timer->deleteLater();
                    }
        });
        timer->start(20);
    }

    TestSupport::ScopedTempDir folder;
    Jov3DTest::ScriptedMessagesScope messages;
};

// Reads in binary, so the comparison is byte for byte. A file that can't be opened gives an empty
// string, so a deleted file also fails a comparison with the text written to it.
std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
} // namespace

TEST_F(ImportDialogs, InsertSolidStartsFromTheSettings)
{
    const fs::path part = MakeCad("box", "step", "part.STEP");
    SetImportSettings(part.string(), "Typed name");
    CDlgInsertSolid dialog(nullptr);
    ASSERT_TRUE(dialog.InitDialog());
    EXPECT_EQ(Control<QLineEdit>(&dialog, 1000)->text().toStdString(), part.string());
    EXPECT_EQ(Control<QLineEdit>(&dialog, 1018)->text(), "Typed name");
    EXPECT_EQ(Control<QComboBox>(&dialog, 1377)->currentIndex(), 1) << "a STEP file is a CAD file";
    // The dialog is never shown, so isVisible() would be false for all of its controls. isHidden()
    // tells whether the control itself was hidden.
    EXPECT_FALSE(Control<QLineEdit>(&dialog, 1379)->isHidden());
    // The proposed deflexion is the upper end of the accepted range, 0.0001 to 0.1.
    EXPECT_EQ(Control<QLineEdit>(&dialog, 1379)->text(), "0.1");
    QComboBox* referential = Control<QComboBox>(&dialog, 1218);
    ASSERT_EQ(referential->count(), 3);
    EXPECT_EQ(referential->itemText(0), "Bounding box center");
    EXPECT_EQ(referential->itemData(1).toInt(), 1);
    EXPECT_EQ(referential->itemText(2), "Default file coordinates");
    EXPECT_TRUE(dialog.OkButton()->isEnabled());

    // The path still names the STEP file: the deflexion field follows the chosen type, not the
    // extension.
    Control<QComboBox>(&dialog, 1377)->setCurrentIndex(0);
    EXPECT_TRUE(Control<QLineEdit>(&dialog, 1379)->isHidden());
    // A new path replaces the name, even one from the settings: "none.obj" turns "Typed name" into
    // "none", although the file does not exist.
    Control<QLineEdit>(&dialog, 1000)->setText(QString::fromStdString((folder.Path() / "none.obj").string()));
    EXPECT_EQ(Control<QLineEdit>(&dialog, 1018)->text(), "none");
    EXPECT_FALSE(dialog.OkButton()->isEnabled()) << "no such file";
    EXPECT_EQ(dialog.DisabledReason(), "There is no file " + (folder.Path() / "none.obj").string() + ".");

    // A name the design already has keeps OK off.
    JovEntities::JovFactory factory;
    factory.CreateNewShapeAsset("Taken", 0, false);
    // The validator gets the factory by pointer and the dialog gets the validator. Declared in
    // this order they are destroyed in reverse, so neither pointer outlives its target.
    JovEntities::JovNameValidator validator(&factory, nullptr);
    CDlgInsertSolid named(&validator);
    named.InitDialog();
    // The settings still name the existing part.STEP, so the path is in order and the name alone
    // decides about OK.
    Control<QLineEdit>(&named, 1018)->setText("Taken");
    EXPECT_FALSE(named.OkButton()->isEnabled());
    EXPECT_EQ(named.DisabledReason(), "The design already has a shape named \"Taken\".");
    EXPECT_FALSE(Control<QLabel>(&named, 1388)->isHidden());
    // A blank counts as no name at all, and the reason changes with it.
    Control<QLineEdit>(&named, 1018)->setText(" ");
    EXPECT_EQ(named.DisabledReason(), "Give the new solid a name.");
    Control<QLineEdit>(&named, 1018)->setText("Free");
    EXPECT_TRUE(named.OkButton()->isEnabled());
    EXPECT_TRUE(Control<QLabel>(&named, 1388)->isHidden());
    // A file whose title is taken proposes the first free name.
    const fs::path taken = folder.Path() / "Taken.stl";
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path is entered below. Without the file OK would stay off whatever the name.
    std::ofstream(taken) << "solid t\nendsolid t\n";
    Control<QLineEdit>(&named, 1000)->setText(QString::fromStdString(taken.string()));
    EXPECT_EQ(Control<QLineEdit>(&named, 1018)->text(), "Taken_1");
    EXPECT_TRUE(named.OkButton()->isEnabled());

    // Without settings: the temporary folder and no name.
    QSettings().clear();
    CDlgInsertSolid fresh(nullptr);
    fresh.InitDialog();
    EXPECT_EQ(fresh._filePath, QDir::tempPath().toStdString());
    EXPECT_EQ(Control<QLineEdit>(&fresh, 1018)->text(), "");
}

TEST_F(ImportDialogs, CadFilesAreKnownByTheirWholeExtension)
{
    // The table mixes upper and lower case, beginnings of "step" (".s", ".st", ".ste"), the near
    // miss ".stl", a name without a dot, an ending after the CAD one (".step.bak"), a longer one
    // (".igsx") and the empty path.
    struct Case
    {
        const char* path;
        bool cad;
    };
    const Case cases[] = {{"/d/part.igs", true},   {"/d/part.IGES", true},
                          {"/d/part.Stp", true},   {"/d/part.step", true},
                          {"/d/part.s", false},    {"/d/part.ste", false},
                          {"/d/part.st", false},   {"/d/part.stl", false},
                          {"/d/part", false},      {"/d/part.", false},
                          {"/d/igs", false},       {"/d/part.step.bak", false},
                          {"/d/part.igsx", false}, {"", false}};
    CDlgInsertSolid dialog(nullptr);
    for (const Case& c : cases)
    {
        // IsCadFile works from the path member alone, so one dialog serves all cases and needs no
        // InitDialog.
        dialog._filePath = c.path;
        EXPECT_EQ(dialog.IsCadFile(), c.cad) << c.path;
    }
}

TEST_F(ImportDialogs, AStepFileChosenAsAssetIsConvertedBesideNothingOfTheUsers)
{
    const fs::path part = MakeCad("box", "step", "part.STEP");
    const fs::path beside = folder.Path() / "part.stl";
    // This has the very name the conversion would produce beside the source, with contents no
    // mesher writes, so an overwrite would show.
    std::ofstream(beside, std::ios::binary) << "the user's own STL";
    SetImportSettings(part.string(), "");
    CDlgInsertSolid dialog(nullptr);
    ASSERT_TRUE(dialog.InitDialog());
    // Chosen after InitDialog, which selects the CAD type for a STEP file. As an asset the file
    // has to become an STL first.
    Control<QComboBox>(&dialog, 1377)->setCurrentIndex(0);
    Control<QLineEdit>(&dialog, 1018)->setText("Typed");
    // Returns only when the conversion has ended, so the result can be read on the next line.
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << "the conversion did not end with OK";

    EXPECT_EQ(Bytes(beside), "the user's own STL");
    // After the conversion the path member names the STL in another folder, no longer the file the
    // user picked.
    const fs::path stl = dialog._filePath;
    EXPECT_EQ(stl.filename(), "part.stl");
    EXPECT_NE(stl.parent_path(), folder.Path());
    EXPECT_EQ(dialog._solidName, "part") << "the name follows the STL's title";
    std::string report;
    ASSERT_EQ(TestSupport::RunProcess({"admesh", stl.string()}, report), 0) << report;
    // A box has 6 flat faces of 2 triangles each, which makes 12 facets.
    EXPECT_EQ(TestSupport::ReportNumber(TestSupport::ReportFields(report), "Number of facets"), 12) << report;
    QSettings settings;
    // What is remembered is the user's own input, the STEP path and "Typed", not the converted
    // file or the name taken from it.
    EXPECT_EQ(settings.value("Settings/ImportFilePath").toString().toStdString(), part.string());
    EXPECT_EQ(settings.value("Settings/SolidName").toString(), "Typed");
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(ImportDialogs, AFailedConversionCancelsTheImportAndTouchesNothing)
{
    const fs::path part = folder.Path() / "part.igs";
    // The file exists and has a CAD extension, so nothing stops the import before the converter
    // reads the contents.
    std::ofstream(part) << "no IGES in here\n";
    const fs::path beside = folder.Path() / "part.stl";
    std::ofstream(beside, std::ios::binary) << "old";
    SetImportSettings(part.string(), "");
    CDlgInsertSolid dialog(nullptr);
    ASSERT_TRUE(dialog.InitDialog());
    // Has to be started before accept(), which waits for the conversion dialog.
    CancelFailedConversions();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Bytes(beside), "old");
}

TEST_F(ImportDialogs, ADeflexionOutsideItsRangeKeepsTheDialogOpen)
{
    const fs::path part = MakeCad("cylinder", "iges", "part.igs");
    SetImportSettings(part.string(), "");
    // One value above the range, one below it, one that is no number and an empty field: all get
    // the same message.
    for (const char* deflexion : {"0.5", "0.00001", "abc", ""})
    {
        SCOPED_TRACE(deflexion);
        // The record of messages lasts for the whole test, so it is emptied for the count of one
        // in each round.
        messages->shown.clear();
        CDlgInsertSolid dialog(nullptr);
        ASSERT_TRUE(dialog.InitDialog());
        // A new QDialog already has the result 0, which equals Rejected. With -1 set first, either
        // way of closing would show.
        dialog.setResult(-1);
        Control<QLineEdit>(&dialog, 1379)->setText(deflexion);
        dialog.accept();
        EXPECT_EQ(dialog.result(), -1) << "the dialog closed";
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->shown[0], "Please enter a number between 0.0001 and 0.1.");
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "part.stl"));
}

TEST_F(ImportDialogs, TheDeflexionIsWrittenInTheCLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The text returned by setlocale may be overwritten by the next call, so it is copied before
    // the locale changes.
    const std::string saved = previous ? previous : "C";
    // German writes a decimal comma, so formatting by the current locale would give "0,100000".
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locales-all provides de_DE.UTF-8";
    EXPECT_EQ(CDlgInsertSolid::FormatDeflexion(0.1), "0.100000");
    EXPECT_EQ(CDlgInsertSolid::FormatDeflexion(0.0001), "0.000100");
    // The locale belongs to the whole process and must be put back for later tests. The checks
    // above are EXPECTs, which don't leave the function, so this line is reached even when they
    // fail.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(fs::path(CDlgInsertSolid::ConverterPath()).parent_path().filename(), "SolidMesher");
    EXPECT_TRUE(fs::is_regular_file(CDlgInsertSolid::ConverterPath()));
}

TEST_F(ImportDialogs, ConvertFileNamesAMissingProgramOrInput)
{
    const fs::path part = MakeCad("box", "step", "part.step");
    {
        // Only the program is missing here and only the input in the second block, so each message
        // has a single possible cause.
        CDlgConvertFile dialog;
        dialog._programPath = (folder.Path() / "NoMesher").string();
        dialog._inputPath = part.string();
        dialog._outputPath = (folder.Path() / "part.stl").string();
        // The dialog is not executed: the error must already be in its output when InitDialog
        // returns.
        dialog.InitDialog();
        EXPECT_EQ(dialog.windowTitle(), "Converting file part.step to part.stl");
        EXPECT_EQ(dialog.Output()->toPlainText().toStdString(),
                  "Executable file " + dialog._programPath + " could not be found...");
    }
    {
        CDlgConvertFile dialog;
        dialog._programPath = CDlgInsertSolid::ConverterPath();
        dialog._inputPath = (folder.Path() / "gone.step").string();
        dialog._outputPath = (folder.Path() / "gone.stl").string();
        dialog.InitDialog();
        EXPECT_EQ(dialog.Output()->toPlainText().toStdString(),
                  "Input file " + dialog._inputPath + " could not be found...");
    }
}

TEST_F(ImportDialogs, InsertImageNeedsAnExistingPictureAndTakesTheChosenGroup)
{
    const JovEntities::JovGroup first(1, "one"), second(7, "seven");
    CDlgInsertImage dialog;
    dialog._groups = {&first, &second};
    // This member works both ways: it preselects an entry here and holds the chosen group after
    // accept().
    dialog._group = &second;
    dialog._width = 20;
    ASSERT_TRUE(dialog.InitDialog());
    QComboBox* groups = Control<QComboBox>(&dialog, 1031);
    ASSERT_EQ(groups->count(), 2);
    // Entries are named after the group's id, 7, and not after its name, "seven".
    EXPECT_EQ(groups->itemText(1), "Group 7");
    EXPECT_EQ(groups->currentIndex(), 1);
    EXPECT_EQ(Control<QLineEdit>(&dialog, 1090)->text(), "20");

    dialog.setResult(-1);
    Control<QLineEdit>(&dialog, 1000)->setText(QString::fromStdString((folder.Path() / "none.png").string()));
    dialog.accept();
    EXPECT_EQ(dialog.result(), -1) << "no such picture";

    const fs::path picture = folder.Path() / "logo.png";
    // Three letters are enough, because the dialog asks for an existing file and doesn't decode
    // it.
    std::ofstream(picture) << "png";
    Control<QLineEdit>(&dialog, 1000)->setText(QString::fromStdString(picture.string()));
    // 12.5 has an exact binary form, so the comparison below needs no tolerance.
    Control<QLineEdit>(&dialog, 1003)->setText("12.5");
    groups->setCurrentIndex(0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog._group, &first);
    EXPECT_EQ(dialog._x, 12.5);
    EXPECT_EQ(dialog._filePath, picture.string());

    // Not offered: the first entry.
    const JovEntities::JovGroup other(3, "other");
    CDlgInsertImage fallback;
    fallback._groups = {&first, &second};
    fallback._group = &other;
    fallback.InitDialog();
    EXPECT_EQ(Control<QComboBox>(&fallback, 1031)->currentIndex(), 0);
}

TEST_F(ImportDialogs, EntityTransferClonesShapesBetweenOpenDocuments)
{
    const fs::path stl = folder.Path() / "tetra.stl";
    std::ofstream(stl) << "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                          "endloop\nendfacet\nendsolid t\n";
    CJov3DDoc left, right;
    left.SetTitle("Left");
    right.SetTitle("Right");
    JovEntities::JovShapeAsset* shape = nullptr;
    // The loader puts the asset into the left document's factory and hands it back through shape.
    Jov3DFileLoader loader(stl.string(), "Tetra", &left.GetFactory(), &shape);
    ASSERT_TRUE(loader.Begin());
    ASSERT_NE(shape, nullptr);

    // One document open: nothing on the right, and the copy buttons do nothing.
    std::vector<CJov3DDoc*> open{&left};
    // The dialog gets a function, not a list, and the lambda captures open by reference, so each
    // call returns the documents open at that moment.
    CDlgEntityTransfer alone([&open] { return open; }, &left);
    alone.InitDialog();
    EXPECT_EQ(Control<QComboBox>(&alone, 1100)->count(), 1);
    EXPECT_EQ(Control<QComboBox>(&alone, 1101)->count(), 0);
    // The asset and the shape of the assembly its solid went into.
    QListWidget* leftShapes = Control<QListWidget>(&alone, 1029);
    // Matches the whole name, since copies also begin with "Tetra". The row is -1 when nothing is
    // found.
    const auto rowOf = [](QListWidget* list, const char* name) {
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? -1 : list->row(found.front());
    };
    // The baseline for two checks: unchanged after the idle clicks, and one more after the copy
    // back at the end.
    const int shapes = leftShapes->count();
    ASSERT_GE(rowOf(leftShapes, "Tetra"), 0);
    leftShapes->setCurrentRow(rowOf(leftShapes, "Tetra"));
    // A row is selected, so the missing second document is all that keeps the buttons from
    // copying.
    Control<QPushButton>(&alone, 1105)->click();
    Control<QPushButton>(&alone, 1104)->click();
    EXPECT_EQ(leftShapes->count(), shapes);

    open.push_back(&right);
    CDlgEntityTransfer dialog([&open] { return open; }, &right);
    dialog.InitDialog();
    QComboBox* leftCombo = Control<QComboBox>(&dialog, 1100);
    EXPECT_EQ(leftCombo->currentText(), "Right") << "the active document goes left";
    leftCombo->setCurrentIndex(0);
    // A change made by code emits no activated signal from a QComboBox, so the handler is called
    // directly to refresh the lists.
    dialog.OnSelChangeLeftFile();
    // The right side offers the open documents except the one on the left: 2 - 1 = 1.
    ASSERT_EQ(Control<QComboBox>(&dialog, 1101)->count(), 1);
    EXPECT_EQ(Control<QComboBox>(&dialog, 1101)->currentText(), "Right");
    QListWidget* rightShapes = Control<QListWidget>(&dialog, 1092);
    EXPECT_EQ(rightShapes->count(), 0);
    Control<QListWidget>(&dialog, 1029)->setCurrentRow(rowOf(Control<QListWidget>(&dialog, 1029), "Tetra"));
    // No name check: two presses, two copies.
    Control<QPushButton>(&dialog, 1105)->click();
    Control<QPushButton>(&dialog, 1105)->click();
    ASSERT_EQ(rightShapes->count(), 2);
    // Compares only the beginning, so the test doesn't depend on how a copy is named.
    EXPECT_EQ(rightShapes->findItems("Tetra", Qt::MatchStartsWith).size(), 2);
    EXPECT_TRUE(right.IsModified());
    rightShapes->setCurrentRow(1);
    // The other button copies from right to left, so the left list holds the original and the
    // returned copy.
    Control<QPushButton>(&dialog, 1104)->click();
    EXPECT_EQ(Control<QListWidget>(&dialog, 1029)->findItems("Tetra", Qt::MatchStartsWith).size(), 2);
    EXPECT_EQ(Control<QListWidget>(&dialog, 1029)->count(), shapes + 1);
}
