#pragma once

#include <Services/CProgressDlg.h>
#include <Framework/CObject.h>
#include <Operations/CExtremites.h>
#include <Database/CListe.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class CBdd;
class CSuperBase;

// What to order by. Criterion kinds: 0 by profile, 1 line type, 2 layer, 3 group.
struct COptimisationRequest
{
    float startX = 0.0f;
    float startY = 0.0f;
    int32_t criterionKind = 0;
    // By profile: the entities of no profile come after the profiles (non-zero) or before.
    int32_t freeLast = 0;
    // The values of the attribute, in chaining order; the low byte of each is used.
    std::vector<int32_t> criterionValues;
};

// A copy of a drawing reordered for production output: by attribute value, each value's outline
// entities chained nearest-first from where the previous chain ended and turned to start there,
// then the value's entities without ends, wood formats last of all; or by profile, the members
// of each profile joined head to tail, then the profile. The copies' associations point at the
// copies. The run can show a progress dialog whose Cancel abandons it.
class COptimisation : public CObject
{
public:
    explicit COptimisation(bool showProgress);
    ~COptimisation() override;

    // The entities to order (not owned): the entities of one database, each with its own
    // number (a list of the whole database in key order, or of part of it).
    void SetSource(CListe* source) { m_source = source; }
    // The database the last successful run built; the caller owns it.
    CSuperBase* GetResult() const { return m_result; }

    // The new database, or null: no or an empty source, no memory, an entity in two profiles,
    // Cancel pressed, or a source whose live entities do not carry distinct numbers of 3 and
    // above. Nothing of a failed run is left behind.
    CSuperBase* Run(const COptimisationRequest& request);

private:
    // Chains the held ends nearest-first from the current point: the point where it ended.
    CJovPoint ChainFromCurrentPoint();
    bool OrderProfiles(int32_t freeLast);
    void UpdateAssociations();
    // Reverses entity when its end is not farther from reference than its start.
    void OrientFrom(const CJovPoint& reference, CBdd* entity);
    void StepProgress();
    bool Cancelled();

    // The copy of source, or null when it cannot be copied.
    std::unique_ptr<CBdd> Copy(CBdd* source);
    // Adds the copy of source to the result, remembering which source it stands for.
    void Add(CBdd* source, std::unique_ptr<CBdd> copy);
    // Adds the copy of source (when it can be copied) as it is.
    void CopyAndAdd(CBdd* source);
    // The entity of the source list whose end records carry key (entity number - 2).
    CBdd* EntityOfKey(int32_t key) const;
    bool IndexSource(CSuperBase& list);
    void Clear();

    CProgressDlg m_progress;
    bool m_showProgress = false;
    CListe* m_source = nullptr;
    CSuperBase* m_result = nullptr;
    CListe m_rest;
    CExtremites m_extremities;
    // The renumbering: each copied source entity's copy; an entity never copied has none, so it
    // owns no associations in the result and none point at it.
    std::unordered_map<const CBdd*, CBdd*> m_copyOf;
    std::vector<std::pair<CBdd*, CBdd*>> m_copies;
    std::unordered_map<int32_t, CBdd*> m_byKey;
    bool m_cancelled = false;
};
