#pragma once

#include <Database/CBdd.h>
#include <Database/RecordReader.h>
#include <Des99Format/Des99Format.h>

// A segment that carries its perforation record among its own tags, as the perforated classes
// do: the common record with one class tag.
class PerforatedSegment : public CBdd
{
public:
    PerforatedSegment() : CBdd(des99::kTypeSegment) {}

protected:
    int32_t WriteOwnTags(CFile& file) override { return WritePerfoRecord(file); }
    bool ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations&, int32_t& result) override
    {
        if (tag != des99::kTagPerforation)
            return false;
        result = ReadPerfoRecord(in);
        return true;
    }
};
