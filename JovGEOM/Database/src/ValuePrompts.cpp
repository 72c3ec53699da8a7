/*
 * Asks the user for numbers, texts, a group or a yes or no, and returns 1 for an accepted answer
 * and 0 otherwise. The numeric prompts hand the provider a check function along with the text and
 * afterwards convert the accepted answer themselves, so check and conversion have to agree on what
 * counts as a number. A check that refuses shows a message through RefuseNotANumber and returns
 * false.
 */
#include <Database/ValuePrompts.h>

#include <Geometry/ArithmeticString.h>

#include <Services/ProgramProfile.h>
#include <Services/StringHelpers.h>
#include <Database/CurrentBase.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/StatusMessage.h>
#include <Services/ValuePrompt.h>

#include <charconv>
#include <string>

namespace
{
bool Refuse() { return RefuseNotANumber(); }

bool CheckExpression(const std::string& answer)
{
    double value = 0.0;
    return TryEvalArithmeticString(answer, value) || Refuse();
}

bool CheckIntExpression(const std::string& answer)
{
    int32_t value = 0;
    return TryEvalArithmeticStringInt(answer, value) || Refuse();
}

// atoi's reading: blanks, an optional sign, digits; the rest ignored. False when there are no
// digits or the number does not fit.
bool ReadLeadingInt(const std::string& text, int32_t& value)
{
    std::size_t pos = text.find_first_not_of(" \t\n\v\f\r");
    if (pos == std::string::npos)
        return false;
    // from_chars reads a minus but not a plus, so a plus is stepped over: "+5" gives 5. In front
    // of a minus it stays, so "+-5" is refused instead of being read as -5.
    if (text[pos] == '+' && pos + 1 < text.size() && text[pos + 1] != '-')
        ++pos;
    const auto [end, error] = std::from_chars(text.data() + pos, text.data() + text.size(), value);
    (void)end;
    return error == std::errc();
}

bool CheckLeadingInt(const std::string& answer)
{
    int32_t value = 0;
    return strings::IsEmptyOrOnly(answer, strings::kSpaces) || ReadLeadingInt(answer, value) || Refuse();
}

// A missing provider counts as a refusal, so the callers return 0 just as for a prompt that was
// given up.
bool AskValue(CWnd* parent, const std::string& prompt, std::string& answer, const PromptAnswerCheck& check)
{
    ValuePromptProvider* provider = GetValuePromptProvider();
    return provider != nullptr && provider->AskValue(parent, prompt, answer, check);
}
} // namespace

int32_t AskInt(CWnd* parent, std::string_view prompt, int32_t& out)
{
    std::string answer;
    if (!AskValue(parent, std::string(prompt), answer, CheckIntExpression))
        return 0;
    out = EvalArithmeticStringInt(answer);
    return 1;
}

int32_t AskFloat(CWnd* parent, std::string_view prompt, float& out)
{
    std::string answer;
    if (!AskValue(parent, std::string(prompt), answer, CheckExpression))
        return 0;
    out = static_cast<float>(EvalArithmeticString(answer));
    return 1;
}

int32_t AskTextRes(CWnd* parent, int32_t promptNumber, std::string& out, std::string_view defaultText)
{
    std::string answer(defaultText);
    // The check accepts any text, the empty one included.
    if (!AskValue(parent, LanguageLibrary::GetText(promptNumber), answer, [](const std::string&) { return true; }))
        return 0;
    out = answer;
    return 1;
}

int32_t AskIntRes(CWnd* parent, int32_t promptNumber, int32_t& out, int32_t defaultValue)
{
    std::string answer = std::to_string(defaultValue);
    if (!AskValue(parent, LanguageLibrary::GetText(promptNumber), answer, CheckLeadingInt))
        return 0;
    int32_t value = 0;
    // A blank answer passes CheckLeadingInt but holds no number, so value keeps its 0: clearing
    // the field means 0, not the default.
    ReadLeadingInt(answer, value);
    out = value;
    return 1;
}

int32_t AskFloatRes(CWnd* parent, int32_t promptNumber, float& out, float defaultValue)
{
    // Set before asking, so a refused prompt leaves the default in out; AskFloat leaves out
    // untouched in that case.
    out = defaultValue;
    std::string answer = FormatFixed(defaultValue, 6);
    if (!AskValue(parent, LanguageLibrary::GetText(promptNumber), answer, CheckExpression))
        return 0;
    out = static_cast<float>(EvalArithmeticString(answer));
    return 1;
}

int32_t AskTwoFloatsRes(CWnd* parent, int32_t promptNumber, float& out1, float& out2, float default1, float default2)
{
    out1 = default1;
    out2 = default2;
    // AskTwoValues takes no question text, so the question goes to the status line first.
    ShowStatusMessage(LanguageLibrary::GetText(promptNumber));
    ValuePromptProvider* provider = GetValuePromptProvider();
    std::string x = "100";
    std::string y = "50";
    if (provider == nullptr || !provider->AskTwoValues(parent, x, y, CheckExpression))
        return 0;
    out1 = static_cast<float>(EvalArithmeticString(x));
    out2 = static_cast<float>(EvalArithmeticString(y));
    return 1;
}

int32_t AskYesNoRes(CWnd* /*parent*/, int32_t questionNumber)
{
    const MessageBoxRequest request{LanguageLibrary::GetText(questionNumber), "Message", MB_YESNO | MB_ICONQUESTION};
    return AskMessageBox(request) == IDYES ? 1 : 0;
}

int32_t AskGroup(CWnd* parent, uint8_t& group)
{
    ValuePromptProvider* provider = GetValuePromptProvider();
    CSuperBase* database = ResolveCurrentBase("AskGroup");
    if (provider == nullptr || database == nullptr)
        return 0;
    // The provider works on a copy, so a prompt given up halfway cannot change the caller's group.
    uint8_t chosen = group;
    if (!provider->AskGroup(parent, database, chosen))
        return 0;
    group = chosen;
    return 1;
}

// Returns false in every case, so a check can end in "|| Refuse()" and hand the refusal on.
bool RefuseNotANumber()
{
    ShowMessageBox(LanguageLibrary::GetText(NotANumberMessage));
    return false;
}
