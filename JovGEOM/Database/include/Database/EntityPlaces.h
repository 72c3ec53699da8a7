#pragma once

#include <cstdint>

// A count raised by every change that can move an entity held by a database or change which
// entities a database lists (a link, a replacement, an owner, a segment's or an arc's place).
// What is derived from the places of a drawing's entities, the pick index, is built again when
// the count has moved since it was built.
uint64_t EntityPlacesRevision();
void RaiseEntityPlacesRevision();

// While one is alive on a thread, the raises made on that thread count as one, made when the
// outermost goes or when the thread reads the count (none when nothing raised it): the hand-back
// of a whole sheet's copies sets four values of each entity it moves, and each raise was a locked
// add that waited for the entity's lines to come.
class EntityPlacesBatch
{
public:
    EntityPlacesBatch();
    ~EntityPlacesBatch();
    EntityPlacesBatch(const EntityPlacesBatch&) = delete;
    EntityPlacesBatch& operator=(const EntityPlacesBatch&) = delete;
};
