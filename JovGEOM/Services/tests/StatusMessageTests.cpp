#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>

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
    TestSupport::StatusRecorder bar;
    EXPECT_TRUE(bar.texts.empty());
    EXPECT_TRUE(bar.progress.empty());
}

TEST(StatusMessage, ReachesThePanesAndTheProgressOfTheInstalledBar)
{
    std::vector<PaneText> texts;
    {
        TestSupport::StatusRecorder bar;
        ShowStatusMessage("   (X x Y) " + FixedText(100.0, 7, 3) + " x " + FixedText(2.5, 7, 3));
        ShowStatusMessage(std::string(3000, 'y'));
        ShowStatusMessage("100% %s");
        ShowStatusPaneMessage(3, "XMa");
        ShowStatusPaneResource(1, 292);
        ShowStatusPaneResource(1, 65000);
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
    const Case cases[] = {
        {100.0, 7, 3, "100.000"}, {2.5, 7, 3, "  2.500"},   {-0.0005, 7, 3, " -0.001"},
        {123456.789, 7, 3, "123456.789"}, {1.25, 0, 1, "1.2"}, {3.0, 4, 0, "   3"},
    };
    // scripts/setup installs every locale; the program's number texts must not follow one.
    const std::locale saved = std::locale::global(std::locale("fr_FR.UTF-8"));
    std::setlocale(LC_ALL, "fr_FR.UTF-8");
    for (const Case& c : cases)
        EXPECT_EQ(FixedText(c.value, c.width, c.precision), c.expected) << c.value;
    std::locale::global(saved);
    std::setlocale(LC_ALL, "C");
}

namespace
{
class RecordingAnswerer : public MessageBoxAnswerer
{
public:
    explicit RecordingAnswerer(int32_t answer) : m_answer(answer) { SetMessageBoxAnswerer(this); }
    ~RecordingAnswerer() override { SetMessageBoxAnswerer(nullptr); }
    int32_t Answer(const MessageBoxRequest& request) override
    {
        asked.push_back(request);
        return m_answer;
    }
    std::vector<MessageBoxRequest> asked;

private:
    int32_t m_answer;
};
} // namespace

TEST(MessageBox, TheInstalledAnswererAnswersEveryBox)
{
    RecordingAnswerer answerer(IDNO);
    EXPECT_EQ(AskMessageBox({"Enregistrer ?", "JovGEOM", MB_YESNO | MB_ICONQUESTION}), IDNO);
    EXPECT_EQ(ShowMessageBox("Problème lors de la sauvegarde"), IDNO);
    ASSERT_EQ(answerer.asked.size(), 2u);
    EXPECT_EQ(answerer.asked[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(answerer.asked[1].text, "Problème lors de la sauvegarde");
    EXPECT_EQ(answerer.asked[1].caption, "Message");
    EXPECT_EQ(answerer.asked[1].style, MB_OK);
}

TEST(MessageBox, WithoutAnAnswererTheDefaultButtonAnswers)
{
    struct Case
    {
        uint32_t style;
        int32_t answer;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONSTOP, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_OK | MB_DEFBUTTON3, IDOK},  // a default past the last button is the first one
    };
    for (const Case& c : cases)
        EXPECT_EQ(AskMessageBox({"?", "JovGEOM", c.style}), c.answer) << c.style;
}
