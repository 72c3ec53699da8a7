#pragma once

#include <JovBasics/JovKernel.h>

#include <dl_creationadapter.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace JovEntities
{
class JovBlock;
class JovFactory;
class JovEntity2D;
class JovFactoryBase;
class JovLayer;
class JovNurbs;
} // namespace JovEntities

namespace JovTools
{
class JovDxfAttributeInterpretor;

// Reads a DXF drawing into the flat drawing of a document: hand it to DL_Dxf::in with the path.
// Every curve is typed by the interpreter (pen 1 cut, 6 crease, 3 other); coordinates are scaled
// by 25.4 for an inch drawing. A loader lives for one read.
//
// What the drawing shows arrives whole: a closed polyline gets its closing segment, bulged
// polyline pieces become arcs, an entity on a layer missing from the LAYER table gets that layer
// created, and an INSERT inside a block definition (which a block cannot reference) is copied
// into that block with its placement once the block section is complete.
class JovDxfLoader : public DL_CreationAdapter
{
public:
    // document and interpreter are not owned; a null document makes every callback do nothing.
    JovDxfLoader(JovEntities::JovFactory* document, const JovDxfAttributeInterpretor* interpretor,
                 const bool& inch);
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

    void processCodeValuePair(unsigned int groupCode, const std::string& groupValue) override;
    void endSection() override;
    void addLayer(const DL_LayerData& data) override;
    void addBlock(const DL_BlockData& data) override;
    void endBlock() override;
    void addLine(const DL_LineData& data) override;
    void addArc(const DL_ArcData& data) override;
    void addCircle(const DL_CircleData& data) override;
    void addPolyline(const DL_PolylineData& data) override;
    void addVertex(const DL_VertexData& data) override;
    void endSequence() override;
    void addSpline(const DL_SplineData& data) override;
    void addControlPoint(const DL_ControlPointData& data) override;
    void addKnot(const DL_KnotData& data) override;
    void addInsert(const DL_InsertData& data) override;

private:
    struct NestedInsert
    {
        JovEntities::JovBlock* container;
        DL_InsertData data;
        std::string layer;
    };

    JovEntities::JovFactoryBase* Container() const;
    // The document's layer of that name, created when the LAYER table did not list it.
    const JovEntities::JovLayer* DocumentLayer(const std::string& name);
    void Place(JovEntities::JovEntity2D* entity, const std::string& layerName);
    void AddPolylinePiece(const Point_2& from, const Point_2& to, const double& bulge);
    void FinishPolyline();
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
    std::string _polylineLayer;
    std::vector<NestedInsert> _nestedInserts;
    // Placements visited and copies listed by the nested inserts of the whole read; past the
    // budget the expansion has stopped for good.
    std::size_t _nestedWork;
    bool _nestedStopped;
    std::unordered_map<std::string, const JovEntities::JovBlock*> _blocksByName;
    std::size_t _entitiesRead = 0;
    std::unordered_map<std::string, const JovEntities::JovLayer*> _layers;
};
} // namespace JovTools
