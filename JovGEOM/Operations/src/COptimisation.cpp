/*
 * Builds a new database with copies of the source's entities in another sequence, so that each one
 * tends to start near where the one before ended. Run either chains ends from the nearest to the
 * next, one criterion value at a time, or lets OrderProfiles emit each profile's members before
 * the profile. Copies enter the result through Add, which also records the source and copy pairs
 * that UpdateAssociations needs once all copies exist. A cancelled or refused run yields null, and
 * the source keeps its order and directions because only copies are turned.
 */
#include <Operations/COptimisation.h>

#include <Database/CBdd.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Geometry/MathFunctions.h>
#include <Compound/EntityWalk.h>
#include <Compound/SingularPoints.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <algorithm>
#include <new>
#include <unordered_set>

namespace
{
constexpr int kProgressTitle = 216;
constexpr int kTwoProfilesMessage = 222;
// Two members join when an end of one lies this close to an end of the next.
constexpr float kJoin = 0.1f;
constexpr int32_t kAddOptions = 1;

bool Live(const CBdd* entity) { return entity && !entity->IsErased() && !entity->IsHidden(); }

bool IsProfile(const CBdd* entity) { return entity->GetType() == des99::kTypeProfile; }

// The start and end of an outline entity; false for one without ends.
bool Ends(CBdd* entity, CJovPoint& start, CJovPoint& end)
{
    float x1, y1, x2, y2;
    if (!entity || GestBddGetEntityEnds(entity, &x1, &y1, &x2, &y2) == 0)
        return false;
    start.Set(x1, y1);
    end.Set(x2, y2);
    return true;
}

float Distance(const CJovPoint& a, const CJovPoint& b) { return Distance2D(a.GetX(), a.GetY(), b.GetX(), b.GetY()); }

// Whether point lies within the join distance of either end of entity (false without ends).
bool JoinsEither(const CJovPoint& point, CBdd* entity)
{
    // Used by OrderProfiles to decide whether a chain goes on; which of the two ends meets the
    // point does not matter, as the copy is turned afterwards.
    CJovPoint s, t;
    return Ends(entity, s, t) && (Distance(point, s) < kJoin || Distance(point, t) < kJoin);
}
} // namespace

COptimisation::COptimisation(bool showProgress) : m_showProgress(showProgress) {}

COptimisation::~COptimisation()
{
    m_copyOf.clear();
    m_extremities.RemoveAll();
    m_source = nullptr;
    m_result = nullptr;
}

// Runs before and after each run. It forgets pointers and records only; the source entities and
// the result database are not deleted here.
void COptimisation::Clear()
{
    m_rest.RemoveAll();
    m_extremities.RemoveAll();
    m_copyOf.clear();
    m_copies.clear();
    m_byKey.clear();
}

bool COptimisation::IndexSource(CSuperBase& list)
{
    // The end records name their entity by number - 2: every live entity needs a number of its
    // own, as the entities of one database have.
    for (int32_t key = 1; key <= list.GetCount(); ++key)
    {
        CBdd* entity = list.GetEntityAt(key);
        if (!Live(entity))
            continue;
        // Keys match the end numbers given by CExtremites: entity 10 is stored under 8. Two live
        // entities numbered 10 would share that key, so the second emplace fails and the run is
        // refused. A number below 3 would give a key below 1, which RemoveByNumber does not
        // accept.
        if (entity->GetNumber() < 3 || !m_byKey.emplace(entity->GetNumber() - 2, entity).second)
            return false;
    }
    return true;
}

CBdd* COptimisation::EntityOfKey(int32_t key) const
{
    const auto it = m_byKey.find(key);
    return it == m_byKey.end() ? nullptr : it->second;
}

std::unique_ptr<CBdd> COptimisation::Copy(CBdd* source)
{
    return std::unique_ptr<CBdd>(source ? GestBddCloneEntity(source) : nullptr);
}

