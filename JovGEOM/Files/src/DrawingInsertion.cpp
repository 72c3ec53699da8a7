#include <Files/DrawingInsertion.h>

#include <Compound/CBddSousDessin.h>
#include <Database/AttributeFilter.h>
#include <Database/CSuperBase.h>
#include <Edit/MoveCopy.h>
#include <Edit/WholeDrawingTransforms.h>
#include <Files/CFicDes99.h>
#include <Files/V8Drawing.h>
#include <Framework/ProgramProfile.h>
#include <Input/CListe.h>
#include <Input/CSelect.h>
#include <Operations/EntityWalk.h>
#include <Output/CEG.h>
#include <Output/TextVariables.h>
#include <Profile/CProfile.h>
#include <Shell/LanguageLibrary.h>
#include <Shell/MessageBox.h>
#include <Shell/Pathes.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
constexpr int kNoUsefulSurface = 150;
constexpr int kRemoveQuestionnaire = 177;
constexpr int32_t kTypeUsefulSurface = 91;
constexpr int32_t kTypeTitleBlockText = 35;
constexpr int32_t kTypeQuestionnaire = 4000;
constexpr int32_t kTypeSubDrawing = 1001;
constexpr int32_t kEraseMode = 3;

bool IsTechnicalSheet(CBdd* e)
{
    auto* sheet = dynamic_cast<CBddSousDessin*>(e);
    return sheet && !e->IsErased() && sheet->IsTechnicalSheet();
}

// Erased, hidden and drawn in erase mode.
void EraseShown(CWnd* view, CEG* engine, CBdd* e)
{
    e->SetErased(1);
    e->SetHidden(1);
    DrawOnView(view, e, engine, kEraseMode);
}

bool IsOfType(CBdd* e, std::initializer_list<int32_t> types)
{
    return std::find(types.begin(), types.end(), e->GetType()) != types.end();
}

// Copies of the scratch entities of the given types, numbered from count + 3 of target, moved by
// the user from (refX, refY) and added to target; deleted when the move is cancelled.
int32_t PlaceCopies(CWnd* view, CEG* engine, CSuperBase* target, CSuperBase& scratch,
                    std::initializer_list<int32_t> types, float refX, float refY, int32_t group)
{
    // Not yet anybody's: the target takes them once placed.
    std::vector<std::unique_ptr<CBdd>> copies;
    CListe moved;
    int32_t number = target->GetCount() + 3;
    for (int32_t key = 1; key <= scratch.GetCount(); ++key)
    {
        CBdd* e = scratch.GetEntityAt(key);
        if (!e || e->IsErased() || !IsOfType(e, types))
            continue;
        std::unique_ptr<CBdd> copy(GestBddCloneEntity(e));
        if (!copy)
            continue;
        copy->SetNumber(number++);
        if (group >= 0)
            copy->SetGroup(static_cast<uint8_t>(group));
        moved.AddReference(copy.get());
        copies.push_back(std::move(copy));
    }
    if (copies.empty())
        return 0;
    float rx = refX, ry = refY;
    if (!DeplaceListEntite(view, engine, target, &moved, 0, 1, &rx, &ry))
    {
        for (const auto& copy : copies)
            DrawOnView(view, copy.get(), engine, kEraseMode);
        return 0;
    }
    for (auto& copy : copies)
        target->AddEntity(copy.release());
    return 1;
}
} // namespace

QuestionText SplitQuestionText(const std::string& text)
{
    QuestionText out;
    const auto bar = text.find('|');
    if (bar == std::string::npos)
    {
        out.question = text;
        return out;
    }
    out.question = text.substr(0, bar);
    const auto keep = text.find("|P");
    if (keep != std::string::npos)
    {
        out.defaultAnswer = keep > bar ? text.substr(bar + 1, keep - bar - 1) : std::string();
        return out;
    }
    out.defaultAnswer = text.substr(bar + 1);
    SubstituteTextVariables(out.defaultAnswer, GetTextVariableContext());
    return out;
}

int32_t ReadDrawingToScratch(const std::string& path, float scale, CSuperBase& scratch, bool nativeOnly)
{
    CFicDes99 file(path, &scratch);
    if (file.IsDes99File())
        return file.Read(0) != CFicDes99::ReadFailed ? 1 : 0;
    if (nativeOnly)
        return 0;
    v8::Record insertion;
    if (!FicV8ReadHeader(insertion, path))
        return 0;
    insertion.kind = 5000;
    insertion.value = {0.0f, 0.0f, 0.0f, 1.0f, scale == 0.0f ? 1.0f : scale, 0.0f, 0.0f};
    if (!FicV8InsertFile(insertion, path, &scratch, nullptr))
    {
        scratch.RemoveAll();
        return 0;
    }
    return 1;
}

