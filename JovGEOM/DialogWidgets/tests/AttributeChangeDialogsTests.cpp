// The attribute and dimension change dialogs driven through their controls.
#include <DialogWidgets/AttributeChangeDialogs.h>

#include "DialogTestSupport.h"

#include <Database/CPerfo.h>
#include <Database/CSuperBase.h>
#include <Services/ProgramProfile.h>
#include <Database/ValuePrompts.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/ScopedTempDir.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Gives each test a small set of groups and layers, a private profile file and a known default
// perforation pattern.
class AttributeDialogs : public ::testing::Test
{
protected:
    AttributeDialogs()
    {
        // The application has to exist before a test builds its first dialog.
        WidgetApplication();
        SetProgramProfile(&profile);
        // The numbers 5 and 9 differ from the rows 0 and 1, so a row returned in place of a number
        // would be noticed.
        base.AddGroup(5, "five");
        base.AddGroup(9, "nine");
        base.AddLayer(2, "two");
        // DefaultPerfo returns a reference to a shared value, so this assignment lasts until the
        // destructor restores the old one.
        DefaultPerfo() = CPerfo(4, 7);
    }
    ~AttributeDialogs() override
    {
        DefaultPerfo() = savedPattern;
        SetProgramProfile(nullptr);
    }

    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
    CSuperBase base;
    // The initializer runs before the constructor body, so it saves the pattern from before the
    // change to 4 and 7.
    CPerfo savedPattern = DefaultPerfo();
};

bool Checked(QWidget* dialog, const char* id) { return Control<QCheckBox>(dialog, id)->isChecked(); }
int Row(QWidget* dialog, const char* id) { return Control<QComboBox>(dialog, id)->currentIndex(); }
void ChooseAttribute(QWidget* dialog, const char* id, int row) { Control<QComboBox>(dialog, id)->setCurrentIndex(row); }
void TypeAttribute(QWidget* dialog, const char* id, const char* text)
{
    auto* edit = Control<QLineEdit>(dialog, id);
    edit->clear();
    // Key clicks arrive one character at a time, so the dialog reacts to each partial text and not
    // only to the finished one.
    QTest::keyClicks(edit, text);
}
} // namespace

TEST_F(AttributeDialogs, ChoicesFollowTheListsAndComeBackAsNumbers)
{
    CAttrib dialog(nullptr);
    dialog.database = &base;
    std::vector<int> counts;
    std::vector<bool> perforationEnabled;
    std::vector<int> groupRows;
    WhenModal([&](QWidget* top) {
        counts = {Control<QComboBox>(top, "1063")->count(), Control<QComboBox>(top, "1064")->count(),
                  Control<QComboBox>(top, "1065")->count()};
        // Choosing a row also ticks the group's check box. In these probes -1 marks a box in the
        // wrong state.
        ChooseAttribute(top, "1064", 1);
        groupRows.push_back(Checked(top, "1061") ? Row(top, "1064") : -1);
        // Unticking moves the list back to row 0, and ticking again brings back row 1, so the
        // earlier choice is remembered.
        Control<QCheckBox>(top, "1061")->click();
        groupRows.push_back(Checked(top, "1061") ? -1 : Row(top, "1064"));
        Control<QCheckBox>(top, "1061")->click();
        groupRows.push_back(Row(top, "1064"));
        perforationEnabled.push_back(Control<QWidget>(top, "1553")->isEnabled());
        // The perforation button is disabled until a line type that uses a pattern is chosen; row
        // 3 is one.
        ChooseAttribute(top, "1065", 3);
        perforationEnabled.push_back(Control<QWidget>(top, "1553")->isEnabled());
        // The inner handler is set up before the click on 1553, which blocks until the perforation
        // dialog closes.
        WhenModal([](QWidget* perforation) {
            Control<QSpinBox>(perforation, "1007")->setValue(6);
            Control<QSpinBox>(perforation, "1008")->setValue(9);
            Click(perforation, "1");
        });
        Click(top, "1553");
        Click(top, "1");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 13}));
    EXPECT_EQ(groupRows, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(perforationEnabled, (std::vector<bool>{false, true}));
    // Row 1 of the group list stands for group number 9.
    EXPECT_EQ(dialog.choice.group, 9);
    EXPECT_TRUE(dialog.choice.changeGroup);
    EXPECT_EQ(dialog.choice.lineTypeIndex, 3);
    EXPECT_TRUE(dialog.choice.changeLineType);
    EXPECT_FALSE(dialog.choice.changeLayer);
    EXPECT_EQ(dialog.choice.perfoSkip, 6);
    EXPECT_EQ(dialog.choice.perfoCut, 9);

    // Opened again on that choice, the dialog shows it; the pattern starts from the default again.
    std::vector<int> shown;
    WhenModal([&](QWidget* top) {
        shown = {Row(top, "1064"), Checked(top, "1061"), Row(top, "1065"), Checked(top, "1062"), Checked(top, "1060")};
        Click(top, "1");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 3, 1, 0}));
    // The 6 from the first round is gone: without a visit to the perforation dialog, OK returns
    // the skip of 4 from the default pattern.
    EXPECT_EQ(dialog.choice.perfoSkip, 4);
}

