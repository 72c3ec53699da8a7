/*
 * Collects entities by linking them; appending walks another base from key 1 and refuses itself,
 * since it would grow while read.
 */
#include <Input/CListe.h>

CListe::~CListe() { DropNodes(false); }

void CListe::AddReference(CBdd* entity) { LinkEntity(entity); }

void CListe::AppendAll(CSuperBase* other)
{
    if (!other || other == this)
        return;
    for (int32_t key = 1; key <= other->GetCount(); ++key)
        AddReference(other->GetEntityAt(key));
}

void CListe::AppendAllEx(CSuperBase* other) { AppendAll(other); }

void CListe::RemoveAll() { DropNodes(false); }
