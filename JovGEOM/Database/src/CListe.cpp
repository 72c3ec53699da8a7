#include <Database/CListe.h>

#include <Database/CBdd.h>

#include <algorithm>
#include <cfloat>

CListe::~CListe() { DropNodes(false); }

void CListe::AddReference(CBdd* entity)
{
    if (!entity)
        return;
    // Linked as it is: its owner and number never change, not even for a moment (an owner
    // changed would outdate its database's pick index).
    LinkEntity(entity);
    CompleteTablesFor(entity);
}

void CListe::AppendAll(CSuperBase* other)
{
    if (!other || other == this)
        return;
    for (int32_t key = 1; key <= other->GetCount(); ++key)
        AddReference(other->GetEntityAt(key));
}

void CListe::AppendAllEx(CSuperBase* other) { AppendAll(other); }

void CListe::RemoveAll() { DropNodes(false); }

void CListe::GetAllExtents(CEG* engine, float box[4])
{
    box[0] = box[1] = FLT_MAX;
    box[2] = box[3] = -FLT_MAX;
    const int32_t current = GetCurrentKey();
    for (int32_t key = 1; key <= GetCount(); ++key)
    {
        CBdd* entity = GetEntityAt(key);
        if (!entity)
            continue;
        float own[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
        entity->UpdateExtents(engine, own);
        box[0] = std::min(box[0], own[0]);
        box[1] = std::min(box[1], own[1]);
        box[2] = std::max(box[2], own[2]);
        box[3] = std::max(box[3], own[3]);
    }
    GoTo(current);
}
