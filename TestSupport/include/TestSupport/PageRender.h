#pragma once
// The page of a PDF as a reader without 3D draws it, measured: what a 3D annotation's picture
// shows in its place.
#include <filesystem>
#include <string>

namespace TestSupport
{
// Where the drawn pixels lie: the share of the picture's width and height their box spans, and
// whether the box meets the picture's edge (a model cut off).
struct DrawnExtent
{
    double across = 0.0;
    double down = 0.0;
    bool atEdge = false;
};

// The page as a reader without 3D draws it (poppler's pdftoppm or Ghostscript, at 36 dpi): the
// share of pixels that are not the white background, above the height bottom (in PDF units) of
// the 500-unit page; their extent in extent, when given.
double DrawnShare(const std::filesystem::path& pdf, const std::filesystem::path& folder, double bottom,
                  const std::string& reader, DrawnExtent* extent = nullptr);
} // namespace TestSupport
