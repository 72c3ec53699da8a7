#pragma once

#include <Jov3D/Command.h>
#include <Jov3D/CreatedEntities.h>

#include <JovBasics/JovKernel.h>

#include <vector>

namespace JovEntities
{
class JovArc;
class JovEntity;
class JovEntity2D;
class JovSegment;
} // namespace JovEntities

namespace UNDO
{
// Replaces segments by their pieces. The first Execute plans the cut and makes the pieces, each
// with its origin's pen, group and layer; the origins are flagged deleted. Undo brings the
// origins back and takes the pieces out; redo lists the same pieces again. A first Execute that
// fails leaves the drawing as it was.
class CommandCutBase : public Command
{
public:
    // The cut tolerance: crossings missed by less are still cut, pieces must be longer.
    static constexpr double kTolerance = 0.1;

    CommandCutBase(const int& id, JovEntities::JovFactoryBase* factory) : Command(id, factory), _created(factory) {}

    bool Execute() override;
    bool Unexecute() override;

    // The segments replaced and the pieces made, in order of creation (empty before Execute).
    const std::vector<JovEntities::JovEntity*>& GetDeleted() const { return _deleted; }
    const std::vector<JovEntities::JovEntity*>& GetCreated() const { return _created.Get(); }

protected:
    struct Cut
    {
        JovEntities::JovSegment* segment;
        // Consecutive pieces from the segment's first point to its second.
        std::vector<Segment_2> pieces;
    };
    virtual std::vector<Cut> Plan() = 0;
    // After the pieces of one segment were made.
    virtual void OnCut(const std::vector<JovEntities::JovSegment*>&) {}

private:
    void RollBack();

    std::vector<JovEntities::JovEntity*> _deleted;
    CreatedEntities _created;
    bool _planned = false;
};

// Cuts two segments at their crossing (CutSegments with the cut tolerance); segments that do not
// cross leave a step without effect.
class CommandCutSegments : public CommandCutBase
{
public:
    // A null segment throws DeadlyCommandError.
    CommandCutSegments(const int& id, JovEntities::JovFactoryBase* factory, JovEntities::JovSegment* first,
                       JovEntities::JovSegment* second);
    std::string GetName() const override { return "Cut segments"; }

protected:
    std::vector<Cut> Plan() override;

private:
    JovEntities::JovSegment* _pFirst;
    JovEntities::JovSegment* _pSecond;
};

// Arcs are not cut: both commands record a step that changes nothing, so that no line is ever
// deleted without pieces to replace it.
class CommandCutArcSegment : public Command
{
public:
    CommandCutArcSegment(const int& id, JovEntities::JovFactoryBase* factory, JovEntities::JovSegment* /*segment*/,
                         JovEntities::JovArc* /*arc*/)
        : Command(id, factory)
    {
    }
    bool Execute() override { return true; }
    bool Unexecute() override { return true; }
    std::string GetName() const override { return "Cut segment/arc"; }
};

class CommandCutArcs : public Command
{
public:
    CommandCutArcs(const int& id, JovEntities::JovFactoryBase* factory, JovEntities::JovArc* /*first*/,
                   JovEntities::JovArc* /*second*/)
        : Command(id, factory)
    {
    }
    bool Execute() override { return true; }
    bool Unexecute() override { return true; }
    std::string GetName() const override { return "Cut arcs"; }
};

// Cuts the listed segments against each other at every crossing, all at once: the segments go
// into one exact arrangement, each lengthened by the tolerance at both ends so that near misses
// are found, and each segment is split at the crossings with segments that are not parallel to
// it (the CutSegments rule), a crossing counting only when both pieces it makes along the segment
// are longer than the tolerance. Other entities of the list are unselected and left alone.
class CommandCutEntities : public CommandCutBase
{
public:
    CommandCutEntities(const int& id, JovEntities::JovFactoryBase* factory,
                       std::vector<JovEntities::JovEntity*> entities);
    std::string GetName() const override { return "Cut entities"; }

protected:
    std::vector<Cut> Plan() override;
    void OnCut(const std::vector<JovEntities::JovSegment*>& pieces) override;

private:
    // The entities the command was built with; never changed.
    std::vector<JovEntities::JovEntity*> _entities;
};
} // namespace UNDO