// Hands the copy over to the result database and notes the pair twice: m_copyOf finds the copy for
// a source when links are retargeted, m_copies lists all copies in the order they were added, even
// if one source was copied twice.
void COptimisation::Add(CBdd* source, std::unique_ptr<CBdd> copy)
{
    CBdd* added = copy.release();
    m_result->AddEntity(added, &kAddOptions);
    m_copyOf[source] = added;
    m_copies.emplace_back(source, added);
}

void COptimisation::CopyAndAdd(CBdd* source)
{
    // A source that cannot be copied is left out without stopping the run.
    if (std::unique_ptr<CBdd> copy = Copy(source))
        Add(source, std::move(copy));
}

void COptimisation::OrientFrom(const CJovPoint& reference, CBdd* entity)
{
    CJovPoint start, end;
    if (!Ends(entity, start, end))
        return;
    // Turns the entity unless its end is strictly farther from the reference than its start. With
    // the reference at (0,0), a line from (10,0) to (2,0) is turned to start at (2,0). Equal
    // distances turn it as well, so a closed shape is reversed.
    if (!(Distance(reference, end) > Distance(reference, start)))
        GestBddInverseSens(entity);
}

void COptimisation::StepProgress()
{
    if (m_showProgress)
        m_progress.StepIt();
}

bool COptimisation::Cancelled()
{
    // Once seen, a cancel holds for the rest of the run, so the nested loops all stop on it.
    if (!m_cancelled && m_progress.CheckCancelButton())
        m_cancelled = true;
    return m_cancelled;
}

CSuperBase* COptimisation::Run(const COptimisationRequest& request)
{
    if (!m_source || m_source->GetCount() == 0)
        return nullptr;
    m_result = nullptr;
    m_cancelled = false;
    Clear();
    // Whatever way the run ends, the dialog closes and the working lists let go of the entities;
    // a failed run's database (and every copy in it) goes with the holder.
    struct Closing
    {
        COptimisation& run;
        ~Closing()
        {
            run.m_progress.DestroyWindow();
            run.Clear();
        }
    } closing{*this};

    // Declared after closing and therefore destroyed before it: on failure the copies are deleted
    // first, and Clear then drops the pointers to them without following them.
    std::unique_ptr<CSuperBase> result;
    try
    {
        result = std::make_unique<CSuperBase>();
        m_result = result.get();
        CListe list;
        list.AppendAll(m_source);
        if (!IndexSource(list))
        {
            m_result = nullptr;
            return nullptr;
        }
        if (m_showProgress)
        {
            m_progress.SetTitle(LanguageLibrary::GetText(kProgressTitle));
            m_progress.SetRange(0, m_source->GetCount());
            m_progress.SetStep(1);
            m_progress.Create();
        }

        // Wood formats come last of all, every one of them, in the order of the source.
        std::vector<std::pair<CBdd*, std::unique_ptr<CBdd>>> woodFormats;
        if (request.criterionKind != 0)
        {
            m_extremities.SetCurrentPoint(CJovPoint(request.startX, request.startY));
            std::unordered_set<uint8_t> done;
            // m_rest keeps growing from one value to the next; this count carries on across values
            // so that each entity without ends is copied once.
            int32_t handled = 0;
            for (int32_t value : request.criterionValues)
            {
                // A value asked twice would copy its entities twice.
                if (!done.insert(static_cast<uint8_t>(value)).second)
                    continue;
                m_extremities.CollectEnds(&list, request.criterionKind, static_cast<uint8_t>(value), &m_rest);
                const CJovPoint end = ChainFromCurrentPoint();
                // A cancelled chain can leave ends behind, so the list is emptied first. The next
                // value's chain then starts where this one stopped.
                m_extremities.RemoveAll();
                m_extremities.SetCurrentPoint(end);
                for (; handled < m_rest.GetCount() && !Cancelled(); ++handled)
                {
                    CBdd* source = m_rest.GetEntityAt(handled + 1);
                    std::unique_ptr<CBdd> copy = Copy(source);
                    if (copy && copy->GetType() == des99::kTypeDieBoardFormat)
                        woodFormats.emplace_back(source, std::move(copy));
                    else if (copy)
                        Add(source, std::move(copy));
                    StepProgress();
                }
                if (Cancelled())
                    break;
            }
        }
        else if (!OrderProfiles(request.freeLast))
        {
            m_result = nullptr;
            return nullptr;
        }
        // OrderProfiles also answers true after a cancel, so this is where a partial result is
        // discarded.
        if (Cancelled())
        {
            m_result = nullptr;
            return nullptr;
        }

        // They were gathered value by value: if the first value gave number 40 and the second
        // number 12, the sort puts 12 before 40.
        std::stable_sort(woodFormats.begin(), woodFormats.end(),
                         [](const auto& a, const auto& b) { return a.first->GetNumber() < b.first->GetNumber(); });
        for (auto& [source, copy] : woodFormats)
            Add(source, std::move(copy));
        // Has to come after the last Add, since an entity may be linked to one that is copied
        // later.
        UpdateAssociations();
    }
    catch (const std::bad_alloc&)
    {
        m_result = nullptr;
        return nullptr;
    }
    catch (...)
    {
        m_result = nullptr;
        throw;
    }
    return result.release();
}

