/*
 * Runs the value prompts without a user, by putting a scripted provider where the dialogs would
 * be. A test queues answers in ScriptedPrompts and calls an Ask function; that reaches the
 * provider with the opening text and a check, and the provider feeds answers to the check until
 * one passes or the script runs out. Refusals are counted through the recorded message boxes, and
 * the opening text through the shown fields. The provider and the status bar target are global
 * registrations, so each block builds its own ScriptedPrompts and lets it go before the next.
 */
#include <Database/ValuePrompts.h>

#include <Database/CSuperBase.h>
#include <Database/CurrentBase.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/StatusMessage.h>
#include <Services/ValuePrompt.h>
#include <TestSupport/MessageRecorder.h>

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Answers the dialogs from a script: each answer is typed and confirmed in turn until the check
// accepts one; an empty script is a cancel. It records what each dialog opened with.
class ScriptedPrompts : public ValuePromptProvider, public StatusBarTarget
{
public:
    // Do not nest two of these: the destructor sets both registrations to null instead of
    // restoring the former ones, so the outer object would no longer be asked.
    ScriptedPrompts()
    {
        SetValuePromptProvider(this);
        SetStatusBarTarget(this);
    }
    ~ScriptedPrompts() override
    {
        SetValuePromptProvider(nullptr);
        SetStatusBarTarget(nullptr);
    }

    bool AskValue(CWnd*, const std::string& prompt, std::string& answer, const PromptAnswerCheck& check) override
    {
        shownPrompt = prompt;
        shownAnswer = answer;
        while (!answers.empty())
        {
            const std::string typed = answers.front();
            // Removed before the check, so a refused answer is not offered again and the loop
            // ends.
            answers.pop_front();
            if (check(typed))
            {
                answer = typed;
                return true;
            }
        }
        // On a cancel answer still holds the text the dialog opened with.
        return false;
    }

    bool AskTwoValues(CWnd*, std::string& x, std::string& y, const PromptAnswerCheck& check) override
    {
        shownAnswer = x + "|" + y;
        // Answers are taken in pairs; a single one left over counts as a cancel.
        while (answers.size() >= 2)
        {
            const std::string tx = answers[0];
            const std::string ty = answers[1];
            answers.erase(answers.begin(), answers.begin() + 2);
            // If x is refused, y is not checked, so a pair with a bad x raises one message at
            // most. Neither output changes until both pass.
            if (check(tx) && check(ty))
            {
                x = tx;
                y = ty;
                return true;
            }
        }
        return false;
    }

    bool AskGroup(CWnd*, CSuperBase* database, uint8_t& group) override
    {
        askedDatabase = database;
        shownGroup = group;
        // No group answer means a cancel, and group keeps the caller's value.
        if (!groupAnswer)
            return false;
        group = *groupAnswer;
        return true;
    }

    void SetPaneText(const std::string& text, int pane) override
    {
        if (pane == 0)
            status = text;
    }
    void SetProgress(int, int) override {}

    std::deque<std::string> answers;
    std::optional<uint8_t> groupAnswer;
    TestSupport::MessageRecorder messageBoxes{IDYES};
    std::string shownPrompt;
    std::string shownAnswer;
    std::string status;
    CSuperBase* askedDatabase = nullptr;
    // -1 lies outside uint8_t, so "never asked" cannot be mistaken for group 0.
    int32_t shownGroup = -1;
};

// Read once, before the tests run; the refusal boxes are compared with exactly this text.
const std::string kNotANumber = LanguageLibrary::GetText(NotANumberMessage);
} // namespace

// AskInt evaluates an expression and drops the fraction: (1+2)*2.6 is 7.8 and gives 7. AskIntRes
// reads just the leading integer, so 7*3 gives 7 and " -4x" gives -4. Both take an empty answer as
// 0. Refused are text with no leading number, a division by zero and, in the plain form,
// 99999999999, which does not fit 32 bits.
TEST(ValuePrompts, IntegerPromptsReadExpressionsOrPlainIntegers)
{
    const struct
    {
        bool plain; // AskIntRes rather than AskInt
        std::deque<std::string> answers;
        int32_t result;
        int32_t out;
        std::size_t refusals;
    } cases[] = {
        {false, {"7*3"}, 1, 21, 0},   {false, {"(1+2)*2.6"}, 1, 7, 0},
        {false, {""}, 1, 0, 0},       {false, {"seven", "1/0", "7"}, 1, 7, 2},
        {false, {"seven"}, 0, -1, 1}, // refused, then cancelled: out untouched
        {false, {}, 0, -1, 0},        {true, {"7*3"}, 1, 7, 0},
        {true, {"12.9"}, 1, 12, 0},   {true, {" -4x"}, 1, -4, 0},
        {true, {""}, 1, 0, 0},        {true, {"x12", "99999999999", "12"}, 1, 12, 2},
        {true, {}, 0, -1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.plain ? "AskIntRes " : "AskInt ") +
                     (c.answers.empty() ? "cancel" : c.answers.front()));
        ScriptedPrompts prompts;
        // A copy, since the provider empties its queue while the case table is const.
        prompts.answers = c.answers;
        int32_t out = -1;
        const int32_t result = c.plain ? AskIntRes(nullptr, 321, out, 5) : AskInt(nullptr, "How many?", out);
        EXPECT_EQ(result, c.result);
        // A cancel leaves -1 in both forms: the default 5 of AskIntRes fills the dialog but is not
        // written to out.
        EXPECT_EQ(out, c.out);
        // Comparing whole vectors checks the number of refusals and the wording of each at once.
        EXPECT_EQ(prompts.messageBoxes.Texts(), std::vector<std::string>(c.refusals, kNotANumber));
        EXPECT_EQ(prompts.shownAnswer, c.plain ? "5" : "");
        EXPECT_EQ(prompts.shownPrompt, c.plain ? LanguageLibrary::GetText(321) : "How many?");
    }
}

