#pragma once

#include <cstdint>
#include <string>

class CEG;
class CSuperBase;
class CWnd;

// The search of a text fragment in the texts and title-block texts of a drawing, and its
// replacement. Without match case letters compare by their case-folded forms, character by
// character (UTF-8 texts), so a replacement never shifts what follows.

// True when searched occurs in text.
bool TextMatches(const std::string& text, const std::string& searched, bool matchCase);
// Every occurrence, left to right and without overlap, replaced by replacement (as given); what a
// replacement put in is never searched again.
std::string ReplaceInText(const std::string& text, const std::string& searched, const std::string& replacement,
                          bool matchCase);

// What the search and replace dialog searches with; resumeKey is where its next search starts.
struct TextSearch
{
    std::string searched;
    std::string replacement;
    int32_t matchCase = 0;
    int32_t resumeKey = 1;
};

// From the key start to the last entity of base, each matching text highlighted and asked about
// beside its reference point on the screen (the value prompts' confirmation): yes replaces in it,
// no leaves it, cancel leaves it and stops with resumeKey at it (the next search asks about it
// again). The number of texts replaced. Nothing with an empty searched or replacement text or a
// missing argument.
int32_t SearchAndConfirmTexts(CWnd* view, CEG* engine, CSuperBase* base, TextSearch& search, int32_t start);
// From resumeKey on, every matching text replaced without a question: the number replaced.
int32_t ReplaceAllTexts(CWnd* view, CEG* engine, CSuperBase* base, const TextSearch& search);
