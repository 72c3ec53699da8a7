// The body of the native drawing file: header section, group and layer block, entity records and
// entity table, written and read by the drawing database (CSuperBase). Each entity writes and
// reads its own record; this file frames them.

#include <Database/CBdd.h>
#include <Database/CFicAssoElt.h>
#include <Database/CSuperBase.h>
#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Compound/EntityRecordClasses.h>
#include <Framework/CDiskFile.h>
#include <Framework/CFile.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>
#include <Services/StatusMessage.h>

#include <sys/stat.h>

#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace
{
constexpr int kShort = des99::kResultShortRead;
// Entities between two steps of the status-bar progress.
constexpr int32_t kProgressStep = 1024;

void WriteDate(RecordWriter& out, uint8_t tag, std::time_t& when)
{
    // An unset date is stamped with the time of writing, so that no reader meets a date out of range.
    if (when <= 0)
        when = std::time(nullptr);
    std::tm local{};
    localtime_r(&when, &local);
    out.WriteU8(tag);
    const int32_t fields[6] = {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                               local.tm_hour, local.tm_min,     local.tm_sec};
    for (int32_t f : fields)
        out.WriteI32(f);
}

// mktime looks the zone file up again on every call, and every sub-drawing's body carries its
// two dates, mostly the same ones: the last answer is kept for the same fields in the same TZ.
std::time_t LocalToTime(std::tm local)
{
    struct Last
    {
        int fields[6] = {-1, -1, -1, -1, -1, -1};
        std::string zone;
        std::time_t when = 0;
    };
    thread_local Last last;
    const int fields[6] = {local.tm_mday, local.tm_mon, local.tm_year, local.tm_hour, local.tm_min, local.tm_sec};
    const char* tz = std::getenv("TZ");
    const std::string_view zone = tz ? tz : "";
    if (std::equal(std::begin(fields), std::end(fields), std::begin(last.fields)) && zone == last.zone)
        return last.when;
    const std::time_t when = std::mktime(&local);
    std::copy(std::begin(fields), std::end(fields), std::begin(last.fields));
    last.zone = zone;
    last.when = when;
    return when;
}

// false when the date cannot be read; a date out of range throws.
bool ReadDate(RecordReader& in, std::time_t& when)
{
    int32_t f[6] = {};
    for (int32_t& value : f)
        if (!in.ReadI32(value))
            return false;
    const int32_t day = f[0], month = f[1], year = f[2], hour = f[3], minute = f[4], second = f[5];
    if (year < 1970 || year > 99999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::range_error("drawing header date out of range");
    std::tm local{};
    local.tm_mday = day;
    local.tm_mon = month - 1;
    local.tm_year = year - 1900;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    when = LocalToTime(local);
    return true;
}

void PatchU32(CFile& file, uint64_t at, uint32_t value)
{
    const uint64_t back = file.GetPosition();
    file.Seek(static_cast<int64_t>(at), CFile::begin);
    RecordWriter(file).WriteU32(value);
    file.Seek(static_cast<int64_t>(back), CFile::begin);
}

uint32_t Offset32(uint64_t position)
{
    // Offsets are uint32 in the file: a body cannot reach past 4 GB.
    if (position > UINT32_MAX)
        throw std::length_error("drawing file larger than 4 GB");
    return static_cast<uint32_t>(position);
}

// ----- finding the end of a record by its layout (tolerant read) -----

// Passes over one item whose tag was just read, by the tag-size rule and its known exceptions.
bool SkipItem(RecordReader& in, uint8_t tag, int32_t recordType)
{
    if (recordType == des99::kTypeNurbs)
    {
        uint32_t count = 0;
        switch (tag)
        {
        case des99::kTagNurbsDegree:
            return in.Skip(4);
        case des99::kTagNurbsPointCount:
            return in.ReadU32(count) && count <= in.Remaining() / 19 && in.Skip(uint64_t{19} * count);
        case des99::kTagNurbsKnotCount:
            return in.ReadU32(count) && count <= in.Remaining() / 9 && in.Skip(uint64_t{9} * count);
        default:
            break;
        }
    }
    return in.SkipPayload(tag);
}

bool SkipNames(RecordReader& in)
{
    uint32_t count = 0;
    if (!in.ReadU32(count) || count > in.Remaining() / 5)
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t length = 0;
        if (!in.Skip(1) || !in.ReadU32(length) || !in.Skip(length))
            return false;
    }
    return true;
}

bool SkipEmbeddedBody(CFile& file, RecordReader& in, uint64_t& end);

// From just after the type code: the offset where the record ends, or false for damage. The scan
// stays before limit (0: the file's end), the end of the body that holds the record: a length
// or table offset of a damaged record must not carry it into what follows the body.
bool FindRecordEnd(CFile& file, int32_t type, uint64_t limit, uint64_t& end)
{
    RecordReader in(file, limit);
    if (type == des99::kTypeGroupLayerBlock)
    {
        if (!SkipNames(in) || !SkipNames(in))
            return false;
        end = in.GetPosition();
        return true;
    }
    for (;;)
    {
        const uint64_t at = in.GetPosition();
        uint8_t tag = 0;
        if (!in.ReadU8(tag))
            return false;
        if (tag == des99::kTagRecord || tag == des99::kTagTable)
        {
            end = at;
            return true;
        }
        if (type == des99::kTypeSubDrawing && tag == des99::kTagSubDrawingBody)
            return SkipEmbeddedBody(file, in, end);
        if (type == des99::kTypeSubDrawing && tag == des99::kTagSubDrawingNoBody)
            continue;
        if (!SkipItem(in, tag, type))
            return false;
    }
}

// A body embedded after tag 213: its header up to tag 95, then its table; the record ends after it.
bool SkipEmbeddedBody(CFile& file, RecordReader& in, uint64_t& end)
{
    uint8_t tag = 0;
    for (;;)
    {
        if (!in.ReadU8(tag))
            return false;
        if (tag == des99::kTagTableOffset)
            break;
        const bool date = tag == des99::kTagCreated || tag == des99::kTagModified;
        if (!(date ? in.Skip(des99::kDateSize) : in.SkipPayload(tag)))
            return false;
    }
    uint32_t tableOffset = 0;
    uint32_t count = 0;
    // The table lies ahead, or the scan could go round for ever, and before the limit.
    if (!in.ReadU32(tableOffset) || tableOffset < in.GetPosition() || tableOffset >= in.GetLimit())
        return false;
    file.Seek(tableOffset, CFile::begin);
    if (!in.ReadU8(tag) || tag != des99::kTagTable || !in.ReadU32(count) || count > in.Remaining() / 8 ||
        !in.Skip(uint64_t{8} * count))
        return false;
    end = in.GetPosition();
    return true;
}

// ----- the reading pass -----

struct ReadPass
{
    CSuperBase& db;
    CFile& file;
    int32_t mode;
    // The part of the file the body may occupy: [lower, upper).
    uint64_t lower;
    uint64_t upper;
    PendingAssociations pending;
    // The entity of each record by its number - 3 (null for a record passed over or dropped).
    std::vector<CBdd*> byNumber;

    int32_t ReadGroupsAndLayers(uint64_t end)
    {
        RecordReader in(file, end);
        db.ClearTables();
        for (int table = 0; table < 2; ++table)
        {
            uint32_t count = 0;
            if (!in.ReadU32(count) || count > in.Remaining() / 5)
                return kShort;
            for (uint32_t i = 0; i < count; ++i)
            {
                uint8_t id = 0;
                std::string name;
                if (!in.ReadU8(id) || !in.ReadText(name))
                    return kShort;
                if (table == 0)
                    db.AddGroup(des99::ReduceGroupId(id), name);
                else
                    db.AddLayer(id, name);
            }
        }
        return 0;
    }

    // The record whose type code was just read, up to end; the record's number is given whether
    // it is read or not.
    int32_t ReadRecord(int32_t type, uint64_t end)
    {
        if (type == des99::kTypeGroupLayerBlock)
            return ReadGroupsAndLayers(end);
        byNumber.push_back(nullptr);
        const EntityRecordClass* kind = FindEntityRecordClass(type);
        if (!kind)
            return 0;
        std::unique_ptr<CBdd> entity(kind->make(db));
        const std::size_t firstPending = pending.size();
        int32_t result = 0;
        try
        {
            result = entity->ReadWriteDes(&file, mode, static_cast<uint32_t>(end), &pending);
        }
        catch (const CFileException&)
        {
            throw;
        }
        catch (const std::exception&)
        {
            // A list-access error inside a record.
            result = -1;
        }
        if (result != 0)
        {
            // The entity goes: so do the associations it read. Through the table a damaged
            // picture is only left out; the records after it are read.
            pending.resize(firstPending);
            return mode == 0 && type == des99::kTypePicture ? 0 : result;
        }
        byNumber.back() = entity.get();
        db.AddEntity(entity.release());
        return 0;
    }

    int32_t ThroughTable(const CFicTableDes& table)
    {
        byNumber.reserve(table.size());
        RecordReader in(file, 0);
        for (std::size_t i = 0; i + 1 < table.size(); ++i)
        {
            const uint64_t at = table[i].GetOffset();
            const uint64_t end = table[i + 1].GetOffset();
            if (at < lower || at + 5 > end || end > upper)
                return kShort;
            file.Seek(static_cast<int64_t>(at), CFile::begin);
            uint8_t tag = 0;
            int32_t type = 0;
            if (!in.ReadU8(tag) || !in.ReadI32(type))
                return kShort;
            if (tag != des99::kTagRecord || type != table[i].GetType())
                return des99::kResultTypeMismatch;
            if (const int32_t result = ReadRecord(type, end); result != 0)
                return result;
        }
        return 0;
    }

    int32_t Sequential()
    {
        RecordReader in(file, upper);
        for (uint64_t p = file.GetPosition();;)
        {
            file.Seek(static_cast<int64_t>(p), CFile::begin);
            uint8_t tag = 0;
            if (!in.ReadU8(tag))
                return kShort;
            if (tag == des99::kTagTable)
            {
                uint32_t count = 0;
                return in.ReadU32(count) && count <= in.Remaining() / 8 && in.Skip(uint64_t{8} * count) ? 0 : kShort;
            }
            if (tag != des99::kTagRecord)
                return des99::kResultTypeMismatch;
            int32_t type = 0;
            uint64_t end = 0;
            if (!in.ReadI32(type))
                return kShort;
            const uint64_t start = file.GetPosition();
            if (!FindRecordEnd(file, type, upper, end))
                return kShort;
            file.Seek(static_cast<int64_t>(start), CFile::begin);
            if (const int32_t result = ReadRecord(type, end); result != 0)
                return result;
            p = end;
        }
    }

    // Each association finds its target by the target's record number, whether the target
    // carries associations itself or not.
    void LinkAssociations() { LinkPendingAssociations(pending, byNumber); }
};

void ShowProgress(int32_t showProgress, int position, int range)
{
    if (showProgress)
        ShowStatusProgress(position, range);
}
} // namespace

