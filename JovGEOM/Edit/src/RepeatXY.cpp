/*
 * Repeats the selected entities on a grid spanned by two step vectors. GRepeterXY asks for a count
 * and a step in each direction, gathers the entities to repeat, has the total confirmed, then adds
 * one moved copy per entity at each grid position other than the original's. MovedCopy does the
 * cloning and picks the way to move each kind of entity.
 */
#include <Edit/RepeatXY.h>

#include <Compound/CBddHachure.h>
#include <Compound/CBddPose.h>
#include <Compound/CBddSousDessin.h>
#include <Database/CBdd.h>
#include <Database/CBddBezier.h>
#include <Database/CSuperBase.h>
#include <Edit/CopyCountCheck.h>
#include <Compound/MoveRotate.h>
#include <Framework/CWnd.h>
#include <Database/CCurrentSelect.h>
#include <Database/CSelect.h>
#include <Input/PointPairInput.h>
#include <Compound/EntityWalk.h>
#include <Database/ValuePrompts.h>
#include <Services/LanguageLibrary.h>
#include <Services/TraceLog.h>

#include <vector>

namespace
{
constexpr int32_t FirstCountPrompt = 41494;
constexpr int32_t SecondCountPrompt = 41495;
constexpr int32_t FirstStepPrompts[2] = {41496, 41497};
constexpr int32_t SecondStepPrompts[2] = {41485, 41486};

// Entities of the listed types are left out of the repetition even when they are selected.
bool IsRepeated(const CBdd* e)
{
    switch (e->GetType())
    {
    case 20:
    case 21:
    case 22:
    case 23:
    case 25:
    case 26:
    case 90:
        return false;
    default:
        return true;
    }
}

// A count and, when it is at least 1, its step vector: false when either was cancelled.
bool AskDirection(CWnd* view, CEG* engine, int32_t countPrompt, const int32_t (&stepPrompts)[2], int32_t& count,
                  float& dx, float& dy)
{
    count = 0;
    if (!AskInt(view, LanguageLibrary::GetText(countPrompt), count))
        return false;
    if (count < 1)
    {
        // A negative count becomes 0, so the grid loops still run once in this direction. The step
        // is not asked for and stays at the caller's zeros.
        count = 0;
        return true;
    }
    return GestBddGetVector(view, engine, &dx, &dy, stepPrompts[0], stepPrompts[1]) != 0;
}

// The copy of e moved by (ox, oy), each kind by its own rule; null when e cannot be cloned.
CBdd* MovedCopy(CBdd* e, float ox, float oy)
{
    CBdd* copy = GestBddCloneEntity(e);
    if (!copy)
        return nullptr;
    copy->SetMarked(0);
    // This step deals with the contents; the chain below still runs for a sub-drawing and moves
    // its own position.
    if (auto* sub = dynamic_cast<CBddSousDessin*>(copy))
    {
        if (CSuperBase* contents = sub->GetBase())
            for (int32_t k = 1; k <= contents->GetCount(); ++k)
                if (CBdd* inner = contents->GetEntityAt(k))
                    inner->SetMarked(0);
        // Nested sub-drawings carry their contents too, not only the first level.
        MoveSubDrawingContents(sub, 0.0f, 0.0f, ox, oy, 0.0f, false, CBddSousDessin::MaxNesting);
    }
    if (auto* bezier = dynamic_cast<CBddBezier*>(copy))
        bezier->Translate(ox, oy);
    else if (auto* hatch = dynamic_cast<CBddHachure*>(copy))
        hatch->Translate(ox, oy);
    else if (auto* pose = dynamic_cast<CBddPose*>(copy))
        pose->SetPlacement(pose->GetSymmetry(), pose->GetPositionX() + ox, pose->GetPositionY() + oy);
    else
    {
        // Both new coordinates are read before either setter runs.
        const float x = copy->GetX() + ox;
        const float y = copy->GetY() + oy;
        copy->SetX(x);
        copy->SetY(y);
    }
    return copy;
}
} // namespace

int32_t GRepeterXY(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB)
{
    if (!pCWnd)
    {
        TraceLog("Dans GRepeterXY pCWnd est nul");
        return 0;
    }
    if (!pEG)
    {
        TraceLog("Dans GRepeterXY  pEG est nul ");
        return 0;
    }
    if (!pSB || CurSel.GetCount() <= 0)
        return 0;
    int32_t nx = 0;
    int32_t ny = 0;
    float v1x = 0.0f, v1y = 0.0f, v2x = 0.0f, v2y = 0.0f;
    if (!AskDirection(pCWnd, pEG, FirstCountPrompt, FirstStepPrompts, nx, v1x, v1y) ||
        !AskDirection(pCWnd, pEG, SecondCountPrompt, SecondStepPrompts, ny, v2x, v2y))
        return 0;
    // Gathered before any copy exists, so the loops below work on the originals and never repeat a
    // copy.
    std::vector<CBdd*> repeated;
    for (int32_t k = 1; k <= CurSel.GetCount(); ++k)
        if (CBdd* e = CurSel.GetAt(k); e && IsRepeated(e))
            repeated.push_back(e);
    // Counts the positions without the original: nx = 2 and ny = 1 give 3 * 2 - 1 = 5, so four
    // entities make 20 copies. Doubles keep large counts from overflowing an int.
    const double positions = (static_cast<double>(nx) + 1.0) * (static_cast<double>(ny) + 1.0) - 1.0;
    if (!ConfirmCopyCount(pCWnd, positions * static_cast<double>(repeated.size())))
        return 0;
    CDC* dc = GetViewDrawingDC(pCWnd);
    int32_t added = 0;
    // 64-bit counters: a count of the largest int must not overflow the loop.
    for (int64_t i = 0; i <= nx; ++i)
        for (int64_t j = 0; j <= ny; ++j)
        {
            if (i == 0 && j == 0)
                continue;
            // Offsets are computed from the indices, not summed from copy to copy, so rounding
            // does not build up along the grid.
            const float ox = static_cast<float>(i) * v1x + static_cast<float>(j) * v2x;
            const float oy = static_cast<float>(i) * v1y + static_cast<float>(j) * v2y;
            for (CBdd* e : repeated)
                if (CBdd* copy = MovedCopy(e, ox, oy))
                {
                    pSB->AddEntity(copy);
                    // Without a device context the copies are still added, just not drawn here.
                    if (dc)
                        copy->Draw(dc, pEG, 0, nullptr);
                    added = 1;
                }
        }
    if (dc)
        pCWnd->ReleaseDC(dc);
    BddTest(pCWnd, pEG);
    return added;
}