// Greedy chain: take the nearest end, copy its entity so that it starts there, go on from its
// other end. From (0,0) with A from (5,0) to (1,0) and B from (6,0) to (9,0), A is turned to run
// from 1 to 5, then B follows. Returns the last point reached, or the current point when there are
// no ends.
CJovPoint COptimisation::ChainFromCurrentPoint()
{
    if (m_extremities.GetCount() == 0)
        return m_extremities.GetCurrentPoint();
    CExtr current(m_extremities.GetCurrentPoint());
    bool first = true;
    while (m_extremities.GetCount() > 0 && (first || !Cancelled()))
    {
        CExtr nearest;
        const int32_t index = m_extremities.FindNearest(current, nearest);
        if (index < 0)
            break;
        std::unique_ptr<CBdd> copy = Copy(EntityOfKey(nearest.GetNumber()));
        if (copy)
            OrientFrom(current.GetPoint(), copy.get());
        CExtr other;
        // Must precede RemoveByNumber, which takes both ends out and makes the index stale, and
        // must follow OrientFrom, which needs the point the chain comes from. A single end without
        // a partner becomes the next point itself.
        current = m_extremities.GetOtherEnd(index, other) >= 0 ? other : nearest;
        if (copy)
            Add(EntityOfKey(nearest.GetNumber()), std::move(copy));
        // Both ends leave; the numbers of a database are never below 1, so this always removes.
        if (!m_extremities.RemoveByNumber(nearest.GetNumber()))
            break;
        if (!first)
            StepProgress();
        first = false;
    }
    return current.GetPoint();
}

