#include "WorkingCopies.h"

#include <Compound/EntityWalk.h>
#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Database/CSuperBaseListener.h>
#include <Database/EntityPlaces.h>
#include <Des99Format/Des99Format.h>

#include <cmath>
#include <typeinfo>
#include <unordered_map>

namespace
{
bool Copied(const CBdd& e)
{
    const auto t = e.GetType();
    return t == des99::kTypeSegment || t == des99::kTypeArc || t == des99::kTypeBezier;
}

bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// A copy with the original's locks: copied unlocked, since a copy that takes the locks first
// refuses the locked values (a chain's copy takes none), then locked as the original. An
// original without locks is left unwritten.
CBdd* CopyOf(CBdd& original)
{
    const uint8_t locks = original.GetLocks();
    if (locks != 0)
        original.SetLocks(0);
    CBdd* copy = GestBddCloneEntity(&original);
    if (locks != 0)
        original.SetLocks(locks);
    if (copy)
        copy->SetLocks(locks);
    return copy;
}

struct Geometry
{
    float x, y, angle, radius;
};

// The class of an entity when it is exactly the one its type code names (every copy, nearly
// every original): its own overriders are then called directly. Through the virtual calls, four
// getters and four setters an entity, they were a third of a whole sheet's hand-back.
enum class Exactly
{
    Segment,
    Arc,
    Chain,
    None
};

Exactly ClassOf(const CBdd& e)
{
    switch (e.GetType())
    {
    case des99::kTypeSegment:
        return typeid(e) == typeid(CBddSeg) ? Exactly::Segment : Exactly::None;
    case des99::kTypeArc:
        return typeid(e) == typeid(CBddArc) ? Exactly::Arc : Exactly::None;
    case des99::kTypeBezier:
        return typeid(e) == typeid(CBddBezier) ? Exactly::Chain : Exactly::None;
    default:
        return Exactly::None;
    }
}

template <class Entity>
Geometry GeometryOf(const Entity& e)
{
    return {e.Entity::GetX(), e.Entity::GetY(), e.Entity::GetAngle(), e.Entity::GetRadius()};
}

Geometry GeometryOf(const CBdd& e)
{
    switch (ClassOf(e))
    {
    case Exactly::Segment:
        return GeometryOf(static_cast<const CBddSeg&>(e));
    case Exactly::Arc:
        return GeometryOf(static_cast<const CBddArc&>(e));
    case Exactly::Chain:
        return GeometryOf(static_cast<const CBddBezier&>(e));
    case Exactly::None:
        break;
    }
    return {e.GetX(), e.GetY(), e.GetAngle(), e.GetRadius()};
}

// Through the setters, in the order x, y, angle, radius.
template <class Entity>
void SetGeometry(Entity& e, const Geometry& g)
{
    e.Entity::SetX(g.x);
    e.Entity::SetY(g.y);
    e.Entity::SetAngle(g.angle);
    e.Entity::SetRadius(g.radius);
}

void SetGeometry(CBdd& e, const Geometry& g)
{
    switch (ClassOf(e))
    {
    case Exactly::Segment:
        return SetGeometry(static_cast<CBddSeg&>(e), g);
    case Exactly::Arc:
        return SetGeometry(static_cast<CBddArc&>(e), g);
    case Exactly::Chain:
        return SetGeometry(static_cast<CBddBezier&>(e), g);
    case Exactly::None:
        break;
    }
    e.SetX(g.x);
    e.SetY(g.y);
    e.SetAngle(g.angle);
    e.SetRadius(g.radius);
}
} // namespace

// The drawing the copies name as theirs, holding none of them: through it their erasures are
// heard, in the order the command made them.
class WorkingCopies::Erasures : public CSuperBaseListener
{
public:
    Erasures() { m_drawing.AddListener(this); }
    ~Erasures() override { m_drawing.RemoveListener(this); }
    Erasures(const Erasures&) = delete;
    Erasures& operator=(const Erasures&) = delete;
    void OnEntityRemoved(CBdd* entity) override { m_order.push_back(entity); }

    CSuperBase m_drawing;
    std::vector<CBdd*> m_order;
};

WorkingCopies::State WorkingCopies::StateOf(const CBdd& e)
{
    const Geometry g = GeometryOf(e);
    const float sweep = e.GetType() == des99::kTypeArc ? static_cast<const CBddArc&>(e).GetSweepAngle() : 0.0f;
    return {g.x, g.y, g.angle, g.radius, sweep, e.IsHidden(), e.IsSelected(), e.IsErased()};
}

WorkingCopies::Owned::~Owned()
{
    for (CBdd* copy : *this)
        delete copy;
}

WorkingCopies::WorkingCopies(const std::vector<CBdd*>& originals)
    : m_erasures(std::make_unique<Erasures>()), m_originals(originals)
{
    m_copies.reserve(originals.size());
    m_made.reserve(originals.size());
    // Giving a copy its owner raises the count of places: once for them all.
    const EntityPlacesBatch batch;
    for (CBdd* e : originals)
    {
        CBdd* copy = e && Copied(*e) ? CopyOf(*e) : nullptr;
        m_copies.push_back(copy);
        if (copy)
        {
            m_made.push_back(StateOf(*copy));
            copy->SetOwner(&m_erasures->m_drawing);
        }
    }
}

WorkingCopies::~WorkingCopies() = default;

std::vector<CBdd*> WorkingCopies::HandBack()
{
    std::vector<CBdd*> changed;
    // Grown by doubling, its buffers were faulted in about twice its size.
    changed.reserve(m_made.size());
    // The copies erased, by the place of their erasure among those heard (the last one heard when
    // erased more than once); those erased unheard go first, in order.
    std::unordered_map<const CBdd*, std::size_t> heard;
    for (std::size_t k = 0; k < m_erasures->m_order.size(); ++k)
        heard[m_erasures->m_order[k]] = k;
    std::vector<CBdd*> erasedInOrder(m_erasures->m_order.size(), nullptr);
    // Every value set on an original raises the count of places: once for the whole hand-back
    // (a listener told of an erasure on the way reads it raised).
    const EntityPlacesBatch batch;
    std::size_t made = 0;
    for (std::size_t i = 0; i < m_originals.size(); ++i)
    {
        const CBdd* c = m_copies[i];
        if (!c)
            continue;
        CBdd* o = m_originals[i];
        const State& was = m_made[made++];
        const State now = StateOf(*c);
        const bool geometry = !Same(was.x, now.x) || !Same(was.y, now.y) || !Same(was.angle, now.angle) ||
                              !Same(was.radius, now.radius) || !Same(was.sweep, now.sweep);
        const bool erased = now.erased != 0 && was.erased == 0;
        if (!geometry && !erased && was.hidden == now.hidden && was.selected == now.selected)
            continue;
        if (geometry)
        {
            // The copy's values as read for the comparison.
            const uint8_t locks = o->GetLocks();
            o->SetLocks(0);
            SetGeometry(*o, {now.x, now.y, now.angle, now.radius});
            if (o->GetType() == des99::kTypeArc)
                static_cast<CBddArc*>(o)->SetSweepAngle(now.sweep);
            o->SetLocks(locks);
        }
        o->SetHidden(c->IsHidden());
        o->SetSelected(c->IsSelected());
        if (erased)
        {
            const auto at = heard.find(c);
            if (at == heard.end())
                o->SetErased(1, 1, 0);
            else
                erasedInOrder[at->second] = o;
        }
        changed.push_back(o);
    }
    for (CBdd* o : erasedInOrder)
        if (o)
            o->SetErased(1, 1, 0);
    return changed;
}
