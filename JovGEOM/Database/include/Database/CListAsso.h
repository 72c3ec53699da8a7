#pragma once

#include <Database/CAsso.h>
#include <Database/CFicAssoElt.h>
#include <Database/IndexedList.h>
#include <Framework/CObject.h>

#include <cstdint>
#include <vector>

class CBdd;
class CFile;
class CSuperBase;

// The associations of an entity, indexed from 1. The list owns its items, not their targets.
class CListAsso : public CObject, public IndexedList<CAsso>
{
public:
    // Answer of the indexed kind operations for an index that does not exist.
    static constexpr uint8_t NoKind = 0xFF;

    CListAsso() = default;
    explicit CListAsso(int32_t /*ignored*/) {}

    void AddCopy(const CAsso& association);
    void Add(uint8_t kind, CBdd* target);

    // The item at index k, made current; std::out_of_range when there is none.
    CAsso& operator[](int32_t k);

    uint8_t GetKindAt(int32_t k);
    // 1, or NoKind when the index does not exist.
    uint8_t SetKindAt(int32_t k, uint8_t kind);
    CBdd* GetTargetAt(int32_t k);
    // The target of item k, 1 <= k <= count, leaving the current item where it is.
    CBdd* PeekTargetAt(int32_t k) const { return Peek(k).GetTarget(); }

    // The association record (tag 200) of the native drawing file. Mode 1 writes it at the
    // file's position as WriteDes does for owner's database; modes 0 and 2 read it from just
    // after its tag byte into pending, with owner as the owner of every item, and leave this list
    // alone. end bounds the reading (the end of the entity's record; 0: the end of the file).
    // Results: 0, 165 (the record is cut short or its count does not fit its length), 166 (no
    // file, or no pending array to read into).
    int32_t ReadWriteDes(CFile* file, int32_t mode, uint64_t end, PendingAssociations* pending, CBdd* owner) const;
    // The record of an entity of database, with the items the file can name: those whose target
    // is an entity of database that is not erased. The list itself is left as it is, so that a
    // save or an export changes nothing of the drawing (an erased target comes back with its
    // link). 0.
    int32_t WriteDes(CFile& file, const CSuperBase* database) const;
    // How many items WriteDes writes.
    int32_t WrittenCount(const CSuperBase* database) const;

    // Appends (owner, kind, target's number) to pending for every item with a target: 1, or 0
    // when the list is empty.
    int32_t CollectPending(CBdd* owner, PendingAssociations& pending) const;
    // Appends, in source's order, each item of source whose target's number names an entity of
    // byNumber (resolved as LinkPendingAssociations does, owner standing for the items' owner),
    // with that entity as target: what collecting and linking give, without pending items. The
    // count appended.
    int32_t AppendResolved(const CListAsso& source, CBdd* owner, const std::vector<CBdd*>& byNumber);

    // Same count and, index by index, the same kind and target.
    bool operator==(const CListAsso& other) const { return SameItems(other); }
    bool operator!=(const CListAsso& other) const { return !SameItems(other); }
};

// Gives each pending association to its owner's list, its target found by number: byNumber[n - 3]
// is the entity numbered n (null for none). An item naming no entity, or its own owner, is
// dropped. The native reader and the database copy both resolve through here; pending ends empty.
void LinkPendingAssociations(PendingAssociations& pending, const std::vector<CBdd*>& byNumber);
