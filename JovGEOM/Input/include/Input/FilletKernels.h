#pragma once

#include <cstdint>

class CBdd;
class CBddArc;
class CBddSeg;
class CEG;

// The geometry behind the fillet, chamfer, notch and connection commands: given the two picked
// entities (segments, type 1, or arcs, type 5) they trim or lengthen them and place the new arc
// or segment the caller created. They pick, draw and store nothing; the caller erases, redraws,
// stores and saves the undo state. Lengths are drawing units, angles degrees, arithmetic single
// precision. Values go through the entities' setters, so a locked position, angle or radius
// stays as it is.
//
// Terms: the corner P is where the two lines (or circles) meet; an entity's near end is the one
// nearer to P, its far end the other. A segment is re-seated from its far end F to a point E on
// its line: centre (F + E) / 2, half length |FE| / 2, direction untouched.
//
// Each kernel answers 0, before changing anything, for a null engine, entities of other kinds
// than its name says (Drt segment, Crl arc), lines that do not meet, an offset construction
// without solution, and a tangent or cut point at or beyond a segment's far end (the segment
// would have to turn back over its far end). Layer, group and line type of 0 stand for the
// engine's current ones; all three are set on the new entity. The kernels with an arc take the
// engine's last point (where the second entity was picked) to choose the side of the fillet.

// Which end of the entity P is nearer to: for a segment flag 1 (its second end) when P is not
// nearer its first end, the direction then the one leaving P towards the far end (angle + 180
// for flag 1, the angle for 0) in [0, 360); for an arc flag 0 when P is nearer its start by
// |dx| + |dy|, else 1, and the direction 0. 1, or 0 for another kind of entity.
int32_t DirectionIntoEntity(float px, float py, float* direction, int32_t* nearEnd, const CBdd* entity);

// The arc of the radius tangent to both lines in the corner the two far ends open; each segment
// ends at its tangent point (a radius of 0 gives a sharp corner at P). Traces the arc.
int32_t CalcArrondiDrtDrt(CEG* engine, CBdd* segment1, CBdd* segment2, float radius, CBddArc* fillet, int32_t layer,
                          int32_t group, int32_t lineType);
// The fillet on the side of the segment's line and of the circle (inside or outside) where the
// last point lies; the segment keeps its line, the arc its far end and its turning sense.
// 0 also for a radius of 0 or less, a last point on the line or on the circle (within 0.001)
// and a whole circle (sweep beyond 359 either way: the message asks to cut it first).
int32_t CalcArrondiDrtCrl(CEG* engine, CBdd* segment, CBdd* arc, float radius, CBddArc* fillet, int32_t layer,
                          int32_t group, int32_t lineType);
// The same between two arcs; the fillet never turns more than 180, both arcs are stored
// counter-clockwise afterwards.
int32_t CalcArrondiCrlCrl(CEG* engine, CBdd* arc1, CBdd* arc2, float radius, CBddArc* fillet, int32_t layer,
                          int32_t group, int32_t lineType);
// Cuts the corner: the first segment at |length| from P, the second at |length| x tan(angle),
// the chamfer joining the two cuts (45 degrees gives equal cuts; a length of 0 a sharp corner
// and a chamfer of length 0).
int32_t CalcChanfrein(CEG* engine, CBdd* segment1, CBdd* segment2, float length, float angle, CBddSeg* chamfer,
                      int32_t layer, int32_t group, int32_t lineType);

// A circular notch of the radius cut into the corner of two segments. The notch circle passes
// through P; its centre lies straight above or below P when both far ends lie on one side of
// P's height, level with P when both lie to one side of it, else on the bisector. Each segment
// turns about its far end onto its tangent from that end to the circle (the tangent point
// farther from the other far end); the arc joins the two tangent points, at most about 180.
// 0 for lines that do not meet and for a far end inside the notch circle (no tangent from it).
int32_t CalcEchancrure(CEG* engine, CBdd* segment1, CBdd* segment2, float radius, CBddArc* notch, int32_t layer,
                       int32_t group, int32_t lineType);

// Joins the ends of two segments or arcs so that the outline closes; creates nothing, changes or
// deletes (hides and erases, the database told) what it is given. Two segments whose lines meet
// go to the crossing where that lengthens them, or shortens the first by less than 3 % (the
// second also by less than 0.5); collinear segments (within 0.2 degree) of one line type and
// group become one, from the outer end of one to the outer end of the other. A segment's end
// nearest an arc end jumps onto it. Two arcs whose nearest ends lie within 1.0 end at the
// circles' crossing nearest the first arc's end, and become one arc (or one circle) when their
// centres nearly agree. 0, nothing changed, for segments parallel but not collinear or of
// another line type or group, arcs farther apart, circles that do not meet; the attributes are
// taken and not used.
int32_t CalcConnexion(CEG* engine, CBdd* entity1, CBdd* entity2, int32_t layer, int32_t group, int32_t lineType);
