#pragma once

#include <Database/CFicTableDesElt.h>
#include <Output/LineType.h>
#include <Framework/CObject.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

class CBdd;
class CDC;
class CEG;
class CFile;
class CProgressDlg;
class CSelect;
class CSuperBaseListener;
class CWnd;
class JovAttribBase;
class JovGroup;
class JovLayer;

// The drawing database: an ordered, doubly linked list of entity nodes with a current node that
// every walk moves. Keys run 1 .. count from head to tail; an entity added gets number key + 2
// and the database as owner, and is deleted with the database (an erased entity stays in its
// node). Beside the list: the group, layer and line-type tables, the catalogue names, filter
// and header texts, the history of the last erased entities and the observers.
//
// An empty database has no current node: walking it answers null and changes nothing.
class CSuperBase : public CObject
{
public:
    static constexpr int32_t EraseHistorySize = 50;
    static constexpr int32_t CatalogueCount = 8;
    // Longest group or layer name remembered in the profile, in bytes.
    static constexpr std::size_t MaxProfileNameLength = 255;

    // Empty, revision 1, the three dates now.
    CSuperBase();
    CSuperBase(const CSuperBase&) = delete;
    // Empties this database, then takes the entities of other as AppendAllEx does; nothing for
    // self-assignment.
    CSuperBase& operator=(CSuperBase& other);
    // Deletes every entity and the groups and layers; listeners are not told.
    ~CSuperBase() override;

    // ----- the list -----

    // A deep copy of other (defined with the walks, in Operations/): this database is emptied,
    // then takes copies of other's group and layer tables, catalogue names, filter text, header
    // and every entity the clone knows, erased ones included, in key order. Associations are
    // resolved from the source's entity numbers to the clones, one-way ones too; an entity that
    // cannot be cloned is left out with the associations that name it. Self-copy does nothing.
    CSuperBase& CopyFrom(CSuperBase& other);

    // Appends every entity of other in key order through AddEntity, then tells the listeners
    // that the database changed (also when other is empty); nothing when other is this one.
    // Entities change owner, never gain a second one: an owning database hands its entities
    // over (it is left without entities, its tables kept); from an entity-reference list only
    // entities that no database owns are taken, others are left out and logged.
    virtual void AppendAll(CSuperBase* other);
    virtual void AppendAllEx(CSuperBase* other);
    // Appends the entity at the tail (current), numbers it key + 2, becomes its owner and makes
    // the tables know its group, layer and line type. options is ignored.
    virtual void AddEntity(CBdd* entity, const int32_t* options = nullptr);
    // Puts newEntity in the node of the entity numbered as old (searched from the head; it becomes
    // current), deleting the entity the node held (normally old, which the caller must not use
    // afterwards). newEntity takes that number and this owner, takes the deleted entity's place
    // in the erase history, gets its attributes into the tables and is announced as modified.
    // 1 replaced; 0 when no entity has old's number (nothing changes).
    virtual int32_t ReplaceEntity(CBdd* old, CBdd* newEntity);
    // Clears the tables, deletes every entity and node, empties the erase history; listeners
    // are neither removed nor told.
    virtual void RemoveAll();
    // The key of the current node; 0 when empty.
    virtual int32_t GetCurrentKey() const;
    // Draws the entities that are neither hidden nor invisible: with a selection the finite ones
    // first, without one the infinite ones first (they lie under the rest). Selected entities in
    // mode 4 and marked ones in mode 2 (for a requested 0) when a device context is given.
    // Sets WhiteBackgroundFlag from the profile first. Returns 1.
    virtual int32_t DrawAll(CDC* dc, CEG* engine, int32_t mode, CSelect* selection);
    // The node with key becomes current, searched from the nearest of head, current node and
    // tail: 1; no such key: 0 and the current node stays.
    virtual int32_t GoTo(int32_t key);
    virtual CBdd* GetAndMoveNext(int32_t ignored);
    virtual CBdd* MoveNextOrStay();
    virtual CBdd* GetAndMovePrev(int32_t ignored);
    virtual CBdd* MovePrevOrStay();
    virtual CBdd* First();
    virtual CBdd* Last();
    virtual CBdd* GetCurrent() const;
    virtual CBdd* MoveNext();
    virtual CBdd* MovePrev();
    virtual int32_t IsValid() const { return m_valid; }
    virtual int32_t HasNext() const { return m_hasNext; }
    virtual int32_t HasPrev() const { return m_hasPrev; }
    virtual void UpdateFlags();

