/*
 * Finds the entities under a device point, lets the user settle on one, and opens the dialog
 * suited to its type. DesigneEntite stops at highlighting what was accepted, while ModifEntite
 * also plans and runs a dialog through the installed provider. Both search the current base and
 * share the same highlight and confirm step. PlanEntityDialog decides the dialog kind and fills
 * the sheet's pages without showing anything.
 */
#include <Operations/PropertySheetCommands.h>

#include <Compound/CBddSousDessin.h>
#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Database/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Database/CurrentBase.h>
#include <Services/NullArgumentTrace.h>
#include <Services/LanguageLibrary.h>
#include <Services/ValuePrompt.h>

#include <vector>

namespace
{
constexpr int32_t Normal = 0;
constexpr int32_t Highlighted = 2;
constexpr int32_t ConfirmYes = 1;
// "Entity properties" in English, "Propriétés Entités" in French.
constexpr int SheetCaptionText = 3097;

using Pages = std::vector<PropertyPage>;

// The pages of a curve-like entity: the general page, its own, the vertices and associations.
Pages WithVerticesAndAssociations(PropertyPage own)
{
    return {PropertyPage::General, own, PropertyPage::Vertices, PropertyPage::Associations};
}

// The entities at the device point in the current base, validated as the current selection asks.
std::vector<CBdd*> EntitiesAt(CWnd* view, CEG* engine, CSuperBase& base, int32_t x, int32_t y)
{
    CSelect criterion(CSelect::PointPick, CurSel.GetPixelAperture(), CurSel.GetListOption(), -1);
    PointPassAt(criterion, view, engine, base, x, y);
    std::vector<CBdd*> found;
    // A pick that does not validate gives an empty list, which both commands treat as nothing
    // found.
    if (ValidatePick(criterion) == 0)
        return found;
    // The selection counts from 1, and null entries are dropped, so callers can use each pointer
    // unchecked.
    for (int32_t i = 1; i <= criterion.GetCount(); ++i)
        if (CBdd* e = criterion.GetAt(i))
            found.push_back(e);
    return found;
}

// The confirmation of the candidate shown, near the point.
bool Confirmed(CWnd* view, int32_t x, int32_t y)
{
    // x and y are copies, so changing them to screen coordinates for the question leaves the
    // caller's device point as it was for the next candidate.
    if (auto* inputView = dynamic_cast<CInputView*>(view))
        inputView->ClientToScreen(x, y);
    ValuePromptProvider* provider = GetValuePromptProvider();
    // Without a prompt provider the answer is no, so among several candidates none is accepted.
    return provider != nullptr && provider->AskQuestionAt(view, x, y, LanguageLibrary::GetText(62762)) == ConfirmYes;
}

// Shown highlighted and, among several, confirmed; a refused one is drawn normally again.
bool Accepted(CWnd* view, CEG* engine, CBdd* entity, bool several, int32_t x, int32_t y)
{
    DrawOnView(view, entity, engine, Highlighted);
    // A single candidate is accepted without a question. An accepted entity stays highlighted on
    // return.
    if (!several || Confirmed(view, x, y))
        return true;
    DrawOnView(view, entity, engine, Normal);
    return false;
}
} // namespace

// Chooses the dialog for an entity and, for the Sheet kind, fills in the pages, the page to open
// on, and the template and caption numbers. Those four fields are reset first because ModifEntite
// reuses one request for successive candidates; the other fields are left to the caller. A type
// not listed gives None.
EntityDialogKind PlanEntityDialog(const CBdd& entity, PropertySheetRequest& request)
{
    request.pages.clear();
    request.activePage = 0;
    request.pageTemplate = 0;
    request.pageCaption = 0;
    switch (entity.GetType())
    {
    case des99::kTypeSegment:
        request.pages = WithVerticesAndAssociations(PropertyPage::Segment);
        break;
    case des99::kTypePoint:
        request.pages = {PropertyPage::General, PropertyPage::Vertices, PropertyPage::Associations};
        break;
    case des99::kTypeArc:
        request.pages = WithVerticesAndAssociations(PropertyPage::Arc);
        break;
    case des99::kTypeBezier:
        request.pages = WithVerticesAndAssociations(PropertyPage::Bezier);
        break;
    case des99::kTypeEllipse:
        request.pages = WithVerticesAndAssociations(PropertyPage::Ellipse);
        break;
    case des99::kTypePose:
        request.pages = {PropertyPage::General, PropertyPage::Pose};
        break;
    case des99::kTypeBoardSheetFormat:
        return EntityDialogKind::BoardFormat;
    case des99::kTypeDieBoardFormat:
        return EntityDialogKind::WoodFormat;
    case des99::kTypeDimRadiusOuter:
    case des99::kTypeDimDistance:
        request.pages = {PropertyPage::General, PropertyPage::Dimension};
        // Counting pages from 0 puts the entity's own page second, so the sheet opens there and
        // not on the general page.
        request.activePage = 1;
        request.pageTemplate = 478;
        request.pageCaption = entity.GetLineType() == LineTypes::Construction ? 385 : 384;
        break;
    case des99::kTypeText:
    case des99::kTypeTitleBlockText:
        request.pages = WithVerticesAndAssociations(PropertyPage::Text);
        request.activePage = 1;
        request.pageTemplate = 414;
        request.pageCaption = entity.GetType() == des99::kTypeText ? 196 : 197;
        break;
    case des99::kTypeHatch:
        request.pages = {PropertyPage::General, PropertyPage::Hatch};
        request.activePage = 1;
        break;
    case des99::kTypePicture:
        request.pages = WithVerticesAndAssociations(PropertyPage::Picture);
        break;
    case des99::kTypeRegisterMark:
        return EntityDialogKind::RegisterMark;
    case des99::kTypeNurbs:
        request.pages = WithVerticesAndAssociations(PropertyPage::Nurbs);
        break;
    case des99::kTypeSubDrawing:
    {
        request.pages = WithVerticesAndAssociations(PropertyPage::SubDrawing);
        request.pageTemplate = 387;
        const auto* sub = dynamic_cast<const CBddSousDessin*>(&entity);
        // The order decides: a catalogue sub-drawing gets 186 even if it is also a technical
        // sheet. Either sheet flag gives 188, and everything else, a failed cast included, gives
        // 187.
        if (sub != nullptr && sub->IsFromCatalogue() != 0)
            request.pageCaption = 186;
        else if (sub != nullptr && (sub->IsTechnicalSheet() != 0 || sub->GetSheetFlag() != 0))
            request.pageCaption = 188;
        else
            request.pageCaption = 187;
        break;
    }
    default:
        return EntityDialogKind::None;
    }
    return EntityDialogKind::Sheet;
}

