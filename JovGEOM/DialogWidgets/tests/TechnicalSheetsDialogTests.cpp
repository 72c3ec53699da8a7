// The technical-sheets dialog driven through its list and buttons.
#include <DialogWidgets/TechnicalSheetsDialog.h>

#include "DialogTestSupport.h"

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/ScopedTempDir.h>

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Replaces the file question by prepared answers, handed out in order, one for each request. Once
// they run out it returns an empty path.
class ScriptedSheets : public CDlgFichesTechniques
{
public:
    using CDlgFichesTechniques::CDlgFichesTechniques;
    std::vector<std::string> answers;

protected:
    std::string AskSheetPath(const std::string&) override
    {
        if (answers.empty())
            return {};
        std::string answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
};

// Starts each test with one sheet, lid.des, already listed in a profile of its own, and answers
// every message box with No.
class SheetsDialog : public ::testing::Test
{
protected:
    SheetsDialog()
    {
        WidgetApplication();
        SetProgramProfile(&profile);
        profile.WriteProfileInt("Preferences", "NbFichesTechniques", 1);
        profile.WriteProfileString("Preferences", "FicheTec 1", "/sheets/lid.des");
    }
    ~SheetsDialog() override { SetProgramProfile(nullptr); }

    // Reads the texts as displayed, which are not the stored paths.
    std::vector<std::string> Lines(QWidget* dialog)
    {
        std::vector<std::string> lines;
        auto* list = Control<QListWidget>(dialog, "1424");
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }
    bool Enabled(QWidget* dialog, const char* id) { return Control<QPushButton>(dialog, id)->isEnabled(); }

    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
    TestSupport::MessageRecorder questions{IDNO};
};
} // namespace

TEST_F(SheetsDialog, AddingAListedSheetAsksAndCancelKeepsTheProfile)
{
    std::vector<std::string> lines;
    bool upDown = true;
    WhenModal([&](QWidget* top) {
        // Read before anything is added, while the list still holds its single sheet.
        upDown = Enabled(top, "1419") || Enabled(top, "1420");
        Click(top, "1421"); // the listed sheet again: No
        Click(top, "1421"); // a new one
        lines = Lines(top);
        Click(top, "2");
    });
    ScriptedSheets dialog(nullptr);
    // The first path is already listed, so adding it raises the question and No leaves it out. The
    // second is new and goes in without one, hence a single recorded question.
    dialog.answers = {"/sheets/lid.des", "/more/Tray.des"};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(upDown) << "a single sheet cannot move";
    EXPECT_EQ(questions.Texts().size(), 1u);
    // The list shows the file name in capitals without folder or extension, so /more/Tray.des
    // appears as TRAY.
    EXPECT_EQ(lines, (std::vector<std::string>{"LID", "TRAY"}));
    EXPECT_TRUE(dialog.GetResult().empty());
    EXPECT_EQ(profile.GetProfileInt("Preferences", "NbFichesTechniques", -1), 1);
}

// Empties the list, fills it with two sheets, then sorts and moves them before OK.
TEST_F(SheetsDialog, DeletingTheLastSheetDisablesOkAndOkSavesAChangedList)
{
    bool okAfterDelete = true;
    WhenModal([&](QWidget* top) {
        Click(top, "1422");
        // With no sheet left there is nothing to return, so OK must be disabled until one is
        // added.
        okAfterDelete = Enabled(top, "1");
        Click(top, "1421");
        Click(top, "1421");
        Click(top, "1343"); // sort: BOX, TRAY
        // Works on the selected sheet, which is still box.des, the last one added. It is also the
        // one GetResult returns after OK.
        Click(top, "1420"); // BOX below TRAY
        Click(top, "1");
    });
    ScriptedSheets dialog(nullptr);
    dialog.answers = {"/more/Tray.des", "/more/box.des"};
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(okAfterDelete);
    EXPECT_EQ(dialog.GetResult(), "/more/box.des");
    EXPECT_EQ(profile.GetProfileInt("Preferences", "NbFichesTechniques", -1), 2);
    // The profile keeps the full paths with their own capitals, in the order the list had on OK.
    EXPECT_EQ(profile.GetProfileString("Preferences", "FicheTec 1", ""), "/more/Tray.des");
    EXPECT_EQ(profile.GetProfileString("Preferences", "FicheTec 2", ""), "/more/box.des");
}