    int32_t GetCount() const { return m_count; }
    // Whether other holds the same drawing: the same live entities in the same order, each with
    // the same record (every value it stores), and the same layers, groups, catalogues and
    // header texts. The display filter and what it hides are the view's, the entities' numbers
    // the last save's; the header's dates and revision stamp the file.
    bool HoldsSameDrawing(const CSuperBase& other) const;
    // GoTo, then the current entity; null when no node has the key.
    CBdd* GetEntityAt(int32_t key);
    // box = (xmin, ymin, xmax, ymax) over the entities that are not hidden; the inverted infinite
    // box for an empty database.
    void GetExtents(CEG* engine, float box[4]);
    // The same over segments, points, arcs, ellipses, Bezier chains, NURBS curves and poses only,
    // growing the box as given (an empty database leaves it unchanged).
    void GetGeometryExtents(CEG* engine, float box[4]);
    // RemoveAll, then AddEntity of entity.
    void AssignEntity(CBdd* entity);
    // A new database (the caller owns it) with the pieces that the entities neither erased nor
    // hidden explode into; this database is not changed.
    CSuperBase* ExplodeAll(int32_t perforation, int32_t bridgedOnly, CProgressDlg* progress);
    // False for a list that only refers to entities other databases own.
    virtual bool OwnsEntities() const { return true; }

    // A box in world units.
    struct Area
    {
        float xmin, ymin, xmax, ymax;
    };
    // The entities, in list order, that may lie in one of the areas: the segments and arcs this
    // database owns whose extents overlap one, and every other entity (their places are not
    // indexed). The index behind it is built again when an entity has moved (EntityPlaces.h).
    // False, out empty, when the list is not indexed (a reference list, a small drawing, an
    // area that is not a number): every entity may then lie there.
    bool EntitiesNear(const Area* areas, size_t count, std::vector<CBdd*>& out);

    // ----- groups and layers -----

    // The first group with the identifier, created with its default name when there is none.
    JovGroup* FindOrCreateGroup(uint8_t id);
    // Appends a new group (no test for a duplicate identifier), remembers its name in the
    // profile and tells the listeners.
    JovGroup* AddGroup(uint8_t id, const std::string& name);
    // AddGroup with 1 + the highest identifier (as signed bytes, from 0).
    JovGroup* AddNewGroup(const std::string& name);
    // The name the profile remembers for the identifier (its key without one), made unique in
    // the group table by "_0", "_1", ...
    std::string MakeDefaultGroupName(uint8_t id) const;
    // Remembers the name in the profile; a name with control characters or longer than
    // MaxProfileNameLength is not stored (logged): false.
    bool StoreGroupName(uint8_t id, const std::string& name) const;
    std::string GetProfileGroupName(uint8_t id) const;
    bool IsGroupNameFree(const JovAttribBase* except, const std::string& name) const;
    int32_t GetGroupCount() const { return static_cast<int32_t>(m_groups.size()); }
    JovGroup* GetGroupAt(int32_t index) const { return m_groups.at(index).get(); }
    // The last group with the identifier becomes current (unchanged when none has it); every
    // listener but sender is told.
    void SetCurrentGroup(uint8_t id, CSuperBaseListener* sender);
    void SetCurrentGroupEntry(const JovGroup* group, CSuperBaseListener* sender);
    // The current group; the first when the index does not fit; null for an empty table.
    JovGroup* GetCurrentGroup() const;
    int32_t& CurrentGroupIndex() { return m_currentGroup; }
    virtual int32_t CountGroupEntities(const JovGroup* group);
    // Erases (with notification) and hides every entity of the group's identifier, takes the
    // group out of the table, makes its predecessor current and tells the listeners. The caller
    // gets the group; null when it was not in the table (the entities are erased all the same).
    virtual std::unique_ptr<JovGroup> DeleteGroup(JovGroup* group);

    JovLayer* FindOrCreateLayer(uint8_t id);
    JovLayer* AddLayer(uint8_t id, const std::string& name);
    JovLayer* AddNewLayer(const std::string& name);
    std::string MakeDefaultLayerName(uint8_t id) const;
    bool StoreLayerName(uint8_t id, const std::string& name) const;
    std::string GetProfileLayerName(uint8_t id) const;
    bool IsLayerNameFree(const JovAttribBase* except, const std::string& name) const;
    int32_t GetLayerCount() const { return static_cast<int32_t>(m_layers.size()); }
    JovLayer* GetLayerAt(int32_t index) const { return m_layers.at(index).get(); }
    void SetCurrentLayer(uint8_t id, CSuperBaseListener* sender);
    void SetCurrentLayerEntry(const JovLayer* layer, CSuperBaseListener* sender);
    JovLayer* GetCurrentLayer() const;
    int32_t& CurrentLayerIndex() { return m_currentLayer; }
    virtual int32_t CountLayerEntities(const JovLayer* layer);
    virtual std::unique_ptr<JovLayer> DeleteLayer(JovLayer* layer);

