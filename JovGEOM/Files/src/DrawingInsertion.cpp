/*
 * Brings one drawing into another: inserted as a single sub-drawing, merged entity by entity into
 * a group, or pasted from a fixed file in the temp folder. Each route first reads the source into
 * a scratch CSuperBase, and the target receives entities only once they are finally placed, so a
 * cancelled move adds nothing. An insertion with title-block texts also builds a questionnaire
 * linked to the sub-drawing. A technical sheet replaces older sheets after asking, and is then
 * scaled to frame what the target holds.
 */
#include <Files/DrawingInsertion.h>

#include <Compound/CBddPose.h>
#include <Compound/CBddQuestionnaire.h>
#include <Edit/TechnicalSheetRemoval.h>
#include <Compound/CBddSousDessin.h>
#include <Database/CBddTextCartouche.h>
#include <Compound/AttributeFilter.h>
#include <Database/CSuperBase.h>
#include <Input/MoveCopy.h>
#include <Compound/WholeDrawingTransforms.h>
#include <Files/CFicDes99.h>
#include <Files/V8Drawing.h>
#include <Services/ProgramProfile.h>
#include <Services/StringHelpers.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Compound/TextVariables.h>
#include <Database/ValuePrompts.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Services/ValuePrompt.h>

#include <algorithm>
#include <cfloat>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
constexpr int kNoUsefulSurface = 150;
constexpr int kReuseAnswers = 228;
constexpr int kDrawingFilter = 214;
constexpr int kAskGroup = 41479;
constexpr int kAskScale = 41511;
// Title-block texts beyond this number are not collected, so they get no question and stay as they
// were read.
constexpr int32_t kMaxQuestions = 200;
// An entity of this type keeps its corner in X and Y, its width in the angle field and its height
// in the radius field; FitTechnicalSheet reads it that way.
constexpr int32_t kTypeUsefulSurface = 91;
constexpr int32_t kTypeTitleBlockText = 35;
constexpr int32_t kEraseMode = 3;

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
    // Declared after copies, so this list of references is destroyed before the entities it refers
    // to.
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
        // Only entities really cloned use up a number: with 10 entities in target the first copy
        // gets 13 and the next 14.
        copy->SetNumber(number++);
        // A negative group keeps the one the entity came with, as PasteDrawing wants.
        if (group >= 0)
            copy->SetGroup(static_cast<uint8_t>(group));
        moved.AddReference(copy.get());
        copies.push_back(std::move(copy));
    }
    // Stops before the move starts. PasteDrawing depends on it for a drawing without usable
    // entities, whose box may still hold the FLT_MAX start values.
    if (copies.empty())
        return 0;
    float rx = refX, ry = refY;
    if (!DeplaceListEntite(view, engine, target, &moved, 0, 1, &rx, &ry))
    {
        // The move may have left the copies drawn on the view, so they are wiped while they still
        // exist; the vector deletes them on return.
        for (const auto& copy : copies)
            DrawOnView(view, copy.get(), engine, kEraseMode);
        return 0;
    }
    for (auto& copy : copies)
        target->AddEntity(copy.release());
    return 1;
}
// Links a and b both ways: kind ab on a towards b, kind ba on b towards a.
void Link(CBdd* a, uint8_t ab, CBdd* b, uint8_t ba)
{
    // onA is a local object: the new link reaches the entity only through SetAssoList.
    CListAsso onA = a->GetAssoList();
    onA.Add(ab, b);
    a->SetAssoList(onA);
    CListAsso onB = b->GetAssoList();
    onB.Add(ba, a);
    b->SetAssoList(onB);
}

// An old question's part: before its first "|", or the whole text without one or beginning with one.
std::string QuestionPart(const std::string& text)
{
    const auto bar = text.find('|');
    return bar == std::string::npos || bar == 0 ? text : text.substr(0, bar);
}

// The two vectors grow in step: answers[k] belongs to questions[k], and the search in
// InsertDrawingFile indexes both with the same k.
struct OldAnswers
{
    std::vector<std::string> questions, answers;
};

