#include <Database/CSuperBase.h>

#include <Compound/CBddPose.h>
#include <Database/CBdd.h>
#include <Database/CListAsso.h>
#include <Des99Format/Des99Format.h>
#include <Operations/EntityWalk.h>
#include <Shell/JovGroup.h>
#include <Shell/JovLayer.h>

#include <bitset>
#include <utility>
#include <vector>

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
    // Each clone with associations and its source: the targets are resolved once every clone
    // has its number.
    std::vector<std::pair<CBdd*, const CBdd*>> associated;
    // The tables learn each group, layer and line type at its first entity: searching them for
    // every entity was a tenth of the copy.
    std::bitset<256> groups, layers, lineTypes;
    // Through the nodes in key order, so that the source's current entity stays where it was.
    for (const EntityNode* node = other.m_head; node; node = node->next)
    {
        CBdd* source = node->entity;
        CBdd* clone = GestBddCloneEntity(source);
        if (!clone)
            continue;
        if (source->GetAssoList().GetCount() != 0)
            associated.emplace_back(clone, source);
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
    for (const auto& [clone, source] : associated)
        clone->GetAssoList().AppendResolved(source->GetAssoList(), clone, byNumber);
    return *this;
}
