/*
 * Holds the entities of a drawing in a doubly linked list with a cursor, and with them the group,
 * layer and line type tables, catalogue names, header, erase history and listeners. An added
 * entity is linked, numbered and owned first, then the tables gain the ids it uses. Drawing and
 * picking share DrawAll, which walks the list in two passes. Erased entities stay in the list, so
 * the history can bring them back. Listeners hear of changes through the Notify calls. Database
 * and reference list differ in who deletes the entities.
 */
#include <Database/CSuperBase.h>

#include "BlockPool.h"

#include <Database/CBdd.h>
#include <Database/CSelect.h>
#include <Database/EntityPlaces.h>
#include <Des99Format/Des99Format.h>
#include <Des99Format/SourceDate.h>
#include <Services/CProgressDlg.h>
#include <Framework/CWnd.h>
#include <Framework/NearestStartWalk.h>
#include <Services/ProgramProfile.h>
#include <Database/CListe.h>
#include <Journal/CGlobalLog.h>
#include <Framework/CDC.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/KernelState.h>
#include <Output/OutputDeviceCode.h>
#include <Output/OutputFile.h>
#include <Output/WhiteBackgroundFlag.h>
#include <Profile/CProfile.h>
#include <Database/CSuperBaseListener.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>

#include <Database/CListAsso.h>

#include <algorithm>
#include <bitset>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <type_traits>

namespace
{
constexpr const char* kSectionPreferences = "Preferences";
constexpr EntityTypeCode kProfileType = 90;
constexpr const char* kSectionCatalogues = "DEFAUTCATALOGUES";

// SOURCE_DATE_EPOCH's date when it is set, so that a drawing written by a build or a test is the
// same bytes run to run.
std::time_t Now() { return des99::SourceDateEpoch().value_or(std::time(nullptr)); }

// What may go from a drawing into the user's settings file.
bool IsProfileName(const std::string& name)
{
    // The bytes are compared unsigned: where char is signed, accented letters from 0x80 up would
    // otherwise be negative and be refused as control characters.
    return name.size() <= CSuperBase::MaxProfileNameLength && std::none_of(name.begin(), name.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte == 0x7F;
           });
}

bool IsGeometryType(EntityTypeCode type)
{
    switch (type)
    {
    case des99::kTypeSegment:
    case des99::kTypePoint:
    case des99::kTypeArc:
    case des99::kTypeEllipse:
    case des99::kTypeBezier:
    case des99::kTypeNurbs:
    case des99::kTypePose:
        return true;
    default:
        return false;
    }
}
} // namespace

// The group table and the layer table follow the same rules; only their profile section and key,
// their fields and the entity byte they describe differ.
template <class Attrib>
struct AttributeTable
{
    // Settled at compile time, so each of the two tables gets code that touches only its own
    // fields.
    static constexpr bool IsGroup = std::is_same_v<Attrib, JovGroup>;
    using Entries = std::vector<std::unique_ptr<Attrib>>;

    static const char* Section() { return IsGroup ? "GROUPNAME" : "LAYERNAME"; }
    // "Grp_%-2d" / "Layer_%-2d" of the identifier taken as a signed byte: one digit keeps a
    // trailing blank.
    static std::string Key(uint8_t id)
    {
        // The longest key, "Layer_-128", takes 10 characters and the end mark, so 16 bytes are
        // enough. Identifier 200 gives "Grp_-56".
        char key[16];
        std::snprintf(key, sizeof key, IsGroup ? "Grp_%-2d" : "Layer_%-2d", static_cast<int>(static_cast<int8_t>(id)));
        return key;
    }
    static Entries& Of(CSuperBase& db)
    {
        if constexpr (IsGroup)
            return db.m_groups;
        else
            return db.m_layers;
    }
    static const Entries& Of(const CSuperBase& db) { return Of(const_cast<CSuperBase&>(db)); }
    static int32_t& Current(CSuperBase& db)
    {
        if constexpr (IsGroup)
            return db.m_currentGroup;
        else
            return db.m_currentLayer;
    }
    // The entity getter that matches this table. It lets one walk over the entities serve groups
    // and layers alike.
    static constexpr uint8_t (CBdd::*EntityByte())() const { return IsGroup ? &CBdd::GetGroup : &CBdd::GetLayer; }

    static Attrib* FindOrCreate(CSuperBase& db, uint8_t id)
    {
        for (const auto& entry : Of(db))
            if (entry->GetId() == id)
                return entry.get();
        return Add(db, id, MakeDefaultName(db, id));
    }

    // Neither the identifier nor the name is checked for duplicates; callers that care must look
    // first. The entry is in the table before listeners are told, and its address stays good when
    // the vector grows, since the vector holds pointers.
    static Attrib* Add(CSuperBase& db, uint8_t id, const std::string& name)
    {
        Attrib* entry = Of(db).emplace_back(std::make_unique<Attrib>(&db, id, name)).get();
        StoreName(id, name);
        db.NotifyAttributeAdded(entry);
        return entry;
    }

    static Attrib* AddNew(CSuperBase& db, const std::string& name)
    {
        // Identifiers are compared as signed bytes, so those from 128 up count as negative and are
        // passed over: 1, 3 and 200 lead to 4.
        int highest = 0;
        for (const auto& entry : Of(db))
            highest = std::max(highest, static_cast<int>(static_cast<int8_t>(entry->GetId())));
        return Add(db, static_cast<uint8_t>(highest + 1), name);
    }

