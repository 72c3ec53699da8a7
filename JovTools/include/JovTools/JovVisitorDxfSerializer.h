#pragma once

#include <JovBasics/JovKernel.h>
#include <JovFactory/JovFactoryVisitorConst.h>

#include <memory>
#include <string>

class DL_Dxf;

namespace JovEntities
{
class JovEntity2D;
class JovPen;
} // namespace JovEntities

namespace JovTools
{
class DxfFileWriter;

// Writes the flat drawing of a document as a DXF file (version AC1015, millimetres): segments as
// LINE, arcs as ARC, NURBS as SPLINE, block references exploded into the same entities; creases
// on layer "20", everything else on layer "10". Run it once through the document's visitor walk.
// The file is written beside the target and takes its place only in Finish, when every write
// succeeded; Finish throws otherwise.
class JovVisitorDxfSerializer : public JovEntities::JovFactoryVisitorConst
{
public:
    explicit JovVisitorDxfSerializer(const std::string& path);
    // One file, one set of dxflib objects.
    JovVisitorDxfSerializer(const JovVisitorDxfSerializer&) = delete;
    JovVisitorDxfSerializer& operator=(const JovVisitorDxfSerializer&) = delete;
    ~JovVisitorDxfSerializer() override;

    void Initialize(const JovEntities::JovFactoryBase* factory) override;
    bool Process(const JovEntities::JovEntity* entity) override;
    void Finish() override;
    // After a failure (the exception thrown), the file's own reason: "<step>: <reason>".
    const std::string& GetError() const { return _error; }

    // Colour 1 and layer "20" for a crease (pen 6), colour 250 and layer "10" for any other pen.
    static void ConvertPenToColorAndLayerId(const JovEntities::JovPen* pen, int& colour, std::string& layer);

private:
    void WriteEntity(const JovEntities::JovEntity2D* entity, const Aff_transformation_2& placement);

    std::string _path;
    std::string _error;
    std::unique_ptr<DL_Dxf> _pDxf;
    std::unique_ptr<DxfFileWriter> _pWriter;
    // The walked document, for the blocks its references place; not owned.
    const JovEntities::JovFactoryBase* _pFactory;
    int _depth;
};
} // namespace JovTools
