/*
 * Walks the entities of the current base with a callback, and clones single entities by their type
 * code. Both public walks share one loop and differ in whether hidden entities are passed to the
 * callback. The loop moves the base's own cursor and puts it back on the key where it stood.
 * Cloning goes from the type code to a class, checks that the object really is of that class, and
 * then copies it through an overload chosen for the class.
 */
#include <Compound/EntityWalk.h>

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
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CBddSurface.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Database/CurrentBase.h>

#include <typeinfo>

namespace
{
// Returns 0 when there is no base, when it is empty, or when a callback stopped the walk by
// returning 0, so a caller can't tell these apart. Otherwise it returns the last callback's value,
// or 1 if the callback was not called, as when each entity is hidden and hidden ones are skipped.
int32_t Walk(const char* operation, EntityCallback callback, bool skipHidden)
{
    CSuperBase* base = ResolveCurrentBase(operation);
    if (!base)
        return 0;
    // The count is read once, before the loop, and bounds the number of steps whatever the
    // callback does to the base.
    int32_t n = base->GetCount();
    if (n < 1)
        return 0;
    // The key is saved before First() moves the cursor, since the base has one current position
    // that other code may rely on.
    const int32_t key = base->GetCurrentKey();
    base->First();
    int32_t result = 1;
    while (n > 0 && result != 0)
    {
        CBdd* entity = base->GetCurrent();
        // The cursor moves on before the tests and the callback, so the continue below can't leave
        // the loop standing on the same entity.
        base->GetAndMoveNext(0);
        --n;
        if (!entity || (skipHidden && entity->IsHidden()))
            continue;
        // A walk without a callback visits nothing and stops nobody.
        if (callback)
            result = callback(entity);
    }
    // Reached after an early stop as well, so the cursor is restored however the walk ends.
    base->GoTo(key);
    return result;
}

// The general case, for classes whose CopyFrom takes a pointer. The plain overloads that follow
// win over this template for their own classes, and they must stay above CloneWithCopy to be found
// from there.
template <class Entity>
void CopyInto(Entity& copy, Entity* original)
{
    copy.CopyFrom(original);
}

// The curve's copy takes its source by reference.
void CopyInto(CBddNurbs& copy, CBddNurbs* original) { copy.CopyFrom(*original); }

// The structure-analysis entities copy member-wise: attributes, then their own fields.
void CopyInto(CBddIACBrise& copy, CBddIACBrise* original) { copy = *original; }

void CopyInto(CBddIACMember& copy, CBddIACMember* original) { copy = *original; }

void CopyInto(CBddIACELFacet& copy, CBddIACELFacet* original) { copy = *original; }

// The result is a new object that the caller receives and that is put into no base here. If the
// source is of a class derived from Entity, the dynamic_cast accepts it and the copy is a plain
// Entity.
template <class Entity>
CBdd* CloneWithCopy(CBdd* source)
{
    // The type code alone does not prove the class; the exact class is checked first, as the
    // cast through the hierarchy costs more than the rest of a small entity's copy.
    auto* original = typeid(*source) == typeid(Entity) ? static_cast<Entity*>(source) : dynamic_cast<Entity*>(source);
    // The type code named one class but the object is of another: nothing has been allocated yet,
    // so null can be returned directly.
    if (!original)
        return nullptr;
    auto* copy = new Entity;
    CopyInto(*copy, original);
    return copy;
}
} // namespace

// The result 0 stands both for an empty base and for no current base.
int32_t GestBddPel()
{
    CSuperBase* base = ResolveCurrentBase("GestBddPel");
    return base ? base->GetCount() : 0;
}

int32_t GestBddParcourtBase(EntityCallback callback) { return Walk("GestBddParcourtBase", callback, true); }

int32_t GestBddParcourtToutBase(EntityCallback callback) { return Walk("GestBddParcourtToutBase", callback, false); }

// Returns null for a null source, for a type code without a case here, and for an object whose
// class does not fit its code. A new entity type needs its own case, and a CopyInto overload too
// if it has no CopyFrom taking a pointer.
CBdd* GestBddCloneEntity(CBdd* source)
{
    if (!source)
        return nullptr;
    switch (source->GetType())
    {
    case des99::kTypeSegment:
        return CloneWithCopy<CBddSeg>(source);
    case des99::kTypeNurbs:
        return CloneWithCopy<CBddNurbs>(source);
    case des99::kTypePoint:
        return CloneWithCopy<CBddPoint>(source);
    case des99::kTypePicture:
        return CloneWithCopy<CBddDib>(source);
    case des99::kTypeDimRadiusInner:
        return CloneWithCopy<CBddCoteRayInt>(source);
    case des99::kTypeDimRadiusOuter:
        return CloneWithCopy<CBddCoteRayExt>(source);
    case des99::kTypeDimDiameterInner:
        return CloneWithCopy<CBddCoteDiaInt>(source);
    case des99::kTypeDimDiameterOuter:
        return CloneWithCopy<CBddCoteDiaExt>(source);
    case des99::kTypeDimCylinder:
        return CloneWithCopy<CBddCoteCylindre>(source);
    case des99::kTypeDimDistance:
        return CloneWithCopy<CBddCoteDistance>(source);
    case des99::kTypeDimAngle:
        return CloneWithCopy<CBddCoteAngle>(source);
    case des99::kTypeArrow:
        return CloneWithCopy<CBddCoteFleche>(source);
    case des99::kTypeText:
        return CloneWithCopy<CBddText>(source);
    case des99::kTypeTitleBlockText:
        return CloneWithCopy<CBddTextCartouche>(source);
    case des99::kTypeSurface:
        return CloneWithCopy<CBddSurface>(source);
    case des99::kTypeBoardSheetFormat:
        return CloneWithCopy<CBddCartImpose>(source);
    case des99::kTypeDieBoardFormat:
        return CloneWithCopy<CBddBoisImpose>(source);
    case des99::kTypeRegisterMark:
        return CloneWithCopy<CBddJapaneseStyleRegisterMark>(source);
    case des99::kTypeUsefulSurface:
        return CloneWithCopy<CBddSurfUtile>(source);
    case des99::kTypeArc:
        return CloneWithCopy<CBddArc>(source);
    case des99::kTypeBezier:
        return CloneWithCopy<CBddBezier>(source);
    case des99::kTypeEllipse:
        return CloneWithCopy<CBddEllipse>(source);
    case des99::kTypeHatch:
        return CloneWithCopy<CBddHachure>(source);
    case des99::kTypeProfile:
        return CloneWithCopy<CBddProfil>(source);
    case des99::kTypePose:
        return CloneWithCopy<CBddPose>(source);
    case des99::kTypeSubDrawing:
        return CloneWithCopy<CBddSousDessin>(source);
    case des99::kTypeBrokenLine:
        return CloneWithCopy<CBddIACBrise>(source);
    case des99::kTypeMember:
        return CloneWithCopy<CBddIACMember>(source);
    case des99::kTypeFacet:
        return CloneWithCopy<CBddIACELFacet>(source);
    case des99::kTypeQuestionnaire:
        return CloneWithCopy<CBddQuestionnaire>(source);
    default:
        return nullptr;
    }
}
