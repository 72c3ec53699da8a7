#pragma once

#include "FilletGeometry.h"

#include <cstdint>

class CBdd;
class CEG;

// CalcConnexion for two entities whose ends the caller has just read (BothEnds of a segment; an
// arc's are not taken): the same connection, without reading the segments' ends again.
int32_t CalcConnexionOfEnds(CEG* engine, CBdd* entity1, CBdd* entity2, const FilletGeometry::SegmentEnds& ends1,
                            const FilletGeometry::SegmentEnds& ends2);
