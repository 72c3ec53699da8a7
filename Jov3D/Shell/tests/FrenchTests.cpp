// The French language file: complete, and chosen in the Languages dialog it turns the menus,
// dialogs and messages French at the next start.
#include "ShellTestApp.h"

#include <Jov3DShell/Jov3DApp.h>
#include <Jov3DShell/MainFrame.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DFileLoader.h>
#include <Jov3D/Jov3DStrings.h>
#include <Jov3DFrames/AssemblyToolDialogs.h>
#include <Jov3DFrames/Jov3DDocManager.h>
#include <Jov3DWidgets/Dlg2DDefinePoint.h>
#include <Jov3DWidgets/Dlg2DDefineValue.h>
#include <Jov3DWidgets/DlgCreateExtrudedShape.h>
#include <Jov3DWidgets/DlgCreateGroup.h>
#include <Jov3DWidgets/DlgEditArc.h>
#include <Jov3DWidgets/DlgEditSegment.h>
#include <Jov3DWidgets/DlgLineProjAlgorithm.h>
#include <Jov3DWidgets/DlgSelectGroup.h>
#include <Jov3DWidgets/DlgSelectGroupLayer.h>
#include <Jov3DWidgets/PreferencePages.h>
#include <Jov3DWidgets/Jov3DText.h>
#include <Jov3DWidgets/TreePropSheet.h>
#include <LanguageFile/LanguageFile.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <regex>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Jov3DShellTest;

namespace
{
const std::filesystem::path kLanguages = std::filesystem::path(JOV_SOURCE_DIR) / "Jov3D" / "Shell" / "languages";

LanguageFile Read(const char* name)
{
    LanguageFile file;
    EXPECT_TRUE(file.Read(kLanguages / name)) << name;
    return file;
}

// Every text a window shows: its title, labels, buttons, group boxes, tabs, list entries and
// tree rows.
std::vector<std::string> ShownTexts(const QWidget& window)
{
    std::vector<std::string> texts = {window.windowTitle().toStdString()};
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts.push_back(label->text().toStdString());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts.push_back(button->text().toStdString());
    for (const QGroupBox* box : window.findChildren<QGroupBox*>())
        texts.push_back(box->title().toStdString());
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            texts.push_back(tabs->tabText(i).toStdString());
    for (const QComboBox* combo : window.findChildren<QComboBox*>())
        for (int i = 0; i < combo->count(); ++i)
            texts.push_back(combo->itemText(i).toStdString());
    for (const QTreeWidget* tree : window.findChildren<QTreeWidget*>())
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
            texts.push_back((*it)->text(0).toStdString());
    return texts;
}

class French : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        QCoreApplication::setOrganizationName("Dravino");
        QCoreApplication::setApplicationName("Jovalen3D");
        std::filesystem::copy_file(kLanguages / "FRA.txt", ProgramFolder() / "Jovalen3DFRA.lang");
        english = Read("ENU.txt");
        french = Read("FRA.txt");
        for (const auto& [number, file] : french.GetTexts())
        {
            // A command's text is its prompt and its caption, a settings page's its path in the
            // tree ("Parent::Page"): each part shows on its own, its mnemonic mark left out.
            const std::string text = Plain(file);
            frenchTexts.insert(text);
            for (const char* separator : {"\n", "::"})
                for (std::size_t at = 0, end = 0; end != std::string::npos; at = end + std::strlen(separator))
                {
                    end = text.find(separator, at);
                    frenchTexts.insert(text.substr(at, end == std::string::npos ? end : end - at));
                }
            // A text with inserts stands for every text it makes.
            static const std::regex insert("%[-+ #0-9.]*l?[sducfgx]|%[0-9]");
            static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
            std::string pattern;
            std::sregex_token_iterator part(text.begin(), text.end(), insert, {-1, 0});
            bool hasInsert = false;
            for (std::sregex_token_iterator end; part != end; ++part)
            {
                const std::string piece = *part;
                if (std::regex_match(piece, insert))
                {
                    pattern += R"([\s\S]*)";
                    hasInsert = true;
                }
                else
                    pattern += std::regex_replace(piece, special, R"(\$&)");
            }
            if (hasInsert)
                frenchPatterns.emplace_back(pattern);
        }
    }
    void TearDown() override
    {
        CJov3DDocManager::SetModalRunner(nullptr);
        if (app)
            app->ExitInstance(0);
        app.reset();
        ShellTest::TearDown();
    }

    void Start()
    {
        if (app)
            app->ExitInstance(0);
        app.reset();
        app = std::make_unique<CJov3DApp>(programFile);
        app->SetBuiltinLanguage(1033);
        app->SetSystemLanguages({});
        app->SetSplashPause([](int) {});
        ASSERT_TRUE(app->InitInstance({}));
        frame = app->GetMainFrame();
    }

    // Runs a command of the window as its menu item does, the Tools menu opened first so that
    // the languages are listed.
    void Trigger(int id)
    {
        if (QMenu* tools = frame->menuBar()->findChild<QMenu*>("menu405"))
            emit tools->aboutToShow();
        app->UpdateCommandStates();
        QAction* action = frame->Command(id);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }

    // A text as it shows: without the mnemonic marks and the key after a tab.
    static std::string Plain(std::string text)
    {
        text = text.substr(0, text.find('\t'));
        text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
        return text;
    }
    // Whether a text shown is one of the French file's: as it is, or one of its texts with the
    // inserts filled in.
    bool IsFrench(const std::string& shown) const
    {
        const std::string text = Plain(shown);
        if (frenchTexts.count(text) != 0)
            return true;
        for (const std::regex& pattern : frenchPatterns)
            if (std::regex_match(text, pattern))
                return true;
        return false;
    }
    // Every text the window shows comes from the French file, but for what is no text of the
    // program: numbers and signs, and the data the test gave (names of the design).
    void ExpectFrench(const QWidget& window)
    {
        SCOPED_TRACE(window.objectName().toStdString() + " " + window.windowTitle().toStdString());
        for (const std::string& text : ShownTexts(window))
        {
            // Axis names, units and figures are no words of a language.
            const auto letters =
                std::count_if(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
            if (letters < 2 || data.count(text) != 0)
                continue;
            EXPECT_TRUE(IsFrench(text)) << "not a French text of the table: \"" << text << "\"";
        }
    }

    LanguageFile english;
    LanguageFile french;
    std::set<std::string> frenchTexts;
    std::vector<std::regex> frenchPatterns;
    // What shows as it is in any language: the names the test puts in the design, and the
    // languages' own names.
    std::set<std::string> data = {"Groupe 0", "Calque 0", "English", "Français"};
    std::unique_ptr<CJov3DApp> app;
    CMainFrame* frame = nullptr;
};

