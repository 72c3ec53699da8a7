#include <Edit/ExplodeCommands.h>

#include <Compound/CBddSousDessin.h>
#include <Database/CBdd.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Edit/ExplodeIntoSegments.h>
#include <Database/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Database/CurrentBase.h>
#include <Compound/EntityWalk.h>
#include <Services/NullArgumentTrace.h>
#include <Output/CEG.h>
#include <Database/ValuePrompts.h>
#include <Services/TraceLog.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int32_t kPickPrompt = 41455;
constexpr int32_t kSubDrawingPrompt = 45538;
constexpr int32_t kChordCountPrompt = 32846;
// Candidates proposed while hatches are picked, where several often lie under the cursor.
constexpr int32_t kHatchCandidates = 3;

// The three null-argument lines, tested in this order; false when one is missing.
bool CheckCommandArguments(const char* command, CWnd* window, CEG* engine, CSuperBase* database)
{
    if (!window)
        TraceNullWindow(command);
    else if (!engine)
        TraceNullEngine(command);
    else if (!database)
        TraceLog(std::string("Dans ") + command + " pSB est nul ");
    return window && engine && database;
}

bool EraseLocked(const CBdd& entity) { return (entity.GetLocks() & des99::kLockErase) != 0; }

// The replaced entity stays in the drawing, erased (the erase history learns it) and hidden.
void EraseAndHide(CBdd& entity)
{
    entity.SetHidden(1);
    entity.SetErased(1, 1, 0);
}

// The user picks entities of the type one at a time until a pick gives none. explode makes the
// pieces of one entity in the list: 1 done, 0 failed (the command ends), -1 to end without
// exploding it. Exploded entities are erased from the screen, erased and hidden, their pieces
// drawn and handed to the database.
template <class Explode>
int32_t PickAndExplode(CWnd* window, CEG* engine, CSuperBase& database, int32_t type, Explode explode)
{
    CListe pieces;
    int32_t result = 0;
    for (;;)
    {
        CBdd* entity = nullptr;
        if (!GestBddPickEntity(window, engine, type, kPickPrompt, &entity, nullptr, nullptr, nullptr) || !entity)
            break;
        if (EraseLocked(*entity))
        {
            DrawOnView(window, entity, engine, 0);
            continue;
        }
        const int32_t done = explode(*entity, pieces);
        if (done != 1)
        {
            // Pieces made before a failed allocation may be linked from partners: they are
            // let go, never deleted.
            pieces.RemoveAll();
            DrawOnView(window, entity, engine, 0);
            break;
        }
        DrawOnView(window, entity, engine, 3);
        EraseAndHide(*entity);
        for (int32_t k = 1; k <= pieces.GetCount(); ++k)
            DrawOnView(window, pieces.GetEntityAt(k), engine, 0);
        database.AppendAll(&pieces);
        pieces.RemoveAll();
        result = 1;
    }
    return result;
}

// Asks the chord count proposing count; a count below 1 is asked again. false when cancelled.
bool AskChordCount(CWnd* window, int32_t& count)
{
    for (;;)
    {
        int32_t answer = count;
        if (!AskIntRes(window, kChordCountPrompt, answer, count))
            return false;
        if (answer >= 1)
        {
            count = answer;
            return true;
        }
    }
}

// Copies of the contents of a sub-drawing in key order, each beside its source, types in skip
// left out; empty (with one trace line per entity) when one cannot be copied, so that the
// sub-drawing is kept whole rather than exploded in part.
using ContentCopies = std::vector<std::pair<CBdd*, std::unique_ptr<CBdd>>>;
bool CopyContents(const char* operation, CSuperBase& contents, bool (*skip)(const CBdd&), ContentCopies& copies)
{
    copies.clear();
    bool complete = true;
    for (int32_t key = 1; key <= contents.GetCount(); ++key)
    {
        CBdd* entity = contents.GetEntityAt(key);
        if (!entity || skip(*entity))
            continue;
        std::unique_ptr<CBdd> copy(GestBddCloneEntity(entity));
        if (!copy)
        {
            TraceLog(std::string("Dans ") + operation + " type " + std::to_string(entity->GetType()) +
                     " non copie, sous-dessin garde");
            complete = false;
            continue;
        }
        copies.emplace_back(entity, std::move(copy));
    }
    if (!complete)
        copies.clear();
    return complete;
}

// The copies of the contents of the sub-drawing, or false when it is kept.
bool CopySubDrawing(const char* operation, CBdd& entity, bool (*skip)(const CBdd&), ContentCopies& copies)
{
    auto* subDrawing = dynamic_cast<CBddSousDessin*>(&entity);
    CSuperBase* contents = subDrawing ? subDrawing->GetBase() : nullptr;
    return contents && CopyContents(operation, *contents, skip, copies);
}

// The partners of entity are told of copy instead, kinds unchanged, and copy takes entity's list
// as it is now: a mutual association moves to the copy, a one-way link keeps its target.
void HandOverAssociations(CBdd& entity, CBdd& copy)
{
    CListAsso links;
    links = entity.GetAssoList();
    for (int32_t k = 1; k <= links.GetCount(); ++k)
    {
        CBdd* target = links.GetTargetAt(k);
        if (!target)
            continue;
        CListAsso theirs;
        theirs = target->GetAssoList();
        for (int32_t j = 1; j <= theirs.GetCount(); ++j)
            if (theirs.GetTargetAt(j) == &entity)
                theirs[j].Set(theirs.GetKindAt(j), &copy);
        target->SetAssoList(theirs);
    }
    copy.SetAssoList(links);
}

