/*
 * Lists each group used by the visited 2D entities once, in order of id. Process adds groups as it
 * meets them, and the order holds only after Finish has sorted the list.
 */
#include <JovTools/JovVisitorListGroups.h>

#include <JovFactory/JovEntity2D.h>
#include <JovFactory/JovGroup.h>

#include <algorithm>

namespace JovTools
{
void JovVisitorListGroups::Initialize(const JovEntities::JovFactoryBase*) { _groups.clear(); }

bool JovVisitorListGroups::Process(const JovEntities::JovEntity* entity)
{
    const auto* entity2D = dynamic_cast<const JovEntities::JovEntity2D*>(entity);
    if (entity2D == nullptr || entity2D->GetGroup() == nullptr)
        return true;
    if (std::find(_groups.begin(), _groups.end(), entity2D->GetGroup()) == _groups.end())
        _groups.push_back(entity2D->GetGroup());
    return true;
}

void JovVisitorListGroups::Finish()
{
    std::stable_sort(_groups.begin(), _groups.end(),
                     [](const JovEntities::JovGroup* a, const JovEntities::JovGroup* b) {
                         // Ids compare as signed bytes, so 200 counts as -56 and sorts before 1.
                         return static_cast<signed char>(a->GetId()) < static_cast<signed char>(b->GetId());
                     });
}
} // namespace JovTools
