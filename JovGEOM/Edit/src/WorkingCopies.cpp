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
#include <Services/WorkArray.h>
#include <Services/WorkerThreads.h>

#include <algorithm>
#include <cmath>
#include <new>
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

// The threads a whole sheet's copies are made, handed back and deleted on: one for a few
// thousand entities.
std::size_t ThreadsFor(std::size_t entities)
{
    return std::min<std::size_t>(WorkerThreads(8), std::max<std::size_t>(entities / 4096, 1));
}

// The size of a copy of that class (0 for none).
std::size_t SizeOf(Exactly exactly)
{
    switch (exactly)
    {
    case Exactly::Segment:
        return sizeof(CBddSeg);
    case Exactly::Arc:
        return sizeof(CBddArc);
    case Exactly::Chain:
        return sizeof(CBddBezier);
    case Exactly::None:
        break;
    }
    return 0;
}

// A new entity of that class in place, with the defaults a clone starts from.
CBdd* Placed(Exactly exactly, void* place)
{
    switch (exactly)
    {
    case Exactly::Segment:
        return ::new (place) CBddSeg;
    case Exactly::Arc:
        return ::new (place) CBddArc;
    case Exactly::Chain:
        return ::new (place) CBddBezier;
    case Exactly::None:
        break;
    }
    return nullptr;
}

