#pragma once

#include <cstdint>

class CWnd;

// Copies one answer of the user may make before the repeat commands ask again.
constexpr double LargeCopyCount = 100000.0;
// The question that asks whether to go on with that many copies.
constexpr int32_t LargeCopyQuestion = 59471;

// True when copies (a count the user's answers multiply out to, in floating point so that no
// product overflows) stays within LargeCopyCount or
// the user confirms question LargeCopyQuestion: one answer must not fill the memory unasked.
bool ConfirmCopyCount(CWnd* view, double copies);
