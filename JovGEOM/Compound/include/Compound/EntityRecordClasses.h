#pragma once

#include <Database/CBdd.h>

#include <cstdint>

class CSuperBase;

// The entity classes the native drawing file's body builds from their records, by type code. A
// record of a type not listed is passed over (no entity) in both read modes; when writing, an
// entity of such a type is written as its tag 1 and type code alone.
struct EntityRecordClass
{
    EntityTypeCode type;
    // A default entity of the class, ready to read its record; the caller owns it.
    CBdd* (*make)(CSuperBase& owner);
};

// Null for a type that has no class here.
const EntityRecordClass* FindEntityRecordClass(EntityTypeCode type);
