/*
 * Builds, lists and removes shapes, assemblies and clones, and reports changes to the attached
 * listeners. A new shape is configured first, then put in _entities, which owns it, and only then
 * announced; assemblies are raw pointers that this class deletes itself. An assembly has a shape
 * of its own in _entities that points back to it, so that link must be cut before the assembly
 * goes. Listeners are told of a removal while the object still exists.
 */
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovEntity2D.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryListener.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeAssembly.h>
#include <JovFactory/JovShapeComposite.h>
#include <JovFactory/JovShapeExtrusion.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovShapeRepetition.h>
#include <JovFactory/JovShapeRevolution.h>
#include <JovFactory/JovSolid.h>

#include <JovBasics/eSide.h>

#include <Journal/CGlobalLog.h>

#include "ListenerWalk.h"
#include "NameRules.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace JovEntities
{
namespace
{
const char* const kInvalidTemplate = "Invalid name template!";

bool IsNamedAs(const JovEntity* entity, const std::string& name)
{
    const auto* named = dynamic_cast<const JovNamedEntity*>(entity);
    return named != nullptr && entity->IsNamed() && named->GetName() == name;
}
} // namespace

JovFactory::JovFactory() : _pContainer(nullptr) {}

// Listeners hear of the end while assemblies and entities still exist, and are then dropped from
// the list. The assemblies must go here: the base destructor destroys the entities, and
// DestroyAssemblies still writes to shapes among them.
JovFactory::~JovFactory()
{
    NotifyListeners([&](JovFactoryListener* l) { l->OnFactoryDestroyed(this); });
    _listeners.clear();
    DestroyAssemblies();
}

void JovFactory::Clear()
{
    // Listeners keep pointers to assemblies and shapes (views, model trees): each hears of what
    // goes, with everything still whole, as a removal one by one would tell it. An entity flagged
    // deleted was told of then.
    const std::vector<JovAssembly*> assemblies = _assemblies;
    for (JovAssembly* assembly : assemblies)
        NotifyAssemblyRemoved(assembly);
    std::vector<JovEntity*> entities;
    entities.reserve(_entities.size());
    for (const auto& entity : _entities)
        if (!entity->IsDeleted())
            entities.push_back(entity.get());
    // TellEntityRemoved leaves out OnModifications, which then goes out once at the end instead of
    // once per entity.
    for (JovEntity* entity : entities)
        TellEntityRemoved(entity);
    // Assemblies go before the entities, because DestroyAssemblies writes to their shapes, which
    // _entities owns. The base Clear leaves the id counters alone, so new ids go on from the old
    // ones.
    DestroyAssemblies();
    JovFactoryBase::Clear();
    if (_pImageStore)
        _pImageStore->Clear();
    NotifyGroupsLayersModified();
    NotifyModifications();
}

// Sends no notification of its own; callers do that first. An assembly's shape outlives it in
// _entities, so its back pointer is set to null before the delete.
void JovFactory::DestroyAssemblies()
{
    for (JovAssembly* assembly : _assemblies)
    {
        assembly->DestroyContent();
        if (assembly->GetShape() != nullptr)
            assembly->GetShape()->SetAssembly(nullptr);
        delete assembly;
    }
    _assemblies.clear();
}

// ---- notifications

// Every notification walks a copy of the list: a listener told may attach or detach listeners,
// itself included, and one detached meanwhile is not told any more.
template <class Call>
void JovFactory::NotifyListeners(Call&& call, bool reverse)
{
    NotifyOverCopy(_listeners, reverse, call);
}

void JovFactory::NotifyModifications()
{
    NotifyListeners([&](JovFactoryListener* l) { l->OnModifications(this); });
}

void JovFactory::NotifyGroupsLayersModified()
{
    NotifyListeners([&](JovFactoryListener* l) { l->OnGroupsLayersModified(); });
}

void JovFactory::NotifyShapeAdded(JovShape* shape)
{
    NotifyListeners([&](JovFactoryListener* l) { l->OnShapeAdded(this, shape); });
}

void JovFactory::NotifyAssemblyAdded(JovAssembly* assembly)
{
    NotifyListeners([&](JovFactoryListener* l) { l->OnAssemblyAdded(this, assembly); });
}

// The walk goes backwards here, so the listener attached last hears of a removal first, the
// opposite of the order for additions.
void JovFactory::NotifyAssemblyRemoved(JovAssembly* assembly)
{
    NotifyListeners([&](JovFactoryListener* l) { l->OnAssemblyRemoved(this, assembly); }, true);
}

void JovFactory::NotifyNameChanged(JovEntity* entity)
{
    NotifyListeners([&](JovFactoryListener* l) { l->OnNameChanged(this, entity); });
    NotifyModifications();
}

void JovFactory::NotifyEntityRemoved(JovEntity* entity)
{
    TellEntityRemoved(entity);
    NotifyModifications();
}

// Catches per listener, so one that throws a std::exception is logged and the rest still hear of
// the removal. It sends no OnModifications; NotifyEntityRemoved adds that for a single entity, and
// Clear for the whole batch.
void JovFactory::TellEntityRemoved(JovEntity* entity)
{
    NotifyListeners([&](JovFactoryListener* listener) {
        try
        {
            listener->OnEntityRemoved(this, entity);
        }
        catch (const std::exception& e)
        {
            JOV_LOG(nsCLog::ERROR, "JovEntities::JovFactory::NotifyEntityRemoved", e.what());
        }
    });
}

// Attaching twice does not list a listener twice, but OnAttached is called each time. The list
// holds plain pointers and does not own them, so a listener has to detach before it is destroyed.
void JovFactory::AttachListener(JovFactoryListener* listener) const
{
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
        _listeners.push_back(listener);
    listener->OnAttached(const_cast<JovFactory*>(this));
}

void JovFactory::DetachListener(JovFactoryListener* listener) const
{
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

// ---- shapes

template <class Shape, class Configure>
Shape* JovFactory::CreateShape(const std::string* name, const unsigned int& id, const bool& createSolid,
                               Configure configure)
{
    // An id of 0 asks for a generated one. A given id is used as it is, so the caller has to keep
    // it unique.
    const unsigned int shapeId = id == 0 ? GetNewTypeId() : id;
    // The unique_ptr frees the shape if naming or configuring throws. It lets go just before
    // AddShape, so listeners see the shape named and configured.
    auto shape = std::make_unique<Shape>(shapeId, this);
    if (name != nullptr)
        shape->SetName(*name);
    configure(*shape);
    Shape* created = shape.release();
    AddShape(created, id, createSolid);
    return created;
}

JovShapeFoldable* JovFactory::CreateNewShapeFoldable(const std::string& name, const unsigned int& id,
                                                     const bool& createSolid)
{
    return CreateShape<JovShapeFoldable>(&name, id, createSolid, [](JovShapeFoldable& shape) {
        shape.SetMaterial(CGAL::eSide::INTERIOR, JovMaterial(static_cast<JovMaterial::DefaultMaterial>(4)));
        shape.SetMaterial(CGAL::eSide::EXTERIOR, JovMaterial(static_cast<JovMaterial::DefaultMaterial>(7)));
        shape.SetMaterial(CGAL::eSide::EDGE, JovMaterial(static_cast<JovMaterial::DefaultMaterial>(2)));
    });
}

JovShapeFoldable* JovFactory::CreateNewShapeFoldable(const std::string& name, const unsigned int& id,
                                                     std::vector<JovFace*>& faces, std::vector<JovFold*>& folds,
                                                     const double& thickness, const double& foldRelativePosition,
                                                     const JovShape::enuOffset& offset, const int& initInteger,
                                                     const double& initReal, const bool& createSolid)
{
    return CreateShape<JovShapeFoldable>(&name, id, createSolid, [&](JovShapeFoldable& shape) {
        shape.SetMaterial(CGAL::eSide::INTERIOR, JovMaterial(static_cast<JovMaterial::DefaultMaterial>(4)));
        shape.SetMaterial(CGAL::eSide::EXTERIOR, JovMaterial(static_cast<JovMaterial::DefaultMaterial>(7)));
        shape.SetMaterial(CGAL::eSide::EDGE, JovMaterial(static_cast<JovMaterial::DefaultMaterial>(2)));
        // Initialize runs on a shape that already has its thickness, faces and folds, and the
        // offset is set after it; keep this order when adding a setting.
        shape.SetThickness(thickness);
        shape.SetFoldRelativePosition(foldRelativePosition);
        for (JovFace* face : faces)
            shape.AddFace(face);
        for (JovFold* fold : folds)
            shape.AddFold(fold);
        shape.Initialize(initInteger, initReal);
        shape.SetPositionOffset(offset, nullptr);
    });
}

JovShapeTessellated* JovFactory::CreateNewShapeTessellated(const std::string& name, const unsigned int& id,
                                                           const bool& createSolid)
{
    return CreateShape<JovShapeTessellated>(&name, id, createSolid, [](JovShapeTessellated&) {});
}

JovShapeAsset* JovFactory::CreateNewShapeAsset(const std::string& name, const unsigned int& id, const bool& createSolid)
{
    return CreateShape<JovShapeAsset>(&name, id, createSolid, [](JovShapeAsset&) {});
}

JovShapeRepetition* JovFactory::CreateNewShapeRepetition(const std::string& name, const unsigned int& id,
                                                         const bool& createSolid)
{
    return CreateShape<JovShapeRepetition>(&name, id, createSolid, [](JovShapeRepetition&) {});
}

JovShapeComposite* JovFactory::CreateNewShapeComposite(const std::string& name, const unsigned int& id,
                                                       const bool& createSolid)
{
    return CreateShape<JovShapeComposite>(&name, id, createSolid, [](JovShapeComposite&) {});
}

JovShapeRevolution* JovFactory::CreateNewShapeRevolution(const std::string& name, const unsigned int& id,
                                                         const bool& createSolid)
{
    return CreateShape<JovShapeRevolution>(&name, id, createSolid, [](JovShapeRevolution&) {});
}

JovShapeExtrusion* JovFactory::CreateNewShapeExtrusion(const std::string& name, const unsigned int& id,
                                                       const bool& createSolid)
{
    return CreateShape<JovShapeExtrusion>(&name, id, createSolid, [](JovShapeExtrusion&) {});
}

JovShapeExtrusion* JovFactory::CreateNewShapeExtrusion(const std::string& name, const std::vector<Segment_2>& segments,
                                                       const double& length, const unsigned int& id,
                                                       const bool& createSolid)
{
    return CreateShape<JovShapeExtrusion>(&name, id, createSolid, [&](JovShapeExtrusion& shape) {
        shape.AddSegments(segments);
        shape.SetLength(length);
    });
}

JovShapeAssembly* JovFactory::CreateNewShapeAssembly(JovAssembly* assembly, const unsigned int& id,
                                                     const bool& createSolid)
{
    return CreateShape<JovShapeAssembly>(nullptr, id, createSolid,
                                         [&](JovShapeAssembly& shape) { shape.SetAssembly(assembly); });
}

// Hands the shape to _entities and announces it. id is what the caller asked for, not the shape's
// own: 0 leaves the counter alone, while 12 with the counter at 5 raises it to 12, so the next
// generated id is 13. With createSolid the shape also gets a solid, but only in an assembly that
// has no entities yet.
void JovFactory::AddShape(JovShape* shape, const unsigned int& id, const bool& createSolid)
{
    _entities.emplace_back(shape);
    _typeIdCounter = std::max(_typeIdCounter, id);
    NotifyShapeAdded(shape);
    if (createSolid)
    {
        // This comes back into AddShape for the assembly's own shape, with createSolid false, so
        // the recursion ends there.
        if (_assemblies.empty())
            CreateNewAssembly(0, 0, "");
        // Falls back to the first assembly when none has id 0.
        JovAssembly* assembly = GetAssemblyById(0);
        // A new foldable's first solid plays from the flat board to the folded box; other shapes
        // have nothing to play and stand still.
        std::vector<JovPositionLink> positions;
        if (shape->GetCode() == JovEntity::CODE_SHAPE_FOLDABLE)
            positions.emplace_back(Aff_transformation_3(CGAL::IDENTITY), 0.0);
        positions.emplace_back(Aff_transformation_3(CGAL::IDENTITY), 1.0);
        if (!assembly->HasEntities())
            assembly->CreateNewSolid(shape, shape->GetName(), positions);
    }
    NotifyModifications();
}

// ---- assemblies

JovAssembly* JovFactory::CreateNewAssembly(const unsigned int& id, const unsigned int& shapeId, const std::string& name)
{
    // An empty name becomes "Assembly 3" for id 3. Listeners hear of the assembly before SetShape
    // is called here, and of its shape through AddShape.
    auto* assembly = new JovAssembly(id, name.empty() ? "Assembly " + std::to_string(id) : name, this);
    _assemblies.push_back(assembly);
    NotifyAssemblyAdded(assembly);
    assembly->SetShape(CreateNewShapeAssembly(assembly, shapeId, false));
    return assembly;
}

JovAssembly* JovFactory::CreateNewAssembly()
{
    // Takes the smallest id not in use: with 0, 1 and 3 present, the new one is 2.
    unsigned int id = 0;
    while (std::any_of(_assemblies.begin(), _assemblies.end(), [&](const JovAssembly* a) { return a->GetId() == id; }))
        ++id;
    return CreateNewAssembly(id, 0, "");
}

// An unknown id yields the first assembly, and null comes back only when there is none; the const
// version throws instead. Callers that need the exact one have to compare GetId().
JovAssembly* JovFactory::GetAssemblyById(const unsigned int& id)
{
    if (_assemblies.empty())
        return nullptr;
    for (JovAssembly* assembly : _assemblies)
        if (assembly->GetId() == id)
            return assembly;
    return _assemblies.front();
}

const JovAssembly* JovFactory::GetAssemblyById(const unsigned int& id) const
{
    for (const JovAssembly* assembly : _assemblies)
        if (assembly->GetId() == id)
            return assembly;
    throw std::out_of_range("Failed to find assembly " + std::to_string(id) + "\n");
}

// Takes the assembly apart in a fixed order: solids elsewhere that place it, its shape's deleted
// flag, the notice to listeners, the content, the shape's back pointer, the list entry and the
// object. The notice must come before DestroyContent, while the assembly still has its content. An
// unknown id is ignored.
void JovFactory::RemoveAssembly(const unsigned int& id)
{
    const auto it =
        std::find_if(_assemblies.begin(), _assemblies.end(), [&](const JovAssembly* a) { return a->GetId() == id; });
    if (it == _assemblies.end())
        return;
    JovAssembly* assembly = *it;
    if (JovShapeAssembly* shape = assembly->GetShape())
    {
        // Solids elsewhere that place this assembly go first, while it is intact.
        for (JovAssembly* other : _assemblies)
        {
            const std::vector<JovSolid*> solids = other->GetSolids();
            for (JovSolid* solid : solids)
                if (solid->GetShape() == shape)
                    other->RemoveSolid(solid);
        }
        // Flagged, not erased from _entities here: the shape is still needed below, where its back
        // pointer is cut.
        shape->SetDeleted(this, true);
    }
    NotifyAssemblyRemoved(assembly);
    assembly->DestroyContent();
    if (assembly->GetShape() != nullptr)
        assembly->GetShape()->SetAssembly(nullptr);
    // Searched anew, because listeners have run since the first search and may have changed
    // _assemblies, which would leave the old iterator stale.
    _assemblies.erase(std::find(_assemblies.begin(), _assemblies.end(), assembly));
    delete assembly;
}

std::string JovFactory::GetSuggestedAssemblyName(std::string nameTemplate, JovAssembly* assembly) const
{
    // Tries the trimmed template itself, then adds numbers from 0: with "Box" and "Box_0" taken,
    // the answer is "Box_1". The given assembly is left out of the comparison, so it may keep its
    // own name. A blank template throws.
    const std::string stem = NameRules::Trim(nameTemplate);
    if (stem.empty())
        throw std::invalid_argument(kInvalidTemplate);
    const auto isValid = [&](const std::string& name) {
        const std::string trimmed = NameRules::Trim(name);
        return !trimmed.empty() && std::none_of(_assemblies.begin(), _assemblies.end(), [&](const JovAssembly* a) {
            return a != assembly && a->GetName() == trimmed;
        });
    };
    if (isValid(stem))
        return stem;
    for (unsigned int i = 0;; ++i)
    {
        const std::string candidate = stem + "_" + std::to_string(i);
        if (isValid(candidate))
            return candidate;
    }
}

// ---- names and lookups

std::string JovFactory::GetValidName(const std::string& name, const JovNamedEntity* entity) const
{
    const auto bornBy = [&](const std::string& candidate, const JovNamedEntity* except) {
        return std::any_of(_entities.begin(), _entities.end(),
                           [&](const auto& e) { return e.get() != except && IsNamedAs(e.get(), candidate); });
    };
    if (!bornBy(name, nullptr))
        return name;
    std::string stem = name.empty() ? "name" : name;
    // Trailing digits go before counting, so "Box12" is followed by "Box1", "Box2" and so on up to
    // the first free one, not by "Box121". A name of digits alone shrinks to nothing and yields
    // "1", "2".
    while (!stem.empty() && stem.back() >= '0' && stem.back() <= '9')
        stem.pop_back();
    for (unsigned int k = 1;; ++k)
    {
        const std::string candidate = stem + std::to_string(k);
        if (!bornBy(candidate, entity))
            return candidate;
    }
}

const JovNamedEntity* JovFactory::GetNamedEntityByGuid(std::string guid) const
{
    for (const auto& entity : _entities)
    {
        const auto* named = dynamic_cast<const JovNamedEntity*>(entity.get());
        if (named != nullptr && entity->IsNamed() && named->GetGuid() == guid)
            return named;
    }
    return nullptr;
}

// ---- cloning and drawing

JovEntity* JovFactory::CreateClone(const JovEntity* entity)
{
    // A container clones its inner shapes through here first; when the container itself is then
    // refused, the inner clones made for it go again, so that a refused clone adds nothing.
    const std::size_t before = _entities.size();
    // Clone may call back into this function for inner shapes, and the depth lets only the
    // outermost call roll back: if the list starts at 10, inner clones bring it to 13 and Clone
    // then returns null, it is cut back to 10. Each way out must lower the depth, or later
    // refusals would not be rolled back.
    ++_cloneDepth;
    JovEntity* copy = nullptr;
    try
    {
        copy = entity->Clone(this);
    }
    catch (...)
    {
        --_cloneDepth;
        if (_cloneDepth == 0)
            DropEntitiesFrom(before);
        throw;
    }
    --_cloneDepth;
    if (copy == nullptr)
    {
        if (_cloneDepth == 0)
            DropEntitiesFrom(before);
        return nullptr;
    }
    _entities.emplace_back(copy);
    if (copy->IsType())
        NotifyShapeAdded(dynamic_cast<JovShape*>(copy));
    return copy;
}

// Works from the back, so the latest clone goes first, and tells listeners before pop_back
// destroys it.
void JovFactory::DropEntitiesFrom(std::size_t count)
{
    while (_entities.size() > count)
    {
        NotifyEntityRemoved(_entities.back().get());
        _entities.pop_back();
    }
}

// Draws in two passes, bitmaps first, so that the other entities come out on top of them. Types,
// entities flagged deleted and those the filter refuses are left out. Exceptions are caught per
// entity, so one that fails is logged and the rest are still drawn.
void JovFactory::Draw(JovGraphics* renderer, JovFilter filter)
{
    const auto drawIf = [&](JovEntity* entity, bool bitmaps) {
        try
        {
            const bool isBitmap = entity->GetCode() == JovEntity::CODE_BITMAP;
            if (isBitmap != bitmaps || entity->IsType() || entity->IsDeleted() || !filter.Accept(entity))
                return;
            if (const auto* flat = dynamic_cast<const JovEntity2D*>(entity))
                flat->Draw(renderer);
        }
        catch (const std::exception& e)
        {
            JOV_LOG(nsCLog::ERROR, "JovEntities::JovFactory::Draw",
                    std::string("Exception (JovFactory::Draw()): ") + e.what());
        }
        catch (...)
        {
            JOV_LOG(nsCLog::ERROR, "JovEntities::JovFactory::Draw", "Unknown exception (JovFactory::Draw()) ");
        }
    };
    for (bool bitmaps : {true, false})
        for (const auto& entity : _entities)
            drawIf(entity.get(), bitmaps);
}
} // namespace JovEntities
