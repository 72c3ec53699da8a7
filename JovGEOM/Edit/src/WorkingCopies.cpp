#include "WorkingCopies.h"

#include <Compound/EntityWalk.h>
#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CSuperBase.h>
#include <Database/CSuperBaseListener.h>
#include <Des99Format/Des99Format.h>

#include <cmath>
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
    const float sweep = e.GetType() == des99::kTypeArc ? static_cast<const CBddArc&>(e).GetSweepAngle() : 0.0f;
    return {e.GetX(), e.GetY(), e.GetAngle(), e.GetRadius(), sweep, e.IsHidden(), e.IsSelected(), e.IsErased()};
}

WorkingCopies::WorkingCopies(const std::vector<CBdd*>& originals)
    : m_erasures(std::make_unique<Erasures>()), m_originals(originals)
{
    m_copies.reserve(originals.size());
    m_made.reserve(originals.size());
    for (CBdd* e : originals)
    {
        CBdd* copy = e && Copied(*e) ? CopyOf(*e) : nullptr;
        m_copies.push_back(copy);
        m_made.push_back(copy ? StateOf(*copy) : State{});
        if (copy)
        {
            copy->SetOwner(&m_erasures->m_drawing);
            m_owned.emplace_back(copy);
        }
    }
}

WorkingCopies::~WorkingCopies() = default;

std::vector<CBdd*> WorkingCopies::HandBack()
{
    std::vector<CBdd*> changed;
    // The copies erased, by the place of their erasure among those heard (the last one heard when
    // erased more than once); those erased unheard go first, in order.
    std::unordered_map<const CBdd*, std::size_t> heard;
    for (std::size_t k = 0; k < m_erasures->m_order.size(); ++k)
        heard[m_erasures->m_order[k]] = k;
    std::vector<CBdd*> erasedInOrder(m_erasures->m_order.size(), nullptr);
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
