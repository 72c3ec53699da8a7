/*
 * Takes 2D segments and arcs out of a drawing as plain values and puts them back through an
 * undoable command. Copy fills the single clipboard shared by the whole process; CommandPaste2D
 * receives its own list of clips and rebuilds entities from them on its first run. Groups and
 * layers travel as names, so a clip holds no pointer into the design it came from. Undo and redo
 * then move the entities already made out and back in, without creating them a second time.
 */
#include <Jov3DViews/Clipboard2D.h>

#include <JovFactory/JovArc.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>

namespace
{
// Looks for the name first, then settles for the fallback, then for the first item of the list;
// null comes back when the list is empty and there is no fallback. A clip from group "Holes"
// pasted where no "Holes" exists therefore lands in the current group.
template <class T>
const T* Named(const std::vector<const T*>& list, const std::string& name, const T* fallback)
{
    for (const T* item : list)
        if (item != nullptr && item->GetName() == name)
            return item;
    if (fallback != nullptr)
        return fallback;
    return list.empty() ? nullptr : list.front();
}
} // namespace

Clipboard2D& Clipboard2D::Get()
{
    // Built on the first call and shared by every caller afterwards.
    static Clipboard2D clipboard;
    return clipboard;
}

// Entities that are neither segments nor arcs are skipped, and the return value counts only those
// taken.
std::size_t Clipboard2D::Copy(const std::vector<JovEntities::JovEntity*>& entities)
{
    // Collected aside, so the held clips stay untouched until it is known that something was
    // taken.
    std::vector<ClippedEntity2D> taken;
    for (const JovEntities::JovEntity* entity : entities)
    {
        ClippedEntity2D clip;
        if (const auto* segment = dynamic_cast<const JovEntities::JovSegment*>(entity))
        {
            clip.p0 = segment->GetPoint(0);
            clip.p1 = segment->GetPoint(1);
        }
        else if (const auto* arc = dynamic_cast<const JovEntities::JovArc*>(entity))
        {
            clip.arc = true;
            clip.p0 = arc->Center();
            clip.radius = arc->Radius();
            clip.angle0 = arc->Angle0();
            clip.angle1 = arc->Angle1();
        }
        else
            continue;
        // Valid because only segments and arcs get this far, and both are 2D entities.
        const auto* flat = static_cast<const JovEntities::JovEntity2D*>(entity);
        // A missing pen becomes PENCUT, and a missing group or layer an empty name.
        clip.penCode = flat->GetPen() != nullptr ? flat->GetPen()->GetCode() : JovEntities::JovPen::PENCUT;
        clip.group = flat->GetGroup() != nullptr ? flat->GetGroup()->GetName() : std::string();
        clip.layer = entity->GetLayer() != nullptr ? entity->GetLayer()->GetName() : std::string();
        taken.push_back(clip);
    }
    // Nothing to take keeps what the clipboard held.
    const std::size_t count = taken.size();
    // The count is read before the move, since a moved-from vector no longer has a reliable size.
    if (count > 0)
        _entities = std::move(taken);
    return count;
}

namespace UNDO
{
CommandPaste2D::CommandPaste2D(const int& id, JovEntities::JovFactory* factory, std::vector<ClippedEntity2D> entities,
                               const JovEntities::JovGroup* currentGroup, const JovEntities::JovLayer* currentLayer)
    : Command(id, factory), _pDesign(factory), _clipped(std::move(entities)), _pCurrentGroup(currentGroup),
      _pCurrentLayer(currentLayer), _created(factory)
{
}

// The first run creates the entities; after that _made sends each redo to Restore, so later
// commands in the history still meet the same objects.
bool CommandPaste2D::Execute()
{
    try
    {
        if (_made)
            return _created.Restore();
        if (_clipped.empty())
            return false;
        for (const ClippedEntity2D& clip : _clipped)
        {
            const JovEntities::JovGroup* group = Named(_pDesign->GetGroups(), clip.group, _pCurrentGroup);
            const JovEntities::JovLayer* layer = Named(_pDesign->GetLayers(), clip.layer, _pCurrentLayer);
            JovEntities::JovEntity2D* entity =
                clip.arc ? static_cast<JovEntities::JovEntity2D*>(_pDesign->CreateNewArc(
                               clip.penCode, group, clip.p0, clip.radius, clip.angle0, clip.angle1))
                         : _pDesign->CreateNewSegment(clip.penCode, group, clip.p0, clip.p1);
            // Registered right after creation, so that a throw in a later step lets Discard handle
            // this entity too.
            _created.Add(entity);
            entity->SetLayer(layer);
        }
        // Set only after the whole loop, so a run that broke off is never taken for a finished
        // paste.
        _made = true;
        return true;
    }
    catch (...)
    {
        _created.Discard();
        return false;
    }
}

// Reports false when nothing was ever pasted or when taking the entities out throws.
bool CommandPaste2D::Unexecute()
{
    try
    {
        return _made && _created.TakeOut();
    }
    catch (...)
    {
        return false;
    }
}
} // namespace UNDO