bool LeftOutOfPickedExplosion(const CBdd& e)
{
    return e.GetType() == des99::kTypeTitleBlockText || e.GetType() == des99::kTypeUsefulSurface;
}

bool NothingLeftOut(const CBdd&) { return false; }

// Puts the current selection's candidate count back when the command ends.
class CandidateCountGuard
{
public:
    explicit CandidateCountGuard(int32_t count) : m_saved(CurSel.GetListOption()) { CurSel.SetListOption(count); }
    ~CandidateCountGuard() { CurSel.SetListOption(m_saved); }
    CandidateCountGuard(const CandidateCountGuard&) = delete;
    CandidateCountGuard& operator=(const CandidateCountGuard&) = delete;

private:
    int32_t m_saved;
};
} // namespace

int32_t GEclaterSsDessin(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB)
{
    if (!CheckCommandArguments("GEclaterSsDessin", pCWnd, pEG, pSB))
        return 0;
    int32_t result = 0;
    for (;;)
    {
        CBdd* entity = nullptr;
        if (!GestBddPickEntity(pCWnd, pEG, des99::kTypeSubDrawing, kSubDrawingPrompt, &entity, nullptr, nullptr,
                               nullptr) ||
            !entity)
            break;
        ContentCopies copies;
        if (EraseLocked(*entity) || !CopySubDrawing("GEclaterSsDessin", *entity, LeftOutOfPickedExplosion, copies))
        {
            DrawOnView(pCWnd, entity, pEG, 0);
            continue;
        }
        DrawOnView(pCWnd, entity, pEG, 3);
        for (auto& [source, owned] : copies)
        {
            CBdd* copy = owned.release();
            pSB->AddEntity(copy);
            HandOverAssociations(*source, *copy);
            DrawOnView(pCWnd, copy, pEG, 0);
            if (copy->GetType() == des99::kTypeQuestionnaire)
            {
                copy->SetErased(copy->IsErased() ? 0 : 1, 1, 0);
                copy->SetHidden(copy->IsHidden() ? 0 : 1);
            }
        }
        EraseAndHide(*entity);
        result = 1;
        RedrawViewWindow(pCWnd);
    }
    return result;
}

int32_t GEclaterEllipse(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB, int32_t defaultCount)
{
    if (!CheckCommandArguments("GEclaterEllipse", pCWnd, pEG, pSB))
        return 0;
    int32_t count = defaultCount;
    return PickAndExplode(pCWnd, pEG, *pSB, des99::kTypeEllipse, [&](CBdd& entity, CListe& pieces) {
        // A cancelled count keeps the last one.
        AskChordCount(pCWnd, count);
        return EclatEllipse(&entity, &pieces, count, 1);
    });
}

int32_t GEclaterCercle(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB, int32_t defaultCount)
{
    if (!CheckCommandArguments("GEclaterCercle", pCWnd, pEG, pSB))
        return 0;
    int32_t count = defaultCount;
    return PickAndExplode(pCWnd, pEG, *pSB, des99::kTypeArc, [&](CBdd& entity, CListe& pieces) {
        if (!AskChordCount(pCWnd, count))
            return -1;
        return EclatCercle(&entity, &pieces, count, 1);
    });
}

int32_t GEclaterHachure(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB)
{
    if (!CheckCommandArguments("GEclaterHachure", pCWnd, pEG, pSB))
        return 0;
    const CandidateCountGuard candidates(kHatchCandidates);
    return PickAndExplode(pCWnd, pEG, *pSB, des99::kTypeHatch, [&](CBdd& entity, CListe& pieces) {
        // The world width of one device pixel at the current zoom.
        const float pixelSize = pEG->GetWindowWidth() / static_cast<float>(pEG->GetDeviceWidth());
        return EclatHachure(&entity, &pieces, pixelSize, 1);
    });
}

int32_t ExplodeAllSubDrawings(CSuperBase* pSB)
{
    CSuperBase* base = pSB ? pSB : ResolveCurrentBase("ExplodeAllSubDrawings");
    if (!base)
        return 0;
    // Copies added below lie beyond n: a nested sub-drawing waits for a further call.
    const int32_t n = base->GetCount();
    int32_t result = 0;
    for (int32_t key = 1; key <= n; ++key)
    {
        CBdd* entity = base->GetEntityAt(key);
        ContentCopies copies;
        if (!entity || entity->GetType() != des99::kTypeSubDrawing || entity->IsErased() || EraseLocked(*entity) ||
            !CopySubDrawing("ExplodeAllSubDrawings", *entity, NothingLeftOut, copies))
            continue;
        for (auto& copy : copies)
            base->AddEntity(copy.second.release());
        EraseAndHide(*entity);
        result = 1;
    }
    if (result)
        GestBddRenumber();
    return result;
}

int32_t ExplodeNestedSubDrawings(CSuperBase* pSB)
{
    int32_t result = 0;
    // Each call opens one level; contents nest at most MaxNesting deep.
    for (int32_t level = 0; level <= CBddSousDessin::MaxNesting && ExplodeAllSubDrawings(pSB); ++level)
        result = 1;
    return result;
}
