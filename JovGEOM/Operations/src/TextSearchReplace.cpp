/*
 * Finds the texts and title-block texts that contain a string and replaces it, either with a
 * question for each match or in one pass. Both commands walk the base by keys counted from 1 and
 * filter with Matching. The search settings link them: a cancelled SearchAndConfirmTexts leaves
 * its key in resumeKey, and ReplaceAllTexts starts there. Replace only erases and changes a text,
 * so its caller has to draw it again.
 */
#include <Operations/TextSearchReplace.h>

#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CSuperBase.h>
#include <Input/CInputView.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Services/LanguageLibrary.h>
#include <Services/ValuePrompt.h>

#include <QString>

namespace
{
constexpr int32_t DrawNormal = 0;
constexpr int32_t DrawHighlighted = 2;
constexpr int32_t DrawErased = 3;
constexpr int32_t AnswerYes = 1;
constexpr int32_t AnswerCancel = 2;

Qt::CaseSensitivity Sensitivity(bool matchCase) { return matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive; }

// The text of a text or title-block text, null for any other entity.
template <class Visit>
bool WithText(CBdd* entity, Visit visit)
{
    // The visitor is instantiated for both classes, so it may use only members they share. The
    // result tells whether the entity was a text, not what the visitor found.
    if (auto* text = dynamic_cast<CBddText*>(entity))
    {
        visit(*text);
        return true;
    }
    if (auto* titleBlock = dynamic_cast<CBddTextCartouche*>(entity))
    {
        visit(*titleBlock);
        return true;
    }
    return false;
}

bool Matching(CBdd* entity, const TextSearch& search)
{
    bool matches = false;
    WithText(entity,
             [&](const auto& t) { matches = TextMatches(t.GetText(), search.searched, search.matchCase != 0); });
    return matches;
}

void Replace(CWnd* view, CEG* engine, CBdd* entity, const TextSearch& search)
{
    // Erased while the old string is still set; after SetText the drawing would follow the new
    // string and miss the old strokes.
    DrawOnView(view, entity, engine, DrawErased);
    WithText(entity, [&](auto& t) {
        t.SetText(ReplaceInText(t.GetText(), search.searched, search.replacement, search.matchCase != 0));
    });
}

// An empty replacement is refused too, so neither command can be used to delete the searched
// string.
bool Usable(CWnd* view, CEG* engine, CSuperBase* base, const TextSearch& search)
{
    return view != nullptr && engine != nullptr && base != nullptr && !search.searched.empty() &&
           !search.replacement.empty();
}
} // namespace

bool TextMatches(const std::string& text, const std::string& searched, bool matchCase)
{
    return QString::fromStdString(text).contains(QString::fromStdString(searched), Sensitivity(matchCase));
}

std::string ReplaceInText(const std::string& text, const std::string& searched, const std::string& replacement,
                          bool matchCase)
{
    const QString s = QString::fromStdString(text);
    const QString p = QString::fromStdString(searched);
    // An empty pattern matches at every position without moving forward, so the loop below would
    // never end.
    if (p.isEmpty())
        return text;
    const QString r = QString::fromStdString(replacement);
    QString result;
    qsizetype from = 0;
    // The search goes on behind each match in the source, never in the inserted text. Replacing
    // "aa" by "b" in "aaa" gives "ba", and replacing "a" by "aa" still ends.
    for (qsizetype i; (i = s.indexOf(p, from, Sensitivity(matchCase))) >= 0; from = i + p.size())
        result += s.mid(from, i - from) + r;
    result += s.mid(from);
    return result.toStdString();
}

int32_t SearchAndConfirmTexts(CWnd* view, CEG* engine, CSuperBase* base, TextSearch& search, int32_t start)
{
    if (!Usable(view, engine, base, search))
        return 0;
    ValuePromptProvider* prompts = GetValuePromptProvider();
    int32_t replaced = 0;
    const int32_t n = base->GetCount();
    for (int32_t key = std::max(start, 1); key <= n; ++key)
    {
        CBdd* entity = base->GetEntityAt(key);
        if (entity == nullptr || !Matching(entity, search))
            continue;
        // The question is asked at the text's own position: world to device, then to screen
        // coordinates when the view is a CInputView.
        int32_t x = static_cast<int32_t>(engine->WorldToDeviceX(entity->GetX()));
        int32_t y = static_cast<int32_t>(engine->WorldToDeviceY(entity->GetY()));
        if (auto* inputView = dynamic_cast<CInputView*>(view))
            inputView->ClientToScreen(x, y);
        DrawOnView(view, entity, engine, DrawHighlighted);
        // With no prompt provider the answer counts as cancel, so the run stops at the first match
        // and replaces nothing.
        const int32_t answer =
            prompts != nullptr ? prompts->AskQuestionAt(view, x, y, LanguageLibrary::GetText(62763)) : AnswerCancel;
        if (answer == AnswerYes)
        {
            Replace(view, engine, entity, search);
            ++replaced;
        }
        // Needed after every answer: it takes the highlight off, and after a replacement it shows
        // the text that Replace erased.
        DrawOnView(view, entity, engine, DrawNormal);
        if (answer == AnswerCancel)
        {
            // The text cancelled on was not replaced, so its own key is kept and a later run
            // begins with it.
            search.resumeKey = key;
            break;
        }
    }
    return replaced;
}

int32_t ReplaceAllTexts(CWnd* view, CEG* engine, CSuperBase* base, const TextSearch& search)
{
    if (!Usable(view, engine, base, search))
        return 0;
    int32_t replaced = 0;
    // A resumeKey below 1 means the whole base.
    for (int32_t key = std::max(search.resumeKey, 1); key <= base->GetCount(); ++key)
    {
        CBdd* entity = base->GetEntityAt(key);
        if (entity == nullptr || !Matching(entity, search))
            continue;
        Replace(view, engine, entity, search);
        DrawOnView(view, entity, engine, DrawNormal);
        ++replaced;
    }
    return replaced;
}
