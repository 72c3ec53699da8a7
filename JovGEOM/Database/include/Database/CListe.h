#pragma once

#include <Database/CSuperBase.h>

// A list of references to entities: walked like a database, but adding to it, clearing it and
// destroying it never renumbers, re-owns or deletes an entity.
class CListe : public CSuperBase
{
public:
    CListe() = default;
    // Lets go of the nodes; the entities stay alive.
    ~CListe() override;

    // Appends the entity, keeping its owner and number; the tables learn its attributes.
    void AddReference(CBdd* entity);
    // References to every entity of other, in key order; nothing when other is this list, and no
    // listener is told.
    void AppendAll(CSuperBase* other) override;
    void AppendAllEx(CSuperBase* other) override;
    // Empties the list without deleting its entities; the tables stay.
    void RemoveAll() override;
    bool OwnsEntities() const override { return false; }
    // box = (xmin, ymin, xmax, ymax) over every listed entity, hidden ones included; the inverted
    // infinite box for an empty list. The current node stays.
    void GetAllExtents(CEG* engine, float box[4]);
};
