#include "WorkingCopies.h"

#include <Compound/EntityWalk.h>
#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Des99Format/Des99Format.h>

#include <cmath>

namespace
{
bool Copied(const CBdd& e)
{
    const auto t = e.GetType();
    return t == des99::kTypeSegment || t == des99::kTypeArc || t == des99::kTypeBezier;
}

bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// A copy with the original's locks: copied unlocked, since a copy that takes the locks first
// refuses the locked values (a chain's copy takes none), then locked as the original.
CBdd* CopyOf(CBdd& original)
{
    const uint8_t locks = original.GetLocks();
    original.SetLocks(0);
    CBdd* copy = GestBddCloneEntity(&original);
    original.SetLocks(locks);
    if (copy)
        copy->SetLocks(locks);
    return copy;
}
} // namespace

WorkingCopies::State WorkingCopies::StateOf(const CBdd& e)
{
    const float sweep = e.GetType() == des99::kTypeArc ? static_cast<const CBddArc&>(e).GetSweepAngle() : 0.0f;
    return {e.GetX(), e.GetY(), e.GetAngle(), e.GetRadius(), sweep, e.IsHidden(), e.IsSelected(), e.IsErased()};
}

WorkingCopies::WorkingCopies(const std::vector<CBdd*>& originals) : m_originals(originals)
{
    m_copies.reserve(originals.size());
    m_made.reserve(originals.size());
    for (CBdd* e : originals)
    {
        CBdd* copy = e && Copied(*e) ? CopyOf(*e) : nullptr;
        m_copies.push_back(copy);
        m_made.push_back(copy ? StateOf(*copy) : State{});
        if (copy)
            m_owned.emplace_back(copy);
    }
}

WorkingCopies::~WorkingCopies() = default;

std::vector<CBdd*> WorkingCopies::HandBack()
{
    std::vector<CBdd*> changed;
    for (std::size_t i = 0; i < m_originals.size(); ++i)
    {
        CBdd* o = m_originals[i];
        const CBdd* c = m_copies[i];
        if (!c)
            continue;
        const State& was = m_made[i];
        const State now = StateOf(*c);
        const bool geometry = !Same(was.x, now.x) || !Same(was.y, now.y) || !Same(was.angle, now.angle) ||
                              !Same(was.radius, now.radius) || !Same(was.sweep, now.sweep);
        const bool erased = now.erased != 0 && was.erased == 0;
        if (!geometry && !erased && was.hidden == now.hidden && was.selected == now.selected)
            continue;
        if (geometry)
        {
            const uint8_t locks = o->GetLocks();
            o->SetLocks(0);
            o->SetX(c->GetX());
            o->SetY(c->GetY());
            o->SetAngle(c->GetAngle());
            o->SetRadius(c->GetRadius());
            if (o->GetType() == des99::kTypeArc)
                static_cast<CBddArc*>(o)->SetSweepAngle(static_cast<const CBddArc*>(c)->GetSweepAngle());
            o->SetLocks(locks);
        }
        o->SetHidden(c->IsHidden());
        o->SetSelected(c->IsSelected());
        if (erased)
            o->SetErased(1, 1, 0);
        changed.push_back(o);
    }
    return changed;
}
