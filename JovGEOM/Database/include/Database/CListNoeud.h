#pragma once

#include <Database/CNoeud.h>
#include <Database/IndexedList.h>
#include <Framework/CObject.h>

#include <cstdint>
#include <string>

class CEG;

// The nodes of a structure-analysis entity, indexed from 1, with the protocol of CListAsso.
class CListNoeud : public CObject, public IndexedList<CNoeud>
{
public:
    void Add(const CNoeud& node);
    // A node named by the number in decimal.
    void AddNumbered(int32_t number, float x, float y, float z);
    void AddNamed(const std::string& name, float x, float y, float z);

    // The node at index k, made current; std::out_of_range when there is none.
    CNoeud& operator[](int32_t k);

    // box (xmin, ymin, xmax, ymax) := the extent of the nodes projected through the engine's 3D
    // view; unchanged when the list is empty or there is no engine.
    void GetExtents(const CEG* engine, float box[4]) const;

    // Walks the nodes from the head: out[i] := each node whose node number is
    // numbers[i], until every number was found.
    // 1 when every number was found, else 0 (entries not found keep their content).
    int32_t FindByNumbers(int32_t n, const int32_t numbers[], CNoeud out[]) const;

    bool operator==(const CListNoeud& other) const { return SameItems(other); }
    bool operator!=(const CListNoeud& other) const { return !SameItems(other); }
};
