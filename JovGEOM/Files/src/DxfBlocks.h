#pragma once

// The block definitions of a DXF file and the placing of their entities where an INSERT puts
// them, shared by the two routes: the direct reader draws every insertion's entities, the
// conversion writes the insertions it cannot keep as sub-drawings the same way.

#include "DxfParse.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace dxf
{
// An affine map of the plane: x' = xx x + xy y + tx, y' = yx x + yy y + ty.
struct Placement
{
    double xx = 1.0, xy = 0.0, yx = 0.0, yy = 1.0, tx = 0.0, ty = 0.0;

    void Point(float& x, float& y) const;
    void Vector(float& x, float& y) const;
    double Determinant() const { return xx * yy - xy * yx; }
    bool Mirrored() const { return Determinant() < 0.0; }
    // Turns, scales alike in every direction and may mirror: a circle stays a circle.
    bool Similar() const;
    // Of a similar placement: the scale, and the direction the x axis takes, in degrees.
    double Scale() const;
    double Rotation() const;
    // This placement, then outer.
    Placement Then(const Placement& outer) const;
    static Placement Translation(double dx, double dy);
};

// Where one copy of an INSERT puts its block, whose base point is (baseX, baseY): scaled by
// groups 41 and 42 (0 counting as 1), turned by group 50, column and row of its array moved by
// the spacings 44 and 45 along the turned axes.
Placement InsertPlacement(const Entity& insert, double baseX, double baseY, int32_t column, int32_t row);

// The counter-clockwise sweep from start to end, in degrees: more than 0, at most 360; an end
// within rounding of its start makes a full turn.
double ArcSweep(double start, double end);

// The entities e becomes under p, appended to out. A circle, an arc or a bulge placed unevenly
// becomes an elliptic arc; a mirrored arc, ellipse or bulge runs the other way round.
void PlaceEntity(const Entity& e, const Placement& p, std::vector<Entity>& out);

struct Block
{
    float baseX = 0.0f, baseY = 0.0f;
    std::vector<Entity> entities; // POLYLINE ... SEQEND gathered into one LWPOLYLINE
    // Some entity, or an insertion on layer 0 of a block that has one, is on layer 0 and so
    // takes the layer of the insertion.
    bool takesInsertLayer = false;
};

// The blocks of one read, by name, as the file defines them.
class BlockTable
{
public:
    // Whether a definition is open: its entities are being recorded.
    bool Recording() const { return m_open != nullptr; }
    // An entity as the file gives it (BLOCK and ENDBLK open and close the definition).
    void Record(const Entity& e);
    // A closed definition; null for a name not defined (yet).
    const Block* Find(const std::string& name) const;

private:
    std::unordered_map<std::string, Block> m_blocks;
    Block* m_open = nullptr;
    Block m_ignored;
    bool m_inPolyline = false;
};

// Walks what an INSERT places: every entity of its block, and the blocks it inserts in turn,
// each entity on layer 0 given the layer of the insertion that placed it, each colour BYBLOCK
// its colour. A block met again inside itself, and nesting deeper than kMaxDepth, are left out
// and counted.
class BlockPlacer
{
public:
    static constexpr int32_t kMaxDepth = 16;
    explicit BlockPlacer(const BlockTable& blocks) : m_blocks(blocks) {}
    virtual ~BlockPlacer() = default;

    // Places the insertion insert, whose own coordinates context maps to the drawing's.
    void Insert(const Entity& insert, const Placement& context);
    // Insertions left out: blocks inserting themselves or nested too deep, names not defined.
    int64_t LeftOut() const { return m_leftOut; }

protected:
    // A placed entity, never an INSERT; its layer and colour resolved.
    virtual void Place(Entity& placed) = 0;
    // An insertion found inside a block (its layer and colour resolved) that placement would put
    // there: true when the route took it some other way, false to place it entity by entity.
    virtual bool TakeInsert(const Entity& insert, const Placement& placement, const Block& block)
    {
        (void)insert, (void)placement, (void)block;
        return false;
    }
    // True stops the walk (a budget spent).
    virtual bool Stopped() const { return false; }

private:
    void Walk(const Entity& insert, const Placement& context, int32_t depth);

    const BlockTable& m_blocks;
    std::vector<const Block*> m_stack;
    std::vector<Entity> m_placed;
    int64_t m_leftOut = 0;
};

// The expansion budget of a file of so many bytes (kDxfExpandedPerByte an entity, under the
// ceiling SetDxfExpansionCeiling set).
int64_t ExpansionBudgetOf(uint64_t bytes);
int64_t& ExpansionCeiling();
// Whether the last import stopped at its budget, and what it did not read.
bool& LastOverBudget();
std::string& LastUnread();

// Entity kinds a read met and did not read, by name, with their counts.
using UnreadKinds = std::map<std::string, int64_t>;
// One line naming them ("3 HATCH, 1 XLINE"), empty when there is none.
std::string DescribeUnread(const UnreadKinds& kinds);
} // namespace dxf