TEST_F(French, TheFilesHoldTheSameNumbersAndEveryTextOfTheProgram)
{
    EXPECT_EQ(english.GetLanguage(), 1033);
    EXPECT_EQ(french.GetLanguage(), 1036);
    std::set<int> englishNumbers, frenchNumbers;
    for (const auto& [number, text] : english.GetTexts())
        englishNumbers.insert(number);
    for (const auto& [number, text] : french.GetTexts())
        frenchNumbers.insert(number);
    EXPECT_EQ(englishNumbers, frenchNumbers);

    CMainFrame made(programFile);
    ASSERT_TRUE(made.OnCreate("Jovalen3D"));
    std::set<int> needed = Jov3DStringNumbers();
    for (const QAction* command : made.Commands())
        needed.insert(command->data().toInt());
    for (const int menu : {CMainFrame::kMainMenu, CMainFrame::kAssemblyMenu, CMainFrame::k2DMenu})
        for (const int title : CMainFrame::MenuTitles(menu))
            needed.insert(title);
    // The recent files' places show the paths, not texts of their own.
    for (int place = 1; place < CMainFrame::kRecentFileCount; ++place)
        needed.erase(CMainFrame::kFirstRecentFile + place);
    for (const int number : needed)
        EXPECT_NE(french.Find(number), nullptr) << number;
}