int32_t CSuperBase::ReadWriteDes(CFile* file, int32_t mode, int32_t showProgress, int32_t saveStamp)
{
    if (!file)
        return des99::kResultNoFile;
    CFicTableDes table;
    if (mode == 1)
    {
        Profile::CProfile& profile = GetProgramProfile();
        m_company = profile.GetProfileString("Preferences", "societe", "");
        m_user = profile.GetProfileString("Preferences", "utilisateur", "");
        RecordWriter out(*file);
        out.WriteU8(des99::kTagHeaderOffset);
        const uint64_t headerOffsetAt = file->GetPosition();
        out.WriteU32(0);
        out.WriteTagText(des99::kTagCompany, m_company);
        out.WriteTagText(des99::kTagUser, m_user);
        out.WriteTagText(des99::kTagComment, m_comment);
        if (saveStamp)
            ++m_revision;
        out.WriteTagI32(des99::kTagRevision, m_revision);
        WriteDate(out, des99::kTagCreated, m_created);
        if (saveStamp)
            m_modified = std::time(nullptr);
        WriteDate(out, des99::kTagModified, m_modified);
        PatchU32(*file, headerOffsetAt, Offset32(file->GetPosition()));
        out.WriteU8(des99::kTagTableOffset);
        const uint64_t tableOffsetAt = file->GetPosition();
        out.WriteU32(0);
        if (const int32_t result = ReadWriteDesEntities(file, 1, &table, showProgress); result != 0)
            return result;
        PatchU32(*file, tableOffsetAt, Offset32(file->GetPosition()));
        return ReadWriteDesTable(file, 1, &table);
    }

    return ReadBody(*file, mode, showProgress, 0, 0);
}