int32_t FitTechnicalSheet(CEG* engine, CSuperBase* database)
{
    if (!database)
        return 0;
    const bool centre = GetProgramProfile().GetProfileString("FILES", "CadrageFT", "0") != "0";
    for (int32_t key = 1; key <= database->GetCount(); ++key)
    {
        CBdd* e = database->GetEntityAt(key);
        if (!IsTechnicalSheet(e))
            continue;
        auto* sheet = static_cast<CBddSousDessin*>(e);
        CBdd* useful = nullptr;
        for (int32_t k = 1; sheet->GetBase() && k <= sheet->GetBase()->GetCount() && !useful; ++k)
            if (CBdd* c = sheet->GetBase()->GetEntityAt(k); c && c->GetType() == kTypeUsefulSurface)
                useful = c;
        // The useful area divides the scale: one of no size cannot frame anything.
        const float ux = useful ? useful->GetX() : 0.0f, uy = useful ? useful->GetY() : 0.0f;
        const float uw = useful ? useful->GetAngle() : 0.0f, uh = useful ? useful->GetRadius() : 0.0f;
        if (!useful || !(uw > 0.0f) || !(uh > 0.0f) || !std::isfinite(uw) || !std::isfinite(uh))
        {
            AskMessageBox(
                {LanguageLibrary::GetText(kNoUsefulSurface) + sheet->GetFileName(), "Message", MB_OK | MB_ICONSTOP});
            return 0;
        }
        CListe collected;
        collected.AddReference(sheet);
        for (int32_t k = 1; k <= database->GetCount(); ++k)
            if (CBdd* t = database->GetEntityAt(k); t && t->GetType() == kTypeTitleBlockText)
                collected.AddReference(t);
        const float sx = sheet->GetX(), sy = sheet->GetY();
        const float scale = sheet->GetScale() != 0.0f ? sheet->GetScale() : 1.0f;
        ScaleBaseEntities(&collected, sx, sy, -sx, -sy, 1.0f / scale);

        ApplyAttributeFilter("FICHTECH", database);
        float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
        database->GetExtents(engine, box);
        ApplyAttributeFilter("!FICHTECH", database);
        if (!(box[2] > box[0]) || !(box[3] > box[1]))
            break;
        const float k = std::max((box[2] - box[0]) / uw, (box[3] - box[1]) / uh);
        float dx = box[0] - ux * k, dy = box[1] - uy * k;
        if (centre)
        {
            dx = (box[0] + box[2]) / 2.0f - (uw / 2.0f + ux) * k;
            dy = (box[1] + box[3]) / 2.0f - (uh / 2.0f + uy) * k;
        }
        ScaleBaseEntities(&collected, sheet->GetX(), sheet->GetY(), dx, dy, k);
    }
    return 1;
}

int32_t RefreshQuestionnaires(CWnd* view, CEG* engine, CSuperBase* database, int32_t ask)
{
    if (!database)
        return 0;
    bool erased = false, found = false, declined = false;
    for (int32_t key = 1; key <= database->GetCount(); ++key)
    {
        CBdd* q = database->GetEntityAt(key);
        if (!q || q->GetType() != kTypeQuestionnaire || q->IsErased())
            continue;
        found = true;
        if (ask && AskMessageBox({LanguageLibrary::GetText(kRemoveQuestionnaire), "Message",
                                  MB_YESNO | MB_ICONQUESTION}) != IDYES)
        {
            declined = true;
            continue;
        }
        EraseShown(view, engine, q);
        CListAsso links = q->GetAssoList();
        for (int32_t k = 1; k <= links.GetCount(); ++k)
            if (CBdd* linked = links.GetTargetAt(k); linked && !linked->IsErased())
                EraseShown(view, engine, linked);
        erased = true;
    }
    if (!(ask && found && declined))
    {
        for (int32_t key = 1; key <= database->GetCount(); ++key)
        {
            CBdd* e = database->GetEntityAt(key);
            if (!e || e->IsErased())
                continue;
            if (e->GetType() == kTypeTitleBlockText || (e->GetType() == kTypeSubDrawing && IsTechnicalSheet(e)))
            {
                EraseShown(view, engine, e);
                erased = true;
            }
        }
    }
    return erased ? 1 : 0;
}

int32_t MergeDrawingFile(CWnd* view, CEG* engine, CSuperBase* target, float scale, const std::string& path,
                         uint8_t group)
{
    if (!view || !engine || !target || path.empty())
        return 0;
    CSuperBase scratch;
    // A native drawing comes at its own size; a V8 one through the insertion at the scale.
    if (!ReadDrawingToScratch(path, scale, scratch, false))
        return 0;
    const int32_t placed = PlaceCopies(view, engine, target, scratch, {1, 2, 5, 7, 8}, 0.0f, 0.0f, group);
    scratch.RemoveAll();
    return placed;
}

int32_t PasteDrawing(CWnd* view, CEG* engine, CSuperBase* target)
{
    if (!view || !engine || !target)
        return 0;
    const std::string folder = Pathes::GetTempDirectory();
    CSuperBase scratch;
    if (folder.empty() || !ReadDrawingToScratch(folder + "$Paste.des", 1.0f, scratch, true))
        return 0;
    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    scratch.GetExtents(engine, box);
    return PlaceCopies(view, engine, target, scratch, {1, 2, 5, 7, 8, 25, 29, 34, 69, 1000}, box[0], box[1], -1);
}
