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

bool SameGeometry(const CBdd& a, const CBdd& b)
{
    if (!Same(a.GetX(), b.GetX()) || !Same(a.GetY(), b.GetY()) || !Same(a.GetAngle(), b.GetAngle()) ||
        !Same(a.GetRadius(), b.GetRadius()))
        return false;
    return a.GetType() != des99::kTypeArc ||
           Same(static_cast<const CBddArc&>(a).GetSweepAngle(), static_cast<const CBddArc&>(b).GetSweepAngle());
}
} // namespace

WorkingCopies::WorkingCopies(const std::vector<CBdd*>& originals) : m_originals(originals)
{
    m_copies.reserve(originals.size());
    for (CBdd* e : originals)
    {
        CBdd* copy = e && Copied(*e) ? GestBddCloneEntity(e) : nullptr;
        m_copies.push_back(copy);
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
        const bool geometry = !SameGeometry(*o, *c);
        const bool erased = c->IsErased() != 0 && o->IsErased() == 0;
        if (!geometry && !erased && o->IsHidden() == c->IsHidden() && o->IsSelected() == c->IsSelected())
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
