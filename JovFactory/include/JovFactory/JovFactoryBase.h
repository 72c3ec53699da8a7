#pragma once

#include <JovBasics/JovKernel.h>

#include <memory>
#include <string>
#include <vector>

namespace JovEntities
{
class JovArc;
class JovAssembly;
class JovBitmap;
class JovBlock;
class JovBlockRef;
class JovEntity;
class JovFactoryVisitor;
class JovFactoryVisitorConst;
class JovFilter;
class JovGroup;
class JovImage;
class JovImageStore;
class JovLayer;
class JovNurbs;
class JovPen;
class JovSegment;

// The container of a design: owns its entities, pens, groups, layers and image store, hands out
// ids, creates the 2D entities and walks its content with visitors under a filter.
// Its notifications do nothing here; the document overrides them to inform its listeners.
class JovFactoryBase
{
public:
    JovFactoryBase();
    JovFactoryBase(const JovFactoryBase&) = delete;
    JovFactoryBase& operator=(const JovFactoryBase&) = delete;
    virtual ~JovFactoryBase();

    virtual void NotifyModifications();
    virtual void NotifyEntityRemoved(JovEntity* entity);
    virtual void NotifyNameChanged(JovEntity* entity);
    virtual void NotifyGroupsLayersModified();

    // Ids only grow and are never reused, not even after Clear.
    unsigned int GetNewEntityId();
    unsigned int GetNewTypeId();
    unsigned int GetNewLayerId();
    unsigned char GetNewGroupId();

    // The factory owns what these return.
    JovSegment* CreateNewSegment(const unsigned char& penCode, const JovGroup* group, const Point_2& p0,
                                 const Point_2& p1);
    JovArc* CreateNewArc(const unsigned char& penCode, const JovGroup* group, const Point_2& center,
                         const double& radius, const double& angle0, const double& angle1);
    // The arc around center from the direction of p1 to the direction of p2.
    JovArc* CreateNewArc(const unsigned char& penCode, const JovGroup* group, const Point_2& center, const Point_2& p1,
                         const Point_2& p2);
    JovNurbs* CreateNewNurbs(const unsigned char& penCode, const JovGroup* group, const unsigned int& degree);
    JovBlock* CreateNewBlock(const std::string& name, const int& flags, const Point_3& basePoint);
    // Null (nothing created, no id taken) when no block bears blockName. Angle in degrees.
    JovBlockRef* CreateNewBlockRef(const JovGroup* group, const std::string& blockName, const Point_3& insertionPoint,
                                   const Vector_3& scale, const double& angle, const int& rows, const int& columns,
                                   const double& rowSpacing, const double& columnSpacing);
    // Takes ownership of image. Does not notify.
    JovBitmap* CreateNewBitmap(const JovGroup* group, const Point_2& position, const double& angle, const double& width,
                               const double& height, const JovImage* image);
    // The first block, deleted or not, whose name equals name without regard to case.
    const JovBlock* GetBlockByName(const std::string& name) const;

    // Soft removal: the entity is flagged deleted and stays in the list.
    void Remove(JovEntity* entity);
    // Takes the entity out of the list without destroying it; the caller owns it afterwards.
    void RemoveActually(JovEntity* entity);
    // Lists an entity taken out by RemoveActually again (the factory owns it once more) and
    // notifies as a creation does; it keeps its id. Throws std::invalid_argument for null or for
    // an entity that is still listed (two owners would destroy it twice).
    void ReAddEntity(JovEntity* entity);
    // The same for many entities in one pass over the list (one notification); null entities
    // and entities still listed are skipped and counted in the result.
    void RemoveActually(const std::vector<JovEntity*>& entities);
    std::size_t ReAddEntities(const std::vector<JovEntity*>& entities);
    // Destroys every 2D entity (blocks are not 2D and stay).
    void Remove2DEntities();
    // True when a 2D entity is listed (a drawing, whether or not shapes were made of it).
    bool Has2DEntities() const;
    // Destroys every entity, pen, group and layer; counters, assemblies and image store stay.
    void Clear();

    // Creates the pen on first use.
    JovPen* GetPenByCode(const unsigned char& code);
    std::vector<const JovPen*> GetPens() const;

    bool IsGroupNameAllowed(const std::string& name, const JovGroup* group) const;
    JovGroup* GetGroupByName(const std::string& name);
    // Creates the group when no group has the id.
    JovGroup* GetGroupById(const char& id);
    // Takes the next free automatic id; throws std::runtime_error when all 256 ids are used.
    JovGroup* CreateNewGroup(const std::string& name);
    // The group with that id, created with the default name when missing.
    JovGroup* CreateNewGroupWithId(const char& id);
    // The group with that id, renamed when it exists, created otherwise.
    JovGroup* CreateNewGroupWithId(const char& id, const std::string& name);
    std::vector<const JovGroup*> GetGroups() const;

    bool IsLayerNameAllowed(const std::string& name, const JovLayer* layer) const;
    JovLayer* GetLayerByName(const std::string& name);
    JovLayer* GetLayerById(const unsigned char& id);
    JovLayer* CreateNewLayer(const std::string& name);
    JovLayer* CreateNewLayerWithId(const char& id);
    JovLayer* CreateNewLayerWithId(const char& id, const std::string& name);
    std::vector<const JovLayer*> GetLayers() const;

    // Takes ownership; set once, right after creating the factory. A store replaced by a later
    // call stays alive (callers may still hold it) until the factory is destroyed.
    void SetImageStore(JovImageStore* store);
    JovImageStore* GetImageStore() const { return _pImageStore.get(); }
    // Gives the current store back to the caller, who owns it again; the factory is left without
    // one. For a store lent to a short-lived factory (an export reads each design into its own).
    JovImageStore* ReleaseImageStore() { return _pImageStore.release(); }

    // Initialize, Process for each accepted entity that is not deleted, ProcessAssembly for each
    // assembly, Finish. An exception for one entity or assembly is logged and the walk goes on.
    void ProcessVisitor(JovFactoryVisitor* visitor, const JovFilter& filter);
    void ProcessVisitor(JovFactoryVisitorConst* visitor, const JovFilter& filter) const;

protected:
    void AddEntity(JovEntity* entity);

    unsigned int _entityIdCounter;
    unsigned int _typeIdCounter;
    unsigned int _layerIdCounter;
    unsigned char _groupIdCounter;
    std::vector<std::unique_ptr<JovEntity>> _entities;
    std::vector<std::unique_ptr<JovPen>> _pens;
    std::vector<std::unique_ptr<JovGroup>> _groups;
    std::vector<std::unique_ptr<JovLayer>> _layers;
    // Filled and emptied by the document; only visited here.
    std::vector<JovAssembly*> _assemblies;
    std::unique_ptr<JovImageStore> _pImageStore;
    std::vector<std::unique_ptr<JovImageStore>> _replacedImageStores;

private:
    JovPen* FindPen(const unsigned char& code) const;
    JovGroup* FindGroup(const char& id) const;
    JovLayer* FindLayer(const unsigned char& id) const;
    JovGroup* AppendGroup(const char& id, const std::string& name);
    JovLayer* AppendLayer(const unsigned char& id, const std::string& name);
};
} // namespace JovEntities