int32_t DesigneEntite(CWnd* view, CEG* engine, int32_t /*ignored*/, int32_t x, int32_t y)
{
    if (!TraceFirstMissing("DesigneEntite", view, engine))
        return 0;
    CSuperBase* base = ResolveCurrentBase("DesigneEntite");
    if (base == nullptr)
        return 0;
    const std::vector<CBdd*> found = EntitiesAt(view, engine, *base, x, y);
    int32_t designated = 0;
    // The loop does not stop at the first acceptance, so several entities can end up highlighted;
    // one is enough for a result of 1.
    for (CBdd* entity : found)
        if (Accepted(view, engine, entity, found.size() > 1, x, y))
            designated = 1;
    return designated;
}

// Edits the first accepted entity at the point. The search uses the current base, while the base
// argument is only handed on to the dialogs. The result is 1 only when the dialog reports success.
int32_t ModifEntite(CWnd* view, CEG* engine, CSuperBase* base, int32_t x, int32_t y)
{
    if (view == nullptr)
    {
        TraceNullWindow("ModiEntite");
        return 0;
    }
    if (engine == nullptr)
    {
        TraceNullEngine("ModifEntite");
        return 0;
    }
    CSuperBase* current = ResolveCurrentBase("ModifEnt");
    if (current == nullptr)
        return 0;
    const std::vector<CBdd*> found = EntitiesAt(view, engine, *current, x, y);
    CBdd* chosen = nullptr;
    PropertySheetRequest request;
    EntityDialogKind kind = EntityDialogKind::None;
    for (CBdd* entity : found)
    {
        // Planning comes before highlighting, so an entity without a dialog is passed over unseen.
        // It still counts in found.size(): one editable entity beside one that is not is still
        // confirmed.
        const EntityDialogKind planned = PlanEntityDialog(*entity, request);
        if (planned == EntityDialogKind::None)
            continue;
        if (Accepted(view, engine, entity, found.size() > 1, x, y))
        {
            chosen = entity;
            kind = planned;
            // Leaving here keeps the request as planned for the chosen entity; another round would
            // overwrite its pages.
            break;
        }
    }
    // Refused candidates have already been drawn normally again, so no repaint is needed.
    if (chosen == nullptr)
        return 0;
    EntityDialogs* dialogs = GetEntityDialogs();
    bool ok = false;
    CBdd* shown = chosen;
    // With no dialogs installed the result is 0, yet the repaint below still removes the
    // highlight.
    if (dialogs != nullptr)
    {
        switch (kind)
        {
        case EntityDialogKind::Sheet:
            request.view = view;
            request.engine = engine;
            request.entity = chosen;
            request.documentBase = current;
            request.callerBase = base;
            request.caption = LanguageLibrary::GetText(SheetCaptionText);
            ok = dialogs->ShowPropertySheet(request, shown);
            break;
        case EntityDialogKind::BoardFormat:
            // The last argument tells the two formats apart: 1 for the board, 0 for the wood.
            ok = dialogs->ShowFormatDialog(view, engine, base, 1);
            break;
        case EntityDialogKind::WoodFormat:
            ok = dialogs->ShowFormatDialog(view, engine, base, 0);
            break;
        case EntityDialogKind::RegisterMark:
            ok = dialogs->ShowRegisterMarkDialog(view, chosen);
            break;
        case EntityDialogKind::None:
            break;
        }
    }
    // An entity drawn again over its highlighted self kept the rest of its old extent grey (a
    // text made shorter): the view is painted again from the drawing.
    RedrawViewWindow(view);
    return ok ? 1 : 0;
}
