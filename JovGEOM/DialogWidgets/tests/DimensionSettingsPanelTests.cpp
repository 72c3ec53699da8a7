// The dimension settings panel driven through its controls: every change reaches the current
// settings at once, a refused decimals value changes none.
#include <DialogWidgets/DimensionSettingsPanel.h>

#include "DialogTestSupport.h"

#include <Database/ModeFlags.h>
#include <Formulas/DimensionCreation.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// The panel is not modal: Open returns while it is up, and the tests act on its controls directly,
// without WhenModal. Its state lies in globals, CurrentCoteSettings and the mode flags, so the
// fixture resets both before and after each test. A test presets the settings, opens the panel,
// works a control and reads CurrentCoteSettings straight away.
class DimensionSettingsPanel : public ::testing::Test
{
protected:
    DimensionSettingsPanel()
    {
        WidgetApplication();
        view = std::make_unique<QWidget>();
        ResetModeFlags();
        CurrentCoteSettings = CoteSettings{};
    }
    ~DimensionSettingsPanel() override
    {
        // The panel is hidden first, then pending deletions are delivered by hand, because no
        // event loop runs here to carry them out. view is a member, so it still exists while this
        // happens, and the globals are reset last, once the panel is gone.
        DlgCote().Hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CurrentCoteSettings = CoteSettings{};
        ResetModeFlags();
    }
    QWidget* Open()
    {
        // Both a fresh panel and one already up come back through Window(), so calling this twice
        // without a Hide gives the same pointer.
        OpenDimensionSettingsPanel(view.get());
        return DlgCote().Window();
    }
    // The whole text at once, as a paste over the selection puts it.
    static void Type(QWidget* panel, const char* id, const char* text)
    {
        auto* edit = Control<QLineEdit>(panel, id);
        // Inserting over the selection changes the text in one go, so "2+2" arrives whole and not
        // as "2", then "2+". setText would not do as well, since Qt emits no textEdited for it.
        edit->selectAll();
        edit->insert(text);
    }
    static void Choose(QWidget* panel, const char* id, int index)
    {
        auto* list = Control<QComboBox>(panel, id);
        list->setCurrentIndex(index);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by
        // hand. The index is set first, so that whatever answers the signal reads the new one.
        emit list->activated(index);
    }

    std::unique_ptr<QWidget> view;
    // Takes the message boxes the panel raises, so that a test can count them.
    TestSupport::MessageRecorder boxes{IDOK};
};

bool Checked(QWidget* panel, const char* id) { return Control<QCheckBox>(panel, id)->isChecked(); }
} // namespace

TEST_F(DimensionSettingsPanel, OpensOnTheCurrentSettingsWithItsLists)
{
    CurrentCoteSettings.AskText = 1;
    CurrentCoteSettings.ReflexAngle = 1;
    CurrentCoteSettings.ListChoice = 5;
    CurrentCoteSettings.Decimals = 3;
    // The setting holds the reciprocal of what the field shows: 0.5 appears below as 1 / 0.5 =
    // "2.000000".
    CurrentCoteSettings.Scale = 0.5f;
    CurrentCoteSettings.Direction = 1;
    QWidget* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Both mode flags are set for as long as the panel is open; the last test checks that closing
    // clears them.
    EXPECT_FALSE(IsModeFlagClear(134));
    EXPECT_FALSE(IsModeFlagClear(35));
    auto* direction = Control<QComboBox>(panel, "1050");
    ASSERT_EQ(direction->count(), 3);
    EXPECT_EQ(direction->itemText(0).toStdString(), "Horizontal");
    EXPECT_EQ(direction->itemText(2).toStdString(), "Along the element");
    EXPECT_EQ(direction->currentIndex(), 1);
    auto* list = Control<QComboBox>(panel, "1645");
    ASSERT_EQ(list->count(), 16);
    // Entries are numbered from 1 and indexes from 0, so the last of the 16, at index 15, reads
    // "Pen 16".
    EXPECT_EQ(list->itemText(15).toStdString(), "Pen 16");
    EXPECT_EQ(list->currentIndex(), 5);
    EXPECT_EQ(EditText(panel, "1047"), "3");
    EXPECT_EQ(EditText(panel, "1048"), "2.000000");
    EXPECT_TRUE(Checked(panel, "1042"));
    EXPECT_TRUE(Checked(panel, "1079"));
    EXPECT_FALSE(Checked(panel, "1041"));
    // A second open only raises the same window.
    EXPECT_EQ(Open(), panel);
}

