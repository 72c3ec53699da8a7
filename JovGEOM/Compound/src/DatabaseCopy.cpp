#include <Database/CSuperBase.h>

#include <Compound/CBddPose.h>
#include <Database/CBdd.h>
#include <Database/CListAsso.h>
#include <Des99Format/Des99Format.h>
#include <Compound/EntityWalk.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>
#include <Framework/CMemFile.h>

#include <algorithm>
#include <bitset>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
// The record an entity writes, every value it stores in the drawing file's own terms, but for
// its associations: they name their targets by number, which a save renumbers.
bool WriteRecord(const CBdd& entity, std::vector<uint8_t>& bytes)
{
    CMemFile file;
    const CBdd* written = &entity;
    std::unique_ptr<CBdd> bare;
    if (entity.GetAssoList().GetCount() != 0)
    {
        bare.reset(GestBddCloneEntity(const_cast<CBdd*>(&entity)));
        if (!bare)
            return false;
        bare->SetAssoList(CListAsso());
        written = bare.get();
    }
    // Writing reads the entity only; the record interface is shared with reading.
    if (const_cast<CBdd*>(written)->ReadWriteDes(&file, 1, 0, nullptr) != 0)
        return false;
    bytes = file.GetBytes();
    return true;
}
} // namespace

bool CSuperBase::HoldsSameDrawing(const CSuperBase& other) const
{
    if (&other == this)
        return true;
    if (GetLayerCount() != other.GetLayerCount() || GetGroupCount() != other.GetGroupCount() ||
        m_catalogues != other.m_catalogues)
        return false;
    for (int32_t i = 0; i < GetLayerCount(); ++i)
        if (GetLayerAt(i)->GetId() != other.GetLayerAt(i)->GetId() ||
            GetLayerAt(i)->GetName() != other.GetLayerAt(i)->GetName())
            return false;
    for (int32_t i = 0; i < GetGroupCount(); ++i)
        if (GetGroupAt(i)->GetId() != other.GetGroupAt(i)->GetId() ||
            GetGroupAt(i)->GetName() != other.GetGroupAt(i)->GetName())
            return false;
    std::time_t dates[6] = {};
    std::string texts[6];
    int32_t revisions[2] = {};
    GetHeader(dates[0], dates[1], dates[2], texts[0], texts[1], texts[2], revisions[0]);
    other.GetHeader(dates[3], dates[4], dates[5], texts[3], texts[4], texts[5], revisions[1]);
    if (texts[0] != texts[3] || texts[1] != texts[4] || texts[2] != texts[5])
        return false;
    // An association's target by its place among the entities, erased ones included.
    const auto places = [](const EntityNode* node) {
        std::unordered_map<const CBdd*, int64_t> place;
        for (int64_t k = 0; node; node = node->next, ++k)
            place.emplace(node->entity, k);
        return place;
    };
    const std::unordered_map<const CBdd*, int64_t> mine = places(m_head), theirs = places(other.m_head);
    const auto placeOf = [](const std::unordered_map<const CBdd*, int64_t>& place, const CBdd* target) {
        const auto found = place.find(target);
        return found == place.end() ? int64_t{-1} : found->second;
    };
    const auto nextLive = [](const EntityNode* node) {
        while (node && (!node->entity || node->entity->IsErased()))
            node = node->next;
        return node;
    };
    const EntityNode* a = nextLive(m_head);
    const EntityNode* b = nextLive(other.m_head);
    std::vector<uint8_t> x, y;
    for (; a && b; a = nextLive(a->next), b = nextLive(b->next))
    {
        const CBdd& p = *a->entity;
        const CBdd& q = *b->entity;
        // The kinds are read through the list's current item, which nothing keeps across commands.
        CListAsso& pa = const_cast<CBdd&>(p).GetAssoList();
        CListAsso& qa = const_cast<CBdd&>(q).GetAssoList();
        if (p.GetType() != q.GetType() || pa.GetCount() != qa.GetCount())
            return false;
        for (int32_t k = 1; k <= pa.GetCount(); ++k)
            if (pa.GetKindAt(k) != qa.GetKindAt(k) ||
                placeOf(mine, pa.PeekTargetAt(k)) != placeOf(theirs, qa.PeekTargetAt(k)))
                return false;
        if (!WriteRecord(p, x) || !WriteRecord(q, y) || x != y)
            return false;
    }
    return !a && !b;
}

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
    // Each clone whose associations wait for the end of the walk, with its source; each source
    // entity with its clone.
    std::vector<std::pair<CBdd*, const CBdd*>> waiting;
    std::vector<std::pair<const CBdd*, CBdd*>> clones;
    clones.reserve(static_cast<std::size_t>(count));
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
        clones.emplace_back(source, clone);
        if (source->GetAssoList().GetCount() != 0)
            waiting.emplace_back(clone, source);
        AdoptEntity(clone);
        // The entities a deleted layer or group left erased keep it deleted in the copy.
        if (!clone->IsErased() && !groups.test(clone->GetGroup()))
        {
            groups.set(clone->GetGroup());
            FindOrCreateGroup(clone->GetGroup());
        }
        if (!clone->IsErased() && !layers.test(clone->GetLayer()))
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
    // Each association names the clone of its very target: numbers may repeat (an entity made
    // since the last save numbered as an older one), and a copy bound by number would then tie a
    // dimension or a profile to another entity. A target outside the source is found by number,
    // as reading the file would find it.
    std::sort(clones.begin(), clones.end());
    const auto cloneOf = [&clones](const CBdd* source) -> CBdd* {
        const auto found =
            std::lower_bound(clones.begin(), clones.end(), std::pair<const CBdd*, CBdd*>(source, nullptr));
        return found != clones.end() && found->first == source ? found->second : nullptr;
    };
    for (const auto& [clone, source] : waiting)
    {
        CListAsso& associations = const_cast<CBdd*>(source)->GetAssoList();
        for (int32_t k = 1; k <= associations.GetCount(); ++k)
        {
            const CBdd* target = associations.PeekTargetAt(k);
            if (!target || target == source)
                continue;
            if (CBdd* targetClone = cloneOf(target))
                clone->GetAssoList().Add(associations.GetKindAt(k), targetClone);
            else
            {
                CListAsso outside;
                outside.Add(associations.GetKindAt(k), const_cast<CBdd*>(target));
                clone->GetAssoList().AppendResolved(outside, clone, byNumber);
            }
        }
    }
    // The entities Restore would bring back, as the source would: a step undone or redone keeps
    // them.
    for (std::size_t slot = 0; slot < m_erased.size(); ++slot)
        m_erased[slot] = other.m_erased[slot] ? cloneOf(other.m_erased[slot]) : nullptr;
    return *this;
}
