#pragma once

#include <JovBasics/JovKernel.h>

#include <dl_creationadapter.h>

#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace JovEntities
{
class JovBlock;
class JovFactory;
class JovEntity;
class JovEntity2D;
class JovFactoryBase;
class JovLayer;
class JovNurbs;
} // namespace JovEntities

namespace JovTools
{
class JovDxfAttributeInterpretor;
namespace DxfGeometry
{
struct RationalCurve;
}

// Reads a DXF drawing into the flat drawing of a document: hand it to DL_Dxf::in with the path,
// then call Finish (the end of the file calls it too). Every curve is typed by the interpreter
// (pen 1 cut, 6 crease, 3 other) from its attributes with BYLAYER resolved through the LAYER table;
// coordinates are scaled by 25.4 for an inch drawing ($INSUNITS 1, or the inch flag when the file
// names no unit). A loader lives for one read.
//
// What model space shows arrives whole: a closed polyline gets its closing segment, bulged
// polyline pieces become arcs, an entity on a layer missing from the LAYER table gets that layer
// created, objects seen from below (extrusion (0,0,-1)) are mirrored back, and an INSERT inside
// a block definition (which a block cannot reference) is copied into that block with its placement
// once the whole file is read. Block content on layer 0 or with colour BYBLOCK takes the layer and
// colour of each INSERT: such an INSERT, and a mirrored one, is placed as copies rather than as a
// reference. Paper space is left out; kinds of entity not taken are counted in one WARNING each.
class JovDxfLoader : public DL_CreationAdapter
{
public:
    // document and interpreter are not owned; a null document makes every callback do nothing.
    JovDxfLoader(JovEntities::JovFactory* document, const JovDxfAttributeInterpretor* interpretor, const bool& inch);
    // dxflib's creation interface owns its extrusion record through a plain pointer: a copy would
    // free it twice.
    JovDxfLoader(const JovDxfLoader&) = delete;
    JovDxfLoader& operator=(const JovDxfLoader&) = delete;
    ~JovDxfLoader() override;

    // Removes every 2D entity of the document. Called on the first group the reader delivers,
    // so the caller need not call it.
    void onBegin();

    unsigned int DL_AttributesToLineType(const DL_Attributes& attributes) const;
    // Entities read so far, in the drawing and in blocks; none means the file held no drawing.
    std::size_t GetNoEntitiesRead() const { return _entitiesRead; }

    // The most placements and copies (a spline by its points) a read makes for turned arrays and
    // nested INSERTs, past which the rest is left out: a file of a few bytes could otherwise ask
    // for billions. 250 000 unless set before the read.
    void SetCopyBudget(std::size_t budget) { _copyBudget = budget; }

    // Completes the read: the open polyline, nested INSERTs, references and the warnings about what
    // was left out. Later calls do nothing.
    void Finish();

    void processCodeValuePair(unsigned int groupCode, const std::string& groupValue) override;
    void setVariableInt(const std::string& key, int value, int code) override;
    void endSection() override;
    void addLayer(const DL_LayerData& data) override;
    void addBlock(const DL_BlockData& data) override;
    void endBlock() override;
    void addLine(const DL_LineData& data) override;
    void addArc(const DL_ArcData& data) override;
    void addCircle(const DL_CircleData& data) override;
    void addEllipse(const DL_EllipseData& data) override;
    void addPolyline(const DL_PolylineData& data) override;
    void addVertex(const DL_VertexData& data) override;
    void endSequence() override;
    void addSpline(const DL_SplineData& data) override;
    void addControlPoint(const DL_ControlPointData& data) override;
    void addKnot(const DL_KnotData& data) override;
    void addFitPoint(const DL_FitPointData& data) override;
    void addInsert(const DL_InsertData& data) override;
    // Kinds that change the drawing but are not taken: counted for the end of the read.
    void add3dFace(const DL_3dFaceData&) override { NotTaken("3DFACE"); }
    void addSolid(const DL_SolidData&) override { NotTaken("SOLID"); }
    void addTrace(const DL_TraceData&) override { NotTaken("TRACE"); }
    void addImage(const DL_ImageData&) override { NotTaken("IMAGE"); }
    void addXLine(const DL_XLineData&) override { NotTaken("XLINE"); }
    void addRay(const DL_RayData&) override { NotTaken("RAY"); }

private:
    struct NestedInsert
    {
        JovEntities::JovBlock* container;
        DL_InsertData data;
        DL_Attributes attributes;
    };
    // The layer and colour a block member was written with; layer "0" and colour BYBLOCK (0)
    // stand for those of the INSERT that places it.
    struct Written
    {
        std::string layer;
        int colour;
    };

