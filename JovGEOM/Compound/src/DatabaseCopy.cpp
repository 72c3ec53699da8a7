#include <Database/CSuperBase.h>

#include <Compound/CBddPose.h>
#include <Database/CBdd.h>
#include <Database/CListAsso.h>
#include <Des99Format/Des99Format.h>
#include <Compound/EntityWalk.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>

#include <bitset>
#include <utility>
#include <vector>

namespace
{
// True when each target's number lies outside byNumber or names a live clone there: what the
// list resolves to cannot change any more.
bool TargetsSettled(const CListAsso& associations, const std::vector<CBdd*>& byNumber)
{
    for (int32_t k = 1; k <= associations.GetCount(); ++k)
    {
        const CBdd* target = associations.PeekTargetAt(k);
        if (!target)
            continue;
        const int64_t index = int64_t{target->GetNumber()} - 3;
        if (index < 0 || index >= static_cast<int64_t>(byNumber.size()))
            continue;
        const CBdd* clone = byNumber[static_cast<std::size_t>(index)];
        if (!clone || clone->IsErased())
            return false;
    }
    return true;
}
} // namespace

CSuperBase& CSuperBase::CopyFrom(CSuperBase& other)
{
    if (&other == this)
        return *this;
    RemoveAll();
    // The group table is copied as the layer table is, so that a copy keeps renamed groups and
    // groups without entities.
    for (int32_t i = 0; i < other.GetLayerCount(); ++i)
        AddLayer(other.GetLayerAt(i)->GetId(), other.GetLayerAt(i)->GetName());
    for (int32_t i = 0; i < other.GetGroupCount(); ++i)
        AddGroup(other.GetGroupAt(i)->GetId(), other.GetGroupAt(i)->GetName());
    for (int32_t slot = 0; slot < CatalogueCount; ++slot)
        m_catalogues[slot] = other.m_catalogues[slot];
    m_filterText = other.m_filterText;
    std::time_t created = 0, modified = 0, fileDate = 0;
    std::string company, user, comment;
    int32_t revision = 1;
    other.GetHeader(created, modified, fileDate, company, user, comment, revision);
    SetHeader(created, modified, fileDate, company, user, comment, revision);

    const int32_t count = other.GetCount();
    // The clone of the source entity numbered n at n - 3: source numbers lie in 3 .. count + 2.
    // A save renumbers only the live entities, so an erased one may share a live one's number;
    // the live entity keeps it.
    std::vector<CBdd*> byNumber(static_cast<std::size_t>(count), nullptr);
    // Each clone whose associations wait for the end of the walk, with its source.
    std::vector<std::pair<CBdd*, const CBdd*>> waiting;
    // The tables learn each group, layer and line type at its first entity: searching them for
    // every entity was a tenth of the copy.
    std::bitset<256> groups, layers, lineTypes;
    // Through the nodes in key order, so that the source's current entity stays where it was.
    for (const EntityNode* node = other.m_head; node; node = node->next)
    {
        // The source's nodes and entities lie wherever they were made: the next entity and
        // the node after it are fetched while this one is copied.
        if (const EntityNode* ahead = node->next)
        {
            __builtin_prefetch(ahead->next);
            for (int line = 0; line < 4; ++line)
                __builtin_prefetch(reinterpret_cast<const char*>(ahead->entity) + 64 * line);
        }
        CBdd* source = node->entity;
        CBdd* clone = GestBddCloneEntity(source);
        if (!clone)
            continue;
        if (clone->GetAssoList().GetCount() != 0)
            clone->SetAssoList(CListAsso());
        // The type code first: a failing cast through the whole entity hierarchy, for every
        // entity, was a tenth of the copy.
        if (clone->GetType() == des99::kTypePose)
            if (auto* pose = dynamic_cast<CBddPose*>(clone))
                pose->SetBase(this);
        const int64_t index = int64_t{source->GetNumber()} - 3;
        if (index >= 0 && index < count)
        {
            CBdd*& slot = byNumber[static_cast<std::size_t>(index)];
            if (!slot || (slot->IsErased() && !clone->IsErased()))
                slot = clone;
        }
        // While source and clone are at hand: a list whose targets all have their final clones
        // (a live clone is never displaced) is resolved now, any other at the end.
        const CListAsso& associations = source->GetAssoList();
        if (associations.GetCount() != 0)
        {
            if (TargetsSettled(associations, byNumber))
                clone->GetAssoList().AppendResolved(associations, clone, byNumber);
            else
                waiting.emplace_back(clone, source);
        }
        AdoptEntity(clone);
        if (!groups.test(clone->GetGroup()))
        {
            groups.set(clone->GetGroup());
            FindOrCreateGroup(clone->GetGroup());
        }
        if (!layers.test(clone->GetLayer()))
        {
            layers.set(clone->GetLayer());
            FindOrCreateLayer(clone->GetLayer());
        }
        if (!lineTypes.test(clone->GetLineType()))
        {
            lineTypes.set(clone->GetLineType());
            FindOrCreateLineType(clone->GetLineType());
        }
    }
    for (const auto& [clone, source] : waiting)
        clone->GetAssoList().AppendResolved(source->GetAssoList(), clone, byNumber);
    return *this;
}
