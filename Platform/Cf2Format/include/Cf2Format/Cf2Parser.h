#pragma once

#include <istream>
#include <string>

namespace cf2
{
// What a CF2 (or DDES2, DdesParser.h) file holds, handed over in file order with model points
// already placed by the model's first call. group: 0 for the main drawing, n for model n (numbered from 1 in order of
// first mention). lineType: the drawing's line type for the file's line code (Cf2LineType).
class Cf2RecordSink
{
public:
    virtual ~Cf2RecordSink() = default;

    // bridges < 0: the line carries no bridge fields.
    virtual void Segment(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/, int /*lineType*/, int /*group*/,
                         int /*bridges*/, double /*bridgeWidth*/)
    {
    }
    // Counter-clockwise from the start point to the end point about the centre.
    virtual void Arc(double /*startX*/, double /*startY*/, double /*endX*/, double /*endY*/, double /*centreX*/,
                     double /*centreY*/, int /*lineType*/, int /*group*/, int /*bridges*/, double /*bridgeWidth*/)
    {
    }
    // The text as the file spells it (Windows-1252 bytes).
    virtual void Text(double /*x*/, double /*y*/, double /*angle*/, double /*height*/, int /*lineType*/, int /*group*/,
                      const std::string& /*text*/)
    {
    }
    // A later call of model `group`: the model as its first call placed it, rotated by angle
    // (degrees) about the origin and moved by (u, v). (dx, dy): the call's offset from the first.
    virtual void Pose(double /*dx*/, double /*dy*/, double /*angle*/, double /*u*/, double /*v*/, int /*group*/) {}
    // The model that group stands for, met at its definition after a call (Windows-1252 bytes).
    virtual void ModelName(int /*group*/, const std::string& /*name*/) {}
    // A model defined before any call: its entities follow where they are defined, in group.
    virtual void UncalledModel(int /*group*/, const std::string& /*name*/) {}
    // A model the table has no room for: its entities go to the main drawing, its calls are lost.
    virtual void ModelBeyondTable(const std::string& /*name*/) {}
    // A placement grid whose copies would take the file beyond the copies it may ask for
    // (kMaxGridCopies).
    virtual void GridRefused(const std::string& /*name*/, long long /*copies*/) {}
    virtual void ExtentsMin(double /*x*/, double /*y*/) {}
    virtual void ExtentsMax(double /*x*/, double /*y*/) {}
};

// Most models a file may name by default; later names share the main drawing's group and
// placement, and their calls are ignored.
constexpr int kMaxModels = 11;

// The drawing's line type for a CF2 line code.
int Cf2LineType(int code);

// Reads in to its end and hands every record to sink. Lines and fields of any length are read;
// the work is linear in the input. An exception from the sink propagates. maxModels: how many
// models get a group of their own (a reader whose drawing numbers more groups passes its own).
void ParseCf2(std::istream& in, Cf2RecordSink& sink, int maxModels = kMaxModels);
} // namespace cf2