    static std::string MakeDefaultName(const CSuperBase& db, uint8_t id)
    {
        const std::string name = ProfileName(id);
        if (IsNameFree(db, nullptr, name))
            return name;
        // Tries name_0, name_1 and so on. The loop ends because a table of n entries can block at
        // most n of these candidates.
        for (int n = 0;; ++n)
        {
            const std::string candidate = name + "_" + std::to_string(n);
            if (IsNameFree(db, nullptr, candidate))
                return candidate;
        }
    }

    // Remembers the name in the user's profile for later drawings. A name refused here is still
    // the entry's name in this drawing; false only says that it was not stored.
    static bool StoreName(uint8_t id, const std::string& name)
    {
        if (!IsProfileName(name))
        {
            JOV_LOG(nsCLog::WARNING, "CSuperBase::StoreName",
                    std::string("Name of ") + Key(id) + " not remembered: control characters or over " +
                        std::to_string(CSuperBase::MaxProfileNameLength) + " bytes");
            return false;
        }
        return GetProgramProfile().WriteProfileString(Section(), Key(id), name);
    }

    static std::string ProfileName(uint8_t id)
    {
        const std::string key = Key(id);
        // The key doubles as the default, so an identifier never named by the user is called by
        // its key, such as "Grp_12".
        return GetProgramProfile().GetProfileString(Section(), key, key);
    }

    static bool IsNameFree(const CSuperBase& db, const JovAttribBase* except, const std::string& name)
    {
        for (const auto& entry : Of(db))
            if (entry->GetName() == name)
                return entry.get() == except;
        return true;
    }

    static void SetCurrent(CSuperBase& db, uint8_t id, CSuperBaseListener* sender)
    {
        const Entries& entries = Of(db);
        // Searched from the end, so of several entries with the same identifier the latest becomes
        // current. An unknown identifier leaves the current entry as it is, but listeners are told
        // all the same.
        for (std::size_t i = entries.size(); i-- > 0;)
            if (entries[i]->GetId() == id)
            {
                Current(db) = static_cast<int32_t>(i);
                break;
            }
        db.NotifyCurrentAttributeChanged(sender);
    }

    static void SetCurrentEntry(CSuperBase& db, const Attrib* entry, CSuperBaseListener* sender)
    {
        const Entries& entries = Of(db);
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.get() == entry; });
        if (it != entries.end())
            Current(db) = static_cast<int32_t>(it - entries.begin());
        db.NotifyCurrentAttributeChanged(sender);
    }

    // The stored index may be out of range, for instance after ClearTables, which does not reset
    // it. The first entry then stands in, and null means an empty table.
    static Attrib* GetCurrent(const CSuperBase& db)
    {
        const Entries& entries = Of(db);
        const int32_t index = Current(const_cast<CSuperBase&>(db));
        if (index >= 0 && index < static_cast<int32_t>(entries.size()))
            return entries[index].get();
        return entries.empty() ? nullptr : entries.front().get();
    }

    // The entities with this identifier are erased and hidden but stay in the list. The entry
    // itself is handed to the caller, who decides how long it lives; null means that it was not in
    // this table.
    static std::unique_ptr<Attrib> Delete(CSuperBase& db, Attrib* entry)
    {
        if (!entry)
            return nullptr;
        db.EraseAndHideEntitiesOf(entry->GetId(), EntityByte());
        Entries& entries = Of(db);
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.get() == entry; });
        if (it == entries.end())
            return nullptr;
        const std::size_t removedAt = static_cast<std::size_t>(it - entries.begin());
        // Taken out before the erase, which would otherwise delete the entry.
        std::unique_ptr<Attrib> taken = std::move(*it);
        entries.erase(it);
        // The entry before the removed one becomes current: removing index 2 selects index 1, and
        // removing index 0 selects the new first entry.
        if (!entries.empty())
            SetCurrentEntry(db, entries[removedAt == 0 ? 0 : removedAt - 1].get(), nullptr);
        db.NotifyAttributeRemoved();
        return taken;
    }
};

using GroupTable = AttributeTable<JovGroup>;
using LayerTable = AttributeTable<JovLayer>;

// ----- construction -----

CSuperBase::CSuperBase() : m_created(Now()), m_modified(m_created), m_fileDate(m_created) {}

// Nodes come from BlockPool, so they have to go back through the matching operator delete, which
// passes on the size the pool is given.
void* CSuperBase::EntityNode::operator new(std::size_t size) { return BlockPool::Allocate(size); }

void CSuperBase::EntityNode::operator delete(void* block, std::size_t size) noexcept
{
    BlockPool::Release(block, size);
}

// Takes a non-const reference because the entities are moved, not copied: an other that owns its
// entities is left with an empty list. What this list held is deleted first.
CSuperBase& CSuperBase::operator=(CSuperBase& other)
{
    if (&other != this)
    {
        RemoveAll();
        AppendAllEx(&other);
    }
    return *this;
}

CSuperBase::~CSuperBase()
{
    // The history only points at entities of the list, so it is emptied before they are deleted.
    m_erased.fill(nullptr);
    // A reference list has let go of its nodes in its own destructor already.
    DropNodes(true);
}

// ----- the list -----

