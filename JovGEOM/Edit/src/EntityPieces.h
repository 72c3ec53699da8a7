#pragma once

#include <Database/CBdd.h>
#include <Compound/EntityWalk.h>

#include <cstdint>
#include <memory>

// A clone of source whose geometry change ignores the copied locks (the piece is part of what the
// locks protected), then gets them back. Null when source cannot be cloned.
template <class Change>
std::unique_ptr<CBdd> Piece(CBdd& source, Change change)
{
    std::unique_ptr<CBdd> piece(GestBddCloneEntity(&source));
    if (!piece)
        return nullptr;
    const uint8_t locks = piece->GetLocks();
    piece->SetLocks(0);
    change(*piece);
    piece->SetLocks(locks);
    return piece;
}

// The piece of segment between the signed distances from and to along it from its middle: a
// clone with the same direction, attributes and associations.
std::unique_ptr<CBdd> SegmentPiece(CBdd& segment, double from, double to);