    // True when the name is free in both tables (except may bear it).
    bool IsNameFree(const JovAttribBase* except, const std::string& name) const;

    // Appends the line type when it is not in the set yet, and tells the listeners.
    void FindOrCreateLineType(LineType lineType);
    int32_t GetLineTypeCount() const { return static_cast<int32_t>(m_lineTypes.size()); }
    LineType GetLineTypeAt(int32_t index) const { return m_lineTypes.at(index); }

    // Deletes the groups and layers and empties the line-type set; the current indexes stay.
    virtual void ClearTables();
    // Makes the tables know the attributes of every entity that is not erased.
    void CompleteTables();

    // ----- catalogue names, filter and header -----

    // Stores the name in slot 0-7, or for another slot in the first empty one: the slot used,
    // or -1 when all eight hold names.
    int32_t SetCatalogue(const std::string& name, int32_t slot);
    std::string GetCatalogue(int32_t slot) const { return m_catalogues.at(slot); }
    void ClearCatalogues();
    // The eight names from the profile: how many are not empty.
    int32_t LoadDefaultCatalogues();

    const std::string& GetFilterText() const { return m_filterText; }
    void SetFilterText(const std::string& text) { m_filterText = text; }
    // The attribute filter keeps here every text it applies, as given.
    void SetAppliedFilterText(const std::string& text) { m_appliedFilterText = text; }
    const std::string& GetAppliedFilterText() const { return m_appliedFilterText; }

    // Dates now, company and user from the profile, empty comment, revision 1.
    void ResetHeader();
    void GetHeader(std::time_t& created, std::time_t& modified, std::time_t& fileDate, std::string& company,
                   std::string& user, std::string& comment, int32_t& revision) const;
    void SetHeader(std::time_t created, std::time_t modified, std::time_t fileDate, std::string company,
                   std::string user, std::string comment, int32_t revision);

    // ----- the body of the native drawing file (defined with the file, in Files/) -----

    // Mode 1 writes the body at the file's position (saveStamp: the revision rises by one and the
    // last-save date becomes now); mode 0 reads it through its entity table, mode 2 record by
    // record without it. 0, or 165 (cut short or damaged), 166 (no file), 167 (a record's type
    // differs from its table entry, or a byte opens neither a record nor the table), -1 (a
    // list-access error while a record was read). A write fails with the failure of the first
    // record that cannot be written. A header date out of range throws std::range_error; the
    // file's own errors pass to the caller. The database keeps what was read before a failure.
    int32_t ReadWriteDes(CFile* file, int32_t mode, int32_t showProgress, int32_t saveStamp);
    // The group and layer block and the entity records: writing fills table (one entry per
    // record written), reading in mode 0 takes the records it lists, in mode 2 it reads them in
    // file order up to the table. Associations are linked once all the records are read.
    int32_t ReadWriteDesEntities(CFile* file, int32_t mode, CFicTableDes* table, int32_t showProgress);
    // Reads, in mode 0 or 2, a body embedded in a record from the file's position: its entity
    // table and every record it reads must lie between that position and limit (else 165), so
    // that a nested body never reaches outside the record that holds it.
    int32_t ReadEmbeddedBody(CFile* file, int32_t mode, uint64_t limit);
    // Writes the table at the file's position with its closing entry, or reads it there, never
    // past end (0: the file's end).
    int32_t ReadWriteDesTable(CFile* file, int32_t mode, CFicTableDes* table, uint64_t end = 0);

    // ----- erase history and listeners -----

    // Records an entity just erased (the oldest entry is forgotten when the history is full);
    // quiet 0 tells the listeners.
    void RememberErased(CBdd* entity, int32_t quiet);
    // Brings back up to count (all for a negative count, at most 50) of the most recently erased
    // entities, newest first, with the entities a questionnaire is associated with; each is
    // drawn on the window's device context when window and engine are given.
    void UnEraseLast(int32_t count, CWnd* window, CEG* engine);
    // Brings back the entity when the history holds it; its entries leave the history.
    void UnEraseEntity(CBdd* entity, CWnd* window, CEG* engine);
    // 1 when the history holds an entity.
    int32_t HasErasedEntities() const;

