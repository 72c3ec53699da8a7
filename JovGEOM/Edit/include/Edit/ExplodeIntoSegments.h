#pragma once

#include <cstdint>

class CBdd;
class CSuperBase;

// The workers that turn one curved or compound entity into straight segments. Each adds its new
// segments at the end of output (in practice a reference list the caller empties after handing
// them to the drawing) in the order they are made; it neither draws them nor touches the
// source's flags. The segments take the source's layer, line type and group, shown, with the
// two trailing segment fields at -1.
//
// Each answers 1 when done and 0 when it failed: a null output or source (one trace line
// "Dans <worker> pSB est nul " or "... pEntite est nul ", the output tested first), a source of
// another type, a geometry that yields no segment, or a failed allocation (the segments made
// before it stay in output). On 0 the source's associations are left as they were, except after
// a failed allocation.
//
// With handOver set, the entity's partners move to the new segments (see each worker).

// The chords of an ellipse or elliptic arc (type 8): chords per whole turn, so that an elliptic
// arc gets its share of them, truncated and at least one (and at most a million). The points
// are those of the ellipse's own chord polygon; a negative sweep runs backwards from the start.
// A count below 1, or a sweep of 0 or not finite, is refused. Every chord carries a copy of the
// source's associations as they were at the start; with handOver, each partner the source
// links with kind 2 or 4 (and that is not erased) gets a kind-1 link to every chord, and the
// source's mutual ties are cut at the end.
int32_t EclatEllipse(CBdd* source, CSuperBase* output, int32_t chords, int32_t handOver);

// The chords of an arc or circle (type 5): exactly chords pieces of equal angle whatever the
// sweep (at most a million), from the start angle. Counts below 1 and a sweep of 0 or not
// finite are refused. Associations as EclatEllipse.
int32_t EclatCercle(CBdd* source, CSuperBase* output, int32_t chords, int32_t handOver);

// The lines of a hatch (type 49) as the screen shows them at the zoom whose device pixel is
// pixelSize world units wide: lines 2 * spacing pixels apart across its current boundary (at
// most 1000), every third left out for styles 2 and 4, the last line (on the frame's edge)
// giving nothing, each pair of boundary crossings one segment without associations. A hatch
// that gives no line at this zoom (one narrower than two line distances, say) gives 0 and
// nothing. With handOver, the hatch's ties with its boundary entities are cut.
int32_t EclatHachure(CBdd* source, CSuperBase* output, float pixelSize, int32_t handOver);