void CSuperBase::LinkEntity(CBdd* entity)
{
    auto* node = new EntityNode;
    // Keys are given out at the tail only, which keeps them at 1 to m_count without gaps, as GoTo
    // expects.
    node->key = ++m_count;
    node->entity = entity;
    node->prev = m_tail;
    if (m_tail)
        m_tail->next = node;
    else
        m_head = node;
    m_tail = node;
    m_current = node;
    UpdateFlags();
    // A reference list is never indexed, and its nodes change no database's entities.
    if (OwnsEntities())
        RaiseEntityPlacesRevision();
}

// Empties the list and deletes the entities too when asked. The tables and the erase history are
// not touched, so a caller that deletes or gives away entities must clear the history itself
// first.
void CSuperBase::DropNodes(bool deleteEntities)
{
    while (m_head)
    {
        EntityNode* node = m_head;
        m_head = node->next;
        if (deleteEntities)
            delete node->entity;
        delete node;
    }
    m_tail = m_current = nullptr;
    m_count = 0;
    m_hasNext = m_hasPrev = m_valid = 0;
    if (OwnsEntities())
        RaiseEntityPlacesRevision();
}

void CSuperBase::AddEntity(CBdd* entity, const int32_t* /*options*/)
{
    if (!entity)
        return;
    AdoptEntity(entity);
    CompleteTablesFor(entity);
}

// LinkEntity has already raised m_count, so the number is the key plus 2 and the first entity gets
// 3. From here on this database is the entity's owner.
void CSuperBase::AdoptEntity(CBdd* entity)
{
    LinkEntity(entity);
    entity->SetNumber(m_count + 2);
    entity->SetOwner(this);
}

// Moves entities in three steps: collect the pointers, let other drop its nodes, then add each
// entity here. Adding sets a new owner and number, so an entity must not remain in the list of
// another owning database.
void CSuperBase::TakeEntitiesOf(CSuperBase& other)
{
    std::vector<CBdd*> taken;
    for (int32_t key = 1; key <= other.GetCount(); ++key)
    {
        CBdd* entity = other.GetEntityAt(key);
        const CSuperBase* owner = entity ? entity->GetOwner() : nullptr;
        // A reference list may name entities that a database owns. Those are left out with a log
        // entry, because two owners would each delete them.
        if (other.OwnsEntities() || !owner || !owner->OwnsEntities())
            taken.push_back(entity);
        else
            JOV_LOG(nsCLog::ERROR, "CSuperBase::AppendAll",
                    "Entity " + std::to_string(entity->GetNumber()) + " left out: it belongs to another database");
    }
    if (other.OwnsEntities())
    {
        // The entities now belong here: other lets go of them without deleting them.
        other.m_erased.fill(nullptr);
        other.DropNodes(false);
    }
    for (CBdd* entity : taken)
        AddEntity(entity);
}

void CSuperBase::AppendAll(CSuperBase* other)
{
    if (!other || other == this)
        return;
    TakeEntitiesOf(*other);
    // One notice for the whole batch, after the last entity is in and the tables are complete.
    NotifyDatabaseChanged();
}

void CSuperBase::AppendAllEx(CSuperBase* other) { AppendAll(other); }

// Finds the node by the number of old, not by its address, so old may be a separate object with
// the same number. In that case old is left alone and only the entity in the node is deleted. If
// old was the one in the node, its pointer is dead afterwards.
int32_t CSuperBase::ReplaceEntity(CBdd* old, CBdd* newEntity)
{
    if (!old || !newEntity)
        return 0;
    const int32_t number = old->GetNumber();
    EntityNode* node = m_head;
    while (node && !(node->entity && node->entity->GetNumber() == number))
        node = node->next;
    if (!node)
        return 0;
    m_current = node;
    UpdateFlags();

    CBdd* held = node->entity;
    node->entity = newEntity;
    RaiseEntityPlacesRevision();
    if (OwnsEntities())
    {
        // Passing the entity already in place is allowed: it is not deleted, and only the tables
        // and the listeners are brought up to date.
        if (held != newEntity)
        {
            // The history never names a deleted entity.
            std::replace(m_erased.begin(), m_erased.end(), held, newEntity);
            delete held;
        }
        newEntity->SetNumber(number);
        newEntity->SetOwner(this);
    }
    CompleteTablesFor(newEntity);
    NotifyEntityChanged(newEntity);
    return 1;
}

void CSuperBase::RemoveAll()
{
    ClearTables();
    // Goes before DropNodes, which deletes the entities the history points at.
    m_erased.fill(nullptr);
    DropNodes(true);
}

// Returns 0 for an empty list. Keys start at 1, so a saved 0 given back to GoTo changes nothing.
int32_t CSuperBase::GetCurrentKey() const { return m_current ? m_current->key : 0; }