// Message 228 for each technical sheet of target: Cancel ends, Yes takes over the answers of the
// last questionnaire (which goes, with what is linked to it); then the old sheets and title-block
// texts go, so that the question comes once. false on Cancel.
bool ReplaceOldSheets(CWnd* view, CEG* engine, CSuperBase* target, OldAnswers& reused, bool& reuse)
{
    for (int32_t key = 1; key <= target->GetCount(); ++key)
    {
        if (!IsTechnicalSheet(target->GetEntityAt(key)))
            continue;
        const int32_t answer =
            AskMessageBox({LanguageLibrary::GetText(kReuseAnswers), "Message", MB_YESNOCANCEL | MB_ICONQUESTION});
        if (answer == IDCANCEL)
            return false;
        if (answer == IDYES)
        {
            CBddQuestionnaire* last = nullptr;
            // No break here: each hit replaces the one before, so the questionnaire with the
            // highest key supplies the answers.
            for (int32_t k = 1; k <= target->GetCount(); ++k)
                if (auto* q = dynamic_cast<CBddQuestionnaire*>(target->GetEntityAt(k)); q && !q->IsErased())
                    last = q;
            if (last)
            {
                reuse = true;
                for (int32_t i = 1; i <= last->GetCount(); ++i)
                {
                    reused.questions.push_back(last->GetQuestion(i));
                    reused.answers.push_back(last->GetAnswer(i));
                }
                EraseShown(view, engine, last);
                // InsertDrawingFile links the questionnaire to its sheet and to each answer text,
                // so following the links removes the whole set.
                CListAsso links = last->GetAssoList();
                for (int32_t k = 1; k <= links.GetCount(); ++k)
                    if (CBdd* linked = links.GetTargetAt(k); linked && !linked->IsErased())
                        EraseShown(view, engine, linked);
            }
        }
        // Reached after No as well: the old answers are then not taken over, but the sheets go all
        // the same.
        for (int32_t k = 1; k <= target->GetCount(); ++k)
        {
            CBdd* e = target->GetEntityAt(k);
            if (e && !e->IsErased() && (e->GetType() == kTypeTitleBlockText || IsTechnicalSheet(e)))
                EraseShown(view, engine, e);
        }
    }
    return true;
}
// The drawing the user chooses, the dialog opening in the work folder the user set (not a network
// path), else where drawings were last opened, else the home folder: never the program's cache
// folder, which the work folder names until the user picks one. Empty when cancelled.
std::string AskDrawingFile(CWnd* view)
{
    ValuePromptProvider* prompts = GetValuePromptProvider();
    if (!prompts)
        return {};
    const Profile::CProfile& profile = GetProgramProfile();
    std::string folder = profile.GetProfileString("FILES", "REP TRAVAUX", "");
    // With an error code, equivalent() returns false for a folder that does not exist instead of
    // throwing, so an outdated setting cannot stop the dialog from opening.
    std::error_code unknown;
    if (folder.find("\\\\") != std::string::npos ||
        (!folder.empty() && std::filesystem::equivalent(folder, Pathes::GetTempDirectory(), unknown)))
        folder.clear();
    if (folder.empty())
        folder = profile.GetProfileString("FILES", "DIRLASTOPENEDFILE", "");
    if (const char* home = std::getenv("HOME"); folder.empty() && home != nullptr)
        folder = home;
    std::string path;
    if (!prompts->AskOpenFile(view, LanguageLibrary::GetText(kDrawingFilter), folder, "des", path))
        return {};
    return path;
}
} // namespace

int32_t InsertDrawingDialog(CWnd* view, CEG* engine, CSuperBase* target, float scale, const std::string& filter)
{
    const std::string path = AskDrawingFile(view);
    if (path.empty())
        return 0;
    // Only a scale of exactly 0 asks the user. The values -1 and -2 pass through untouched,
    // because InsertDrawingFile reads them as a technical sheet.
    if (scale == 0.0f && !AskFloatRes(view, kAskScale, scale, 1.0f))
        return 0;
    return InsertDrawingFile(view, engine, target, scale, path, filter);
}

int32_t MergeDrawingDialog(CWnd* view, CEG* engine, CSuperBase* target, float scale)
{
    const std::string path = AskDrawingFile(view);
    if (path.empty())
        return 0;
    int32_t group = 0;
    // A group the drawing cannot hold merges nothing.
    if (!AskIntRes(view, kAskGroup, group, 0) || group < 0 || group > 255)
        return 0;
    // The range test above keeps this cast exact; without it 256 would wrap to group 0.
    return MergeDrawingFile(view, engine, target, scale, path, static_cast<uint8_t>(group));
}

