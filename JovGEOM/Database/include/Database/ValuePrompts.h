#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CWnd;

// The value prompts of the 2D program: each asks through the installed ValuePromptProvider
// (Services/ValuePrompt.h) and returns 1 when the user confirmed (OK or Yes), 0 otherwise; without
// a provider the prompt is cancelled. Numbers are read as arithmetic expressions
// (Geometry/ArithmeticString.h), except in AskIntRes. A numeric answer that is no number is
// refused with message 59412 and the dialog stays open; an empty answer is 0. Prompt numbers are
// texts of the language library.
//
// On cancel the outputs stay as they were, except that AskFloatRes and AskTwoFloatsRes store
// their defaults before the dialog opens.

// out = the answer's integer expression (truncated toward zero).
int32_t AskInt(CWnd* parent, std::string_view prompt, int32_t& out);
// out = the answer's expression.
int32_t AskFloat(CWnd* parent, std::string_view prompt, float& out);
// out = the answer, defaultText preset.
int32_t AskTextRes(CWnd* parent, int32_t promptNumber, std::string& out, std::string_view defaultText);
// out = the answer's leading decimal integer, as atoi reads it ("12.9" gives 12), the default
// preset with "%d". An answer that does not start with an integer that fits is refused.
int32_t AskIntRes(CWnd* parent, int32_t promptNumber, int32_t& out, int32_t defaultValue);
// out = the answer's expression, the default preset with "%f".
int32_t AskFloatRes(CWnd* parent, int32_t promptNumber, float& out, float defaultValue);
// The two-value dialog, which always opens on "100" and "50"; the prompt goes to the status bar.
int32_t AskTwoFloatsRes(CWnd* parent, int32_t promptNumber, float& out1, float& out2, float default1, float default2);
// A Yes/No question box: 1 for Yes.
int32_t AskYesNoRes(CWnd* parent, int32_t questionNumber);
// The group choice on the current drawing database, group preselected; the chosen one stored.
int32_t AskGroup(CWnd* parent, uint8_t& group);

// The text of the message that refuses an answer that is no number.
constexpr int32_t NotANumberMessage = 59412;
// Tells the user that the answer is no number (message NotANumberMessage); false, for checks.
bool RefuseNotANumber();
