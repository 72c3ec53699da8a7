/*
 * Reloads sub-drawings and rebuilds the questionnaires tied to technical sheets, keeping the view
 * in step. The three commands differ in what they act on: sub-drawings picked one by one, the
 * first sheet that has a questionnaire, or all live sub-drawings. They share Reload and
 * Regenerate, which draw the old state in mode 3, change it, then draw the new state in mode 0. A
 * ViewDC object lends the drawing context to those steps and returns it on every way out.
 */
#include <Operations/SubDrawingRefresh.h>

#include <Compound/CBddQuestionnaire.h>
#include <Compound/CBddSousDessin.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Framework/CWnd.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Database/ValuePrompts.h>

#include <vector>

namespace
{
constexpr int32_t PickPrompt = 45538;
constexpr int32_t RegenerateQuestion = 178;
constexpr int32_t SubDrawingType = 1001;
constexpr uint8_t QuestionnaireLink = 5;

// The view's DC for the command, given back when it ends.
struct ViewDC
{
    // The context may be null; Draw then does nothing and the destructor has nothing to release.
    // Copying is deleted because two copies would release the same context twice.
    explicit ViewDC(CWnd* v) : view(v), dc(GetViewDrawingDC(v)) {}
    ~ViewDC()
    {
        if (dc)
            view->ReleaseDC(dc);
    }
    ViewDC(const ViewDC&) = delete;
    ViewDC& operator=(const ViewDC&) = delete;
    void Draw(CBdd* e, int32_t mode) const
    {
        if (dc && e)
            e->Draw(dc, engine, mode, nullptr);
    }
    CWnd* view;
    CDC* dc;
    // Set by each command right after construction, before the first Draw passes it on.
    CEG* engine = nullptr;
};

// The questionnaire a technical sheet is linked to, or null.
CBddQuestionnaire* QuestionnaireOf(CBddSousDessin& sheet)
{
    // Association lists count from 1. A link of the right kind whose target is not a questionnaire
    // is passed over and the search goes on.
    CListAsso& links = sheet.GetAssoList();
    for (int32_t k = 1; k <= links.GetCount(); ++k)
        if (links.GetKindAt(k) == QuestionnaireLink)
            if (auto* questionnaire = dynamic_cast<CBddQuestionnaire*>(links.GetTargetAt(k)))
                return questionnaire;
    return nullptr;
}

// The shown targets of the questionnaire's associations drawn in mode.
void DrawAnswers(const ViewDC& dc, CBddQuestionnaire& questionnaire, int32_t mode)
{
    // A copy: the rebuild may change the list.
    std::vector<CBdd*> targets;
    // The list is read anew on each call, so the call after a rebuild draws the answers the
    // rebuild left, not those drawn before it.
    CListAsso& links = questionnaire.GetAssoList();
    for (int32_t k = 1; k <= links.GetCount(); ++k)
        if (CBdd* target = links.GetTargetAt(k))
            targets.push_back(target);
    for (CBdd* target : targets)
        if (!target->IsHidden() && !target->IsErased())
            dc.Draw(target, mode);
}

// Reloaded and put in place, drawn anew: false when the reload failed.
bool Reload(const ViewDC& dc, CBddSousDessin& sub)
{
    // Must come before LoadContents, while the old contents are still there to be drawn.
    dc.Draw(&sub, 3);
    const bool loaded = sub.LoadContents(1) != 0;
    dc.Draw(&sub, 0);
    return loaded;
}

void Regenerate(const ViewDC& dc, CSuperBase& base, CBddSousDessin& sheet, CBddQuestionnaire& questionnaire)
{
    // The order matters: the old answers are drawn in mode 3 before anything changes, and the
    // sheet is loaded before its questionnaire is built again.
    DrawAnswers(dc, questionnaire, 3);
    sheet.LoadContents(1);
    questionnaire.BuildFromSubDrawing(&base);
    DrawAnswers(dc, questionnaire, 0);
}

// Collected before any work starts, because the callers reload and rebuild while they walk the
// result; a loop over the base itself would depend on a count that may change under it.
std::vector<CBddSousDessin*> LiveSubDrawings(CSuperBase& base)
{
    std::vector<CBddSousDessin*> subs;
    const int32_t count = base.GetCount();
    for (int32_t i = 1; i <= count; ++i)
        if (auto* sub = dynamic_cast<CBddSousDessin*>(base.GetEntityAt(i)); sub && !sub->IsErased())
            subs.push_back(sub);
    return subs;
}
} // namespace

int32_t GestBddRechargeSsDessins(CWnd* pCWnd, CEG* pEG, CSuperBase* base)
{
    if (!pCWnd || !pEG || !base)
        return 0;
    ViewDC dc(pCWnd);
    dc.engine = pEG;
    for (;;)
    {
        CBdd* picked = nullptr;
        float x = 0.0f, y = 0.0f;
        int32_t cancelled = 0;
        const int32_t found =
            GestBddPickEntity(pCWnd, pEG, SubDrawingType, PickPrompt, &picked, &x, &y, nullptr, &cancelled);
        if (cancelled)
            return 1;
        auto* sub = found ? dynamic_cast<CBddSousDessin*>(picked) : nullptr;
        // A failed pick, another kind of entity or a sub-drawing with the tool flag just asks
        // again. The loop ends on cancel with 1, or with 0 on a technical sheet or a failed
        // reload.
        if (!sub || sub->GetToolFlag())
            continue;
        // Technical sheets are not reloaded here: the sheet is drawn in mode 0 and the command
        // ends.
        if (sub->IsTechnicalSheet())
        {
            dc.Draw(sub, 0);
            return 0;
        }
        if (!Reload(dc, *sub))
            return 0;
    }
}

int32_t GestBddRegenereFT(CWnd* pCWnd, CEG* pEG, CSuperBase* base)
{
    if (!pCWnd || !pEG || !base)
        return 0;
    for (CBddSousDessin* sheet : LiveSubDrawings(*base))
    {
        CBddQuestionnaire* questionnaire = sheet->IsTechnicalSheet() ? QuestionnaireOf(*sheet) : nullptr;
        if (!questionnaire)
            continue;
        // The question is put once, for the first sheet with a questionnaire; a refusal ends the
        // command without trying later sheets.
        if (AskYesNoRes(pCWnd, RegenerateQuestion) != 1)
            return 0;
        ViewDC dc(pCWnd);
        dc.engine = pEG;
        Regenerate(dc, *base, *sheet, *questionnaire);
        return 1;
    }
    return 0;
}

int32_t GestBddRegenereTout(CWnd* pCWnd, CEG* pEG, CSuperBase* base)
{
    if (!pCWnd || !pEG || !base)
        return 0;
    ViewDC dc(pCWnd);
    dc.engine = pEG;
    // Unlike the single commands, neither a refused sheet nor a failed reload stops the run; the
    // next sub-drawing follows.
    for (CBddSousDessin* sub : LiveSubDrawings(*base))
    {
        if (!sub->IsTechnicalSheet())
            Reload(dc, *sub);
        else if (CBddQuestionnaire* questionnaire = QuestionnaireOf(*sub))
            if (AskYesNoRes(pCWnd, RegenerateQuestion) == 1)
                Regenerate(dc, *base, *sub, *questionnaire);
    }
    return 0;
}