int32_t InsertDrawingFile(CWnd* view, CEG* engine, CSuperBase* target, float scale, const std::string& path,
                          const std::string& filter)
{
    if (!view || !engine || !target || path.empty())
        return 0;
    // -1 and -2 are markers, not sizes: both insert a technical sheet at scale 1, and -1 also
    // opens the questionnaire once the sheet is in target.
    const bool technical = scale == -1.0f || scale == -2.0f;
    const bool withDialog = scale == -1.0f;
    if (technical)
        scale = 1.0f;
    auto scratch = std::make_unique<CSuperBase>();
    if (!ReadDrawingToScratch(path, scale, *scratch, false, true))
        return 0;
    if (!filter.empty())
        ApplyAttributeFilter(filter, scratch.get());
    CBdd* useful = nullptr;
    std::vector<CBddTextCartouche*> titleBlocks;
    for (int32_t key = 1; key <= scratch->GetCount(); ++key)
    {
        CBdd* e = scratch->GetEntityAt(key);
        // The poses point to the very base object that is handed to the sub-drawing below, so the
        // pointer stays good after scratch lets go of it.
        if (auto* pose = dynamic_cast<CBddPose*>(e))
            pose->SetBase(scratch.get());
        if (e && e->GetType() == kTypeUsefulSurface)
        {
            e->SetHidden(1);
            // Serves only as a sign that there is an area to fit, which one on layer 13 does not
            // give; FitTechnicalSheet looks the area up for itself.
            if (e->GetLayer() != 13)
                useful = e;
        }
        if (auto* t = dynamic_cast<CBddTextCartouche*>(e);
            t && e->GetType() == kTypeTitleBlockText && titleBlocks.size() < static_cast<size_t>(kMaxQuestions))
            titleBlocks.push_back(t);
    }
    // Kept because scratch is null after release(), while the questionnaire of an ordinary
    // insertion still has to be added to this base.
    CSuperBase* contents = scratch.get();
    auto sub = std::make_unique<CBddSousDessin>(0.0f, 0.0f, 0.0f, scale == 0.0f ? 1.0f : scale, scale, path,
                                                scratch.release(), 0, CListAsso(), 1, LineTypes::Cut, 0);
    int32_t number = target->GetCount() + 3;
    sub->SetNumber(number++);
    const int32_t n = static_cast<int32_t>(titleBlocks.size());

    std::unique_ptr<CBddQuestionnaire> questionnaire;
    std::vector<std::unique_ptr<CBdd>> answerTexts;
    if (n > 0)
    {
        OldAnswers old;
        bool reuse = false;
        if (technical)
        {
            // Asked before anything new is added to target, so Cancel only has to drop the
            // sub-drawing built so far.
            if (!ReplaceOldSheets(view, engine, target, old, reuse))
                return 0;
            sub->SetTechnicalSheet(1);
        }
        questionnaire = std::make_unique<CBddQuestionnaire>();
        questionnaire->SetNumber(number++);
        questionnaire->SetCount(n);
        Link(sub.get(), 5, questionnaire.get(), 1);
        // Questions count from 1 and titleBlocks from 0, hence i - 1. The full text goes in first;
        // the next loop shortens it where it contains a bar.
        for (int32_t i = 1; i <= n; ++i)
            questionnaire->SetQuestion(i, titleBlocks[i - 1]->GetText(), titleBlocks[i - 1]->GetQuestionLink());
        for (int32_t i = 1; i <= n; ++i)
        {
            CBddTextCartouche* t = titleBlocks[i - 1];
            const QuestionText parts = SplitQuestionText(t->GetText());
            if (t->GetText().find('|') != std::string::npos)
                questionnaire->SetQuestion(i, parts.question, t->GetQuestionLink());
            if (!technical)
                continue;
            // The original stays inside the sub-drawing, erased and hidden. What the user sees is
            // the clone made below, which goes into target with the answer as its text.
            t->SetErased(1);
            t->SetHidden(1);
            std::string answer = parts.defaultAnswer;
            // Case is ignored and the last match wins: an old question "Material|Steel" answered
            // "Brass" matches a new "MATERIAL", so "Brass" replaces the default from the text.
            for (size_t k = 0; reuse && k < old.questions.size(); ++k)
                if (strings::EqualsNoCase(QuestionPart(old.questions[k]), parts.question))
                    answer = old.answers[k];
            std::unique_ptr<CBdd> copy(GestBddCloneEntity(t));
            auto* text = dynamic_cast<CBddTextCartouche*>(copy.get());
            if (!text)
                continue;
            text->SetText(answer);
            text->SetType(34);
            // The clone was made after t was erased and hidden, so both states have to be undone
            // on it.
            text->SetErased(0);
            text->SetHidden(0);
            text->SetGroup(0);
            text->SetNumber(number++);
            Link(text, 5, questionnaire.get(), 1);
            questionnaire->SetAnswer(i, answer);
            answerTexts.push_back(std::move(copy));
        }
        if (!technical)
        {
            // The base owns the questionnaire before the dialog runs; asked still points to it, so
            // the answers can be read back into the texts afterwards.
            CBddQuestionnaire* asked = questionnaire.release();
            contents->AddEntity(asked);
            if (ValuePromptProvider* prompts = GetValuePromptProvider())
                prompts->AskQuestionnaire(view, *asked);
            for (int32_t i = 1; i <= n; ++i)
            {
                // With type 34 the text no longer has the type that the collecting loop above
                // looks for.
                titleBlocks[i - 1]->SetType(34);
                titleBlocks[i - 1]->SetText(asked->GetAnswer(i));
            }
        }
    }

    // A technical sheet with neither questions nor an area to fit falls through and is moved into
    // place by the user like an ordinary insertion.
    if (technical && (n > 0 || useful))
    {
        // Fetched before the release below, which leaves questionnaire null; the dialog at the end
        // still needs the pointer.
        CBddQuestionnaire* asked = questionnaire.get();
        target->AddEntity(sub.release());
        if (questionnaire)
            target->AddEntity(questionnaire.release());
        for (auto& text : answerTexts)
            target->AddEntity(text.release());
        // Has to follow the additions: FitTechnicalSheet searches target for the sheet.
        if (useful)
            FitTechnicalSheet(engine, target);
        if (withDialog && asked)
            if (ValuePromptProvider* prompts = GetValuePromptProvider())
                prompts->AskQuestionnaire(view, *asked);
        return 1;
    }
    CListe moved;
    moved.AddReference(sub.get());
    float rx = 0.0f, ry = 0.0f;
    // Until the move succeeds sub owns the drawing, so a cancel wipes it from the view and the
    // return deletes it.
    if (!DeplaceListEntite(view, engine, target, &moved, 0, 1, &rx, &ry))
    {
        DrawOnView(view, sub.get(), engine, kEraseMode);
        return 0;
    }
    target->AddEntity(sub.release());
    return 1;
}

