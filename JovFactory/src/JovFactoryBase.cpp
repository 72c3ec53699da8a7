/*
 * Owns the entities of a drawing with their pens, groups, layers and image stores, and counts out
 * their ids. Most creators take an id, build the entity and pass it to AddEntity, which reports
 * through a Notify function that does nothing here and that JovFactory fills in. Removal has two
 * forms: Remove only flags an entity, RemoveActually gives it back to the caller undestroyed.
 * Visitors run over copies of the lists, and an exception in one step does not stop the next.
 */
#include <JovFactory/JovArc.h>
#include <JovFactory/JovBitmap.h>
#include <JovFactory/JovBlock.h>
#include <JovFactory/JovBlockRef.h>
#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovFactoryVisitor.h>
#include <JovFactory/JovFactoryVisitorConst.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovLogListener.h>
#include <JovFactory/JovNurbs.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>

#include "NameRules.h"

#include <Journal/CGlobalLog.h>

#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <unordered_set>

namespace JovEntities
{
namespace
{
const char* const kVisitFunction = "JovEntities::JovFactoryBase::ProcessVisitor";

// Trimmed of blanks, then of tabs; empty names are never allowed.
bool IsNameFree(const std::string& name, const std::string& (*nameOf)(const void*),
                const std::vector<const void*>& items, const void* self)
{
    // nameOf takes a plain pointer so that one routine serves groups and layers. The comparison
    // ignores case, so "cut" is refused when "Cut" exists, whereas FindByName below wants the
    // exact name. self is skipped, so an item may keep its own name.
    const std::string trimmed = NameRules::Trim(name);
    if (trimmed.empty())
        return false;
    for (const void* item : items)
        if (item != self && boost::algorithm::iequals(trimmed, nameOf(item)))
            return false;
    return true;
}

template <class T>
std::vector<const void*> Erased(const std::vector<std::unique_ptr<T>>& list)
{
    std::vector<const void*> result;
    for (const auto& item : list)
        result.push_back(item.get());
    return result;
}

template <class T>
std::vector<const T*> Copy(const std::vector<std::unique_ptr<T>>& list)
{
    std::vector<const T*> result;
    for (const auto& item : list)
        result.push_back(item.get());
    return result;
}

// Groups and layers are found the same way: the first item with that id, or with exactly that name.
template <class T, class Id>
T* FindById(const std::vector<std::unique_ptr<T>>& list, const Id& id)
{
    for (const auto& item : list)
        if (item->GetId() == id)
            return item.get();
    return nullptr;
}

template <class T>
T* FindByName(const std::vector<std::unique_ptr<T>>& list, const std::string& name)
{
    for (const auto& item : list)
        if (item->GetName() == name)
            return item.get();
    return nullptr;
}

std::string PenName(const unsigned char& code)
{
    switch (code)
    {
    case JovPen::PENCUT:
        return "Cut";
    case JovPen::PENCOTATION:
        return "Cotation";
    case JovPen::PENFOLD:
        return "Crease";
    default:
        return "Other";
    }
}
} // namespace

JovFactoryBase::JovFactoryBase() : _entityIdCounter(0), _typeIdCounter(0), _layerIdCounter(0), _groupIdCounter(0) {}

// Inside the destructor Clear is the base version, since the derived part is already gone.
// Entities go before the image stores, because a bitmap is built on a JovImage pointer.
JovFactoryBase::~JovFactoryBase()
{
    Clear();
    _pImageStore.reset();
    _replacedImageStores.clear();
}

// Empty defaults for a factory without listeners; JovFactory supplies the versions that reach
// them.
void JovFactoryBase::NotifyModifications() {}
void JovFactoryBase::NotifyEntityRemoved(JovEntity*) {}
void JovFactoryBase::NotifyNameChanged(JovEntity*) {}
void JovFactoryBase::NotifyGroupsLayersModified() {}

// Entity and type ids start at 1, which leaves 0 free as the "generate one" value of CreateShape;
// layer and group ids start at 0.
unsigned int JovFactoryBase::GetNewEntityId() { return ++_entityIdCounter; }
unsigned int JovFactoryBase::GetNewTypeId() { return ++_typeIdCounter; }
unsigned int JovFactoryBase::GetNewLayerId() { return _layerIdCounter++; }
unsigned char JovFactoryBase::GetNewGroupId() { return _groupIdCounter++; }

// The pattern of the creators below: GetPenByCode makes the pen if the code is new, and AddEntity
// takes over the object, so the caller must not delete the returned pointer.
JovSegment* JovFactoryBase::CreateNewSegment(const unsigned char& penCode, const JovGroup* group, const Point_2& p0,
                                             const Point_2& p1)
{
    const unsigned int id = GetNewEntityId();
    JovSegment* segment = new JovSegment(id, GetPenByCode(penCode), group, p0, p1, this);
    AddEntity(segment);
    return segment;
}

JovArc* JovFactoryBase::CreateNewArc(const unsigned char& penCode, const JovGroup* group, const Point_2& center,
                                     const double& radius, const double& angle0, const double& angle1)
{
    const unsigned int id = GetNewEntityId();
    JovArc* arc = new JovArc(id, GetPenByCode(penCode), group, center, radius, angle0, angle1, this);
    AddEntity(arc);
    return arc;
}

JovArc* JovFactoryBase::CreateNewArc(const unsigned char& penCode, const JovGroup* group, const Point_2& center,
                                     const Point_2& p1, const Point_2& p2)
{
    const unsigned int id = GetNewEntityId();
    JovArc* arc = new JovArc(id, GetPenByCode(penCode), group, center, p1, p2, this);
    AddEntity(arc);
    return arc;
}

JovNurbs* JovFactoryBase::CreateNewNurbs(const unsigned char& penCode, const JovGroup* group,
                                         const unsigned int& degree)
{
    const unsigned int id = GetNewEntityId();
    JovNurbs* nurbs = new JovNurbs(id, GetPenByCode(penCode), group, degree, this);
    AddEntity(nurbs);
    return nurbs;
}

JovBlock* JovFactoryBase::CreateNewBlock(const std::string& name, const int& flags, const Point_3& basePoint)
{
    const unsigned int id = GetNewEntityId();
    JovBlock* block = new JovBlock(id, name, this);
    // Set before AddEntity, so that whoever is told of the change sees a complete block.
    block->_flags = flags;
    block->_basePoint = basePoint;
    AddEntity(block);
    return block;
}

JovBlockRef* JovFactoryBase::CreateNewBlockRef(const JovGroup* group, const std::string& blockName,
                                               const Point_3& insertionPoint, const Vector_3& scale,
                                               const double& angle, const int& rows, const int& columns,
                                               const double& rowSpacing, const double& columnSpacing)
{
    // Looked up before an id is taken; an unknown name returns null and changes nothing.
    const JovBlock* block = GetBlockByName(blockName);
    if (block == nullptr)
        return nullptr;
    const unsigned int id = GetNewEntityId();
    JovBlockRef* ref =
        new JovBlockRef(id, group, block, insertionPoint, scale, angle, rows, columns, rowSpacing, columnSpacing, this);
    AddEntity(ref);
    return ref;
}

JovBitmap* JovFactoryBase::CreateNewBitmap(const JovGroup* group, const Point_2& position, const double& angle,
                                           const double& width, const double& height, const JovImage* image)
{
    const unsigned int id = GetNewEntityId();
    JovBitmap* bitmap = new JovBitmap(id, group, image, this);
    bitmap->SetPosition(position);
    bitmap->SetAngle(static_cast<float>(angle));
    bitmap->SetWidth(static_cast<float>(width));
    bitmap->SetHeight(static_cast<float>(height));
    _entities.emplace_back(bitmap);
    return bitmap;
}

const JovBlock* JovFactoryBase::GetBlockByName(const std::string& name) const
{
    for (const auto& entity : _entities)
        if (const auto* block = dynamic_cast<const JovBlock*>(entity.get()))
            if (boost::algorithm::iequals(block->GetName(), name))
                return block;
    return nullptr;
}

void JovFactoryBase::AddEntity(JovEntity* entity)
{
    _entities.emplace_back(entity);
    NotifyModifications();
}

// Only flags the entity, without taking it out of _entities here; drawing and visits pass over
// flagged ones. Null is ignored.
void JovFactoryBase::Remove(JovEntity* entity)
{
    if (entity != nullptr)
        entity->SetDeleted(this, true);
}

// Takes the entity out without destroying it. release() must come before erase, which would
// otherwise delete it; from here the caller owns it and either deletes it or gives it back with
// ReAddEntity. An entity that is not listed changes nothing.
void JovFactoryBase::RemoveActually(JovEntity* entity)
{
    const auto it = std::find_if(_entities.begin(), _entities.end(), [&](const auto& e) { return e.get() == entity; });
    if (it == _entities.end())
        return;
    it->release();
    _entities.erase(it);
}

// Takes ownership again. A second entry for the same pointer would have two unique_ptrs delete it,
// hence the check for duplicates.
void JovFactoryBase::ReAddEntity(JovEntity* entity)
{
    if (entity == nullptr)
        throw std::invalid_argument("Cannot add a null entity");
    if (std::any_of(_entities.begin(), _entities.end(), [&](const auto& e) { return e.get() == entity; }))
        throw std::invalid_argument("Entity " + std::to_string(entity->GetId()) + " is already in the factory");
    AddEntity(entity);
}

// Batch form, with a hash set instead of a search per entity. The partition keeps the order of
// what stays: taking b and d out of [a, b, c, d] leaves [a, c]. The tail is released, not
// destroyed, so the caller owns it.
void JovFactoryBase::RemoveActually(const std::vector<JovEntity*>& entities)
{
    const std::unordered_set<const JovEntity*> out(entities.begin(), entities.end());
    const auto kept = std::stable_partition(_entities.begin(), _entities.end(),
                                            [&](const auto& e) { return out.count(e.get()) == 0; });
    for (auto it = kept; it != _entities.end(); ++it)
        it->release();
    _entities.erase(kept, _entities.end());
}

// Skips what ReAddEntity would throw on and returns how many it skipped. The set grows with each
// addition, so repeats within the argument are caught too: for an unlisted x, [x, null, x] adds x
// once and returns 2. One notification covers the whole batch.
std::size_t JovFactoryBase::ReAddEntities(const std::vector<JovEntity*>& entities)
{
    std::unordered_set<const JovEntity*> listed;
    for (const auto& e : _entities)
        listed.insert(e.get());
    std::size_t skipped = 0;
    for (JovEntity* entity : entities)
    {
        if (entity == nullptr || !listed.insert(entity).second)
        {
            ++skipped;
            continue;
        }
        _entities.emplace_back(entity);
    }
    NotifyModifications();
    return skipped;
}

// Destroys the 2D entities, flagged or not, so pointers to them held elsewhere turn invalid.
void JovFactoryBase::Remove2DEntities()
{
    _entities.erase(std::remove_if(_entities.begin(), _entities.end(), [](const auto& e) { return e->Is2D(); }),
                    _entities.end());
}

bool JovFactoryBase::Has2DEntities() const
{
    return std::any_of(_entities.begin(), _entities.end(), [](const auto& e) { return e->Is2D(); });
}

void JovFactoryBase::Clear()
{
    // Entities go first, since they may have been built with pointers to pens and groups of the
    // lists below. Counters and image stores stay as they are.
    _entities.clear();
    _pens.clear();
    _groups.clear();
    _layers.clear();
}

JovPen* JovFactoryBase::FindPen(const unsigned char& code) const
{
    for (const auto& pen : _pens)
        if (pen->GetCode() == code)
            return pen.get();
    return nullptr;
}

JovPen* JovFactoryBase::GetPenByCode(const unsigned char& code)
{
    if (JovPen* pen = FindPen(code))
        return pen;
    _pens.push_back(std::make_unique<JovPen>(GetNewTypeId(), code, PenName(code)));
    // Kept before sorting, as the new pen may no longer be last afterwards. The sort moves the
    // unique_ptrs and not the pens, so pointers given out earlier still hold.
    JovPen* created = _pens.back().get();
    std::stable_sort(_pens.begin(), _pens.end(),
                     [](const auto& a, const auto& b) { return a->GetCode() < b->GetCode(); });
    return created;
}

std::vector<const JovPen*> JovFactoryBase::GetPens() const { return Copy(_pens); }

// ---- groups

bool JovFactoryBase::IsGroupNameAllowed(const std::string& name, const JovGroup* group) const
{
    return IsNameFree(
        name, [](const void* g) -> const std::string& { return static_cast<const JovGroup*>(g)->GetName(); },
        Erased(_groups), group);
}

// Wants the exact name, unlike IsGroupNameAllowed. A missing group is logged and yields null,
// whereas the lookup by id creates one.
JovGroup* JovFactoryBase::GetGroupByName(const std::string& name)
{
    if (JovGroup* group = FindByName(_groups, name))
        return group;
    JOV_LOG(nsCLog::WARNING, "JovEntities::JovFactoryBase::GetGroupByName", "No group with name = " + name);
    return nullptr;
}

JovGroup* JovFactoryBase::FindGroup(const char& id) const { return FindById(_groups, id); }

// Callers check first that the id is free; a second group with the same id would never be found by
// it.
JovGroup* JovFactoryBase::AppendGroup(const char& id, const std::string& name)
{
    _groups.push_back(std::make_unique<JovGroup>(id, name));
    NotifyGroupsLayersModified();
    return _groups.back().get();
}

JovGroup* JovFactoryBase::GetGroupById(const char& id)
{
    if (JovGroup* group = FindGroup(id))
        return group;
    return CreateNewGroupWithId(id);
}

JovGroup* JovFactoryBase::CreateNewGroup(const std::string& name)
{
    // The 8-bit counter wraps and explicit ids bypass it, so skip the ids already taken.
    for (int attempt = 0; attempt < 256; ++attempt)
    {
        // 256 tries visit each 8-bit value once, wherever the counter stands, so the throw below
        // means that no id is free.
        const char id = static_cast<char>(GetNewGroupId());
        if (FindGroup(id) == nullptr)
            return AppendGroup(id, name);
    }
    throw std::runtime_error("All 256 group ids are used");
}

JovGroup* JovFactoryBase::CreateNewGroupWithId(const char& id)
{
    if (JovGroup* group = FindGroup(id))
        return group;
    // The cast to signed char gives the same name whether char is signed or not: id 200 becomes
    // "Grp -56".
    return AppendGroup(id, "Grp " + std::to_string(static_cast<int>(static_cast<signed char>(id))));
}

JovGroup* JovFactoryBase::CreateNewGroupWithId(const char& id, const std::string& name)
{
    if (JovGroup* group = FindGroup(id))
    {
        group->SetName(name);
        NotifyGroupsLayersModified();
        return group;
    }
    return AppendGroup(id, name);
}

std::vector<const JovGroup*> JovFactoryBase::GetGroups() const { return Copy(_groups); }

// ---- layers

bool JovFactoryBase::IsLayerNameAllowed(const std::string& name, const JovLayer* layer) const
{
    return IsNameFree(
        name, [](const void* l) -> const std::string& { return static_cast<const JovLayer*>(l)->GetName(); },
        Erased(_layers), layer);
}

JovLayer* JovFactoryBase::GetLayerByName(const std::string& name)
{
    if (JovLayer* layer = FindByName(_layers, name))
        return layer;
    JOV_LOG(nsCLog::WARNING, "JovEntities::JovFactoryBase::GetLayerByName", "No layer with name = " + name);
    return nullptr;
}

JovLayer* JovFactoryBase::FindLayer(const unsigned char& id) const { return FindById(_layers, id); }

JovLayer* JovFactoryBase::AppendLayer(const unsigned char& id, const std::string& name)
{
    _layers.push_back(std::make_unique<JovLayer>(id, name));
    NotifyGroupsLayersModified();
    return _layers.back().get();
}

JovLayer* JovFactoryBase::GetLayerById(const unsigned char& id)
{
    if (JovLayer* layer = FindLayer(id))
        return layer;
    // Going through char and back keeps the bits: 200 becomes -56 and then 200 again.
    return CreateNewLayerWithId(static_cast<char>(id));
}

JovLayer* JovFactoryBase::CreateNewLayer(const std::string& name)
{
    for (int attempt = 0; attempt < 256; ++attempt)
    {
        // The counter is wider than a layer id, so it is masked: 256 gives 0 and 257 gives 1. Ids
        // already taken are skipped.
        const unsigned char id = static_cast<unsigned char>(GetNewLayerId() & 0xFFu);
        if (FindLayer(id) == nullptr)
            return AppendLayer(id, name);
    }
    throw std::runtime_error("All 256 layer ids are used");
}

JovLayer* JovFactoryBase::CreateNewLayerWithId(const char& id)
{
    const unsigned char layerId = static_cast<unsigned char>(id);
    if (JovLayer* layer = FindLayer(layerId))
        return layer;
    return AppendLayer(layerId, layerId == 1 ? "20" : "10");
}

JovLayer* JovFactoryBase::CreateNewLayerWithId(const char& id, const std::string& name)
{
    const unsigned char layerId = static_cast<unsigned char>(id);
    if (JovLayer* layer = FindLayer(layerId))
    {
        layer->SetName(name);
        NotifyGroupsLayersModified();
        return layer;
    }
    return AppendLayer(layerId, name);
}

std::vector<const JovLayer*> JovFactoryBase::GetLayers() const { return Copy(_layers); }

// ---- image store

void JovFactoryBase::SetImageStore(JovImageStore* store)
{
    // Without this test the same store would end up in two unique_ptrs and be deleted twice.
    if (store == _pImageStore.get())
        return;
    // A replaced store is kept until the destructor, as bitmaps may still point to its images.
    if (_pImageStore)
        _replacedImageStores.push_back(std::move(_pImageStore));
    _pImageStore.reset(store);
}

// ---- visits

void JovFactoryBase::ProcessVisitor(JovFactoryVisitor* visitor, const JovFilter& filter)
{
    // Initialize and Finish run outside the guard, so what they throw reaches the caller.
    visitor->Initialize(this);
    // Entities are copied as pointers, so a visitor may add some without disturbing the loop;
    // these are not visited in this run. It must not destroy one whose turn is still to come.
    std::vector<JovEntity*> entities;
    for (const auto& entity : _entities)
        entities.push_back(entity.get());
    const auto guarded = [](auto&& step) {
        try
        {
            step();
        }
        catch (const std::exception& e)
        {
            JOV_LOG(nsCLog::ERROR, kVisitFunction,
                    std::string("Exception (JovFactory::ProcessVisitor()): ") + e.what());
        }
        catch (...)
        {
            JOV_LOG(nsCLog::ERROR, kVisitFunction, "Unknown exception (JovFactory::ProcessVisitor()) ");
        }
    };
    for (JovEntity* entity : entities)
        guarded([&] {
            // The flag is read when the turn comes, so an entity that an earlier step flagged
            // deleted is passed over.
            if (filter.Accept(entity) && !entity->IsDeleted())
                visitor->Process(entity);
        });
    // Copied only now, so assemblies made during the entity steps are visited too. The filter does
    // not apply to assemblies.
    const std::vector<JovAssembly*> assemblies = _assemblies;
    for (JovAssembly* assembly : assemblies)
        guarded([&] { visitor->ProcessAssembly(assembly); });
    visitor->Finish();
}

void JovFactoryBase::ProcessVisitor(JovFactoryVisitorConst* visitor, const JovFilter& filter) const
{
    visitor->Initialize(this);
    std::vector<const JovEntity*> entities;
    for (const auto& entity : _entities)
        entities.push_back(entity.get());
    // tellListener is true for entities and false for assemblies: a std::exception from an entity
    // goes to the visitor's listener, if it has one, as well as to the log, the rest only to the
    // log. In both cases the visit goes on with the next item.
    const auto guarded = [&](auto&& step, bool tellListener) {
        try
        {
            step();
        }
        catch (const std::exception& e)
        {
            if (tellListener && visitor->getListener() != nullptr)
                visitor->getListener()->writeError(__FILE__, __LINE__, kVisitFunction, e.what());
            JOV_LOG(nsCLog::ERROR, kVisitFunction,
                    std::string("JovFactory::ProcessVisitor() -> Exception : ") + e.what());
        }
        catch (...)
        {
            JOV_LOG(nsCLog::ERROR, kVisitFunction, "JovFactory::ProcessVisitor() -> Unknown exception");
        }
    };
    for (const JovEntity* entity : entities)
        guarded(
            [&] {
                if (filter.Accept(entity) && !entity->IsDeleted())
                    visitor->Process(entity);
            },
            true);
    const std::vector<JovAssembly*> assemblies = _assemblies;
    for (const JovAssembly* assembly : assemblies)
        guarded([&] { visitor->ProcessAssembly(assembly); }, false);
    visitor->Finish();
}
} // namespace JovEntities
