#pragma once

#include <memory>
#include <string>
#include <vector>

namespace JovEntities
{
class JovFactory;
class JovShapeFoldable;
} // namespace JovEntities

namespace SampleCarton
{
// One drawn line of the flat die-line; type 1 is a cut, 6 a crease.
struct DieLineStroke
{
    double x1, y1, x2, y2;
    unsigned char type;
};

// The bundled sample: a tuck-end carton of four side panels (A, B, A, B), a glue flap and a
// flap above and below each panel. Its panels are the polygons of the die-line: an edge two
// panels share is a crease, every other edge a cut. Folding takes three steps: the side
// panels and the glue flap close the tube, then the bottom flaps fold in, then the top flaps.
class CartonSample
{
public:
    // Panel widths, height and board thickness, in millimetres.
    static constexpr double A = 60;
    static constexpr double B = 40;
    static constexpr double H = 100;
    static constexpr double GLUE = 15;
    static constexpr double FLAP = 35;
    static constexpr double TAPER = 5;
    static constexpr double THICKNESS = 0.5;
    static constexpr int STEPS = 3;

    // Every edge of every panel once.
    static std::vector<DieLineStroke> DieLine();
    // A flat drawing holding only the die-line.
    static std::unique_ptr<JovEntities::JovFactory> BuildDieLineDocument();
    // A document holding the die-line and the board the topology builder makes of it, each fold
    // (found by its hinge's line) given its fold steps, placed as the one solid of assembly 0 with
    // one position per step. The document needs a texture wrapper factory. Throws
    // std::runtime_error when the builder's folds do not match the hinges one to one.
    static std::unique_ptr<JovEntities::JovFactory> BuildDocument();
    // The carton's print, its outside artwork, as a PNG file.
    static bool WritePrint(const std::string& path);
    // The image at path (loaded into the document's image store) covers the board's outside.
    static bool ApplyPrint(JovEntities::JovFactory& document, const std::string& path);
    // Stores the point of view of the sample's first step in assembly 0, as the 3D program's
    // "Store current point of view" keeps its view; false without an assembly.
    static bool StorePointOfView(JovEntities::JovFactory& document);
    // Writes document as a native design file; false with the reason in error.
    static bool Save(const JovEntities::JovFactory& document, const std::string& path, std::string& error);
    // The board of a document built by BuildDocument.
    static JovEntities::JovShapeFoldable* Board(JovEntities::JovFactory& document);
};
} // namespace SampleCarton