namespace
{
// The world box that holds every point a point pick in device units can accept: the aperture and
// two pixels for the truncation of the entities' device points, mapped back. False when the pick
// is given in world units or the mapping is fixed (its two scales differ) or not valid.
bool PointPickArea(CSelect& selection, CSuperBase::Area& area)
{
    const CEG* engine = selection.GetEG();
    const int32_t* pick = selection.GetPickBuffer();
    if (!engine || !pick || selection.GetCoordinateSpace() != 1 || !engine->IsMappingValid() ||
        engine->IsFixedMapping())
        return false;
    // An aperture of 5 gives a reach of 7: around a pick at x = 100 the box runs from 93 to 107 in
    // device units before it is mapped back.
    const float reach = static_cast<float>(selection.GetPixelAperture()) + 2.0f;
    const float x1 = engine->DeviceToWorldX(static_cast<float>(pick[0]) - reach);
    const float x2 = engine->DeviceToWorldX(static_cast<float>(pick[0]) + reach);
    const float y1 = engine->DeviceToWorldY(static_cast<float>(pick[1]) - reach);
    const float y2 = engine->DeviceToWorldY(static_cast<float>(pick[1]) + reach);
    // The margin grows with the coordinates, as the rounding of floats does, so that an entity on
    // the edge of the box is not lost far from the origin.
    const float margin = 1e-5f * (std::fabs(x1) + std::fabs(x2) + std::fabs(y1) + std::fabs(y2));
    // Sorted by min and max, because an axis that is flipped between device and world swaps the
    // two ends.
    area = {std::min(x1, x2) - margin, std::min(y1, y2) - margin, std::max(x1, x2) + margin, std::max(y1, y2) + margin};
    return true;
}
} // namespace

// Serves both drawing and picking. With a device context the entities are drawn; with a selection
// and no context, each entity's Draw is given the selection to test itself against.
int32_t CSuperBase::DrawAll(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    WhiteBackgroundFlag = GetProgramProfile().GetProfileInt(kSectionPreferences, "Fond Ecran", 0);
    const KernelState& kernel = GetKernelState();
    // Grid and origin are for the screen only: neither printing nor a print job under way may show
    // them.
    if (dc && engine && !dc->IsPrinting() && !kernel.printJobUnderWay && engine->GetWindowMode() == 0)
    {
        // The grid and the origin lie under the entities.
        if (engine->IsGridOn())
            DrawGridLines(dc, engine);
        if (OutputDeviceCode == 0 && !OutputIsOpen() && engine->GetShowOrigin())
            DrawOriginAxes(dc, engine);
    }
    // Uses dc without a test, so it may be called only when there is one. Profiles get their own
    // colour, and may be the only entities to show numbers.
    const auto drawNumber = [&](CBdd& entity) {
        const bool profile = entity.GetType() == kProfileType;
        if (!kernel.showEntityNumbers && !(kernel.showProfileNumbersOnly && profile))
            return;
        int32_t colour = WhiteBackgroundFlag || dc->IsPrinting() ? 0x000000 : 0xFFFFFF;
        if (profile)
            colour = 0xFF00FF;
        dc->SetTextColor(colour);
        float x = 0.0f;
        float y = 0.0f;
        entity.GetLabelPoint(x, y);
        DrawNumberAt(dc, engine, entity.GetNumber(), x, y);
    };
    const auto drawOne = [&](CBdd* entity, bool finite) {
        if (!entity || entity->IsHidden() || entity->IsInvisible() || (entity->IsFinite() != 0) != finite)
            return;
        // Selected wins over marked, and marked counts only in mode 0. Without a device context
        // the mode stays as given, so the state of an entity does not alter a pick.
        int32_t entityMode = mode;
        if (entity->IsSelected() && dc)
            entityMode = 4;
        else if (entity->IsMarked() && mode == 0 && dc)
            entityMode = 2;
        entity->Draw(dc, engine, entityMode, selection);
        // An entity drawn in a mode other than the one asked for, because it is selected or
        // marked, gets no number.
        if (dc && entityMode == mode)
            drawNumber(*entity);
    };
    // A point pick tries only the entities the index finds near the point, in the same order: an
    // entity away from it adds nothing to the criterion.
    std::vector<CBdd*> near;
    Area area{};
    // The index is asked last, once it is known to be a pick without a context whose area can be
    // computed. If one condition fails, the passes walk the whole list instead.
    const bool indexed = !dc && selection && mode == CSelect::PointPick && PointPickArea(*selection, area) &&
                         EntitiesNear(&area, 1, near);
    const auto drawPass = [&](bool finite) {
        if (indexed)
        {
            for (CBdd* entity : near)
                drawOne(entity, finite);
            return;
        }
        for (EntityNode* node = m_head; node; node = node->next)
            drawOne(node->entity, finite);
    };
    // Drawing takes the infinite entities first, so the finite ones come on top. With a selection
    // the order is reversed: a bounded result list keeps the earlier of two equal keys in front,
    // which favours finite entities.
    drawPass(selection != nullptr);
    drawPass(selection == nullptr);
    return 1;
}

// Returns 0 and leaves the cursor alone for a key outside the list.
int32_t CSuperBase::GoTo(int32_t key)
{
    m_lastGoToSteps = 0;
    // Keys run 1 .. count without gaps: another key is in no node.
    if (!m_current || key < 1 || key > m_count)
        return 0;
    EntityNode* node = FindFromNearestStart<EntityNode, &EntityNode::key, &EntityNode::next, &EntityNode::prev>(
        m_head, m_current, m_tail, key, m_lastGoToSteps);
    if (!node)
        return 0;
    m_current = node;
    UpdateFlags();
    return 1;
}

// Returns the entity the cursor leaves: a step from A to B gives A, found through the previous
// link of the new node.
CBdd* CSuperBase::GetAndMoveNext(int32_t /*ignored*/)
{
    MoveNext();
    return m_hasPrev ? m_current->prev->entity : GetCurrent();
}

CBdd* CSuperBase::MoveNextOrStay() { return m_hasNext ? MoveNext() : GetCurrent(); }

