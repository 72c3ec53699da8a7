#pragma once

#include <Jov3D/Command.h>
#include <Jov3D/CreatedEntities.h>

#include <JovBasics/JovKernel.h>

#include <string>
#include <vector>

namespace JovEntities
{
class JovEntity;
class JovFactory;
class JovGroup;
class JovLayer;
} // namespace JovEntities

// The 2D entities copied or cut in a 2D view, by value: a paste into any open design makes new
// ones. Segments and arcs are taken; other kinds are left out.
struct ClippedEntity2D
{
    bool arc = false;
    unsigned char penCode = 0;
    std::string group;
    std::string layer;
    Point_2 p0 = Point_2(0, 0); // a segment's ends, an arc's centre
    Point_2 p1 = Point_2(0, 0);
    double radius = 0;
    double angle0 = 0;
    double angle1 = 0;
};

class Clipboard2D
{
public:
    // The process's one clipboard of 2D entities.
    static Clipboard2D& Get();

    // Replaces the clipboard's contents; the number of entities taken.
    std::size_t Copy(const std::vector<JovEntities::JovEntity*>& entities);
    const std::vector<ClippedEntity2D>& Contents() const { return _entities; }
    bool IsEmpty() const { return _entities.empty(); }
    void Clear() { _entities.clear(); }

private:
    std::vector<ClippedEntity2D> _entities;
};

namespace UNDO
{
// Pastes the clipboard's entities at their places, in the groups and layers of the same names
// (else the design's current ones). Undo takes them out; redo lists the same objects again.
class CommandPaste2D : public Command
{
public:
    CommandPaste2D(const int& id, JovEntities::JovFactory* factory, std::vector<ClippedEntity2D> entities,
                   const JovEntities::JovGroup* currentGroup, const JovEntities::JovLayer* currentLayer);
    bool Execute() override;
    bool Unexecute() override;
    std::string GetName() const override { return "Paste"; }
    const std::vector<JovEntities::JovEntity*>& GetEntities() const { return _created.Get(); }

private:
    JovEntities::JovFactory* _pDesign;
    std::vector<ClippedEntity2D> _clipped;
    const JovEntities::JovGroup* _pCurrentGroup;
    const JovEntities::JovLayer* _pCurrentLayer;
    CreatedEntities _created;
    bool _made = false;
};
} // namespace UNDO
