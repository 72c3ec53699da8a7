/*
 * Checks status messages, fixed-notation numbers and message boxes, with recorders standing in for
 * the status bar and for the user. A recorder receives calls from its construction to its
 * destruction, so the scopes in these tests decide who gets each call. With none installed, status
 * calls do nothing and a box is answered by its default button.
 */
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>

#include <TestSupport/MessageRecorder.h>
#include <TestSupport/StatusRecorder.h>

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <utility>
#include <vector>

using PaneText = TestSupport::StatusRecorder::PaneText;

TEST(StatusMessage, WithoutAStatusBarEveryCallDoesNothing)
{
    ShowStatusMessage("nobody sees this");
    ShowStatusPaneMessage(1, "Pt");
    ShowStatusPaneResource(5, 292);
    ShowStatusProgress(0, 10);
    // Installed after the calls, so its empty lists show that nothing was held back for a later
    // bar.
    TestSupport::StatusRecorder bar;
    EXPECT_TRUE(bar.texts.empty());
    EXPECT_TRUE(bar.progress.empty());
}

TEST(StatusMessage, ReachesThePanesAndTheProgressOfTheInstalledBar)
{
    // Kept outside the block, because the recorded texts are compared after the bar is gone.
    std::vector<PaneText> texts;
    {
        TestSupport::StatusRecorder bar;
        ShowStatusMessage("   (X x Y) " + FixedText(100.0, 7, 3) + " x " + FixedText(2.5, 7, 3));
        ShowStatusMessage(std::string(3000, 'y'));
        // The text must arrive as it is, not be taken as a printf format.
        ShowStatusMessage("100% %s");
        ShowStatusPaneMessage(3, "XMa");
        ShowStatusPaneResource(1, 292);
        // This number yields an empty text, and the pane still receives it.
        ShowStatusPaneResource(1, 65000);
        // 70000 does not fit in 16 bits, so it shows that the value is not cut on the way.
        ShowStatusProgress(0, 70000);
        ShowStatusProgress(5, -1);
        ShowStatusProgress(-1, -1);
        texts = bar.texts;
        EXPECT_EQ(bar.progress, (std::vector<std::pair<int, int>>{{0, 70000}, {5, -1}, {-1, -1}}));
    }
    const std::vector<PaneText> expected = {
        {0, "   (X x Y) 100.000 x   2.500"},
        {0, std::string(3000, 'y')},
        {0, "100% %s"},
        {3, "XMa"},
        {1, LanguageLibrary::GetText(292)},
        {1, ""},
    };
    EXPECT_EQ(texts, expected);
    ShowStatusMessage("gone with the bar");
}

TEST(TextFormat, FixedTextIsPrintfsFixedNotationInEveryLocale)
{
    struct Case
    {
        double value;
        int width;
        int precision;
        const char* expected;
    };
    // The width is a minimum: 123456.789 keeps its ten characters where seven were asked. 1.25 is
    // exact in binary, so the tie goes to the even digit and gives 1.2.
    const Case cases[] = {
        {100.0, 7, 3, "100.000"},         {2.5, 7, 3, "  2.500"}, {-0.0005, 7, 3, " -0.001"},
        {123456.789, 7, 3, "123456.789"}, {1.25, 0, 1, "1.2"},    {3.0, 4, 0, "   3"},
    };
    // scripts/setup installs every locale; the program's number texts must not follow one.
    const std::locale saved = std::locale::global(std::locale("fr_FR.UTF-8"));
    // French writes a decimal comma, so a text that followed the locale would read 100,000 instead
    // of 100.000.
    std::setlocale(LC_ALL, "fr_FR.UTF-8");
    for (const Case& c : cases)
        EXPECT_EQ(FixedText(c.value, c.width, c.precision), c.expected) << c.value;
    // A failed EXPECT does not leave the test, so the locales are put back even when a case fails.
    std::locale::global(saved);
    std::setlocale(LC_ALL, "C");
}

TEST(MessageBox, TheInstalledAnswererAnswersEveryBox)
{
    TestSupport::MessageRecorder answerer(IDNO);
    EXPECT_EQ(AskMessageBox({"Enregistrer ?", "JovGEOM", MB_YESNO | MB_ICONQUESTION}), IDNO);
    // The recorder's answer comes back unchanged, although an MB_OK box has no No button.
    EXPECT_EQ(ShowMessageBox("Problème lors de la sauvegarde"), IDNO);
    ASSERT_EQ(answerer.boxes.size(), 2u);
    EXPECT_EQ(answerer.boxes[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(answerer.boxes[1].text, "Problème lors de la sauvegarde");
    EXPECT_EQ(answerer.boxes[1].caption, "Message");
    EXPECT_EQ(answerer.boxes[1].style, MB_OK);
}

// The tests' recorder: its script first, then its chooser, its one answer or the default button;
// a recorder inside another gives the boxes back to the outer one.
TEST(MessageBox, TheRecorderAnswersFromItsScriptThenAsItWasTold)
{
    const MessageBoxRequest question{"Remplacer ?", "JovGEOM", MB_YESNO | MB_DEFBUTTON2};
    const MessageBoxRequest notice{"Fait", "JovGEOM", MB_OK};
    TestSupport::MessageRecorder outer;
    EXPECT_EQ(AskMessageBox(question), IDNO);
    EXPECT_EQ(AskMessageBox(notice), IDOK);
    {
        // The two scripted answers go to the first two boxes; the other two get the fixed IDNO.
        TestSupport::MessageRecorder script({IDYES, IDCANCEL}, IDNO);
        EXPECT_EQ(AskMessageBox(notice), IDYES);
        EXPECT_EQ(AskMessageBox(notice), IDCANCEL);
        EXPECT_EQ(AskMessageBox(question), IDNO);
        EXPECT_EQ(AskMessageBox(notice), IDNO);
        EXPECT_EQ(script.Texts(), (std::vector<std::string>{"Fait", "Fait", "Remplacer ?", "Fait"}));
        EXPECT_EQ(script.CountOf(MB_YESNO), 1);
        EXPECT_EQ(script.CountOf(MB_OK), 3);
    }
    {
        TestSupport::MessageRecorder chooser(
            [](const MessageBoxRequest& box) { return box.style & MB_YESNO ? IDYES : IDOK; });
        // A script set later still goes before the chooser, so the first question gets IDCANCEL
        // and only the second gets the chooser's IDYES.
        chooser.answers = {IDCANCEL};
        EXPECT_EQ(AskMessageBox(question), IDCANCEL);
        EXPECT_EQ(AskMessageBox(question), IDYES);
        EXPECT_EQ(AskMessageBox(notice), IDOK);
        EXPECT_EQ(chooser.Count(), 3);
    }
    EXPECT_EQ(AskMessageBox(question), IDNO);
    // The boxes answered by the inner recorders are not in the outer one's list.
    EXPECT_EQ(outer.Texts(), (std::vector<std::string>{"Remplacer ?", "Fait", "Remplacer ?"}));
}

TEST(MessageBox, WithoutAnAnswererTheDefaultButtonAnswers)
{
    struct Case
    {
        uint32_t style;
        int32_t answer;
    };
    // MB_DEFBUTTON2 and MB_DEFBUTTON3 pick by position: the third button of MB_YESNOCANCEL is
    // Cancel.
    const Case cases[] = {
        {MB_OK | MB_ICONSTOP, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_OK | MB_DEFBUTTON3, IDOK}, // a default past the last button is the first one
    };
    for (const Case& c : cases)
        EXPECT_EQ(AskMessageBox({"?", "JovGEOM", c.style}), c.answer) << c.style;
}