CBdd* CSuperBase::GetAndMovePrev(int32_t /*ignored*/)
{
    MovePrev();
    return m_hasNext ? m_current->next->entity : GetCurrent();
}

CBdd* CSuperBase::MovePrevOrStay() { return m_hasPrev ? MovePrev() : GetCurrent(); }

CBdd* CSuperBase::First()
{
    if (m_head)
        GoTo(m_head->key);
    return GetCurrent();
}

CBdd* CSuperBase::Last()
{
    GoTo(GetCount());
    return GetCurrent();
}

CBdd* CSuperBase::GetCurrent() const { return m_current ? m_current->entity : nullptr; }

// At the last node the cursor stays and the same entity is returned, so the end of a walk shows in
// m_hasNext, not in a null result.
CBdd* CSuperBase::MoveNext()
{
    if (m_current && m_current->next)
        m_current = m_current->next;
    UpdateFlags();
    return GetCurrent();
}

CBdd* CSuperBase::MovePrev()
{
    if (m_current && m_current->prev)
        m_current = m_current->prev;
    UpdateFlags();
    return GetCurrent();
}

// The three flags are derived from the cursor and its links. Each change of the cursor must be
// followed by this call, or the OrStay moves act on old values.
void CSuperBase::UpdateFlags()
{
    m_valid = m_current ? 1 : 0;
    m_hasNext = m_current && m_current->next ? 1 : 0;
    m_hasPrev = m_current && m_current->prev ? 1 : 0;
}

// Moves the cursor as a side effect, so a loop over keys loses the caller's position unless it is
// saved with GetCurrentKey and restored with GoTo.
CBdd* CSuperBase::GetEntityAt(int32_t key) { return GoTo(key) ? GetCurrent() : nullptr; }

template <class Filter>
void CSuperBase::GrowExtents(CEG* engine, float box[4], Filter takes)
{
    for (EntityNode* node = m_head; node; node = node->next)
    {
        CBdd* entity = node->entity;
        if (!entity || entity->IsHidden() || !takes(*entity))
            continue;
        // Each entity works on a copy that is merged by min and max, so the box can only grow,
        // even if UpdateExtents replaces the values it is given.
        float grown[4] = {box[0], box[1], box[2], box[3]};
        entity->UpdateExtents(engine, grown);
        box[0] = std::min(box[0], grown[0]);
        box[1] = std::min(box[1], grown[1]);
        box[2] = std::max(box[2], grown[2]);
        box[3] = std::max(box[3], grown[3]);
    }
}

void CSuperBase::GetExtents(CEG* engine, float box[4])
{
    // Starts inside out, so that the first entity sets all four sides. A box still inverted on
    // return means that no entity contributed.
    box[0] = box[1] = FLT_MAX;
    box[2] = box[3] = -FLT_MAX;
    GrowExtents(engine, box, [](const CBdd&) { return true; });
}

// Unlike GetExtents this does not reset the box: the caller supplies the starting values, which
// the geometry then enlarges.
void CSuperBase::GetGeometryExtents(CEG* engine, float box[4])
{
    GrowExtents(engine, box, [](const CBdd& e) { return IsGeometryType(e.GetType()); });
}

// RemoveAll deletes what the database holds, so the entity passed must not be one of its own.
void CSuperBase::AssignEntity(CBdd* entity)
{
    RemoveAll();
    const int32_t options = 1;
    AddEntity(entity, &options);
}

// Returns a new database with the pieces of the entities that are neither erased nor hidden; the
// caller must delete it. This database keeps its entities.
CSuperBase* CSuperBase::ExplodeAll(int32_t perforation, int32_t bridgedOnly, CProgressDlg* progress)
{
    auto* result = new CSuperBase;
    for (EntityNode* node = m_head; node; node = node->next)
    {
        CBdd* entity = node->entity;
        if (!entity || entity->IsErased() || entity->IsHidden())
            continue;
        if (progress)
            progress->StepIt();
        // The list of pieces is freed at the end of each turn. It is a reference list and does not
        // delete its entities, so those that result has taken live on.
        std::unique_ptr<CListe> pieces(entity->Explode(perforation, bridgedOnly));
        if (pieces)
            result->AppendAll(pieces.get());
    }
    return result;
}

// ----- groups and layers -----

JovGroup* CSuperBase::FindOrCreateGroup(uint8_t id) { return GroupTable::FindOrCreate(*this, id); }
JovGroup* CSuperBase::AddGroup(uint8_t id, const std::string& name) { return GroupTable::Add(*this, id, name); }
JovGroup* CSuperBase::AddNewGroup(const std::string& name) { return GroupTable::AddNew(*this, name); }
std::string CSuperBase::MakeDefaultGroupName(uint8_t id) const { return GroupTable::MakeDefaultName(*this, id); }
bool CSuperBase::StoreGroupName(uint8_t id, const std::string& name) const { return GroupTable::StoreName(id, name); }
std::string CSuperBase::GetProfileGroupName(uint8_t id) const { return GroupTable::ProfileName(id); }
bool CSuperBase::IsGroupNameFree(const JovAttribBase* except, const std::string& name) const
{
    return GroupTable::IsNameFree(*this, except, name);
}
void CSuperBase::SetCurrentGroup(uint8_t id, CSuperBaseListener* sender) { GroupTable::SetCurrent(*this, id, sender); }
void CSuperBase::SetCurrentGroupEntry(const JovGroup* group, CSuperBaseListener* sender)
{
    GroupTable::SetCurrentEntry(*this, group, sender);
}
JovGroup* CSuperBase::GetCurrentGroup() const { return GroupTable::GetCurrent(*this); }
int32_t CSuperBase::CountGroupEntities(const JovGroup* group)
{
    return group ? CountLiveEntitiesOf(group->GetId(), &CBdd::GetGroup) : 0;
}
std::unique_ptr<JovGroup> CSuperBase::DeleteGroup(JovGroup* group) { return GroupTable::Delete(*this, group); }