int32_t CSuperBase::ReadEmbeddedBody(CFile* file, int32_t mode, uint64_t limit)
{
    if (!file)
        return des99::kResultNoFile;
    return ReadBody(*file, mode, 0, file->GetPosition(), limit);
}

int32_t CSuperBase::ReadBody(CFile& fileRef, int32_t mode, int32_t showProgress, uint64_t lower, uint64_t upper)
{
    CFile* file = &fileRef;
    if (upper == 0 || upper > file->GetLength())
        upper = file->GetLength();
    CFicTableDes table;
    ClearTables();
    RecordReader in(*file, upper);
    for (;;)
    {
        uint8_t tag = 0;
        if (!in.ReadU8(tag))
            return kShort;
        if (tag == des99::kTagTableOffset)
            break;
        bool ok = true;
        switch (tag)
        {
        case des99::kTagHeaderOffset:
            ok = in.Skip(4);
            break;
        case des99::kTagRevision:
            ok = in.ReadI32(m_revision);
            break;
        case des99::kTagCompany:
            ok = in.ReadText(m_company);
            break;
        case des99::kTagUser:
            ok = in.ReadText(m_user);
            break;
        case des99::kTagComment:
            ok = in.ReadText(m_comment);
            break;
        case des99::kTagCreated:
            ok = ReadDate(in, m_created);
            break;
        case des99::kTagModified:
            ok = ReadDate(in, m_modified);
            break;
        default:
            break; // a stray byte goes alone
        }
        if (!ok)
            return kShort;
    }
    struct stat st
    {
    };
    if (!file->GetFilePath().empty() && ::stat(file->GetFilePath().c_str(), &st) == 0)
        m_fileDate = st.st_atime;
    uint32_t tableOffset = 0;
    if (!in.ReadU32(tableOffset))
        return kShort;
    if (mode == 0)
    {
        if (tableOffset < lower || tableOffset >= upper)
            return kShort;
        file->Seek(tableOffset, CFile::begin);
        if (const int32_t result = ReadWriteDesTable(file, 0, &table, upper); result != 0)
            return result;
    }
    return ReadEntitiesWithin(*file, mode, table, showProgress, lower, upper);
}

