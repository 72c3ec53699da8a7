#pragma once

#include <Output/LineType.h>

#include <cstdint>

class CBdd;
class CListe;

// The outline parallel to a profile at a signed distance: one new entity per member (a clone of
// the segment, arc or Bezier chain moved to the offset), trimmed or extended so that consecutive
// pieces meet. A positive distance moves every member to the right of the chain's running
// direction. The profile is first oriented from its start point (ProfileOrientMembers); each
// member is offset once, in chain order, and joined to its successor (after the last member the
// first) where their offsets meet as the chain expects; an arc whose offset radius is not positive
// vanishes and is skipped; an elliptic arc member is passed over. Each piece is appended to target,
// given group, and given lineType unless keepLineType is set (then it keeps its member's).
// 1 when at least one piece was made; 0 when none, for a null profile or target, a profile without
// start point or members, or when a member cannot be read (pieces already made stay in target).
int32_t OffsetProfileMembers(CBdd* profile, float distance, CListe* target, uint8_t group, int32_t keepLineType,
                             LineType lineType);