JovLayer* CSuperBase::FindOrCreateLayer(uint8_t id) { return LayerTable::FindOrCreate(*this, id); }
JovLayer* CSuperBase::AddLayer(uint8_t id, const std::string& name) { return LayerTable::Add(*this, id, name); }
JovLayer* CSuperBase::AddNewLayer(const std::string& name) { return LayerTable::AddNew(*this, name); }
std::string CSuperBase::MakeDefaultLayerName(uint8_t id) const { return LayerTable::MakeDefaultName(*this, id); }
bool CSuperBase::StoreLayerName(uint8_t id, const std::string& name) const { return LayerTable::StoreName(id, name); }
std::string CSuperBase::GetProfileLayerName(uint8_t id) const { return LayerTable::ProfileName(id); }
bool CSuperBase::IsLayerNameFree(const JovAttribBase* except, const std::string& name) const
{
    return LayerTable::IsNameFree(*this, except, name);
}
void CSuperBase::SetCurrentLayer(uint8_t id, CSuperBaseListener* sender) { LayerTable::SetCurrent(*this, id, sender); }
void CSuperBase::SetCurrentLayerEntry(const JovLayer* layer, CSuperBaseListener* sender)
{
    LayerTable::SetCurrentEntry(*this, layer, sender);
}
JovLayer* CSuperBase::GetCurrentLayer() const { return LayerTable::GetCurrent(*this); }
int32_t CSuperBase::CountLayerEntities(const JovLayer* layer)
{
    return layer ? CountLiveEntitiesOf(layer->GetId(), &CBdd::GetLayer) : 0;
}
std::unique_ptr<JovLayer> CSuperBase::DeleteLayer(JovLayer* layer) { return LayerTable::Delete(*this, layer); }

// Groups and layers share one space of names here: a name is free only if neither table uses it,
// apart from the entry given as except.
bool CSuperBase::IsNameFree(const JovAttribBase* except, const std::string& name) const
{
    return IsGroupNameFree(except, name) && IsLayerNameFree(except, name);
}

void CSuperBase::EraseAndHideEntitiesOf(uint8_t id, uint8_t (CBdd::*attribute)() const)
{
    for (EntityNode* node = m_head; node; node = node->next)
    {
        CBdd* entity = node->entity;
        if (entity && (entity->*attribute)() == id)
        {
            entity->SetErased(1, 1, 0);
            entity->SetHidden(1);
        }
    }
}

// Erased entities do not count, though they are still in the list. Hidden ones do.
int32_t CSuperBase::CountLiveEntitiesOf(uint8_t id, uint8_t (CBdd::*attribute)() const) const
{
    int32_t count = 0;
    for (const EntityNode* node = m_head; node; node = node->next)
        if (node->entity && !node->entity->IsErased() && (node->entity->*attribute)() == id)
            ++count;
    return count;
}

void CSuperBase::FindOrCreateLineType(LineType lineType)
{
    if (std::find(m_lineTypes.begin(), m_lineTypes.end(), lineType) != m_lineTypes.end())
        return;
    m_lineTypes.push_back(lineType);
    // A line type has no attribute object, so listeners get null and must be ready for it.
    NotifyAttributeAdded(nullptr);
}

void CSuperBase::ClearTables()
{
    m_groups.clear();
    m_layers.clear();
    m_lineTypes.clear();
}

// Keeps the rule that the group, layer and line type of an entity in the list have their entries
// in the tables.
void CSuperBase::CompleteTablesFor(CBdd* entity)
{
    FindOrCreateGroup(entity->GetGroup());
    FindOrCreateLayer(entity->GetLayer());
    FindOrCreateLineType(entity->GetLineType());
}

// Only adds missing entries and removes none. Erased entities are passed over, so a deleted layer
// or group does not return through them.
void CSuperBase::CompleteTables()
{
    // Each id is looked up once per walk, at its first entity, so the tables grow in the same
    // order as entity by entity; a whole sheet has a handful of ids.
    std::bitset<256> groups, layers, lineTypes;
    for (EntityNode* node = m_head; node; node = node->next)
    {
        const CBdd* entity = node->entity;
        if (!entity || entity->IsErased())
            continue;
        if (const uint8_t id = entity->GetGroup(); !groups.test(id))
        {
            groups.set(id);
            FindOrCreateGroup(id);
        }
        if (const uint8_t id = entity->GetLayer(); !layers.test(id))
        {
            layers.set(id);
            FindOrCreateLayer(id);
        }
        // The set has room for codes 0 to 255; test would throw std::out_of_range for a larger
        // one.
        if (const LineType code = entity->GetLineType(); !lineTypes.test(code))
        {
            lineTypes.set(code);
            FindOrCreateLineType(code);
        }
    }
}

// ----- catalogue names, filter and header -----

