#pragma once

#include <cstdint>
#include <vector>

class CBdd;
class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

// The view command that dimensions the whole drawing, which also labels its undo state.
constexpr int32_t AutoQuotationCommandId = 33629;

// The automatic dimensioning of a drawing: for each of the groups 0 to 15 a chain of horizontal
// distance dimensions between its vertical fold lines (crease, perforated crease, perforation and
// half cut) below the group, a chain of vertical ones between its horizontal fold lines right of
// it, and its overall width and height, built with the current dimension settings on layer 1,
// DIMENSION, in the group, added without a prompt and not drawn. An entity counts for a group
// when it is in it, not CONSTRUCTION, neither erased nor hidden; only its segments and arcs make
// the extents. Each run adds a new set.
class AutoQuotation
{
public:
    struct Point
    {
        float x = 0.0f;
        float y = 0.0f;
    };

    virtual ~AutoQuotation() = default;

    // Along x at the chain's y below the group, and along y at the chain's x right of it.
    void HorizontalChain(CSuperBase* base, CEG* engine, int32_t group, const float box[4]);
    void VerticalChain(CSuperBase* base, CEG* engine, int32_t group, const float box[4]);
    // The overall width 10 % of the larger side below the group and height as far right of it.
    void OverallCotes(CSuperBase* base, int32_t group, const float box[4]);
    // One dimension from P to Q with its dimension line at lineY (lineX).
    void AddHorizontalCote(CSuperBase* base, Point p, Point q, float lineY, int32_t group);
    void AddVerticalCote(CSuperBase* base, Point p, Point q, float lineX, int32_t group);

    // The end with the smaller y (the second when both are equal); the end with the larger x (the
    // first when both are equal).
    static Point LowerEnd(const CBdd& segment);
    static Point RightEnd(const CBdd& segment);

    // The orderings of the fold lines, for a stable sort.
    static bool LessMiddleX(const CBdd* a, const CBdd* b);
    static bool LessLowestY(const CBdd* a, const CBdd* b);
    static bool LessMiddleY(const CBdd* a, const CBdd* b);
    static bool GreaterLeftX(const CBdd* a, const CBdd* b);
};

// Groups 0 to 15, each dimensioned when it has an entity that counts. Nothing without a base.
void RunAutoQuotation(CSuperBase* base, CEG* engine);
// The box (min x, min y, max x, max y) of the group's segments and arcs, empty when it has none:
// true when the group has any entity that counts, of whatever kind.
bool GroupExtents(CSuperBase* base, CEG* engine, int32_t group, float box[4]);
// The group's segments and arcs that count, in database order.
std::vector<CBdd*> CollectGroupCurves(CSuperBase* base, int32_t group);

// What the view does for the command: runs it, saves one undo state labelled with the command
// and redraws the view. 1 (the drawing is taken as changed); 0 without an engine or a database.
int32_t RunViewAutoQuotation(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo);
