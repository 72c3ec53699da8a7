#pragma once

#include <Framework/CObject.h>

#include <cstdint>

class CBdd;

// One entry of a selection result list: the entity it refers to (not owned), its ordering key,
// its 1-based number, the value its pick gave it and its removal mark.
class CListSelectELT : public CObject
{
public:
    int32_t key = 0;
    int32_t number = 0;
    int32_t value = 1;
    int32_t marked = 0;
    CBdd* entity = nullptr;
    CListSelectELT* next = nullptr;
    CListSelectELT* previous = nullptr;
};
