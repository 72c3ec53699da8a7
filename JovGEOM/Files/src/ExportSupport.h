#pragma once

#include <Files/GestFic.h>

#include <cstdint>
#include <functional>
#include <string>

class CEG;

// What the export routes of the dispatcher and the grouped and layered exports share.
namespace exports
{
// Segments, arcs, ellipses and Bezier chains: what the DXF exports of single curves write.
inline bool IsCurveType(int32_t type) { return type == 1 || type == 5 || type == 8 || type == 7; }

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
// file was written whole and stands under its name; a failure is reported in a message box, which
// names shown in place of path when path is a work file of the output the user asked for.
int32_t FileOutput(CEG* engine, const std::string& path, uint16_t code, const DrawStep& draw,
                   Extents extents = Extents::Shown, const std::string& shown = {});
} // namespace exports
