#pragma once

#include <Framework/CObject.h>

#include <cstdint>
#include <vector>

// One entry of the native drawing file's entity table: the record's type code (5000 the group
// and layer block, 0 the closing entry) and the absolute offset of its tag 1 byte (of the
// table's own tag 255 byte for the closing entry).
class CFicTableDesElt : public CObject
{
public:
    CFicTableDesElt() = default;
    CFicTableDesElt(int32_t type, uint32_t offset) : m_type(type), m_offset(offset) {}

    int32_t GetType() const { return m_type; }
    uint32_t GetOffset() const { return m_offset; }

private:
    int32_t m_type = 0;
    uint32_t m_offset = 0;
};

using CFicTableDes = std::vector<CFicTableDesElt>;