TEST_F(AttributeDialogs, AnEmptyTableLeavesItsAttributeUnchanged)
{
    CSuperBase empty;
    CAttrib dialog(nullptr);
    dialog.database = &empty;
    // Both changes are requested in advance, so the test shows that OK withdraws them when there
    // is no group or layer to choose.
    dialog.choice.changeGroup = dialog.choice.changeLayer = true;
    WhenModal([](QWidget* top) { Click(top, "1"); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(dialog.choice.changeGroup);
    EXPECT_FALSE(dialog.choice.changeLayer);
}

TEST_F(AttributeDialogs, DimensionChangesAreStoredAsTheyAreMadeAndDefaultsOnlyOnOk)
{
    DimensionChangeSettings settings;
    CChgCote dialog(nullptr, settings);
    std::vector<std::string> directions;
    WhenModal([&](QWidget* top) {
        auto* combo = Control<QComboBox>(top, "1073");
        for (int i = 0; i < combo->count(); ++i)
            directions.push_back(combo->itemText(i).toStdString());
        TypeAttribute(top, "1072", "2");
        TypeAttribute(top, "1071", "5");
        Control<QCheckBox>(top, "1067")->click();
        ChooseAttribute(top, "1073", 0);
        // Cancel closes the dialog but undoes nothing, because each change was stored as soon as
        // it was made.
        Click(top, "2");
    });
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    // The rows do not follow the order of the text numbers: the text 262 comes last, in row 2.
    EXPECT_EQ(directions, (std::vector<std::string>{LanguageLibrary::GetText(263), LanguageLibrary::GetText(264),
                                                    LanguageLibrary::GetText(262)}));
    // The field holds the inverse of the stored scale: a typed 2 is stored as 1 / 2 = 0.5, and the
    // reopened dialog shows it as 2.000.
    EXPECT_FLOAT_EQ(settings.scale, 0.5f);
    EXPECT_EQ(settings.scaleFlag, 1);
    EXPECT_EQ(settings.decimals, 5);
    EXPECT_EQ(settings.decimalsFlag, 1);
    EXPECT_EQ(settings.textMode, 1);
    EXPECT_EQ(settings.direction, 0);
    EXPECT_EQ(settings.directionFlag, 1);

    std::vector<std::string> reopened, defaults;
    float scaleBeforeOk = 0.0f;
    WhenModal([&](QWidget* top) {
        reopened = {EditText(top, "1072"), EditText(top, "1071"), std::to_string(Checked(top, "1078"))};
        // This button fills the controls with the defaults without touching the settings, so the
        // scale read just after it is still 0.5 until OK is clicked.
        Click(top, "1049");
        defaults = {EditText(top, "1072"), EditText(top, "1071"), std::to_string(Row(top, "1073")),
                    std::to_string(Checked(top, "1067"))};
        scaleBeforeOk = settings.scale;
        Click(top, "1");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(reopened, (std::vector<std::string>{"2.000", "5", "1"}));
    EXPECT_EQ(defaults, (std::vector<std::string>{"1.000", "3", "2", "0"}));
    EXPECT_FLOAT_EQ(scaleBeforeOk, 0.5f);
    EXPECT_FLOAT_EQ(settings.scale, 1.0f);
    EXPECT_EQ(settings.decimals, 3);
    EXPECT_EQ(settings.direction, 2);
    // The sum is checked in one go: it is zero when all four flags have been cleared.
    EXPECT_EQ(settings.textMode + settings.scaleFlag + settings.decimalsFlag + settings.directionFlag, 0);
}

TEST_F(AttributeDialogs, ARefusedFieldStoresNothingAndKeepsTheDialogOpen)
{
    // Texts of which no prefix typed so far can be read, so no keystroke stored anything.
    const std::pair<const char*, const char*> cases[] = {{"1071", "-1"}, {"1071", "x"}, {"1072", "0"}, {"1072", "x"}};
    for (const auto& [id, text] : cases)
    {
        DimensionChangeSettings settings;
        // These starting values differ from the defaults of 1 and 3, so a default written by
        // mistake would show as well.
        settings.scale = 0.25f;
        settings.decimals = 2;
        CChgCote dialog(nullptr, settings);
        TestSupport::MessageRecorder messages;
        bool openAfterOk = false;
        // The names come from a structured binding, which a lambda cannot capture by a plain
        // reference before C++20, so they are copied by init-captures.
        WhenModal([&, id = id, text = text](QWidget* top) {
            Control<QCheckBox>(top, "1070")->click();
            TypeAttribute(top, id, text);
            Click(top, "1");
            openAfterOk = top->isVisible();
            // The refused OK leaves the dialog running, so Cancel is needed to make DoModal
            // return.
            Click(top, "2");
        });
        ASSERT_EQ(dialog.DoModal(), IDCANCEL) << text;
        EXPECT_TRUE(openAfterOk) << text;
        // Exactly one message is expected, so neither the typing nor the Cancel may raise another.
        EXPECT_EQ(messages.Texts(), (std::vector<std::string>{LanguageLibrary::GetText(NotANumberMessage)})) << text;
        EXPECT_FLOAT_EQ(settings.scale, 0.25f) << text;
        EXPECT_EQ(settings.decimals, 2) << text;
        EXPECT_EQ(settings.scaleFlag + settings.decimalsFlag, 0) << text;
        // A check stores itself at once, as before OK.
        EXPECT_EQ(settings.toggleOption1, 1) << text;
    }
}

TEST_F(AttributeDialogs, ADirectionOutsideTheListStaysAsItWas)
{
    DimensionChangeSettings settings;
    // The list has rows 0 to 2, so 7 matches none of them. OK must keep the 7 and leave the flag
    // at 0 instead of storing a missing selection.
    settings.direction = 7;
    CChgCote dialog(nullptr, settings);
    WhenModal([](QWidget* top) { Click(top, "1"); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(settings.direction, 7);
    EXPECT_EQ(settings.directionFlag, 0);
}
