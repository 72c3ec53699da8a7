/*
 * Maintains the typed links between entities, each held as a kind and a target in the entity's own
 * list. Adding a link writes one side only, while cutting clears both: the entity's tie and the
 * link that leads back. The lists are worked on as copies, so a change counts only once it is
 * stored with SetAssoList.
 */
#include <Database/Associations.h>

#include <Database/CBdd.h>
#include <Database/CListAsso.h>
#include <Database/CAsso.h>
#include <Des99Format/Des99Format.h>
#include <Services/TraceLog.h>

namespace
{
constexpr uint8_t kHatchBoundary = 1;
constexpr uint8_t kHatchBackLink = 3;
constexpr uint8_t kPartnerLink = 2;
constexpr uint8_t kPartnerLinkReversed = 4;
constexpr uint8_t kBackLink = 1;
constexpr uint8_t kCut = 0;
} // namespace

void GestBddAddAssociation(CBdd* target, int32_t kind, CBdd* entity)
{
    if (!entity)
        return;
    CListAsso list;
    list = entity->GetAssoList();
    list.Add(static_cast<uint8_t>(kind), target);
    entity->SetAssoList(list);
}

void GestBddCutAssociations(CBdd* entity, CBdd* partner)
{
    if (!entity)
        return;
    const bool hatch = entity->GetType() == des99::kTypeHatch;
    const uint8_t backKind = hatch ? kHatchBackLink : kBackLink;
    CListAsso own;
    own = entity->GetAssoList();
    for (int32_t i = 1; i <= own.GetCount(); ++i)
    {
        const uint8_t kind = own.GetKindAt(i);
        const bool tie = hatch ? kind == kHatchBoundary : kind == kPartnerLink || kind == kPartnerLinkReversed;
        CBdd* target = own.GetTargetAt(i);
        if (!tie || !target || (partner && target != partner))
            continue;
        // A tie to an erased target keeps its kind on this side; the way back is cut below in
        // either case.
        if (!target->IsErased())
        {
            // The entry stays in the list with kind 0, so the loop's indexes do not shift.
            own.SetKindAt(i, kCut);
            entity->SetAssoList(own);
        }
        CListAsso back;
        back = target->GetAssoList();
        for (int32_t k = 1; k <= back.GetCount(); ++k)
            if (back.GetKindAt(k) == backKind && back.GetTargetAt(k) == entity)
                back.SetKindAt(k, kCut);
        target->SetAssoList(back);
    }
}

int32_t GestBddIsInFT(const CBdd* entity)
{
    if (!entity)
    {
        TraceLog("Dans GestBddIsInFT pEntite est nul ");
        return 0;
    }
    CListAsso links = entity->GetAssoList();
    for (int32_t k = 1; k <= links.GetCount(); ++k)
    {
        const CBdd* target = links.GetTargetAt(k);
        // An answer whose questionnaire has been erased no longer counts.
        if (links.GetKindAt(k) == AssoKinds::QuestionnaireAnswer && target &&
            target->GetType() == des99::kTypeQuestionnaire && !target->IsErased())
            return 1;
    }
    return 0;
}