    // Registers the listener once (calling its SetSuperBase), then tells every listener that the
    // database changed. Listeners are not owned.
    void AddListener(CSuperBaseListener* listener);
    void RemoveListener(CSuperBaseListener* listener);
    void NotifyValue(int32_t value);
    void NotifyEntityErased(CBdd* entity);
    void NotifyEntityChanged(CBdd* entity);
    void NotifyDatabaseChanged();
    void NotifyFilterChanged();
    void NotifyDocumentEvent(JovAttribBase* attribute);
    void NotifyAttributeAdded(JovAttribBase* attribute);
    void NotifyAttributeRemoved();
    // Every listener but sender.
    void NotifyCurrentAttributeChanged(CSuperBaseListener* sender);

protected:
    struct EntityNode
    {
        int32_t key = 0;
        CBdd* entity = nullptr; // owned by an owning database
        EntityNode* next = nullptr;
        EntityNode* prev = nullptr;

        // From the entities' block pool (see CBdd).
        static void* operator new(std::size_t size);
        static void operator delete(void* block, std::size_t size) noexcept;
    };

    // Links a node for entity at the tail and makes it current; the entity is left as it is.
    void LinkEntity(CBdd* entity);
    // Links entity at the tail, numbers it key + 2 and becomes its owner; the tables are left.
    void AdoptEntity(CBdd* entity);
    // Unlinks and deletes every node, the entities too when deleteEntities; the list is empty.
    void DropNodes(bool deleteEntities);
    // The group, layer and line-type tables learn the entity's attributes.
    void CompleteTablesFor(CBdd* entity);
    // Nodes passed by the last GoTo (instrumentation of the nearest-start search).
    int32_t LastGoToSteps() const { return m_lastGoToSteps; }

private:
    template <class Attrib>
    friend struct AttributeTable;

    // The reading part of ReadWriteDes, within [lower, upper) of the file (upper 0: its end).
    int32_t ReadBody(CFile& file, int32_t mode, int32_t showProgress, uint64_t lower, uint64_t upper);
    int32_t ReadEntitiesWithin(CFile& file, int32_t mode, CFicTableDes& table, int32_t showProgress, uint64_t lower,
                               uint64_t upper);
    // Takes the entities of other, which must not stay with it or with anyone else.
    void TakeEntitiesOf(CSuperBase& other);
    // Brings back the entity (and, for a questionnaire, its associated entities).
    void UnEraseStep(CBdd* entity, CDC* dc, CEG* engine);
    void EraseAndHideEntitiesOf(uint8_t id, uint8_t (CBdd::*attribute)() const);
    int32_t CountLiveEntitiesOf(uint8_t id, uint8_t (CBdd::*attribute)() const) const;
    template <class Filter>
    void GrowExtents(CEG* engine, float box[4], Filter takes);
    template <class Fn>
    void ForEachListener(Fn notify);
    // The pick index behind EntitiesNear (PlaceIndex.cpp).
    struct PlaceIndex;
    struct PlaceIndexDeleter
    {
        void operator()(PlaceIndex* index) const;
    };
    std::unique_ptr<PlaceIndex, PlaceIndexDeleter> m_places;

    int32_t m_count = 0;
    EntityNode* m_head = nullptr;
    EntityNode* m_tail = nullptr;
    EntityNode* m_current = nullptr;
    int32_t m_hasNext = 0;
    int32_t m_hasPrev = 0;
    int32_t m_valid = 0;
    int32_t m_lastGoToSteps = 0;
    std::array<std::string, CatalogueCount> m_catalogues;
    std::string m_filterText;
    std::string m_appliedFilterText;
    std::time_t m_created = 0;
    std::time_t m_modified = 0;
    std::time_t m_fileDate = 0;
    std::string m_company;
    std::string m_user;
    std::string m_comment;
    int32_t m_revision = 1;
    std::vector<std::unique_ptr<JovGroup>> m_groups;
    std::vector<std::unique_ptr<JovLayer>> m_layers;
    std::vector<LineType> m_lineTypes;
    int32_t m_currentGroup = 0;
    int32_t m_currentLayer = 0;
    std::array<CBdd*, EraseHistorySize> m_erased{}; // not owned; oldest first
    std::vector<CSuperBaseListener*> m_listeners;   // not owned
};

// Before a body is written (a file's or an embedded one): the kept (not erased) entities numbered
// from 3 in key order when renumber. The associations are not touched: the writer leaves out
// those to targets that are not kept. 1.
int32_t PrepareRecordNumbers(CSuperBase& db, int32_t renumber);
