#pragma once

#include <Jov3D/Command.h>
#include <Jov3D/CreatedEntities.h>

#include <JovBasics/JovKernel.h>

namespace JovEntities
{
class JovEntity2D;
class JovSegment;
} // namespace JovEntities

namespace UNDO
{
// Joins two segments at the crossing I of their lines by a corner piece made with the first
// segment's pen, group and layer; each segment then runs from its end away from I (the second
// point on a tie) to the corner piece. The first Execute computes the corner; undo writes the
// points saved at construction back and takes the piece out, redo puts the same piece and points
// back. Execute refuses parallel lines, a value that is not above 0 and a corner that does not fit
// on both segments, and then changes nothing.
class CommandCorner : public Command
{
public:
    // A null segment throws DeadlyCommandError.
    CommandCorner(const int& id, JovEntities::JovFactoryBase* factory, JovEntities::JovSegment* first,
                  JovEntities::JovSegment* second, const double& value);

    bool Execute() override;
    bool Unexecute() override;

    // The chamfer segment or the rounding arc; null before the first Execute that succeeded.
    JovEntities::JovEntity2D* GetCreated() const { return _pCreated; }
    const double& GetValue() const { return _value; }

protected:
    // One side of the corner: the far end F and the unit direction from F towards I.
    struct Side
    {
        Point_2 far;
        Vector_2 toCorner;
        double length;
    };
    // Makes the corner piece and gives the new second point of each segment; null when the value
    // does not fit.
    virtual JovEntities::JovEntity2D* MakeCorner(const Point_2& corner, const Side& first, const Side& second,
                                                 Point_2& firstEnd, Point_2& secondEnd) = 0;

    unsigned char PenCode() const;

    JovEntities::JovSegment* _pFirst;
    JovEntities::JovSegment* _pSecond;
    double _value;

private:
    void Apply(const Point_2 points[4]);

    Point_2 _old[4];
    Point_2 _new[4];
    JovEntities::JovEntity2D* _pCreated = nullptr;
    CreatedEntities _created;
};

// A straight corner: the points at distance value from I on both sides, joined by a segment.
class CommandChamfer : public CommandCorner
{
public:
    using CommandCorner::CommandCorner;
    std::string GetName() const override { return "Chamfer"; }

protected:
    JovEntities::JovEntity2D* MakeCorner(const Point_2& corner, const Side& first, const Side& second,
                                         Point_2& firstEnd, Point_2& secondEnd) override;
};

// A tangent arc of radius value, always the side of at most 180 degrees.
class CommandRounding : public CommandCorner
{
public:
    using CommandCorner::CommandCorner;
    std::string GetName() const override { return "Rounding"; }

protected:
    JovEntities::JovEntity2D* MakeCorner(const Point_2& corner, const Side& first, const Side& second,
                                         Point_2& firstEnd, Point_2& secondEnd) override;
};
} // namespace UNDO