// The first bar separates question and default. "Material|Steel" gives "Material" and "Steel", and
// text variables in the default are replaced. With a "|P" marker the default is what lies between
// the first bar and the marker, taken literally: "Date|today|P" gives "today". Without a bar the
// whole text is the question and the default stays empty.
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
        // When the marker is itself the first bar, as in "Name|P", nothing lies between them, and
        // the comparison keeps the length from going below zero.
        out.defaultAnswer = keep > bar ? text.substr(bar + 1, keep - bar - 1) : std::string();
        return out;
    }
    out.defaultAnswer = text.substr(bar + 1);
    SubstituteTextVariables(out.defaultAnswer, GetTextVariableContext());
    return out;
}

// Tries the native format first and, unless nativeOnly is set, the V8 one. Returns 1 with scratch
// filled, otherwise 0. A scale of 0 means unscaled in both: a native drawing is left alone and a
// V8 one comes in at 1.
int32_t ReadDrawingToScratch(const std::string& path, float scale, CSuperBase& scratch, bool nativeOnly,
                             bool scaleNative)
{
    CFicDes99 file(path, &scratch);
    if (file.IsDes99File())
    {
        if (file.Read(0) == CFicDes99::ReadFailed)
            return 0;
        if (scaleNative && scale != 0.0f)
        {
            CListe scaled;
            // Useful areas are left out of the list, so they keep the size they have in the file.
            for (int32_t key = 1; key <= scratch.GetCount(); ++key)
                if (CBdd* e = scratch.GetEntityAt(key); e && e->GetType() != kTypeUsefulSurface)
                    scaled.AddReference(e);
            ScaleBaseEntities(&scaled, 0.0f, 0.0f, 0.0f, 0.0f, scale);
        }
        return 1;
    }
    if (nativeOnly)
        return 0;
    v8::Record insertion;
    if (!FicV8ReadHeader(insertion, path))
        return 0;
    // Set after the header is read, so that nothing the header puts into the record replaces this
    // placement.
    insertion.kind = 5000;
    insertion.value = {0.0f, 0.0f, 0.0f, 1.0f, scale == 0.0f ? 1.0f : scale, 0.0f, 0.0f};
    if (!FicV8InsertFile(insertion, path, &scratch, nullptr))
    {
        // A failed insertion may have added some entities already; the caller must not find half a
        // drawing.
        scratch.RemoveAll();
        return 0;
    }
    return 1;
}

