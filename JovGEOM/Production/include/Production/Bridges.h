#pragma once

#include <cstdint>
#include <vector>

class CBdd;
class CEG;
class CListe;
class CSuperBase;
class CUndoRedo;
class CWnd;

// Bridges interrupt a cut line (segment, arc, Bezier chain) so that the piece stays on the sheet.
// The entity's bridge table holds, after the count, (position, width) pairs sorted by position:
// position the fraction of the line (of the sweep for an arc) where the bridge starts, width a
// length (degrees on an arc). A stored table is sound: every position in [0, 1), every |width|
// above 0.01, every bridge ending within the line and strictly before the next one starts; on a
// Bezier chain each bridge's end plus the minimum cut length ("PONTS" / "emini") too.

// The line's length: a segment's whole length, an arc's sweep times its radius (radians), a
// Bezier chain's flattened length; 0 for other types.
float BridgeLineLength(const CBdd* line);
// The minimum length of cut between bridges, "PONTS" / "emini" (default 15).
float BridgeMinimumCut();

// Stores a new table from positions and widths (element 0 of positions the count n as a float,
// elements 1..n the bridges; widths likewise from element 1), sorting both in place by position.
// 1 when stored; 0, the old table kept, for a null entity or another type, n < 1, arrays shorter
// than n + 1, or a table that breaks the rules above.
int32_t SetBridgesCallback(CBdd* line, std::vector<float>& positions, std::vector<float>& widths);
int32_t SetSegmentBridges(CBdd* line, std::vector<float>& positions, std::vector<float>& widths);
int32_t SetArcBridges(CBdd* line, std::vector<float>& positions, std::vector<float>& widths);
int32_t SetBezierBridges(CBdd* line, std::vector<float>& positions, std::vector<float>& widths);
// Removes the table of a segment, arc or Bezier chain: 1 (also when it had none); 0 for null.
int32_t RemoveBridgesCallback(CBdd* line);

// One bridge more than the line has, all of width w, spread evenly. 1 when stored; 0 with message
// 3074 when there is no room or the store refuses; 0 for w <= 0 or another type.
int32_t DistributeBridges(CBdd* line, float w);
// A new bridge of width w centred at the point of the line, the others kept. 1 when stored; 0
// when the point is not on the line, there is no room or the store refuses (no message).
int32_t AddBridgeAtPoint(CBdd* line, float x, float y, float w);
// One bridge fewer, the rest spread evenly at the first one's width (segments and arcs). 1; 0
// with message 3075 when the line has none, with message 3074 when the store refuses.
int32_t RemoveOneBridge(CBdd* line);
// The bridge under the point goes (a line of one bridge loses it wherever the point is). 1 when
// stored; 0 when none lies under the point or the line has none.
int32_t RemoveBridgeAtPoint(CBdd* line, float x, float y);
// RemoveBridgesCallback on every non-erased segment, arc and Bezier chain of list; 0 only for a
// null list.
int32_t RemoveAllBridges(CListe* list);
// The two ends of a bridge on a segment or an arc (coordinates of 0.001 or less as 0); 0 for
// other types.
int32_t BridgeEndPoints(CBdd* line, float position, float width, float* x1, float* y1, float* x2, float* y2);

// The interactive tools (view, its engine, the document's drawing); 1 when a line was changed.
int32_t ToolDistributeBridges(CWnd* view, CEG* engine, CSuperBase* database, float width);
int32_t ToolAddBridgeAtPoint(CWnd* view, CEG* engine, CSuperBase* database, float width);
int32_t ToolRemoveOneBridge(CWnd* view, CEG* engine, CSuperBase* database);
int32_t ToolRemoveBridgeAtPoint(CWnd* view, CEG* engine, CSuperBase* database);
// The current selection's lines when it holds any, else every line of database.
int32_t ToolRemoveAllBridges(CSuperBase* database);

// Bridges on whole outlines: each line gets a count chosen from its length, the minimum and
// maximum cut between bridges (emin, emax), the width w and, for arcs, the smallest radius that
// gets any (rmin), spread evenly; its old bridges go. 0 for a null entity, another type, or emin,
// emax or w not above 0.01 (a negative setting would never end the count's growth); else 1, also
// when the line lost its bridges or its store refused the spread.
int32_t AutoBridgesOnEntity(CBdd* line, float emin, float emax, float w, float rmin);
// 0 for a null list or settings refused as above; else every entity in order, and 1.
int32_t AutoBridgesOnList(CListe* list, float emin, float emax, float w, float rmin);
// The current selection's entities when it holds any, else every non-erased entity of database:
// 1 when the list step ran; 0 for a null database (traced) or refused settings.
int32_t GAjoutPtsSilhouette(CSuperBase* database, float emin, float emax, float w, float rmin);

// What the view does for a bridge command (33322 spread, 33439 add at a point, 33323 one fewer,
// 33441 remove at a point, 3036 remove all, 33272 automatic): sets its mode flag, reads its
// "PONTS" settings, runs it, clears the flag and, when it changed the drawing, saves an undo state
// labelled with the command id. The command's result; 0 for another id.
int32_t RunBridgeViewCommand(int32_t commandId, CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo);

constexpr int32_t NoRoomForBridgeMessage = 3074;
constexpr int32_t NoBridgeToRemoveMessage = 3075;
