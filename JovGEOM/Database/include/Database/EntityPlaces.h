#pragma once

#include <cstdint>

// A count raised by every change that can move an entity held by a database or change which
// entities a database lists (a link, a replacement, an owner, a segment's or an arc's place).
// What is derived from the places of a drawing's entities, the pick index, is built again when
// the count has moved since it was built.
uint64_t EntityPlacesRevision();
void RaiseEntityPlacesRevision();
