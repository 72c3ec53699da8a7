/*
 * Gives entities a new line type, layer and group, where -1 leaves a property alone. The dialog's
 * answer becomes an AttributeRequest, which both commands hand to ChangeEntitiesAttributes; from
 * there ChangeEntity treats one entity and calls ChangeContents for a sub-drawing, which calls
 * back for nested ones. GChangerAttributs works on the selection or on picks, GAttributFenetre on
 * windows until the dialog is cancelled. The last confirmed choice outlives a command and presets
 * the next dialog of either.
 */
#include <Edit/ChangeAttributes.h>

#include "CommandArguments.h"
#include "SelectionOrPicks.h"

#include <Compound/CBddSousDessin.h>
#include <Database/CBdd.h>
#include <Database/CPerfo.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Edit/EditDialogs.h>
#include <Database/SelectionList.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Services/NullArgumentTrace.h>
#include <Database/ValuePrompts.h>
#include <Services/TraceLog.h>

#include <limits>
#include <optional>

namespace
{
constexpr int32_t Unchanged = -1;
constexpr int32_t PickPrompt = 41455;
constexpr int32_t WindowPrompt = 41516;
constexpr int32_t ConfirmQuestion = 41520;
constexpr int32_t LineTypeChoices = 13;
// The half length an infinite line gets when it stops being a construction line.
constexpr float RetypedHalfLength = 1000.0f;
constexpr int32_t DrawNormal = 0;
constexpr int32_t DrawHighlighted = 2;
constexpr int32_t DrawErased = 3;

bool IsPerforated(int32_t lineType) { return lineType == LineTypes::PerfoCrease || lineType == LineTypes::Perfo; }

// The kinds that receive a perforation pattern; 5 is an arc or circle, 8 an ellipse. Other kinds
// still take the perforated line type, without the pattern.
bool TakesPattern(const CBdd& e) { return e.GetType() == 1 || e.GetType() == 5 || e.GetType() == 8; }

// The line type on one entity. An infinite line keeps its infinite length only as a construction
// line: any other line type with the largest half length would stretch across the whole sheet.
void Retype(CBdd& e, LineType lineType, const CPerfo* pattern)
{
    if (e.GetRadius() == std::numeric_limits<float>::max() && lineType != LineTypes::Construction)
        e.SetRadius(RetypedHalfLength);
    e.SetLineType(lineType);
    if (pattern && IsPerforated(lineType) && TakesPattern(e))
        e.SetPerfo(pattern);
    e.SetFinite(lineType == LineTypes::Construction ? 0 : 1);
}

// Declared ahead because it and ChangeContents call each other. The floor is the lowest layer or
// group number written to the contents of a sub-drawing; depth counts the nesting levels already
// entered.
int32_t ChangeEntity(CBdd& e, int32_t lineType, int32_t layer, int32_t group, const CPerfo* pattern, int32_t floor,
                     int32_t depth);

// The contents of a sub-drawing: nested sub-drawings first as a whole, then every content entity
// takes the line type and a layer or group from floor up.
int32_t ChangeContents(CBddSousDessin& sub, int32_t lineType, int32_t layer, int32_t group, int32_t floor,
                       int32_t depth)
{
    CSuperBase* contents = sub.GetBase();
    // A sub-drawing without contents still counts as changed, as on every other way out of this
    // method.
    if (!contents)
        return 1;
    // Bounds the recursion. Entities at this level and deeper keep their attributes, while the
    // sub-drawing itself has already been changed by ChangeEntity.
    if (depth >= CBddSousDessin::MaxNesting)
    {
        TraceLog("Dans ChangeEntitiesAttributes sous-dessins trop imbriques");
        return 1;
    }
    for (int32_t k = 1; k <= contents->GetCount(); ++k)
    {
        CBdd* inner = contents->GetEntityAt(k);
        if (!inner)
            continue;
        // A nested sub-drawing passes through ChangeEntity for its own contents, one level deeper,
        // and then takes the steps below like any other entity.
        if (dynamic_cast<CBddSousDessin*>(inner))
            ChangeEntity(*inner, lineType, layer, group, nullptr, floor, depth + 1);
        // Axis lines in a sub-drawing from the catalogue keep their line type but still take the
        // group and layer below. No pattern is handed on, so contents made perforated keep the one
        // they have.
        if (lineType > 0 && !(sub.IsFromCatalogue() && inner->GetLineType() == LineTypes::Axis))
            Retype(*inner, static_cast<LineType>(lineType), nullptr);
        // With floor 1 a group of 0 leaves the contents alone, with floor 0 it is written.
        // Unchanged (-1) lies below both floors, so it needs no test of its own.
        if (group >= floor)
            inner->SetGroup(static_cast<uint8_t>(group));
        if (layer >= floor)
            inner->SetLayer(static_cast<uint8_t>(layer));
    }
    return 1;
}

int32_t ChangeEntity(CBdd& e, int32_t lineType, int32_t layer, int32_t group, const CPerfo* pattern, int32_t floor,
                     int32_t depth)
{
    int32_t changed = 0;
    if (lineType != Unchanged)
    {
        Retype(e, static_cast<LineType>(lineType), pattern);
        changed = 1;
    }
    if (layer != Unchanged)
    {
        e.SetLayer(static_cast<uint8_t>(layer));
        changed = 1;
    }
    if (group != Unchanged)
    {
        e.SetGroup(static_cast<uint8_t>(group));
        changed = 1;
    }
    // The result of ChangeContents replaces the flag, so a sub-drawing reports 1 even when all
    // three values are Unchanged.
    if (auto* sub = dynamic_cast<CBddSousDessin*>(&e))
        changed = ChangeContents(*sub, lineType, layer, group, floor, depth);
    return changed;
}

// What one confirmed attribute dialog asks for.
struct AttributeRequest
{
    int32_t lineType = Unchanged;
    int32_t layer = Unchanged;
    int32_t group = Unchanged;
    // Filled only for a perforated line type. It is held by value, so the pointer passed on to the
    // change stays valid as long as the request does.
    std::optional<CPerfo> pattern;

