/*
 * Keeps a named set of entities around a base point and shows it only through block references. A
 * reference passes itself with a row and a column, and the block asks it for the transformation of
 * that cell before drawing the entities or turning them into tree segments. Both paths handle
 * segments, arcs and NURBS curves and pass over other kinds. Clone rebuilds the block inside
 * another factory, using that factory's own groups.
 */
#include <JovFactory/JovArc.h>
#include <JovFactory/JovBlock.h>
#include <JovFactory/JovBlockRef.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGraphics.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovNurbs.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>

#include <JovBasics/JovTree.h>

namespace JovEntities
{
namespace
{
// An entity without a pen gets 0, which is not a topology pen, so ConvertToSegments leaves it out.
unsigned char PenCode(const JovEntity2D* entity)
{
    return entity->GetPen() != nullptr ? entity->GetPen()->GetCode() : 0;
}

// An entity without a pen is drawn in colour 0.
unsigned long PenColour(const JovEntity2D* entity)
{
    return entity->GetPen() != nullptr ? entity->GetPen()->GetColor() : 0;
}

// Dimension lines (3) and unknown pens do not take part in the design's topology.
bool IsTopologyPen(const unsigned char& code) { return code == 1 || code == 2 || code == 4 || code == 5 || code == 6; }
} // namespace

JovBlock::JovBlock(const unsigned int& id, const std::string& name, JovFactoryBase* owner)
    : JovFactoryBase(), JovNamedEntity(id, owner), _basePoint(0, 0, 0), _flags(0)
{
    SetName(name);
}

JovBlock::~JovBlock() = default;

void JovBlock::Draw(JovGraphics*) const {}

JovEntity::enuCode JovBlock::GetCode() const { return CODE_BLOCK; }
bool JovBlock::Is2D() const { return false; }
bool JovBlock::Is3D() const { return false; }
bool JovBlock::IsType() const { return false; }
void JovBlock::EvaluateDrawingPoints() const {}

// The pointers are borrowed: the block keeps ownership, so they must not be deleted or kept beyond
// the entities' life.
std::vector<const JovEntity*> JovBlock::GetEntities() const
{
    std::vector<const JovEntity*> result;
    for (const auto& entity : _entities)
        result.push_back(entity.get());
    return result;
}

// Draws the copy for one cell of the reference's grid. The entities stay unchanged, as the
// transformation is applied to their points on the way to the renderer.
void JovBlock::Draw(JovGraphics* renderer, const int& row, const int& col, const JovBlockRef* ref) const
{
    const Aff_transformation_2 t = ref->GetTransformation(row, col);
    for (const auto& entity : _entities)
    {
        if (entity->GetCode() == CODE_SEGMENT)
        {
            const auto* segment = static_cast<const JovSegment*>(entity.get());
            renderer->SetPen(PenColour(segment), 1.0f, JovGraphics::PenStyleSolid);
            renderer->DrawSegment2D(t(segment->Pt0()), t(segment->Pt1()));
        }
        else if (entity->GetCode() == CODE_ARC)
        {
            const auto* arc = static_cast<const JovArc*>(entity.get());
            renderer->SetPen(PenColour(arc), 1.0f, JovGraphics::PenStyleSolid);
            // Radius and angles are plain numbers that t cannot transform, so scale and rotation
            // are applied by hand. With scale 2 and angle 30, an arc of radius 5 from 0 to 90 is
            // drawn with radius 10 from 30 to 120. This works because the scale is the same in x
            // and y.
            renderer->DrawArc(t(arc->Center()), ref->Scale() * arc->Radius(), ref->Angle() + arc->Angle0(),
                              ref->Angle() + arc->Angle1());
        }
        else if (entity->GetCode() == CODE_NURBS)
        {
            const auto* nurbs = static_cast<const JovNurbs*>(entity.get());
            renderer->SetPen(PenColour(nurbs), 1.0f, JovGraphics::PenStyleSolid);
            const std::vector<Point_2>& points = nurbs->GetPoints();
            // Starting at 1 joins each point to the one before it: four points give three
            // segments, and none or one gives nothing.
            for (std::size_t i = 1; i < points.size(); ++i)
                renderer->DrawSegment2D(t(points[i - 1]), t(points[i]));
        }
    }
}

// Adds one cell's copy to the tree as straight segments, with arcs and curves approximated by
// their polylines. Each segment carries the pen code of its entity.
void JovBlock::ConvertToSegments(JovBasics::JovTree& tree, const int& row, const int& col, const JovBlockRef* ref) const
{
    const Aff_transformation_2 t = ref->GetTransformation(row, col);
    for (const auto& entity : _entities)
    {
        // This filter must come before the cast, which is valid only for 2D entities.
        if (entity->GetCode() != CODE_SEGMENT && entity->GetCode() != CODE_ARC && entity->GetCode() != CODE_NURBS)
            continue;
        const auto* drawn = static_cast<const JovEntity2D*>(entity.get());
        // GetPoints rebuilds the polyline first when the entity was modified.
        const std::vector<Point_2>& points = drawn->GetPoints();
        const unsigned char code = PenCode(drawn);
        if (!IsTopologyPen(code))
            continue;
        for (std::size_t i = 1; i < points.size(); ++i)
        {
            const Point_2 previous = t(points[i - 1]);
            const Point_2 current = t(points[i]);
            // The ends are compared after the transformation, so pieces that it collapses to a
            // point are dropped too. The comparison is exact, so very short segments stay.
            if (previous.x() != current.x() || previous.y() != current.y())
                tree.InsertSegment(Segment_2(previous, current), code);
        }
    }
}

// The clone gets this block's groups first, so every copied line keeps its group.
JovEntity* JovBlock::Clone(JovFactory* target) const
{
    // The target makes the copy, and if it returns null the cloning ends before any group or
    // entity is created.
    JovBlock* copy = target->CreateNewBlock(GetName(), _flags, _basePoint);
    if (copy == nullptr)
        return nullptr;
    // Ids are kept along with names, because the lookup below matches groups by id.
    for (const auto& group : _groups)
        copy->CreateNewGroupWithId(group->GetId(), group->GetName());
    // A group pointer of this block must not end up in the copy, so it is translated to the copy's
    // group with the same id. A group that is not found there is created on the spot, and an
    // entity without a group stays without one.
    const auto groupInCopy = [&](const JovGroup* group) -> const JovGroup* {
        if (group == nullptr)
            return nullptr;
        for (const JovGroup* candidate : copy->GetGroups())
            if (candidate->GetId() == group->GetId())
                return candidate;
        return copy->CreateNewGroupWithId(group->GetId(), group->GetName());
    };
    for (const auto& entity : _entities)
    {
        if (entity->GetCode() == CODE_SEGMENT)
        {
            const auto* s = static_cast<const JovSegment*>(entity.get());
            // The pen is passed as a code, not as a pointer, so the copy does not refer to a pen
            // of the source.
            copy->CreateNewSegment(PenCode(s), groupInCopy(s->GetGroup()), s->Pt0(), s->Pt1());
        }
        else if (entity->GetCode() == CODE_ARC)
        {
            const auto* a = static_cast<const JovArc*>(entity.get());
            copy->CreateNewArc(PenCode(a), groupInCopy(a->GetGroup()), a->Center(), a->Radius(), a->Angle0(),
                               a->Angle1());
        }
    }
    return copy;
}
} // namespace JovEntities
