#pragma once

#include <Interchange/DES_Arc.h>
#include <Interchange/DES_Assembly.h>
#include <Interchange/DES_Bezier.h>
#include <Interchange/DES_Bitmap.h>
#include <Interchange/DES_Bitmap2.h>
#include <Interchange/DES_Block.h>
#include <Interchange/DES_BlockRef.h>
#include <Interchange/DES_CameraPositions.h>
#include <Interchange/DES_Dimension.h>
#include <Interchange/DES_Ellipse.h>
#include <Interchange/DES_GroupLayerSet.h>
#include <Interchange/DES_ImageStore.h>
#include <Interchange/DES_Nurb.h>
#include <Interchange/DES_Point.h>
#include <Interchange/DES_Pose.h>
#include <Interchange/DES_Segment.h>
#include <Interchange/DES_ShapeAssembly.h>
#include <Interchange/DES_ShapeAsset.h>
#include <Interchange/DES_ShapeComposite.h>
#include <Interchange/DES_ShapeExtrusion.h>
#include <Interchange/DES_ShapeFoldable.h>
#include <Interchange/DES_ShapeRepetition.h>
#include <Interchange/DES_ShapeRevolution.h>
#include <Interchange/DES_ShapeTessellated.h>
#include <Interchange/DES_Solid.h>
#include <Interchange/DES_SuperBaseHeader.h>
#include <Interchange/DES_Surface.h>
#include <Interchange/DES_Text.h>

namespace deslib
{
// The callbacks of DES_FileReader::ReadFile, one per record, in file order. Every operation does
// nothing by default. Order of a read: onBegin, SetViewWindow, Set2D or Set3D, AddSuperBaseHeader,
// the records, then Finish (only when the whole file was read) and onEnd (always after onBegin).
// onBegin comes only once the file's header, body header and entity table have been checked, so a
// file that is not a native file reaches no callback.
// Kinds the 2D program knows but this library does not decode are announced without arguments.
class DES_CreationAdapter
{
public:
    virtual ~DES_CreationAdapter() = default;

    virtual void onBegin() {}
    virtual void onEnd() {}
    virtual void AddSuperBaseHeader(const DES_SuperBaseHeader&) {}
    virtual void AddGroupLayerSet(const DES_GroupLayerSet&) {}
    virtual void AddPoint(const DES_Point&) {}
    virtual void AddSegment(const DES_Segment&) {}
    virtual void AddArc(const DES_Arc&) {}
    virtual void AddBezier(const DES_Bezier&) {}
    virtual void AddEllipse(const DES_Ellipse&) {}
    virtual void AddSurface(const DES_Surface&) {}
    virtual void AddPose(const DES_Pose&) {}
    virtual void AddCartImpose() {}
    virtual void AddCotRadiusInner() {}
    virtual void AddCotRadiusOuter() {}
    virtual void AddCotDiameterInner() {}
    virtual void AddCotDiameterOuter() {}
    virtual void AddCotCylinder() {}
    virtual void AddCotDistance() {}
    virtual void AddCotAngle() {}
    virtual void AddCotArrow() {}
    virtual void AddText(const DES_Text&) {}
    virtual void AddQuestion() {} // title-block text
    virtual void AddHatchings() {}
    virtual void AddWoodImpose() {}
    virtual void AddBitmap(const DES_Bitmap2&) {}
    virtual void AddBitmap(const DES_Bitmap&) {}
    virtual void AddProfil() {}
    virtual void AddEffectiveSurface() {}
    virtual void AddBrise() {}
    virtual void AddMember() {}
    virtual void AddElfacet() {}
    virtual void AddElpolydr() {}
    virtual void AddSubDrawing() {}
    virtual void AddQuestionForm() {} // questionnaire
    virtual void AddEnvelop() {}
    virtual void AddNurbs(const DES_Nurb&) {}
    virtual void AddBlock(const DES_Block&) {}
    virtual void AddBlockRef(const DES_BlockRef&) {}
    virtual void AddShapeFoldable(const DES_ShapeFoldable&) {}
    virtual void AddShapeTessellated(const DES_ShapeTessellated&) {}
    virtual void AddShapeAsset(const DES_ShapeAsset&) {}
    virtual void AddShapeRevolution(const DES_ShapeRevolution&) {}
    virtual void AddShapeExtrusion(const DES_ShapeExtrusion&) {}
    virtual void AddShapeRepetition(const DES_ShapeRepetition&) {}
    virtual void AddShapeComposite(const DES_ShapeComposite&) {}
    virtual void AddShapeAssembly(const DES_ShapeAssembly&) {}
    virtual void AddAssembly(const DES_Assembly&) {}
    virtual void AddSolid(const DES_Solid&) {}
    virtual void AddDimension(const DES_Dimension&) {}
    virtual void AddCameraPositions(const DES_CameraPositions&) {}
    virtual void AddAssociation() {} // once per record that carries an association list
    virtual void Set2D() {}
    virtual void Set3D(const double* /*viewMatrix16*/, const double* /*secondMatrix16*/) {}
    virtual void SetViewWindow(double /*xmin*/, double /*ymin*/, double /*xmax*/, double /*ymax*/) {}
    virtual void LoadImageStore(const DES_ImageStore&) {}
    virtual void Finish() {}
    // True when AddShapeAsset reads a mesh's lists from DES_AssetMesh::lent where it is set: the
    // reader then lends the points of a mesh from the bytes of the file, valid only during the
    // call, rather than copying them into the record first.
    virtual bool TakesLentMeshPoints() const { return false; }
};
} // namespace deslib