// Emits the free entities, those in no profile, before the profiles or after them as freeLast
// says. False, before anything is copied, when a live entity is linked to two or more profiles
// that are not erased; the message appears only when progress is shown.
bool COptimisation::OrderProfiles(int32_t freeLast)
{
    if (!m_source || !m_result)
        return false;
    CListe list;
    list.AppendAll(m_source);
    std::vector<CBdd*> free;
    std::vector<CBdd*> profiles;
    // A member whose own list lacks the link back to its profile is still the profile's: it
    // is emitted with the profile only.
    std::unordered_set<const CBdd*> members;
    for (int32_t key = 1; key <= list.GetCount(); ++key)
    {
        CBdd* entity = list.GetEntityAt(key);
        if (!Live(entity) || !IsProfile(entity))
            continue;
        profiles.push_back(entity);
        CListAsso links;
        links = entity->GetAssoList();
        for (int32_t i = 1; i <= links.GetCount(); ++i)
            members.insert(links.GetTargetAt(i));
    }
    // A separate pass, because members has to be complete before an entity can be called free.
    for (int32_t key = 1; key <= list.GetCount(); ++key)
    {
        CBdd* entity = list.GetEntityAt(key);
        if (!Live(entity) || IsProfile(entity))
            continue;
        CListAsso associations;
        associations = entity->GetAssoList();
        int32_t inProfiles = 0;
        for (int32_t i = 1; i <= associations.GetCount(); ++i)
        {
            const CBdd* target = associations.GetTargetAt(i);
            if (target && IsProfile(target) && !target->IsErased())
                ++inProfiles;
        }
        if (inProfiles >= 2)
        {
            if (m_showProgress)
                ShowMessageBox(LanguageLibrary::GetText(kTwoProfilesMessage));
            return false;
        }
        if (inProfiles == 0 && !members.count(entity))
            free.push_back(entity);
    }

    if (freeLast == 0)
        for (CBdd* entity : free)
            CopyAndAdd(entity);
    for (CBdd* profile : profiles)
    {
        if (Cancelled())
            break;
        CListAsso members;
        members = profile->GetAssoList();
        const int32_t g = members.GetCount();
        int32_t e = 1;
        while (e <= g && !Cancelled())
        {
            CBdd* member = members.GetTargetAt(e);
            std::unique_ptr<CBdd> copy = Copy(member);
            CJovPoint s, t;
            const bool hasEnds = Ends(copy.get(), s, t);
            // The last member, when no chain has reached it, has nothing after it to meet and is
            // copied in its own direction.
            if (e == g)
            {
                if (copy)
                    Add(member, std::move(copy));
                ++e;
                StepProgress();
                continue;
            }
            // Turned when its end does not meet the next member but its start does.
            CBdd* next = members.GetTargetAt(e + 1);
            CJovPoint ns, nt;
            // Example: a member from (0,0) to (5,0) followed by one starting at (0,0.05). Its end
            // is about 5 away and its start 0.05, below 0.1, so it is turned. Passing its own end
            // t as the reference forces the turn, since that distance is 0.
            if (hasEnds && Ends(next, ns, nt) && Distance(t, ns) >= kJoin &&
                (Distance(s, ns) < kJoin || Distance(s, nt) < kJoin))
                OrientFrom(t, copy.get());
            if (copy)
            {
                // Read again after a possible turn, and before the copy is handed over: t has to
                // be the end the next member should meet.
                Ends(copy.get(), s, t);
                Add(member, std::move(copy));
            }
            ++e;
            // Then every member that meets the end reached, turned to start there.
            bool joined = hasEnds;
            while (joined && e <= g && !Cancelled())
            {
                CBdd* following = members.GetTargetAt(e);
                // A member that does not meet t is left for the outer loop, where it starts a new
                // chain.
                if (!JoinsEither(t, following))
                    break;
                std::unique_ptr<CBdd> followingCopy = Copy(following);
                // Advances before the test below, so a member that cannot be copied is skipped and
                // not tried again; the chain then goes on from the same t.
                ++e;
                if (!followingCopy)
                    continue;
                OrientFrom(t, followingCopy.get());
                joined = Ends(followingCopy.get(), s, t);
                Add(following, std::move(followingCopy));
            }
        }
        CopyAndAdd(profile);
        StepProgress();
    }
    if (freeLast != 0)
        for (CBdd* entity : free)
            CopyAndAdd(entity);
    return true;
}

void COptimisation::UpdateAssociations()
{
    // Every copy, whatever the state of its source: a copy keeps no association into the source
    // drawing, and associations to entities that were not copied are dropped.
    for (const auto& [source, copy] : m_copies)
    {
        // Links are read from the source and not from the copy. If A is linked to B and C and C
        // was not copied, the copy of A gets one link, of the same kind, to the copy of B.
        CListAsso associations;
        associations = source->GetAssoList();
        // A source without links whose copy has some is not skipped: the copy then receives the
        // empty list.
        if (associations.GetCount() == 0 && copy->GetAssoList().GetCount() == 0)
            continue;
        CListAsso retargeted;
        for (int32_t i = 1; i <= associations.GetCount(); ++i)
        {
            const auto it = m_copyOf.find(associations.GetTargetAt(i));
            if (it != m_copyOf.end())
                retargeted.Add(associations.GetKindAt(i), it->second);
        }
        copy->SetAssoList(retargeted);
    }
}