int32_t CSuperBase::SetCatalogue(const std::string& name, int32_t slot)
{
    // A slot outside the table, such as -1, asks for the first empty one. The result is the slot
    // used, or -1 when none is empty. Storing an empty name makes a slot free again.
    if (slot < 0 || slot >= CatalogueCount)
    {
        const auto free =
            std::find_if(m_catalogues.begin(), m_catalogues.end(), [](const std::string& c) { return c.empty(); });
        if (free == m_catalogues.end())
            return -1;
        slot = static_cast<int32_t>(free - m_catalogues.begin());
    }
    m_catalogues[slot] = name;
    return slot;
}

void CSuperBase::ClearCatalogues() { m_catalogues.fill(std::string()); }

int32_t CSuperBase::LoadDefaultCatalogues()
{
    int32_t named = 0;
    for (int32_t i = 0; i < CatalogueCount; ++i)
    {
        // Slots count from 0 and profile keys from 1, so slot 0 is read from "CAT1". A missing
        // entry clears what the slot held.
        m_catalogues[i] = GetProgramProfile().GetProfileString(kSectionCatalogues, "CAT" + std::to_string(i + 1));
        named += m_catalogues[i].empty() ? 0 : 1;
    }
    return named;
}

void CSuperBase::ResetHeader()
{
    // The clock is read once, so the three dates of a fresh header are equal.
    m_created = m_modified = m_fileDate = Now();
    m_company = GetProgramProfile().GetProfileString(kSectionPreferences, "societe");
    m_user = GetProgramProfile().GetProfileString(kSectionPreferences, "utilisateur");
    m_comment.clear();
    m_revision = 1;
}

void CSuperBase::GetHeader(std::time_t& created, std::time_t& modified, std::time_t& fileDate, std::string& company,
                           std::string& user, std::string& comment, int32_t& revision) const
{
    created = m_created;
    modified = m_modified;
    fileDate = m_fileDate;
    company = m_company;
    user = m_user;
    comment = m_comment;
    revision = m_revision;
}

void CSuperBase::SetHeader(std::time_t created, std::time_t modified, std::time_t fileDate, std::string company,
                           std::string user, std::string comment, int32_t revision)
{
    m_created = created;
    m_modified = modified;
    m_fileDate = fileDate;
    m_company = std::move(company);
    m_user = std::move(user);
    m_comment = std::move(comment);
    m_revision = revision;
}

// ----- erase history -----

void CSuperBase::RememberErased(CBdd* entity, int32_t quiet)
{
    // Filled slots are kept together at the front, oldest first, so the first null is where the
    // newest entity belongs.
    auto free = std::find(m_erased.begin(), m_erased.end(), nullptr);
    if (free == m_erased.end())
    {
        // A full history forgets its oldest entry: with room for three, A, B, C becomes B, C, A
        // and the new D then takes the place of A.
        std::rotate(m_erased.begin(), m_erased.begin() + 1, m_erased.end());
        free = m_erased.end() - 1;
    }
    *free = entity;
    if (quiet == 0)
        NotifyEntityErased(entity);
}

// Brings an entity back and, for a questionnaire, also the erased targets of its associations.
// This goes one level deep: associations of those targets are not followed. Without a context and
// an engine the state changes but nothing is drawn.
void CSuperBase::UnEraseStep(CBdd* entity, CDC* dc, CEG* engine)
{
    const auto bringBack = [&](CBdd* e) {
        e->SetErased(0, 1, 0);
        e->SetHidden(0);
        // An entity of a layer or group deleted since comes back with it, as a copy of the
        // drawing would have it.
        FindOrCreateLayer(e->GetLayer());
        FindOrCreateGroup(e->GetGroup());
        if (dc && engine)
            e->Draw(dc, engine, 0, nullptr);
    };
    bringBack(entity);
    if (entity->GetType() != des99::kTypeQuestionnaire)
        return;
    CListAsso& associations = entity->GetAssoList();
    for (int32_t k = 1; k <= associations.GetCount(); ++k)
    {
        CBdd* target = associations.GetTargetAt(k);
        if (target && target->IsErased())
            bringBack(target);
    }
}

namespace
{
// Runs draw with the window's device context (null without a window) and gives it back.
template <class Fn>
void WithDeviceContext(CWnd* window, Fn draw)
{
    // Without a window draw still runs, with a null context, so the work that does not need one is
    // done as well.
    CDC* dc = window ? window->GetDC() : nullptr;
    draw(dc);
    if (window)
        window->ReleaseDC(dc);
}
} // namespace

// Brings back the newest erasures first. A negative count, or one above the size of the history,
// means all of them; 0 means none.
void CSuperBase::UnEraseLast(int32_t count, CWnd* window, CEG* engine)
{
    if (count < 0 || count > EraseHistorySize)
        count = EraseHistorySize;
    WithDeviceContext(window, [&](CDC* dc) {
        // Only a filled slot uses up the count. Going down from the end leaves the free slots
        // together behind the filled ones, as RememberErased needs.
        for (int32_t slot = EraseHistorySize - 1; slot >= 0 && count != 0; --slot)
        {
            if (!m_erased[slot])
                continue;
            UnEraseStep(m_erased[slot], dc, engine);
            m_erased[slot] = nullptr;
            --count;
        }
    });
}