    bool AsksAnything() const { return lineType != Unchanged || layer != Unchanged || group != Unchanged; }
};

// The dialog, preset with the choices of its last confirmation: false when it was cancelled.
bool AskRequest(CWnd* view, CSuperBase* database, AttributeRequest& request)
{
    static AttributeChoice remembered;
    EditDialogs* dialogs = GetEditDialogs();
    // The dialog edits a copy, so a cancelled one leaves the remembered choice as it was.
    AttributeChoice choice = remembered;
    if (!dialogs || !dialogs->AskAttributes(view, database, choice))
        return false;
    remembered = choice;
    // GAttributFenetre passes the same request to dialog after dialog; without this reset, a box
    // no longer ticked would keep its earlier value.
    request = AttributeRequest{};
    // Indices 0 to 12 become line types 1 to 13; an index outside that range leaves the line type
    // unchanged.
    if (choice.changeLineType && choice.lineTypeIndex >= 0 && choice.lineTypeIndex < LineTypeChoices)
        request.lineType = choice.lineTypeIndex + 1;
    if (choice.changeLayer)
        request.layer = choice.layer;
    if (choice.changeGroup)
        request.group = choice.group;
    if (IsPerforated(request.lineType))
        request.pattern.emplace(choice.perfoSkip, choice.perfoCut);
    return true;
}

// The listed entities drawn in erase mode, changed and drawn again: 1 when anything changed.
int32_t ChangeShown(CWnd* view, CEG* engine, CListe& list, const AttributeRequest& request)
{
    // Erasing comes before the change, while the entities still have the line type they are shown
    // with.
    DrawListed(view, engine, list, DrawErased);
    const int32_t changed = ChangeEntitiesAttributes(&list, request.lineType, request.layer, request.group,
                                                     request.pattern ? &*request.pattern : nullptr);
    DrawListed(view, engine, list, DrawNormal);
    return changed;
}
} // namespace

// Floor 0: a layer or group of 0 also reaches the contents of a sub-drawing, unlike in
// ChangeEntitiesAttributes, which passes 1.
int32_t ChangeEntityAttributes(CBdd& entity, int32_t lineType, int32_t layer, int32_t group, const CPerfo* pattern)
{
    return ChangeEntity(entity, lineType, layer, group, pattern, 0, 0);
}

int32_t ChangeEntitiesAttributes(CSuperBase* list, int32_t lineType, int32_t layer, int32_t group,
                                 const CPerfo* pattern)
{
    if (!list)
        return 0;
    int32_t changed = 0;
    for (int32_t k = 1; k <= list->GetCount(); ++k)
        if (CBdd* e = list->GetEntityAt(k))
            changed |= ChangeEntity(*e, lineType, layer, group, pattern, 1, 0);
    return changed;
}

int32_t GChangerAttributs(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB)
{
    if (!TraceFirstMissing("GChangerAttributs", pCWnd, pEG, pSB))
        return 0;
    AttributeRequest request;
    // The first callback fills request and the second reads it, both by reference; the answer
    // tells a cancelled dialog from one confirmed with nothing ticked.
    return ChangeSelectionOrPicks(
        pCWnd, pEG, PickPrompt,
        [&](bool) {
            if (!AskRequest(pCWnd, pSB, request))
                return ChangeAsked::Cancelled;
            return request.AsksAnything() ? ChangeAsked::Something : ChangeAsked::Nothing;
        },
        [&](CListe& list) { return ChangeShown(pCWnd, pEG, list, request); });
}

int32_t GAttributFenetre(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB)
{
    if (!CheckCommandArguments(pCWnd, pEG, pSB,
                               {"Dans  Attribut Fenetre pCWnd est nul", "Dans Attribut Fenetre  pEG est nul ",
                                "Dans Attribut Fenetre pSB est nul "}))
        return 0;
    CSelect window(CSelect::WindowCrossing, 0.1f, 1, -1);
    CListe list;
    AttributeRequest request;
    int32_t result = 0;
    while (AskRequest(pCWnd, pSB, request))
    {
        // A dialog confirmed with nothing ticked is shown again; only cancelling it ends the
        // command.
        if (!request.AsksAnything())
            continue;
        while (SelectListeEntites(pCWnd, pEG, CSelect::WindowCrossing, &window, WindowPrompt) != 0)
        {
            AppendSelectedEntities(window, list);
            DrawListed(pCWnd, pEG, list, DrawHighlighted);
            // No skips this window only: its highlight is still removed below, and the same
            // request goes on to the next window.
            if (AskYesNoRes(pCWnd, ConfirmQuestion) == 1)
                result |= ChangeEntitiesAttributes(&list, request.lineType, request.layer, request.group,
                                                   request.pattern ? &*request.pattern : nullptr);
            DrawListed(pCWnd, pEG, list, DrawNormal);
            window.Clear();
            // Entities left in the list would be changed again with the next window, even those
            // the user had just refused.
            list.RemoveAll();
        }
    }
    return result;
}
