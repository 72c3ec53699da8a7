// The component editor at the real window: a parametric design's component made by the
// generate command, opened with "Edit a component", a parameter changed and checked formulas
// saved, then the design regenerated from it. The saved source is read back by Python.
#include "ParametricDesign.h"
#include "WindowScenarioFixture.h"

#include <App/ViewParametricCommands.h>

#include <DialogWidgets/FileDialogEx.h>
#include <DialogWidgets/ParameterDialogs.h>
#include <Dialogs/PreviewOpenDialog.h>
#include <Formulas/CExpr_IntrpWrapper.h>
#include <Formulas/ParameterTexts.h>
#include <Formulas/Parametrage.h>
#include <Formulas/ParametricCommands.h>

#include <QFileDialog>
#include <QLabel>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace
{
constexpr int kGenerateComponent = 33619;
constexpr int kEditComponent = 33626;
constexpr int kParameterValues = 33469;

class ComponentEditorWindow : public WindowScenario
{
protected:
    void SetUp() override
    {
        WindowScenario::SetUp();
        // The generator client lives under the install root: the test's own.
        ::setenv("JOVGEOM_INSTALL_ROOT", (home.Path() / "install").c_str(), 1);
        Parametrage::DeleteInstance();
        FormulaInterpreter().Reset();
        SetParametricDialogs(&parametric);
    }
    void TearDown() override
    {
        SetParametricDialogs(nullptr);
        WindowScenario::TearDown();
        Parametrage::DeleteInstance();
        FormulaInterpreter().Reset();
        DeleteDefinitionEntity();
        ::unsetenv("JOVGEOM_INSTALL_ROOT");
    }
    // The length design (ParametricDesign.h) with the formula "half = L / 2".
    void Design()
    {
        AddLengthDesign(Drawing());
        auto* formulas = new CBddTextCartouche();
        formulas->SetLineType(LineTypes::Construction);
        formulas->SetText("half = L / 2");
        Drawing().AddEntity(formulas);
    }
    // The maker's client stands in as a script that keeps the source as the component
    // "<stem>.cs".
    void InstallClient()
    {
        const fs::path client = ComponentGeneratorClient();
        fs::create_directories(client.parent_path());
        std::ofstream(client) << "#!/bin/sh\ncp \"$2\" \"$4.cs\"\n";
        fs::permissions(client, fs::perms::owner_all);
    }
    // The cut lines' lengths, rounded.
    std::vector<long> CutLengths() const
    {
        std::vector<long> lengths;
        for (int32_t key = 1; key <= Drawing().GetCount(); ++key)
            if (CBdd* e = Drawing().GetEntityAt(key); e && !e->IsErased() && e->GetLineType() == LineTypes::Cut)
                lengths.push_back(std::lround(2.0f * e->GetRadius()));
        return lengths;
    }
    // In the open component editor: the default of the parameter in row 0 typed anew, the
    // formulas replaced, then the control's Save; its status text kept.
    std::function<void()> EditAndSave(const QString& value, const QString& formulas, std::string& status)
    {
        return [value, formulas, &status] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr) << "the component editor did not open";
            auto* table = dialog->findChild<QTableWidget*>("parameters");
            auto* text = dialog->findChild<QPlainTextEdit*>("formulas");
            auto* save = dialog->findChild<QPushButton*>("save");
            ASSERT_TRUE(table && text && save);
            ASSERT_EQ(table->rowCount(), 1);
            EXPECT_EQ(table->item(0, 0)->text(), "L");
            EXPECT_EQ(table->item(0, 1)->text(), "Length");
            table->setCurrentCell(0, 2);
            table->editItem(table->item(0, 2));
            // The cell's editor has the focus (an earlier one may linger until deleted).
            auto* editor = qobject_cast<QLineEdit*>(table->viewport()->focusWidget());
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QTest::keyClicks(editor, value);
            QTest::keyClick(editor, Qt::Key_Return);
            text->selectAll();
            QTest::keyClick(text, Qt::Key_Backspace);
            const QStringList lines = formulas.split('\n');
            for (int k = 0; k < lines.size(); ++k)
            {
                if (k > 0)
                    QTest::keyClick(text, Qt::Key_Return);
                QTest::keyClicks(text, lines[k]);
            }
            QTest::mouseClick(save, Qt::LeftButton);
            status = dialog->findChild<QLabel*>("status")->text().toStdString();
        };
    }
    std::function<void()> Press(const char* name)
    {
        return [name] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            if (auto* button = dialog->findChild<QPushButton*>(name))
                QTest::mouseClick(button, Qt::LeftButton);
            else if (auto* box = dialog->findChild<QDialogButtonBox*>())
                QTest::mouseClick(
                    box->button(std::string(name) == "1" ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                    Qt::LeftButton);
        };
    }

    QtParametricDialogs parametric{nullptr};
};
} // namespace