void CSuperBase::UnEraseEntity(CBdd* entity, CWnd* window, CEG* engine)
{
    WithDeviceContext(window, [&](CDC* dc) {
        for (int32_t slot = EraseHistorySize - 1; entity && slot >= 0; --slot)
        {
            if (m_erased[slot] != entity)
                continue;
            UnEraseStep(entity, dc, engine);
            // Closes the gap so that the history stays in order without holes: taking B from A, B,
            // C leaves A, C and a free slot. The loop runs downwards, so the entries moved here
            // have been examined already.
            std::move(m_erased.begin() + slot + 1, m_erased.end(), m_erased.begin() + slot);
            m_erased.back() = nullptr;
        }
    });
}

int32_t CSuperBase::HasErasedEntities() const
{
    return std::any_of(m_erased.begin(), m_erased.end(), [](const CBdd* e) { return e != nullptr; }) ? 1 : 0;
}

// ----- listeners -----

template <class Fn>
void CSuperBase::ForEachListener(Fn notify)
{
    // A copy, so that a listener may register or leave while it is told.
    const std::vector<CSuperBaseListener*> listeners = m_listeners;
    // A listener that leaves during the round is still in the copy and may be called once more, so
    // it must stay alive until the round is over.
    for (CSuperBaseListener* listener : listeners)
        notify(*listener);
}

// Adding a listener twice has no further effect on the list. The notice goes to all listeners in
// either case, which lets a new one load the current state.
void CSuperBase::AddListener(CSuperBaseListener* listener)
{
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
    {
        m_listeners.push_back(listener);
        listener->SetSuperBase(this);
    }
    NotifyDatabaseChanged();
}

// The list holds plain pointers and owns nothing, so a listener has to be removed before it is
// destroyed.
void CSuperBase::RemoveListener(CSuperBaseListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void CSuperBase::NotifyValue(int32_t value)
{
    ForEachListener([&](CSuperBaseListener& l) { l.OnValue(value); });
}

void CSuperBase::NotifyEntityErased(CBdd* entity)
{
    ForEachListener([&](CSuperBaseListener& l) { l.OnEntityRemoved(entity); });
}

void CSuperBase::NotifyEntityChanged(CBdd* entity)
{
    ForEachListener([&](CSuperBaseListener& l) { l.OnEntityModified(entity); });
}

void CSuperBase::NotifyDatabaseChanged()
{
    ForEachListener([](CSuperBaseListener& l) { l.OnBaseChanged(); });
}

void CSuperBase::NotifyFilterChanged()
{
    ForEachListener([](CSuperBaseListener& l) { l.OnDisplayFilterChanged(); });
}

// Reaches the listeners as OnAttributeRenamed, with the attribute concerned.
void CSuperBase::NotifyDocumentEvent(JovAttribBase* attribute)
{
    ForEachListener([&](CSuperBaseListener& l) { l.OnAttributeRenamed(attribute); });
}

void CSuperBase::NotifyAttributeAdded(JovAttribBase* attribute)
{
    ForEachListener([&](CSuperBaseListener& l) { l.OnAttributeAdded(attribute); });
}

void CSuperBase::NotifyAttributeRemoved()
{
    ForEachListener([](CSuperBaseListener& l) { l.OnAttributeRemoved(); });
}

// The sender is left out so that it does not react to its own change. A null sender means that
// each listener is told.
void CSuperBase::NotifyCurrentAttributeChanged(CSuperBaseListener* sender)
{
    ForEachListener([&](CSuperBaseListener& l) {
        if (&l != sender)
            l.OnCurrentAttributeChanged();
    });
}

int32_t PrepareRecordNumbers(CSuperBase& db, int32_t renumber)
{
    // The associations stay as they are: the writer leaves out those whose target is erased or
    // outside the drawing (CListAsso::WriteDes), so that an erased entity brought back after a
    // save or an export finds its links.
    if (!renumber)
        return 1;
    // Live entities get numbers from 3 without gaps, the numbering ResolveTarget expects: for A,
    // an erased B and C, A gets 3 and C gets 4. The erased one keeps its old number. The walk
    // leaves the cursor on the last entity.
    int32_t number = 3;
    for (int32_t key = 1; key <= db.GetCount(); ++key)
        if (CBdd* entity = db.GetEntityAt(key); entity && !entity->IsErased())
            entity->SetNumber(number++);
    return 1;
}

// The view's engine, below the database, asks its owner for the current layer and group. Every program of the core
// links this object (JovGEOM/CMakeLists.txt).
namespace
{
bool InstallOwnerQueries()
{
    // Hooks are set here because the engine cannot call the database directly. The fallback is
    // returned when the owner has no layers or groups.
    CEG::OwnerQueries& queries = CEG::GetOwnerQueries();
    queries.currentLayer = [](const CSuperBase& owner, int32_t fallback) -> int32_t {
        if (owner.GetLayerCount() > 0)
            if (const JovLayer* layer = owner.GetCurrentLayer())
                return layer->GetId();
        return fallback;
    };
    queries.currentGroup = [](const CSuperBase& owner, int32_t fallback) -> int32_t {
        if (owner.GetGroupCount() > 0)
            if (const JovGroup* group = owner.GetCurrentGroup())
                return group->GetId();
        return fallback;
    };
    return true;
}
} // namespace

// The initialiser installs the queries during static initialisation, so code that runs earlier
// than this object's initialisers does not have them yet.
extern "C" const bool JovGEOMOwnerQueriesInstalled = InstallOwnerQueries();