// The original's values into its new copy, both exactly of that class, as its clone takes them.
void CopyInto(Exactly exactly, CBdd& original, CBdd& copy)
{
    switch (exactly)
    {
    case Exactly::Segment:
        static_cast<CBddSeg&>(copy).CopyFrom(static_cast<CBddSeg*>(&original));
        return;
    case Exactly::Arc:
        static_cast<CBddArc&>(copy).CopyFrom(static_cast<CBddArc*>(&original));
        return;
    case Exactly::Chain:
        static_cast<CBddBezier&>(copy).CopyFrom(static_cast<CBddBezier*>(&original));
        return;
    case Exactly::None:
        break;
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
    // Deleted on threads: a whole sheet's copies took a third of the hand-back's time to go. Their
    // blocks go to the threads' pools, and from there, as each thread ends, to the one the
    // copying thread takes from next.
    const std::size_t n = size();
    try
    {
        const std::size_t threads = ThreadsFor(n);
        RunOnThreads(threads, [&](std::size_t t) {
            for (std::size_t k = n * t / threads; k < n * (t + 1) / threads; ++k)
            {
                delete (*this)[k];
                (*this)[k] = nullptr;
            }
        });
    }
    catch (...)
    {
    }
    for (CBdd* copy : *this)
        delete copy;
}

WorkingCopies::WorkingCopies(const std::vector<CBdd*>& originals)
    : m_erasures(std::make_unique<Erasures>()), m_originals(originals)
{
    const std::size_t n = originals.size();
    m_copies.assign(n, nullptr);
    m_made.reset(new State[n]);
    const std::size_t threads = ThreadsFor(n);
    const auto share = [&](std::size_t t) { return std::pair{n * t / threads, n * (t + 1) / threads}; };
    // The segments, arcs and chains exactly of their class are copied on threads, into blocks
    // taken here from this thread's pool, where the copies go back when deleted (blocks taken on
    // a thread that ends would not be taken here again). The others are copied here after them.
    // What each original is and its locks are read on threads first: the originals lie scattered.
    // Each element of these is written there, so that their pages are first touched on threads.
    WorkArray<Exactly> kind(n);
    WorkArray<uint8_t> copied(n);
    WorkArray<uint8_t> locks(n);
    WorkArray<void*> room(n);
    RunOnThreads(threads, [&](std::size_t t) {
        for (auto [k, last] = share(t); k < last; ++k)
        {
            const CBdd* e = originals[k];
            const bool copy = e && Copied(*e);
            copied[k] = copy ? 1 : 0;
            kind[k] = copy ? ClassOf(*e) : Exactly::None;
            locks[k] = copy ? e->GetLocks() : 0;
            room[k] = nullptr;
        }
    });
    std::vector<std::size_t> locked;
    std::vector<std::size_t> others;
    // Every original as it was, and no block left taken, however the copying ends.
    struct Restore
    {
        const std::vector<CBdd*>& originals;
        WorkArray<void*>& room;
        const WorkArray<Exactly>& kind;
        const WorkArray<uint8_t>& locks;
        const std::vector<std::size_t>& locked;
        ~Restore()
        {
            for (std::size_t k = 0; k < room.size(); ++k)
                if (room[k])
                    CBdd::operator delete(room[k], SizeOf(kind[k]));
            for (const std::size_t k : locked)
                originals[k]->SetLocks(locks[k]);
        }
    } restore{originals, room, kind, locks, locked};
    {
        // Their blocks are taken one after the other below: the memory the pool lacks for them is
        // mapped at once first.
        std::size_t blocks[3] = {};
        for (std::size_t k = 0; k < n; ++k)
            if (kind[k] != Exactly::None)
                ++blocks[static_cast<std::size_t>(kind[k])];
        for (const Exactly exactly : {Exactly::Segment, Exactly::Arc, Exactly::Chain})
            CBdd::ReserveBlocks(SizeOf(exactly), blocks[static_cast<std::size_t>(exactly)]);
    }
    for (std::size_t k = 0; k < n; ++k)
    {
        if (!copied[k])
            continue;
        if (locks[k] != 0)
            locked.push_back(k);
        if (kind[k] != Exactly::None)
            room[k] = CBdd::operator new(SizeOf(kind[k]));
        else
            others.push_back(k);
    }
    // Copied unlocked, since a copy that takes the locks first refuses the locked values (a
    // chain's copy takes none), then locked as the original.
    for (const std::size_t k : locked)
        originals[k]->SetLocks(0);
    const auto made = [&](std::size_t k, CBdd* copy) {
        copy->SetLocks(locks[k]);
        m_made[k] = StateOf(*copy);
        copy->SetOwner(&m_erasures->m_drawing);
    };
    RunOnThreads(threads, [&](std::size_t t) {
        // Giving a copy its owner raises the count of places: once for them all.
        const EntityPlacesBatch batch;
        for (auto [k, last] = share(t); k < last; ++k)
            if (room[k])
            {
                CBdd* copy = Placed(kind[k], room[k]);
                room[k] = nullptr;
                m_copies[k] = copy;
                CopyInto(kind[k], *originals[k], *copy);
                made(k, copy);
            }
    });
    const EntityPlacesBatch batch;
    for (const std::size_t k : others)
        if ((m_copies[k] = GestBddCloneEntity(originals[k])))
            made(k, m_copies[k]);
}

WorkingCopies::~WorkingCopies() = default;

std::vector<CBdd*> WorkingCopies::HandBack()
{
    // The copies erased, by the place of their erasure among those heard (the last one heard when
    // erased more than once); those erased unheard go first, in order.
    std::unordered_map<const CBdd*, std::size_t> heard;
    for (std::size_t k = 0; k < m_erasures->m_order.size(); ++k)
        heard[m_erasures->m_order[k]] = k;
    std::vector<CBdd*> erasedInOrder(m_erasures->m_order.size(), nullptr);
    // The values are handed back on threads, each original by one; the erasures are told to the
    // drawing here afterwards, in order.
    const std::size_t n = m_originals.size();
    const std::size_t threads = ThreadsFor(n);
    std::vector<std::vector<CBdd*>> changedBy(threads), unheardBy(threads);
    RunOnThreads(threads, [&](std::size_t t) {
        // Every value set on an original raises the count of places: once for each thread.
        const EntityPlacesBatch batch;
        for (std::size_t i = n * t / threads; i < n * (t + 1) / threads; ++i)
        {
            const CBdd* c = m_copies[i];
            if (!c)
                continue;
            CBdd* o = m_originals[i];
            const State& was = m_made[i];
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
                // Its ends worked out here, on this thread, for the repaint that follows the
                // command and draws them all on one.
                if (ClassOf(*o) == Exactly::Segment)
                {
                    float x1, y1, x2, y2;
                    static_cast<const CBddSeg*>(o)->Ends(x1, y1, x2, y2);
                }
            }
            o->SetHidden(c->IsHidden());
            o->SetSelected(c->IsSelected());
            if (erased)
            {
                const auto at = heard.find(c);
                if (at == heard.end())
                    unheardBy[t].push_back(o);
                else
                    erasedInOrder[at->second] = o;
            }
            changedBy[t].push_back(o);
        }
    });
    std::vector<CBdd*> changed;
    std::size_t count = 0;
    for (const std::vector<CBdd*>& some : changedBy)
        count += some.size();
    changed.reserve(count);
    for (const std::vector<CBdd*>& some : changedBy)
        changed.insert(changed.end(), some.begin(), some.end());
    // A listener told of an erasure reads the count of places raised.
    const EntityPlacesBatch batch;
    for (const std::vector<CBdd*>& some : unheardBy)
        for (CBdd* o : some)
            o->SetErased(1, 1, 0);
    for (CBdd* o : erasedInOrder)
        if (o)
            o->SetErased(1, 1, 0);
    return changed;
}