TEST_F(DimensionSettingsPanel, EachControlWritesItsSettingAndNoOther)
{
    // act works one control, and expect makes the same change on default settings. Comparing all
    // nine fields with that copy catches a control that writes a neighbour's setting as well as
    // one that fails to write its own.
    struct Case
    {
        const char* id;
        std::function<void(QWidget*)> act;
        std::function<void(CoteSettings&)> expect;
    };
    // Builds the action for a check box. The returned lambda keeps only the pointer to the id,
    // which is a string literal and so stays valid.
    const auto click = [](const char* id) { return [id](QWidget* panel) { Control<QCheckBox>(panel, id)->click(); }; };
    const std::vector<Case> cases = {
        {"1041", click("1041"), [](CoteSettings& s) { s.TextMode = 1; }},
        {"1042", click("1042"), [](CoteSettings& s) { s.AskText = 1; }},
        {"1043", click("1043"), [](CoteSettings& s) { s.AskTolerances = 1; }},
        {"1044", click("1044"), [](CoteSettings& s) { s.Option1 = 1; }},
        {"1079", click("1079"), [](CoteSettings& s) { s.ReflexAngle = 1; }},
        {"1645", [](QWidget* p) { Choose(p, "1645", 7); }, [](CoteSettings& s) { s.ListChoice = 7; }},
        {"1050", [](QWidget* p) { Choose(p, "1050", 0); }, [](CoteSettings& s) { s.Direction = 0; }},
        {"1047", [](QWidget* p) { Type(p, "1047", "4"); }, [](CoteSettings& s) { s.Decimals = 4; }},
        {"1048", [](QWidget* p) { Type(p, "1048", "2"); }, [](CoteSettings& s) { s.Scale = 0.5f; }},
        {"1048 sum", [](QWidget* p) { Type(p, "1048", "2+2"); }, [](CoteSettings& s) { s.Scale = 0.25f; }},
    };
    // The settings are reset before Open because the panel loads them as it opens. The Hide at the
    // end of each round is needed too: without it the next Open would merely raise the old window,
    // still showing the previous case's values.
    for (const Case& c : cases)
    {
        CurrentCoteSettings = CoteSettings{};
        QWidget* panel = Open();
        ASSERT_NE(panel, nullptr);
        c.act(panel);
        CoteSettings expected;
        c.expect(expected);
        const CoteSettings& got = CurrentCoteSettings;
        EXPECT_EQ(got.TextMode, expected.TextMode) << c.id;
        EXPECT_EQ(got.AskText, expected.AskText) << c.id;
        EXPECT_EQ(got.AskTolerances, expected.AskTolerances) << c.id;
        EXPECT_EQ(got.Option1, expected.Option1) << c.id;
        EXPECT_EQ(got.ReflexAngle, expected.ReflexAngle) << c.id;
        EXPECT_EQ(got.ListChoice, expected.ListChoice) << c.id;
        EXPECT_EQ(got.Direction, expected.Direction) << c.id;
        EXPECT_EQ(got.Decimals, expected.Decimals) << c.id;
        EXPECT_FLOAT_EQ(got.Scale, expected.Scale) << c.id;
        EXPECT_EQ(boxes.Count(), 0) << c.id;
        DlgCote().Hide();
    }
}

TEST_F(DimensionSettingsPanel, ScaleWithoutSoundReciprocalIsKept)
{
    CurrentCoteSettings.Scale = 0.5f;
    QWidget* panel = Open();
    // "0" and "1-1" both come to zero, which has no reciprocal, while "2*" and "x" have no value
    // at all. In each case the last good scale stays, and no message appears, unlike a refused
    // decimals value.
    for (const char* text : {"0", "1-1", "2*", "x"})
    {
        Type(panel, "1048", text);
        EXPECT_EQ(CurrentCoteSettings.Scale, 0.5f) << text;
    }
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(DimensionSettingsPanel, DecimalsOutOfRangeAreRefusedAndChangeNoSetting)
{
    CurrentCoteSettings.Decimals = 3;
    QWidget* panel = Open();
    // 12 is out of range: the user is told, the setting stays at 3 and the field goes back to "3",
    // so the next reading of the panel finds a valid number.
    Type(panel, "1047", "12");
    EXPECT_GE(boxes.Count(), 1);
    EXPECT_EQ(CurrentCoteSettings.Decimals, 3);
    EXPECT_EQ(EditText(panel, "1047"), "3");
    // The next change reads the panel again: its own setting only.
    Control<QCheckBox>(panel, "1041")->click();
    EXPECT_EQ(CurrentCoteSettings.TextMode, 1);
    EXPECT_EQ(CurrentCoteSettings.Decimals, 3);
}

TEST_F(DimensionSettingsPanel, DefaultsAndClosingKeepTheSettingsForTheNextOpening)
{
    CurrentCoteSettings.Decimals = 4;
    CurrentCoteSettings.Scale = 0.1f;
    CurrentCoteSettings.TextMode = 1;
    QWidget* panel = Open();
    // This button puts the defaults into the settings and the controls alike, with the panel still
    // open.
    Click(panel, "1049");
    EXPECT_EQ(CurrentCoteSettings.Decimals, 1);
    EXPECT_EQ(CurrentCoteSettings.Scale, 1.0f);
    EXPECT_EQ(CurrentCoteSettings.TextMode, 0);
    EXPECT_EQ(CurrentCoteSettings.Direction, 2);
    EXPECT_EQ(EditText(panel, "1048"), "1.000000");
    EXPECT_FALSE(Checked(panel, "1041"));

    Type(panel, "1048", "2");
    Control<QCheckBox>(panel, "1043")->click();
    // Escape ends the panel as Cancel does.
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_EQ(DlgCote().Window(), nullptr);
    EXPECT_TRUE(IsModeFlagClear(134));
    EXPECT_TRUE(IsModeFlagClear(35));
    // Carries out the old window's deferred deletion before the panel is opened again. From here
    // the old pointer must not be used, which is why panel is assigned anew.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    panel = Open();
    EXPECT_EQ(EditText(panel, "1048"), "2.000000");
    EXPECT_TRUE(Checked(panel, "1043"));
    // The scale typed before Escape was already in the settings, so closing as Cancel does takes
    // nothing back: 2 was stored as 0.5 and is shown as 2 again.
    EXPECT_EQ(CurrentCoteSettings.Scale, 0.5f);
}