    JovEntities::JovFactoryBase* Container() const;
    void NotTaken(const char* kind);
    JovEntities::JovNurbs* MakeConic(JovEntities::JovFactoryBase* container, const unsigned char& pen,
                                     const DxfGeometry::RationalCurve& conic);
    // Whether the entity now read is left out (paper space at the top level).
    bool Skipped() const;
    // Whether the entity now read is seen from below; warns about extrusions we cannot take.
    bool Mirrored();
    // The interpreter's line type for a layer and a written colour, BYLAYER and BYBLOCK resolved.
    unsigned char DxfLineType(const DL_Attributes& attributes) const
    {
        return LineType(attributes, attributes.getLayer(), attributes.getColor());
    }
    unsigned char LineType(const DL_Attributes& written, const std::string& layer, const int& colour) const;
    void PlaceInsert(const NestedInsert& insert);
    // Counts copies against the budget of the read; false (and one warning) once it is spent.
    bool SpendCopies(const std::size_t& amount, const std::string& block);
    // A copy of a block member in target under placement, its layer and colour resolved through
    // those of the INSERTs that place it (via).
    void CopyPlaced(JovEntities::JovFactoryBase* target, const JovEntities::JovEntity* source,
                    const Aff_transformation_2& placement, const Written& via, const DL_Attributes& attributes);
    // The document's layer of that name, created when the LAYER table did not list it.
    const JovEntities::JovLayer* DocumentLayer(const std::string& name);
    void Place(JovEntities::JovEntity2D* entity, const DL_Attributes& attributes);
    void AddPolylinePiece(const Point_2& from, const Point_2& to, const double& bulge);
    // Ends the open polyline and the open spline (a spline of fit points only gets its curve).
    void FinishPolyline();
    void FinishSpline();
    void CopyNestedInserts();

    JovEntities::JovFactory* _pDocument;
    bool _polylineStarted;
    Point_2 _previousVertex;
    unsigned char _polylineLineType;
    JovEntities::JovNurbs* _pCurrentNurbs;
    JovEntities::JovBlock* _pCurrentBlock;
    const JovDxfAttributeInterpretor* _pInterpretor;
    double _scale;

    bool _begun;
    // The open polyline: its closed flag, first vertex, the bulge of the previous vertex (which
    // shapes the piece that leaves it) and its layer.
    bool _polylineClosed;
    bool _polylineOpen;
    Point_2 _firstVertex;
    double _previousBulge;
    DL_Attributes _polylineAttributes;
    std::vector<NestedInsert> _nestedInserts;
    // Placements visited and copies listed by the nested inserts of the whole read; past the
    // budget the expansion has stopped for good.
    std::size_t _copyBudget;
    std::size_t _nestedWork;
    bool _nestedStopped;
    std::unordered_map<std::string, const JovEntities::JovBlock*> _blocksByName;
    std::size_t _entitiesRead = 0;
    std::unordered_map<std::string, const JovEntities::JovLayer*> _layers;
    // Colours of the LAYER table (absolute: a negative colour only says the layer is off).
    std::unordered_map<std::string, int> _layerColours;
    std::unordered_map<const JovEntities::JovEntity*, Written> _written;
    // INSERTs of model space, placed once every block is complete.
    std::vector<NestedInsert> _inserts;
    bool _finished;
    bool _polylineMirrored;
    std::map<std::string, std::size_t> _notTaken;
    std::size_t _otherExtrusions;
    std::size_t _overflowEntities;
    std::size_t _overflowLayers;
    // The open spline's fit points and end tangents (null when the file gives none).
    std::vector<Point_2> _fitPoints;
    Vector_2 _splineStart;
    Vector_2 _splineEnd;
};
// What reading a whole DXF file gave.
enum class DxfReadResult
{
    Read,       // the drawing is in the document
    Unreadable, // the file cannot be opened
    NoDrawing,  // the file read, yet held no entity: nothing to draw
};

// Reads the file at path through loader and completes it with Finish, also for a file cut short.
// The file is closed whatever happens; a malformed group's exception reaches the caller.
DxfReadResult ReadDxfFile(const std::string& path, JovDxfLoader& loader);
// The same from an open file (a file in memory too), which stays open.
DxfReadResult ReadDxfFile(std::FILE* file, JovDxfLoader& loader);
// The bytes of a DXF file with every item count of a SPLINE, LWPOLYLINE, LEADER or LTYPE lowered to
// the number of groups the file holds (what ReadDxfFile hands the DXF library).
std::string BoundDxfCounts(std::string bytes);

} // namespace JovTools
