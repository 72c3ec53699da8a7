/*
 * Stores, loads and links lists of associations, each a kind byte and a pointer to a target
 * entity. A file holds the target's number instead of the pointer, so a load only gathers kind and
 * number pairs in a pending list: the record a number names may come later in the file. Once the
 * vector of entities by number is filled, LinkPendingAssociations turns the pairs into pointers.
 * CollectPending and AppendResolved do the same two steps from a list in memory. Positions in a
 * list run from 1.
 */
#include <Database/CListAsso.h>

#include <Database/CBdd.h>
#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CFile.h>

#include <stdexcept>

namespace
{
constexpr uint32_t kItemSize = 5; // kind byte, uint32 target number

// byNumber[number - 3], or null when no entity has the number or it is the owner's own.
CBdd* ResolveTarget(int32_t number, const CBdd* owner, const std::vector<CBdd*>& byNumber)
{
    // The first entity of a database is numbered 3, so number 3 is index 0 and number 10 is index
    // 7. The subtraction is made in 64 bits because a damaged file can hold a number near
    // INT32_MIN, which would overflow in 32.
    const int64_t index = int64_t{number} - 3;
    if (index < 0 || index >= static_cast<int64_t>(byNumber.size()))
        return nullptr;
    CBdd* target = byNumber[static_cast<std::size_t>(index)];
    return target != owner ? target : nullptr;
}

// A target erased or outside the database would be written with a number that names another
// record of the file, or none.
bool IsWritten(const CAsso& item, const CSuperBase* database)
{
    const CBdd* target = item.GetTarget();
    return target && !target->IsErased() && target->GetOwner() == database;
}
} // namespace

// Must apply the same test as the loop of WriteDes: the count and the length go out before the
// items, and a difference would leave a record whose frame does not match its content.
int32_t CListAsso::WrittenCount(const CSuperBase* database) const
{
    int32_t written = 0;
    for (int32_t k = 1; k <= GetCount(); ++k)
        written += IsWritten(Peek(k), database) ? 1 : 0;
    return written;
}

int32_t CListAsso::WriteDes(CFile& file, const CSuperBase* database) const
{
    const auto written = static_cast<uint32_t>(WrittenCount(database));
    RecordWriter out(file);
    out.WriteU8(des99::kTagAssociations);
    // The length covers the count field and the items but not itself: three associations give 3 *
    // 5 + 4 = 19.
    out.WriteU32(written * kItemSize + 4);
    out.WriteU32(written);
    for (int32_t k = 1; k <= GetCount(); ++k)
    {
        const CAsso& item = Peek(k);
        if (!IsWritten(item, database))
            continue;
        out.WriteU8(item.GetKind());
        out.WriteI32(item.GetTarget()->GetNumber());
    }
    return 0;
}

void CListAsso::AddCopy(const CAsso& association) { AppendItem(association); }

void CListAsso::Add(uint8_t kind, CBdd* target) { AppendItem(CAsso(kind, target)); }

CAsso& CListAsso::operator[](int32_t k)
{
    CAsso* item = ItemAt(k);
    if (!item)
        throw std::out_of_range("Invalid index required in CListAsso::operator[]");
    return *item;
}

uint8_t CListAsso::GetKindAt(int32_t k)
{
    const CAsso* item = ItemAt(k);
    return item ? item->GetKind() : NoKind;
}

uint8_t CListAsso::SetKindAt(int32_t k, uint8_t kind)
{
    CAsso* item = ItemAt(k);
    if (!item)
        return NoKind;
    item->SetKind(kind);
    return 1;
}

CBdd* CListAsso::GetTargetAt(int32_t k)
{
    const CAsso* item = ItemAt(k);
    return item ? item->GetTarget() : nullptr;
}

// Mode 1 writes; another mode reads. The read starts at the length, so the tag byte that WriteDes
// puts first must already be consumed. This list is not changed by a read: the pairs go to
// pending, with owner as the entity they belong to.
int32_t CListAsso::ReadWriteDes(CFile* file, int32_t mode, uint64_t end, PendingAssociations* pending,
                                CBdd* owner) const
{
    if (!file)
        return des99::kResultNoFile;
    if (mode == 1)
        return WriteDes(*file, owner ? owner->GetOwner() : nullptr);

    if (!pending)
        return des99::kResultNoFile;
    RecordReader in(*file, end);
    uint32_t length = 0;
    uint32_t count = 0;
    // The test for less than 4 comes before each use of length - 4, which is unsigned and would
    // wrap to a huge value.
    if (!in.ReadU32(length) || length < 4 || length > in.Remaining() || !in.ReadU32(count))
        return des99::kResultShortRead;
    const uint64_t itemEnd = in.GetPosition() + (length - 4);
    // The count must fit the bytes the item holds; a damaged count must not drive allocations.
    if (count > (length - 4) / kItemSize)
        return des99::kResultShortRead;
    for (; count != 0; --count)
    {
        uint8_t kind = 0;
        int32_t number = 0;
        if (!in.ReadU8(kind) || !in.ReadI32(number))
            return des99::kResultShortRead;
        // The kind passes through a signed byte and LinkPendingAssociations casts it back, so 200
        // travels as -56 and ends as 200 again.
        pending->push_back(std::make_unique<CFicAssoElt>(owner, static_cast<int8_t>(kind), number));
    }
    // The stored length frames the item.
    in.Skip(itemEnd - in.GetPosition());
    return 0;
}

// Returns 1 for a list that is not empty, even when none of its items has a target and nothing was
// added to pending.
int32_t CListAsso::CollectPending(CBdd* owner, PendingAssociations& pending) const
{
    if (GetCount() == 0)
        return 0;
    for (int32_t k = 1; k <= GetCount(); ++k)
    {
        const CAsso& item = Peek(k);
        if (item.GetTarget())
            pending.push_back(std::make_unique<CFicAssoElt>(owner, static_cast<int8_t>(item.GetKind()),
                                                            item.GetTarget()->GetNumber()));
    }
    return 1;
}

// Only the number of a source target is used, so the link goes to the entity that has this number
// in byNumber. Items without a match, or that would point to owner itself, are dropped; the result
// counts those kept.
int32_t CListAsso::AppendResolved(const CListAsso& source, CBdd* owner, const std::vector<CBdd*>& byNumber)
{
    int32_t appended = 0;
    for (int32_t k = 1; k <= source.GetCount(); ++k)
    {
        const CAsso& item = source.Peek(k);
        if (!item.GetTarget())
            continue;
        if (CBdd* target = ResolveTarget(item.GetTarget()->GetNumber(), owner, byNumber))
        {
            AppendItem(CAsso(item.GetKind(), target));
            ++appended;
        }
    }
    return appended;
}

// Run this when byNumber holds the entities, since a pair whose number finds no target is dropped:
// the list is emptied whether or not its items could be linked.
void LinkPendingAssociations(PendingAssociations& pending, const std::vector<CBdd*>& byNumber)
{
    for (const auto& item : pending)
        if (CBdd* target = ResolveTarget(item->GetTargetNumber(), item->GetOwner(), byNumber))
            item->GetOwner()->GetAssoList().Add(static_cast<uint8_t>(item->GetKind()), target);
    pending.clear();
}
