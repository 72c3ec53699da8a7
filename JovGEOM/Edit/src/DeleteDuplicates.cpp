#include <Edit/DeleteDuplicates.h>
#include <Database/SelectionList.h>

#include <Compound/CBddPose.h>
#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CWnd.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Database/CurrentBase.h>
#include <Compound/EntityWalk.h>
#include <Edit/DrawingCleanUp.h>
#include <Compound/PoseModel.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/ProgressSteps.h>
#include <Services/StatusMessage.h>
#include <Services/TraceLog.h>

#include "WorkingCopies.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr EntityTypeCode kPose = 16;
constexpr int32_t kExplodePosesQuestion = 3021;
constexpr int32_t kDoneMessage = 3020;
constexpr int32_t kCommandText = 33271;

// The merge on copies of the list under the progress window, so that its Cancel leaves the
// drawing as it was; the originals changed are drawn again. 0 when cancelled.
int32_t MergeCopies(const std::vector<CBdd*>& originals, CDC* dc, CEG* engine, float tolerance, CProgressDlg* progress)
{
    WorkingCopies copies(originals);
    // The copies go with their marks.
    const int32_t result = GestBddFusionDoublesOf(copies.Copies(), nullptr, engine, tolerance, progress, false);
    if (result == 0)
        return 0;
    for (CBdd* entity : copies.HandBack())
        if (dc && engine && !entity->IsHidden())
        {
            entity->Draw(dc, engine, 4, nullptr);
            entity->Draw(dc, engine, 0, nullptr);
        }
    for (CBdd* entity : originals)
        entity->SetMarked(0);
    return result;
}

// Renumbering works on the current base, so it is done only when that is the one cleaned.
void RenumberIfCurrent(CSuperBase* database)
{
    if (BddSupprGetBase() == database)
        GestBddRenumber();
}

// Every live pose of the list is erased and hidden, and placed copies of its entities are
// appended to the list and to copies (which owns nothing).
void ExplodePosesInList(std::vector<CBdd*>& list, CListe& copies)
{
    const std::size_t count = list.size();
    for (std::size_t k = 0; k < count; ++k)
    {
        CBdd* entity = list[k];
        if (entity->GetType() != kPose || entity->IsErased() || (entity->GetLocks() & des99::kLockErase) != 0)
            continue;
        auto* pose = static_cast<CBddPose*>(entity);
        CListe placed;
        ExplodePoseIntoList(pose->GetGroup(), pose->GetSymmetry(), pose->GetPositionX(), pose->GetPositionY(),
                            pose->GetAngle(), &placed, pose->GetBase());
        pose->SetErased(1, 1, 0);
        pose->SetHidden(1);
        for (int32_t p = 1; p <= placed.GetCount(); ++p)
            if (CBdd* e = placed.GetEntityAt(p))
            {
                list.push_back(e);
                copies.AddReference(e);
            }
        placed.RemoveAll();
    }
}
} // namespace

int32_t GSupprEntDoubles(CWnd* view, CEG* engine, CSuperBase* database, float tolerance)
{
    RenumberIfCurrent(database);
    if (!database)
    {
        TraceLog("Dans GSupprEntDoubles pSB est nul ");
        return 0;
    }
    // A plain list: a whole sheet's million entities linked into a list cost a tenth of a second.
    std::vector<CBdd*> list;
    // The marks are cleared as the entities are listed, while each is at hand: up to the first
    // pose, which asks once; the entities after it keep their marked flag.
    bool clearing = true;
    bool pose = false;
    const auto take = [&](CBdd* entity) {
        list.push_back(entity);
        if (!clearing)
            return;
        entity->SetMarked(0);
        if (view && entity->GetType() == kPose)
        {
            pose = true;
            clearing = false;
        }
    };
    if (CurSel.GetCount() > 1)
    {
        CListe selected;
        AppendSelectedEntities(CurSel, selected);
        for (int32_t key = 1; key <= selected.GetCount(); ++key)
            if (CBdd* entity = selected.GetEntityAt(key))
                take(entity);
        selected.RemoveAll();
    }
    else
    {
        list.reserve(static_cast<std::size_t>(std::max(database->GetCount(), 0)));
        for (int32_t key = 1; key <= database->GetCount(); ++key)
            if (CBdd* entity = database->GetEntityAt(key); entity && !entity->IsErased())
                take(entity);
    }

    CListe copies;
    if (pose)
    {
        MessageBoxRequest request;
        request.text = LanguageLibrary::GetText(kExplodePosesQuestion);
        request.caption = "Message";
        request.style = MB_YESNO;
        if (AskMessageBox(request) == IDYES)
            ExplodePosesInList(list, copies);
    }
    // Exploded poses change the drawing even when nothing is merged afterwards.
    const bool exploded = copies.GetCount() > 0;
    for (int32_t k = 1; k <= copies.GetCount(); ++k)
        database->AddEntity(copies.GetEntityAt(k));
    copies.RemoveAll();

    CDC* dc = view ? GetViewDrawingDC(view) : nullptr;
    // Only the entities of exploded poses are new since the renumbering above.
    if (exploded)
        RenumberIfCurrent(database);
    int32_t result = 0;
    CProgressDlg dialog;
    const auto count = static_cast<int32_t>(list.size());
    if (count < 2)
        result = 0;
    else if (CProgressDlg* progress = view ? ProgressSteps::Show(dialog, count, kCommandText) : nullptr)
        result = MergeCopies(list, dc, engine, tolerance, progress);
    else
        result = GestBddFusionDoublesOf(list, dc, engine, tolerance, nullptr, true);
    ShowStatusMessage(LanguageLibrary::GetText(kDoneMessage));
    if (dc)
        view->ReleaseDC(dc);
    return result != 0 ? result : exploded ? 1 : 0;
}