TEST_F(ComponentEditorWindow, AChangedParameterSavedInTheComponentRegeneratesTheDesign)
{
    ASSERT_TRUE(Play({Trigger(kNew)}));
    Design();
    const std::string design = (home.Path() / "box.des").string();
    nextFile = design;
    ASSERT_TRUE(Play({Trigger(kSaveAs)}));
    InstallClient();
    ASSERT_TRUE(Play({Trigger(kGenerateComponent)}));
    const std::string component = (home.Path() / "box.cs").string();
    ASSERT_TRUE(fs::exists(component));
    ASSERT_EQ(CutLengths(), std::vector<long>{100});

    // A formula that does not read is refused, with the reason, and nothing is saved.
    std::string refused, saved;
    nextFile = component;
    ASSERT_TRUE(Play({Trigger(kEditComponent), EditAndSave("120", "half = (L", refused),
                      EditAndSave("120", "half = L / 2\nflap = L / 4", saved), Press("1")}));
    EXPECT_EQ(refused.rfind("Line 1", 0), 0u) << refused;
    EXPECT_EQ(saved, "The component is saved.");
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back().filter, "Component (*.cs)|*.cs|All files (*.*)|*.*||");
    EXPECT_TRUE(app->GetDocument()->IsModified());

    // The component as a reader of C# text sees it: the new default, both formulas, the rest kept.
    std::string out;
    ASSERT_EQ(TestSupport::RunProcess(
                  {TestSupport::Python3(), "-c",
                   "import re, sys\n"
                   "s = open(sys.argv[1]).read()\n"
                   "print(re.findall(r'CreateDoubleParameter\\( \"(\\w+)\", \"(\\w+)\", ([\\d.]+), 0\\);', s))\n"
                   "print(re.findall(r'\\tdouble (\\w+) = (.*);', s))\n"
                   "print('AddSegment' in s)\n",
                   component},
                  out),
              0)
        << out;
    EXPECT_EQ(out, "[('L', 'Length', '120')]\n"
                   "[('L', 'stack.GetDoubleParameterValue(\"L\")'), ('half', 'L / 2'), ('flap', 'L / 4'), "
                   "('offset', '0.0')]\n"
                   "True\n");

    // The design regenerated: its cut line is now 120 long.
    ASSERT_TRUE(Play({Trigger(kParameterValues), Press("1")}));
    EXPECT_EQ(CutLengths(), std::vector<long>{120});
}

// The program's own open dialog, as the program installs it: the component's Open is the plain
// dialog of components (no drawing preview, no DXF options), in the drawing's folder, in the
// interface's language.
TEST_F(ComponentEditorWindow, TheComponentOpenDialogOffersComponentsBesideTheDrawing)
{
    ASSERT_TRUE(Play({Trigger(kNew)}));
    Design();
    const fs::path folder = home.Path() / "designs";
    fs::create_directories(folder);
    nextFile = (folder / "box.des").string();
    ASSERT_TRUE(Play({Trigger(kSaveAs)}));
    CMainFrame::SetFileDialog(nullptr);
    QtPreviewOpenDialog drawings(frame);
    SetPreviewOpenDialog(&drawings);
    QString start;
    std::string filters;
    bool importOptions = true;
    const bool played = Play({Trigger(kEditComponent), [&] {
                                  auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                                  ASSERT_NE(files, nullptr) << "no file dialog";
                                  start = files->directory().absolutePath();
                                  filters = files->nameFilters().join(";;").toStdString();
                                  importOptions = files->findChild<QRadioButton*>() != nullptr;
                                  files->reject();
                              }});
    SetPreviewOpenDialog(nullptr);
    ASSERT_TRUE(played);
    EXPECT_EQ(fs::path(start.toStdString()), folder);
    EXPECT_EQ(filters, "Component (*.cs);;All files (*.*)");
    EXPECT_FALSE(importOptions);
}

TEST_F(ComponentEditorWindow, AFileThatIsNoComponentOpensNothingToSave)
{
    const std::string other = (home.Path() / "notes.cs").string();
    std::ofstream(other) << "class Notes {}\n";
    nextFile = other;
    std::string status;
    bool saveEnabled = true;
    ASSERT_TRUE(Play({Trigger(kEditComponent),
                      [&] {
                          QWidget* dialog = QApplication::activeModalWidget();
                          ASSERT_NE(dialog, nullptr);
                          status = dialog->findChild<QLabel*>("status")->text().toStdString();
                          saveEnabled = dialog->findChild<QPushButton*>("save")->isEnabled();
                      },
                      Press("2")}));
    EXPECT_NE(status.find("no component source"), std::string::npos) << status;
    EXPECT_FALSE(saveEnabled);
    EXPECT_FALSE(app->GetDocument()->IsModified());
}