TEST(ValuePrompts, RealPromptsAndTheirDefaults)
{
    {
        ScriptedPrompts prompts;
        // The result 1 shows that division is done in reals; in integers 1/3 would be 0.
        prompts.answers = {"(1/3)*3"};
        float out = -1.0f;
        EXPECT_EQ(AskFloatRes(nullptr, 319, out, 2.5f), 1);
        EXPECT_EQ(prompts.shownAnswer, "2.500000");
        EXPECT_EQ(out, 1.0f);
    }
    {
        ScriptedPrompts prompts;
        float out = -1.0f;
        EXPECT_EQ(AskFloatRes(nullptr, 319, out, 2.5f), 0);
        EXPECT_EQ(out, 2.5f) << "a cancel leaves the default";
    }
    {
        ScriptedPrompts prompts;
        // A decimal comma is refused with one message; the next answer, 2.5/2, gives 1.25.
        prompts.answers = {"2,5", "2.5/2"};
        float out = -1.0f;
        EXPECT_EQ(AskFloat(nullptr, "Width", out), 1);
        EXPECT_EQ(out, 1.25f);
        EXPECT_EQ(prompts.messageBoxes.Texts().size(), 1u);
        EXPECT_EQ(prompts.shownAnswer, "");
    }
    {
        ScriptedPrompts prompts;
        float out = -1.0f;
        EXPECT_EQ(AskFloat(nullptr, "Width", out), 0);
        EXPECT_EQ(out, -1.0f) << "AskFloat keeps no default";
    }
    {
        // Without a provider every prompt is a cancel.
        float out = -1.0f;
        // The earlier blocks have ended, so no provider is registered; the default is still
        // written to out.
        EXPECT_EQ(AskFloatRes(nullptr, 319, out, 3.0f), 0);
        EXPECT_EQ(out, 3.0f);
    }
}

TEST(ValuePrompts, TwoRealsAlwaysOpenOn100And50)
{
    {
        ScriptedPrompts prompts;
        // "1+" is refused and takes "2" with it. The second pair then gives 20 and -3, with one
        // message in all.
        prompts.answers = {"1+", "2", "10*2", "-(3)"};
        float x = 0.0f;
        float y = 0.0f;
        EXPECT_EQ(AskTwoFloatsRes(nullptr, 320, x, y, 7.0f, 8.0f), 1);
        EXPECT_EQ(prompts.shownAnswer, "100|50");
        // The two-value dialog gets no prompt argument, so the question is looked for in the
        // status bar.
        EXPECT_EQ(prompts.status, LanguageLibrary::GetText(320));
        EXPECT_EQ(x, 20.0f);
        EXPECT_EQ(y, -3.0f);
        EXPECT_EQ(prompts.messageBoxes.Texts().size(), 1u);
    }
    {
        ScriptedPrompts prompts;
        float x = 0.0f;
        float y = 0.0f;
        EXPECT_EQ(AskTwoFloatsRes(nullptr, 320, x, y, 7.0f, 8.0f), 0);
        EXPECT_EQ(prompts.shownAnswer, "100|50");
        // The caller's 7 and 8 are not shown in the dialog, but they are what a cancel returns.
        EXPECT_EQ(x, 7.0f);
        EXPECT_EQ(y, 8.0f);
    }
}

TEST(ValuePrompts, TextYesNoAndGroup)
{
    {
        // No fixed buffer: an answer of the dialog's full 80 characters comes back whole.
        ScriptedPrompts prompts;
        const std::string full(MaxPromptAnswerLength, 'a');
        prompts.answers = {full};
        std::string out = "old";
        EXPECT_EQ(AskTextRes(nullptr, 321, out, "preset"), 1);
        EXPECT_EQ(prompts.shownAnswer, "preset");
        EXPECT_EQ(out, full);
        prompts.answers.clear();
        EXPECT_EQ(AskTextRes(nullptr, 321, out, "preset"), 0);
        // Unlike the real prompts with a default, a cancelled text prompt keeps the previous out
        // and does not write "preset".
        EXPECT_EQ(out, full);
    }
    {
        ScriptedPrompts prompts;
        prompts.messageBoxes.afterwards = IDNO;
        EXPECT_EQ(AskYesNoRes(nullptr, 326), 0);
        EXPECT_EQ(prompts.messageBoxes.boxes.back().style, MB_YESNO | MB_ICONQUESTION);
        prompts.messageBoxes.afterwards = IDYES;
        EXPECT_EQ(AskYesNoRes(nullptr, 326), 1);
    }
    {
        ScriptedPrompts prompts;
        uint8_t group = 3;
        EXPECT_EQ(AskGroup(nullptr, group), 0);
        EXPECT_EQ(group, 3);
        EXPECT_EQ(prompts.shownGroup, 3);
        // AskGroup is given no database, so the provider must receive the current one.
        EXPECT_EQ(prompts.askedDatabase, ResolveCurrentBase("test"));
        prompts.groupAnswer = 9;
        EXPECT_EQ(AskGroup(nullptr, group), 1);
        EXPECT_EQ(group, 9);
    }
}