// Scales and shifts each technical sheet so that its useful area encloses the extents of the
// drawing. Returns 0 for a missing database or a sheet without a usable area, otherwise 1, even
// when there was nothing to measure.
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
        // The cast is unchecked and relies on IsTechnicalSheet accepting nothing but sub-drawings,
        // and no null.
        auto* sheet = static_cast<CBddSousDessin*>(e);
        CBdd* useful = nullptr;
        for (int32_t k = 1; sheet->GetBase() && k <= sheet->GetBase()->GetCount() && !useful; ++k)
            if (CBdd* c = sheet->GetBase()->GetEntityAt(k); c && c->GetType() == kTypeUsefulSurface)
                useful = c;
        // The useful area divides the scale: one of no size cannot frame anything.
        const float ux = useful ? useful->GetX() : 0.0f, uy = useful ? useful->GetY() : 0.0f;
        const float uw = useful ? useful->GetAngle() : 0.0f, uh = useful ? useful->GetRadius() : 0.0f;
        // Written as !(uw > 0) rather than uw <= 0 so that NaN is refused too; infinity needs the
        // separate test.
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
        // Takes out the sheet's present position and scale first, so the factors below are
        // computed from an unscaled sheet even if it was fitted before.
        ScaleBaseEntities(&collected, sx, sy, -sx, -sy, 1.0f / scale);

        ApplyAttributeFilter("FICHTECH", database);
        // The box starts inside out. If GetExtents finds nothing it stays so, and the test below
        // ends the loop before a factor is computed from it.
        float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
        database->GetExtents(engine, box);
        // Comes straight after the measuring and before the test, so the early exit cannot leave
        // the first filter in force.
        ApplyAttributeFilter("!FICHTECH", database);
        if (!(box[2] > box[0]) || !(box[3] > box[1]))
            break;
        // The larger ratio wins so that both directions fit: a drawing of 400 by 200 and an area
        // of 200 by 200 give max(2, 1) = 2, hence an area of 400 by 400.
        const float k = std::max((box[2] - box[0]) / uw, (box[3] - box[1]) / uh);
        // Puts the area's lower corner on that of the box: with box[0] = 100, ux = 10 and k = 2,
        // dx is 80, and 80 + 10 * 2 = 100.
        float dx = box[0] - ux * k, dy = box[1] - uy * k;
        if (centre)
        {
            // Here the middles coincide instead. For a box from 0 to 200 in y, uh = 200, uy = 0
            // and k = 2, dy is 100 - 200 = -100, so the area runs from -100 to 300 around 100.
            dx = (box[0] + box[2]) / 2.0f - (uw / 2.0f + ux) * k;
            dy = (box[1] + box[3]) / 2.0f - (uh / 2.0f + uy) * k;
        }
        ScaleBaseEntities(&collected, sheet->GetX(), sheet->GetY(), dx, dy, k);
    }
    return 1;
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
    // Only entities of the listed types are merged, held at the origin of the source drawing
    // during the move, and each gets the chosen group.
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
    // The user holds the copies by the first corner of their extents. More types are let through
    // than in a merge, and -1 leaves each entity its own group.
    return PlaceCopies(view, engine, target, scratch, {1, 2, 5, 7, 8, 25, 29, 34, 69, 1000}, box[0], box[1], -1);
}
