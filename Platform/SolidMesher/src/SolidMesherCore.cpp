// The IGES and STEP read and the meshing into one binary STL, shared by the program and its fuzz
// target.
#include "SolidMesherCore.h"

#include <Interchange/STL_Writer_A.h>

#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Reader.hxx>
#include <Poly_Triangulation.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string>

namespace SolidMesher
{
namespace
{
// The result keeps its dot, so "PART.STP" gives ".stp"; a name without an extension gives an empty
// string, which ReadShape turns away as an unknown format.
std::string LowerExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    // std::tolower is only defined for unsigned char values and EOF, so the lambda takes unsigned
    // char; a byte of a non-ASCII name could otherwise arrive as a negative number.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

} // namespace

// The extension alone picks the reader; the content is judged by that reader. Exceptions of Open
// CASCADE are not caught here but pass through Mesh to the caller, so a new caller must catch
// Standard_Failure as main does.
bool ReadShape(const std::filesystem::path& input, TopoDS_Shape& shape)
{
    const std::string extension = LowerExtension(input);
    const std::string name = input.string();
    if (extension == ".stp" || extension == ".step")
    {
        STEPControl_Reader reader;
        if (reader.ReadFile(name.c_str()) != IFSelect_RetDone)
        {
            std::cerr << "Error: " << name << " is not a readable STEP file\n";
            return false;
        }
        reader.TransferRoots();
        // One transferred root comes back as itself and several as a compound; with none the shape
        // is null, which the check after the branches reports.
        shape = reader.OneShape();
    }
    else if (extension == ".igs" || extension == ".iges")
    {
        IGESControl_Reader reader;
        if (reader.ReadFile(name.c_str()) != IFSelect_RetDone)
        {
            std::cerr << "Error: " << name << " is not a readable IGES file\n";
            return false;
        }
        reader.TransferRoots();
        shape = reader.OneShape();
        // IGES surfaces often come without shared edges; sewing joins them so that neighbouring
        // faces are meshed along the same edge points and the STL closes.
        BRepBuilderAPI_Sewing sewing;
        sewing.Add(shape);
        sewing.Perform();
        // When sewing yields nothing, the unsewn shape is kept, so the faces can still be meshed.
        if (!sewing.SewedShape().IsNull())
            shape = sewing.SewedShape();
    }
    else
    {
        std::cerr << "Error: " << name << " is neither an IGES (.igs, .iges) nor a STEP (.stp, .step) file\n";
        return false;
    }
    if (shape.IsNull())
    {
        std::cerr << "Error: " << name << " holds no shape\n";
        return false;
    }
    return true;
}

// The order matters: reading and meshing finish before the writer opens, so a bad input ends with
// status 1 before output is touched.
int Mesh(const std::filesystem::path& input, const std::string& output, double deflexion)
{
    std::cout << "Reading " << input.string() << std::endl;
    TopoDS_Shape shape;
    if (!ReadShape(input, shape))
        return 1;

    std::cout << "Meshing with a relative deflexion of " << deflexion << std::endl;
    // Standard_True makes the deflexion a fraction of the edge size instead of a length, 0.5 is
    // the angular limit in radians, and the last argument turns off parallel meshing. The
    // triangles are stored in the faces of shape itself, where the loop below fetches them.
    BRepMesh_IncrementalMesh mesher(shape, deflexion, Standard_True, 0.5, Standard_False);
    if (!mesher.IsDone())
    {
        std::cerr << "Error: the shapes could not be meshed\n";
        return 1;
    }

    stllib::STL_Writer_A writer(stllib::STL_Writer_A::BINARY);
    if (!writer.Open(output) || !writer.WriteSolidHeader(input.stem().string()))
    {
        std::cerr << "Error: " << output << " could not be written\n";
        return 1;
    }
    int faces = 0, unmeshed = 0;
    // The explorer visits a face once for each place it is used, so a face shared by two solids is
    // counted and written twice.
    for (TopExp_Explorer explorer(shape, TopAbs_FACE); explorer.More(); explorer.Next())
    {
        const TopoDS_Face& face = TopoDS::Face(explorer.Current());
        ++faces;
        TopLoc_Location location;
        // The nodes are in the face's own coordinates. This call also fills location, which must
        // be applied to each node or the parts of an assembly would lose their placement.
        const Handle(Poly_Triangulation) triangulation = BRep_Tool::Triangulation(face, location);
        if (triangulation.IsNull())
        {
            // A face without triangles does not end the run: it is counted for the warning below,
            // and the other faces are still written.
            ++unmeshed;
            continue;
        }
        const gp_Trsf transformation = location.Transformation();
        const bool reversed = face.Orientation() == TopAbs_REVERSED;
        const double noNormal[3] = {0, 0, 0};
        for (Standard_Integer t = 1; t <= triangulation->NbTriangles(); ++t)
        {
            Standard_Integer n[3];
            triangulation->Triangle(t).Get(n[0], n[1], n[2]);
            // Triangles wind to suit the underlying surface, so a reversed face needs the opposite
            // turn: nodes 1, 2, 3 are written as 1, 3, 2.
            if (reversed)
                std::swap(n[1], n[2]);
            double corners[3][3];
            for (int c = 0; c < 3; ++c)
            {
                const gp_Pnt p = triangulation->Node(n[c]).Transformed(transformation);
                corners[c][0] = p.X();
                corners[c][1] = p.Y();
                corners[c][2] = p.Z();
            }
            // The writer takes the normal from the winding, which follows the face's orientation.
            if (!writer.WriteFacet(corners, noNormal))
            {
                std::cerr << "Error: " << output << " could not be written\n";
                return 1;
            }
        }
    }
    if (unmeshed > 0)
        std::cerr << "Warning: " << unmeshed << " of " << faces << " faces could not be meshed\n";
    // This comes before Close, so a shape without any triangle is reported as an error instead of
    // being finished as an empty STL.
    if (writer.GetFacetCount() == 0)
    {
        std::cerr << "Error: " << input.string() << " gave no triangle\n";
        return 1;
    }
    // Closing can still fail, so the success line and status 0 wait for its result.
    if (!writer.Close())
    {
        std::cerr << "Error: " << output << " could not be written\n";
        return 1;
    }
    std::cout << "Wrote " << writer.GetFacetCount() << " facets of " << faces << " faces to " << output << std::endl;
    return 0;
}
} // namespace SolidMesher
