#pragma once

#include <Interchange/DES_CreationAdapter.h>
#include <Interchange/DES_Header.h>

#include <memory>
#include <string>

namespace deslib
{
// Writes a native drawing or design file: Open, the super-base header, the records in call order,
// Close. The file is built beside the target and renamed over it by Close only when all of it
// was written; a writer destroyed without Close leaves the target untouched. Every operation
// returns false (and logs why) when the record could not be written; after a failure, or before
// Open, the writes do nothing and Close fails.
// The body header and an empty group and layer block are written on demand when the first record
// comes without them.
class DES_Writer
{
public:
    DES_Writer();
    ~DES_Writer();
    DES_Writer(const DES_Writer&) = delete;
    DES_Writer& operator=(const DES_Writer&) = delete;

    bool Open(const std::string& path, const DES_Header& header = DES_Header());
    bool WriteSuperBaseHeader(const DES_SuperBaseHeader& header);
    bool WriteGroupLayerSet(const DES_GroupLayerSet& set);
    bool WriteSegment(const DES_Segment& segment);
    bool WriteArc(const DES_Arc& arc);
    bool WriteNurb(const DES_Nurb& nurb);
    bool WriteBlock(const DES_Block& block);
    bool WriteBlockRef(const DES_BlockRef& ref);
    bool WriteBitmap(const DES_Bitmap2& bitmap);
    bool WriteShapeFoldable(const DES_ShapeFoldable& shape);
    bool WriteShapeTessellated(const DES_ShapeTessellated& shape);
    bool WriteShapeAsset(const DES_ShapeAsset& shape);
    bool WriteShapeExtrusion(const DES_ShapeExtrusion& shape);
    bool WriteShapeRevolution(const DES_ShapeRevolution& shape);
    bool WriteShapeRepetition(const DES_ShapeRepetition& shape);
    bool WriteShapeComposite(const DES_ShapeComposite& shape);
    bool WriteShapeAssembly(const DES_ShapeAssembly& shape);
    bool WriteAssembly(const DES_Assembly& assembly);
    bool WriteSolid(const DES_Solid& solid);
    bool WriteDimension(const DES_Dimension& dimension);
    bool WriteCameraPositions(const DES_CameraPositions& cameras);
    bool WriteImageStore(const DES_ImageStore& store);
    // Writes the entity table, patches the offsets and the stored length, and renames the file
    // over the target. A second Close does nothing and returns false.
    bool Close();
    bool IsOpen() const;
    // Why the file failed, as "<step>: <reason>" when the disk refused it; empty while all went well.
    std::string GetError() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
} // namespace deslib
