#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CEG;

// What the export routes of the dispatcher and the grouped and layered exports share.
namespace exports
{
// Segments, arcs, ellipses and Bezier chains: what the DXF exports of single curves write.
inline bool IsCurveType(int32_t type) { return type == 1 || type == 5 || type == 8 || type == 7; }

// The message box of an output that could not be written.
void ReportWriteFailure(const std::string& path);

// Sets PerforationDisplay for one route and gives the former value back, however it ends.
class PerforationScope
{
public:
    explicit PerforationScope(int32_t value);
    ~PerforationScope();
    PerforationScope(const PerforationScope&) = delete;
    PerforationScope& operator=(const PerforationScope&) = delete;

private:
    int32_t m_kept;
};

using DrawStep = std::function<void(CEG* engine)>;

enum class Extents
{
    Shown,    // the entities that are not hidden
    Geometry, // curves, points and poses only
};

// One pass of the file output on the current base: extents, open, set-up with code, the drawing
// (with engine, or an engine of the base's own without one), trailer, close. 1 only when the
// file was written whole and stands under its name; a failure is reported in a message box.
int32_t FileOutput(CEG* engine, const std::string& path, uint16_t code, const DrawStep& draw,
                   Extents extents = Extents::Shown);
} // namespace exports