TEST_F(French, ChoosingFrenchInTheLanguagesDialogTurnsTheProgramFrenchAtTheNextStart)
{
    Start();
    CJov3DDocManager::SetModalRunner([](QDialog& dialog) {
        auto* list = dialog.findChild<QComboBox*>("1030");
        EXPECT_NE(list, nullptr);
        if (list == nullptr)
            return static_cast<int>(QDialog::Rejected);
        list->setCurrentIndex(list->findText("Français"));
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    });
    Trigger(CJov3DApp::kLanguagesCommand);
    EXPECT_EQ(QSettings().value("LanguageId").toInt(), 1036);
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back(), "Veuillez redémarrer Jovalen3D");
    // This run keeps its language.
    EXPECT_EQ(frame->menuBar()->actions().first()->text().toStdString(), "&File");

    Start();
    EXPECT_EQ(app->GetCurrentLanguage(), 1036);
    EXPECT_EQ(frame->menuBar()->actions().first()->text().toStdString(), "&Fichier");
    EXPECT_EQ(frame->Command(32887)->text().toStdString(), "Personnaliser...");

    // The dialogs the window opens.
    std::vector<std::string> titles;
    CJov3DDocManager::SetModalRunner([&](QDialog& dialog) {
        // Shown as a user sees it: a dialog fills its controls as it opens.
        dialog.open();
        titles.push_back(dialog.windowTitle().toStdString());
        ExpectFrench(dialog);
        dialog.reject();
        return static_cast<int>(QDialog::Rejected);
    });
    Trigger(CJov3DApp::kLanguagesCommand);
    Trigger(32887);
    ASSERT_TRUE(app->CreateFlat2DDocument({{Point_2(0, 0), Point_2(10, 0)}}, "Groupe 0", "Calque 0"));
    Trigger(32802);
    EXPECT_EQ(titles, (std::vector<std::string>{"Langues...", "Personnaliser", "Charger une forme 3D..."}));

    // The assembly tools, the small dialogs of the 2D view and the settings sheet.
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.emplace_back(new CDlgIntersectionWFoldable(frame));
    windows.emplace_back(new CDlgIntersectionWPlane(frame));
    windows.emplace_back(new CDlgSplitSolid(frame));
    windows.emplace_back(new CDlgPOViewSave(frame));
    windows.emplace_back(new CDlgCreateGroup(frame));
    windows.emplace_back(new CDlgEditArc(frame));
    windows.emplace_back(new CDlgEditSegment(frame));
    windows.emplace_back(new CDlg2DDefinePoint(frame));
    windows.emplace_back(new CDlg2DDefineValue(frame));
    windows.emplace_back(new CDlgSelectGroupLayer(frame));
    windows.emplace_back(new CDlgLineProjAlgorithm(frame));
    windows.emplace_back(new CDlgCreateExtrudedShape(nullptr, nullptr, frame));
    windows.emplace_back(new CDlgSelectGroup(nullptr, nullptr, frame));
    auto sheet = std::make_unique<TreePropSheet::CTreePropSheet>(Jov3DTr("Settings"), frame);
    PreferencePages::AddPages(*sheet);
    windows.push_back(std::move(sheet));
    for (const std::unique_ptr<QWidget>& window : windows)
        ExpectFrench(*window);
    EXPECT_EQ(windows[1]->windowTitle().toStdString(), "Intersection avec un plan");
    EXPECT_EQ(windows.back()->windowTitle().toStdString(), "Paramètres");

    // The save question of a changed design, with the framework's buttons in French.
    CJov3DDoc* design = app->GetDocManager()->GetActiveDocument();
    ASSERT_NE(design, nullptr);
    design->SetModifiedFlag(true);
    const size_t shownBefore = Shown().size();
    Trigger(57602);
    ASSERT_EQ(Shown().size(), shownBefore + 1);
    EXPECT_EQ(Shown().back(), "Enregistrer les modifications de " + design->GetTitle() + " ?");
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().toStdString(), "Annuler");

    // Every message shown in this run, and the import's unread textures.
    for (const std::string& message : Shown())
        EXPECT_TRUE(IsFrench(message)) << "a message not in the French table: \"" << message << "\"";
    const std::string unread = Jov3DFileLoader::UnreadTexturesText("boite.obj", {"bois.png"});
    EXPECT_TRUE(IsFrench(unread.substr(0, unread.find('\n')))) << unread;

    const std::set<std::string> missing = MissingJov3DTexts();
    EXPECT_TRUE(missing.empty()) << "a text without a number: " << *missing.begin();
}
} // namespace