int32_t CSuperBase::ReadWriteDesEntities(CFile* file, int32_t mode, CFicTableDes* table, int32_t showProgress)
{
    if (!file || !table)
        return des99::kResultNoFile;
    if (mode == 1)
    {
        RecordWriter out(*file);
        // The block, the records and the table's end.
        table->reserve(table->size() + static_cast<std::size_t>(m_count) + 2);
        table->emplace_back(des99::kTypeGroupLayerBlock, Offset32(file->GetPosition()));
        out.WriteTagI32(des99::kTagRecord, des99::kTypeGroupLayerBlock);
        out.WriteU32(static_cast<uint32_t>(m_groups.size()));
        for (const auto& group : m_groups)
        {
            out.WriteU8(group->GetId());
            out.WriteText(group->GetName());
        }
        out.WriteU32(static_cast<uint32_t>(m_layers.size()));
        for (const auto& layer : m_layers)
        {
            out.WriteU8(layer->GetId());
            out.WriteText(layer->GetName());
        }
        ShowProgress(showProgress, 0, m_count);
        int32_t done = 0;
        for (EntityNode* node = m_head; node; node = node->next)
        {
            CBdd* entity = node->entity;
            if (++done % kProgressStep == 0)
                ShowProgress(showProgress, done, -1);
            if (!entity || entity->IsErased())
                continue;
            const uint32_t at = Offset32(file->GetPosition());
            if (FindEntityRecordClass(entity->GetType()))
            {
                // A record that cannot be written fails the save: no file misses a record.
                if (const int32_t result = entity->ReadWriteDes(file, 1, 0, nullptr); result != 0)
                {
                    ShowProgress(showProgress, -1, 0);
                    return result;
                }
            }
            else
                out.WriteTagI32(des99::kTagRecord, entity->GetType());
            table->emplace_back(entity->GetType(), at);
        }
        ShowProgress(showProgress, -1, 0);
        return 0;
    }

    return ReadEntitiesWithin(*file, mode, *table, showProgress, 0, file->GetLength());
}

int32_t CSuperBase::ReadEntitiesWithin(CFile& file, int32_t mode, CFicTableDes& table, int32_t showProgress,
                                       uint64_t lower, uint64_t upper)
{
    ReadPass pass{*this, file, mode, lower, upper, {}, {}};
    ShowProgress(showProgress, 0, static_cast<int>(table.size()));
    const int32_t result = mode == 0 ? pass.ThroughTable(table) : pass.Sequential();
    ShowProgress(showProgress, -1, 0);
    // A failed read through the table is given up whole (the file reader empties the drawing);
    // the tolerant read keeps what it read, linked.
    if (result != 0 && mode == 0)
        return result;
    pass.LinkAssociations();
    NotifyDatabaseChanged();
    return result;
}

int32_t CSuperBase::ReadWriteDesTable(CFile* file, int32_t mode, CFicTableDes* table, uint64_t end)
{
    if (!file || !table)
        return des99::kResultNoFile;
    if (mode == 1)
    {
        table->emplace_back(des99::kTypeTableEnd, Offset32(file->GetPosition()));
        RecordWriter out(*file);
        out.WriteU8(des99::kTagTable);
        out.WriteU32(static_cast<uint32_t>(table->size()));
        for (const CFicTableDesElt& pair : *table)
        {
            out.WriteI32(pair.GetType());
            out.WriteU32(pair.GetOffset());
        }
        return 0;
    }
    RecordReader in(*file, end);
    uint8_t tag = 0;
    uint32_t count = 0;
    if (!in.ReadU8(tag) || tag != des99::kTagTable || !in.ReadU32(count) || count > in.Remaining() / 8)
        return kShort;
    table->clear();
    table->reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        int32_t type = 0;
        uint32_t offset = 0;
        if (!in.ReadI32(type) || !in.ReadU32(offset))
            return kShort;
        table->emplace_back(type, offset);
    }
    return 0;
}
