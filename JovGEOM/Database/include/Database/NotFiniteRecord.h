#pragma once

#include <Database/CBdd.h>

// The common record of an entity that is never finite once read, whatever the record held (the
// radius and line-type setters would make it finite).
inline int32_t ReadWriteDesNotFinite(CBdd& entity, CFile* file, int32_t mode, uint32_t end,
                                     PendingAssociations* pending)
{
    const int32_t result = entity.CBdd::ReadWriteDes(file, mode, end, pending);
    if (mode != 1)
        entity.SetFinite(0);
    return result;
}
