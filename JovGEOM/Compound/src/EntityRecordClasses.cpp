/*
 * Maps an entity type code to the function that creates an empty entity of the matching class. The
 * pairs stand in one constant table, which the lookup searches by bisection, so the table has to
 * stay sorted by type code. A caller finds the row first and then calls its function with the
 * owning base. Most rows share one template that ignores the owner, while the register mark has
 * its own function that stores it.
 */
#include <Compound/EntityRecordClasses.h>

#include <Compound/CBddBoisImpose.h>
#include <Compound/CBddCartImpose.h>
#include <Compound/CBddCote.h>
#include <Compound/CBddHachure.h>
#include <Compound/CBddJapaneseStyleRegisterMark.h>
#include <Compound/CBddNurbs.h>
#include <Compound/CBddProfil.h>
#include <Compound/CBddQuestionnaire.h>
#include <Compound/CBddPose.h>
#include <Compound/CBddSousDessin.h>
#include <Compound/CBddSurfUtile.h>
#include <Compound/StructureEntities.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddDib.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CBddSurface.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Des99Format/Des99Format.h>

#include <algorithm>
#include <iterator>

namespace
{
// The owner parameter is unused here but has to stay, because the function's address goes into the
// same table column as MakeRegisterMark.
template <class Entity>
CBdd* Make(CSuperBase& /*owner*/)
{
    return new Entity();
}

// The register mark takes its geometry from the drawing it belongs to.
CBdd* MakeRegisterMark(CSuperBase& owner)
{
    // The owner is set before the mark is handed out, so whoever receives it already has a mark
    // tied to its base. The caller receives a raw pointer from new.
    auto* mark = new CBddJapaneseStyleRegisterMark();
    mark->SetOwner(&owner);
    return mark;
}

// In type order.
constexpr EntityRecordClass kClasses[] = {
    {des99::kTypeSegment, &Make<CBddSeg>},
    {des99::kTypePoint, &Make<CBddPoint>},
    {des99::kTypeArc, &Make<CBddArc>},
    {des99::kTypeBezier, &Make<CBddBezier>},
    {des99::kTypeEllipse, &Make<CBddEllipse>},
    {des99::kTypeSurface, &Make<CBddSurface>},
    {des99::kTypePose, &Make<CBddPose>},
    {des99::kTypeBoardSheetFormat, &Make<CBddCartImpose>},
    {des99::kTypeDimRadiusInner, &Make<CBddCoteRayInt>},
    {des99::kTypeDimRadiusOuter, &Make<CBddCoteRayExt>},
    {des99::kTypeDimDiameterInner, &Make<CBddCoteDiaInt>},
    {des99::kTypeDimDiameterOuter, &Make<CBddCoteDiaExt>},
    {des99::kTypeDimCylinder, &Make<CBddCoteCylindre>},
    {des99::kTypeDimDistance, &Make<CBddCoteDistance>},
    {des99::kTypeDimAngle, &Make<CBddCoteAngle>},
    {des99::kTypeArrow, &Make<CBddCoteFleche>},
    {des99::kTypeText, &Make<CBddText>},
    {des99::kTypeTitleBlockText, &Make<CBddTextCartouche>},
    {des99::kTypeHatch, &Make<CBddHachure>},
    {des99::kTypeDieBoardFormat, &Make<CBddBoisImpose>},
    {des99::kTypePicture, &Make<CBddDib>},
    {des99::kTypeRegisterMark, &MakeRegisterMark},
    {des99::kTypeProfile, &Make<CBddProfil>},
    {des99::kTypeUsefulSurface, &Make<CBddSurfUtile>},
    {des99::kTypeBrokenLine, &Make<CBddIACBrise>},
    {des99::kTypeMember, &Make<CBddIACMember>},
    {des99::kTypeFacet, &Make<CBddIACELFacet>},
    {des99::kTypeNurbs, &Make<CBddNurbs>},
    {des99::kTypeSubDrawing, &Make<CBddSousDessin>},
    {des99::kTypeQuestionnaire, &Make<CBddQuestionnaire>},
};
} // namespace

// The returned pointer refers to static constant data, so it stays valid for the whole run and
// must not be deleted. Null means that no class is registered for the type.
const EntityRecordClass* FindEntityRecordClass(EntityTypeCode type)
{
    // Finds the first row whose type is not less than the requested one. A row added out of order
    // could make this search miss types that are in the table.
    const auto found = std::lower_bound(std::begin(kClasses), std::end(kClasses), type,
                                        [](const EntityRecordClass& c, EntityTypeCode t) { return c.type < t; });
    // For a code that falls between two rows the search stops on the next higher one, so the
    // equality test is what rejects unknown codes. The end test comes first because the end must
    // not be dereferenced.
    return found != std::end(kClasses) && found->type == type ? found : nullptr;
}
