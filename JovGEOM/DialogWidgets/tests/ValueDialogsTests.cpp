/*
 * Runs the small modal dialogs (value, pair of values, confirmation, file choice, reports, view
 * angles) and the prompt provider built on them, checking the result code and the values left
 * behind. Each test hands WhenModal a lambda that acts as the user, then calls DoModal, which
 * blocks until that lambda closes the dialog. What is only visible while the dialog is open is
 * captured into locals and checked afterwards. The view angles and the prompt provider are global
 * state, so the tests using them set them up first.
 */
#include <DialogWidgets/QtValuePromptProvider.h>
#include <DialogWidgets/ReportDialogs.h>
#include <DialogWidgets/ValueDialogs.h>

#include <Database/ValuePrompts.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>

#include "DialogTestSupport.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
} // namespace

TEST(CValeur, ShowsThePresetAndReturnsTheEditedText)
{
    WidgetApplication();
    CValeur dialog(nullptr, "Hauteur");
    dialog.SetAnswer("12");
    std::string shown;
    std::string prompt;
    WhenModal([&](QWidget* top) {
        shown = EditText(top, "1039");
        prompt = Control<QLabel>(top, "1040")->text().toStdString();
        // The expression comes back as typed, "12*2" and not 24: this dialog evaluates nothing.
        Control<QLineEdit>(top, "1039")->setText("12*2");
        Click(top, "1");
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, "12");
    EXPECT_EQ(prompt, "Hauteur");
    EXPECT_EQ(dialog.value, "12*2");
    EXPECT_EQ(Control<QLineEdit>(&dialog, "1039")->maxLength(), 80);

    CValeur cancelled(nullptr, "Hauteur");
    cancelled.SetAnswer("12");
    WhenModal([](QWidget* top) {
        Control<QLineEdit>(top, "1039")->setText("99");
        Click(top, "2");
    });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    // The typed "99" is dropped on Cancel, and the preset remains the value.
    EXPECT_EQ(cancelled.value, "12");
}

TEST(CValXY, AlwaysOpensOn100And50)
{
    WidgetApplication();
    CValXY dialog(nullptr);
    // Values unlike 100 and 50, to show that opening overwrites what the caller stored. The
    // untouched x therefore comes back as "100", not "7".
    dialog.x = "7";
    dialog.y = "8";
    std::string shown;
    WhenModal([&](QWidget* top) {
        shown = EditText(top, "1185") + "|" + EditText(top, "1186");
        Control<QLineEdit>(top, "1186")->setText("60");
        Click(top, "1");
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, "100|50");
    EXPECT_EQ(dialog.x, "100");
    EXPECT_EQ(dialog.y, "60");
}

TEST(CValidate, OpensBesideThePointAndAnswersYesNoOrCancel)
{
    WidgetApplication();
    const struct
    {
        const char* button; // null: Escape
        int32_t result;
    } cases[] = {{"1", IDOK}, {"7", IDNO}, {"2", IDCANCEL}, {nullptr, IDCANCEL}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.result);
        CValidate dialog(300, 200, nullptr);
        QPoint at;
        WhenModal([&](QWidget* top) {
            // Read while the dialog is still open, before the button or key closes it.
            at = top->pos();
            if (c.button != nullptr)
                Click(top, c.button);
            else
                QTest::keyClick(top, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        // The dialog opens 16 pixels right of and below the given point: 300 + 16 and 200 + 16.
        EXPECT_EQ(at, QPoint(316, 216));
    }
}

TEST(CRestSauv, OpensOnTheFirstFile)
{
    WidgetApplication();
    // The first pass accepts the preselected file and gives 0; the second picks the other button
    // and gives 1. Before DoModal the choice is -1, so neither result can be a leftover.
    for (const bool second : {false, true})
    {
        CRestSauv dialog(nullptr);
        EXPECT_EQ(dialog.choice, -1);
        bool firstChecked = false;
        WhenModal([&](QWidget* top) {
            // Must be read before the other radio button is checked, which would clear this one.
            firstChecked = Control<QRadioButton>(top, "1194")->isChecked();
            if (second)
                Control<QRadioButton>(top, "1195")->setChecked(true);
            Click(top, "1");
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(firstChecked);
        EXPECT_EQ(dialog.choice, second ? 1 : 0);
    }
}

TEST(ReportDialogs, SaveRequestOnlyFromItsButton)
{
    WidgetApplication();
    const struct
    {
        const char* button; // null: Escape
        int32_t result;
        // Buttons 1 and 1144 both end with IDOK, so a caller can tell a save request only by this
        // value.
        int32_t save;
    } cases[] = {{"1", IDOK, 0}, {"1144", IDOK, 1}, {"2", IDCANCEL, 0}, {nullptr, IDCANCEL, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button != nullptr ? c.button : "Escape");
        CInfoResu dialog("Longueur coupe: 12.50", nullptr);
        std::string shown;
        WhenModal([&](QWidget* top) {
            shown = Control<QPlainTextEdit>(top, "1000")->toPlainText().toStdString();
            if (c.button != nullptr)
                Click(top, c.button);
            else
                QTest::keyClick(top, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.saveRequest, c.save);
        EXPECT_EQ(shown, "Longueur coupe: 12.50");
    }
}

TEST(ReportDialogs, ImpositionReportOver1024CharactersStaysOpen)
{
    WidgetApplication();
    TestSupport::MessageRecorder boxes{IDOK};
    // One character over the limit of 1024, the shortest text that is refused.
    CInfoImp dialog(std::string(1025, 'x'), nullptr);
    bool stillOpen = false;
    WhenModal([&](QWidget* top) {
        Click(top, "1");
        // The refused OK leaves the dialog open with one message shown; the second OK, on the
        // short text, closes it.
        stillOpen = top->isVisible();
        Control<QPlainTextEdit>(top, "1000")->setPlainText("12 poses");
        Click(top, "1");
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(dialog.text, "12 poses");
}

TEST(CPtDeVue, OkPassesTheTextsOnUnchangedCancelNothing)
{
    WidgetApplication();
    // The angles are shared by all instances of the dialog, so the test starts from known ones.
    // The preset 5 is there to be seen kept by Cancel and reset to 0 by OK.
    SharedView3DAngles() = View3DAngles{5, "0", "0", "0"};
    CPtDeVue cancelled(nullptr);
    WhenModal([](QWidget* top) {
        Control<QLineEdit>(top, "1059")->setText("30");
        Click(top, "2");
    });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(SharedView3DAngles().first, "0");
    EXPECT_EQ(SharedView3DAngles().presetView, 5);

    CPtDeVue dialog(nullptr);
    WhenModal([](QWidget* top) {
        Control<QLineEdit>(top, "1059")->setText("30");
        // Not a number on purpose: the dialog hands the text on without checking it.
        Control<QLineEdit>(top, "119")->setText("abc");
        Control<QLineEdit>(top, "122")->setText("-45");
        Click(top, "1");
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const View3DAngles& shared = SharedView3DAngles();
    EXPECT_EQ(shared.presetView, 0);
    EXPECT_EQ(shared.first, "30");
    EXPECT_EQ(shared.second, "abc");
    EXPECT_EQ(shared.third, "-45");
}

// The prompts through the dialogs: an answer that is no number is refused with the message and
// the dialog stays open for the next one.
TEST(QtValuePromptProvider, RefusesAnUnreadableNumberAndStaysOpen)
{
    WidgetApplication();
    TestSupport::MessageRecorder boxes{IDOK};
    QtValuePromptProvider provider;
    SetValuePromptProvider(&provider);
    std::string shown;
    bool stillOpen = false;
    WhenModal([&](QWidget* top) {
        shown = EditText(top, "1039");
        // A decimal comma does not read as a number, so this OK is refused with the message.
        Control<QLineEdit>(top, "1039")->setText("2,5");
        Click(top, "1");
        stillOpen = top->isVisible();
        // Here the text is evaluated, unlike in the bare value dialog: 2*3 gives 6.
        Control<QLineEdit>(top, "1039")->setText("2*3");
        Click(top, "1");
    });
    float out = 0.0f;
    EXPECT_EQ(AskFloatRes(nullptr, 319, out, 2.5f), 1);
    // The default 2.5 is shown with six decimals.
    EXPECT_EQ(shown, "2.500000");
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{LanguageLibrary::GetText(NotANumberMessage)});
    EXPECT_EQ(out, 6.0f);

    std::string xy;
    WhenModal([&](QWidget* top) {
        xy = EditText(top, "1185") + "|" + EditText(top, "1186");
        Click(top, "2");
    });
    float x = 0.0f;
    float y = 0.0f;
    EXPECT_EQ(AskTwoFloatsRes(nullptr, 320, x, y, 1.0f, 2.0f), 0);
    // The pair dialog shows its own 100 and 50, not the defaults 1 and 2 passed in. On Cancel the
    // call returns 0, yet x and y receive those defaults.
    EXPECT_EQ(xy, "100|50");
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    // The provider is a local, so the global pointer to it must be cleared before the test
    // returns.
    SetValuePromptProvider(nullptr);
}
