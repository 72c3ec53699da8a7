// The exchange of the current attributes between the view, the command bars, the drawing
// database and the engine.
#include <App/CJovGEOMView.h>
#include <App/ViewExtraCommands.h>

#include <Database/CBdd.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/ModeFlags.h>
#include <Services/ProgramProfile.h>
#include <Database/CCurrentSelect.h>
#include <Output/CEG.h>
#include <Profile/CProfile.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>

namespace
{
constexpr const char* kSection = "Attributs Courants";
constexpr int32_t kPenChangeMode = 206;
} // namespace

// Direction and dimension are set as a pair, so each of these two functions reads the other value
// back from the view to keep it unchanged.
void FollowDirectionField(CJovGEOMView& view, float value) { view.SetImposedValues(value, view.GetImposedDimension()); }

void FollowDimensionField(CJovGEOMView& view, float value) { view.SetImposedValues(view.GetImposedDirection(), value); }

// Carries the database's current group to the view, the engine and the stored profile. Without a
// database or a current group nothing is written, so the stored number survives.
void OnCurrentGroupChanged(CJovGEOMView& view)
{
    CSuperBase* database = view.GetDatabase();
    const JovGroup* group = database != nullptr ? database->GetCurrentGroup() : nullptr;
    if (group == nullptr)
        return;
    view.SetCurrentGroup(group->GetId());
    if (CEG* engine = view.GetEngine())
        engine->SetCurrentGroup(group->GetId());
    GetProgramProfile().WriteProfileInt(kSection, "Groupe", group->GetId());
}

// Same path as for the group, with the layer stored under its own key.
void OnCurrentLayerChanged(CJovGEOMView& view)
{
    CSuperBase* database = view.GetDatabase();
    const JovLayer* layer = database != nullptr ? database->GetCurrentLayer() : nullptr;
    if (layer == nullptr)
        return;
    view.SetCurrentLayer(layer->GetId());
    if (CEG* engine = view.GetEngine())
        engine->SetCurrentLayer(layer->GetId());
    GetProgramProfile().WriteProfileInt(kSection, "Niveau", layer->GetId());
}

// Dimension entities keep their line type, and so do CBddSeg entities of the construction type.
// Another kind of entity with the construction type does take the new pen.
bool TakesNewPen(const CBdd& entity)
{
    if (entity.GetLineType() == LineTypes::Dimension)
        return false;
    return !(entity.GetLineType() == LineTypes::Construction && dynamic_cast<const CBddSeg*>(&entity) != nullptr);
}

// The pen becomes current in any case. Returns 1 if there was a selection to retype and 0 if there
// was none, even when TakesNewPen refused all the selected entities.
int32_t OnCurrentPenChanged(CJovGEOMView& view, int32_t pen)
{
    view.SetCurrentPen(pen);
    if (CEG* engine = view.GetEngine())
        engine->SetCurrentLineType(pen);
    GetProgramProfile().WriteProfileInt(kSection, "Stylo", pen);
    if (CurSel.GetCount() == 0)
        return 0;
    SetModeFlag(kPenChangeMode);
    // The selection counts from 1 to GetCount() inclusive; null entries are passed over.
    for (int32_t i = 1; i <= CurSel.GetCount(); ++i)
        if (CBdd* entity = CurSel.GetAt(i); entity != nullptr && TakesNewPen(*entity))
            entity->SetLineType(static_cast<LineType>(pen));
    // The state is saved after the retyping so that it holds the new line types. The selection is
    // emptied before the redraw, which therefore shows the entities unselected.
    view.SaveUndoState(kPenChangeMode);
    view.EndCommand(kPenChangeMode);
    CurSel.Clear();
    view.RedrawNow();
    view.SetModified();
    return 1;
}
