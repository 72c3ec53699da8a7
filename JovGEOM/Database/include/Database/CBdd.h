#pragma once

#include <Database/CFicAssoElt.h>
#include <Database/CListAsso.h>
#include <Database/EntityPlaces.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CObject.h>

#include <cstddef>
#include <cstdint>
#include <memory>

class CAsso;
class CDC;
class CEG;
class CFile;
class CListe;
class CPerfo;
class CSelect;
class CSuperBase;
class RecordReader;
class RecordWriter;

// The type code of an entity class (1 segment, 2 point, 5 arc, ...), as the native file's
// records carry it.
using EntityTypeCode = int32_t;

// The base of every drawing entity: the attributes all entities share, the setters with their
// lock and normalisation rules, and the common part of each entity's record in the native
// drawing file.
class CBdd : public CObject
{
public:
    // Every field zero, finite; line type, layer and group stored as 0 directly.
    CBdd();
    // Line type CUT, layer 0, group 0, shown.
    explicit CBdd(EntityTypeCode type);
    CBdd(EntityTypeCode type, int32_t hidden, uint8_t layer, LineType lineType, uint8_t group);
    CBdd(EntityTypeCode type, int32_t hidden, const CListAsso& associations, uint8_t layer, LineType lineType,
         uint8_t group);
    CBdd(EntityTypeCode type, int32_t hidden, const CAsso& association, uint8_t layer, LineType lineType,
         uint8_t group);
    CBdd(EntityTypeCode type, int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer, LineType lineType,
         uint8_t group);
    CBdd(const CBdd&) = delete;
    CBdd& operator=(const CBdd&) = delete;
    // Releases the perforation pattern and the association items, never their targets.
    ~CBdd() override;
    // Entities come from the database's block pool: a drawing's copy makes thousands at once.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    // Room for count entities of that size on this thread, ahead of a copy that makes them all at
    // once: their memory is faulted in on threads, not one page after the other as they come.
    static void ReserveBlocks(std::size_t size, std::size_t count);

    virtual void SetAssoTarget(uint8_t kind, CBdd* target);
    virtual void SetAsso(const CAsso& association);
    virtual void SetAssoList(const CListAsso& associations);
    // The plain accessors are defined here, so that a copy that knows the class inlines them.
    virtual void SetX(float x) { m_x = x; }
    virtual void SetY(float y) { m_y = y; }
    virtual void SetZ(float z) { m_z = z; }
    // Ignored under the radius lock (des99::kLockRadius). Stores |r|; the entity becomes infinite when r is exactly the
    // largest finite float, finite otherwise.
    virtual void SetRadius(float r);
    // Ignored under the angle lock (des99::kLockAngle). A negative angle is brought into [0, 360); others stay as
    // given.
    virtual void SetAngle(float a);
    // A pattern: this entity's own pattern takes its lengths (created when missing). Null:
    // this entity's pattern is deleted.
    virtual void SetPerfo(const CPerfo* pattern);
    virtual float GetX() const { return m_x; }
    virtual float GetY() const { return m_y; }
    virtual float GetZ() const { return m_z; }
    virtual float GetAngle() const { return m_angle; }
    virtual float GetRadius() const { return m_radius; }
    virtual CPerfo* GetPerfo() const;
    // Where the view writes the entity's number: the reference point; an arc gives its middle,
    // a Bezier chain the start of its first piece, a NURBS curve the middle of its polyline.
    virtual void GetLabelPoint(float& x, float& y) const;

    // Draw modes: 0 normal, 2 highlight, 3 erase, 4 selected, 5 with end marks, 6 thin, 10 point
    // pick, 11-14 window tests, 15-18 half-plane tests. The base draws nothing and answers 0.
    virtual int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection);
    // Widens box (xmin, ymin, xmax, ymax) by the entity's geometry; the base adds nothing.
    virtual void UpdateExtents(CEG* engine, float box[4]);
    // Transforms the entity by a 4x4 matrix (row by row); the base does nothing and answers 0.
    virtual int32_t ApplyMatrix(const double matrix[16]);
    // New entities the caller owns, or null; the base answers null.
    virtual CListe* Explode(int32_t perforation, int32_t bridgedOnly);
    // Copies the common attributes of other (not the number, owner, tool and candidate flags);
    // the locks come first, so values locked on other stay as they are here. Answers this.
    virtual CBdd* CopyAttributes(CBdd* other);
    // 166 without a file, else 0.
    virtual int32_t CheckRecordFile(CFile* file, int32_t option);

    // The entity's record in the native drawing file. Mode 1 writes it whole (tag 1 and the type
    // first); modes 0 and 2 read it from just after the type code up to end, the start of the
    // next record (mode 2 reads nothing when end is 0), with the associations going to pending.
    // Results: 0, 165 (the record is cut short or damaged), 166 (no file; when reading, no
    // pending array or, in mode 0, no end), or the first failure of a sub-record. The entity
    // keeps what was read before a failure.
    virtual int32_t ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending);

    const EntityTypeCode& GetType() const { return m_type; }
    void SetType(const EntityTypeCode& type) { m_type = type; }
    LineType GetLineType() const { return m_lineType; }
    // Also sets the finite flag (0 for CONSTRUCTION) and gives the entity a copy of the default
    // perforation pattern for PERFO-CREASE, or for PERFO on a segment, arc or ellipse; any other
    // line type deletes its pattern.
    void SetLineType(LineType lineType);
    uint8_t GetLayer() const { return m_layer; }
    void SetLayer(uint8_t layer) { m_layer = layer; }
    uint8_t GetGroup() const { return m_group; }
    // Stores the group modulo 32 with the sign of the byte taken as signed (200 gives 232).
    void SetGroup(uint8_t group) { m_group = des99::ReduceGroupId(group); }
    // The lock byte: bits des99::kLock*, as the record stores it.
    uint8_t GetLocks() const { return m_locks; }
    void SetLocks(uint8_t locks) { m_locks = locks; }
    int32_t GetAttribute1() const { return m_attribute1; }
    void SetAttribute1(int32_t value) { m_attribute1 = value; }
    int32_t GetAttribute2() const { return m_attribute2; }
    void SetAttribute2(int32_t value) { m_attribute2 = value; }
    int32_t IsHidden() const { return m_hidden; }
    void SetHidden(int32_t hidden) { m_hidden = hidden; }
    int32_t IsErased() const { return m_erased; }
    // Ignored under the erase lock (des99::kLockErase). Erasing with notify on tells the owner, which records the
    // entity in its erase history (context is passed as its quiet flag); clearing tells nobody.
    void SetErased(int32_t erased, int32_t notify = 1, int32_t context = 0);
    int32_t IsMarked() const { return m_marked; }
    void SetMarked(int32_t marked) { m_marked = marked; }
    int32_t IsSelected() const { return m_selected; }
    void SetSelected(int32_t selected) { m_selected = selected; }
    int32_t IsInvisible() const { return m_invisible; }
    void SetInvisible(int32_t invisible) { m_invisible = invisible; }
    int32_t IsFinite() const { return m_finite; }
    void SetFinite(int32_t finite) { m_finite = finite; }
    int32_t GetToolFlag() const { return m_toolFlag; }
    void SetToolFlag(int32_t flag) { m_toolFlag = flag; }
    int32_t IsCandidate() const { return m_candidate; }
    void SetCandidate(int32_t flag) { m_candidate = flag; }
    int32_t HasSideMarker() const { return m_sideMarker; }
    void SetSideMarker(int32_t marker) { m_sideMarker = marker; }
    // The database's key of the entity plus 2; 0 until a database holds it.
    int32_t GetNumber() const { return m_number; }
    // For the database (and its renumbering before a save) only.
    void SetNumber(int32_t number) { m_number = number; }
    CSuperBase* GetOwner() const { return m_owner; }
    void SetOwner(CSuperBase* owner)
    {
        if (owner != m_owner)
            RaiseEntityPlacesRevision();
        m_owner = owner;
    }
    const CListAsso& GetAssoList() const { return m_associations; }
    CListAsso& GetAssoList() { return m_associations; }

protected:
    // Called by a class whose place in its database's pick index has changed (see EntityPlaces.h):
    // an entity no database holds moves no index.
    void PlaceChanged() const
    {
        if (m_owner)
            RaiseEntityPlacesRevision();
    }
    // Raises a negative angle by whole turns into [0, 360); false (a unchanged) for -infinity.
    static bool RaiseAngle(float& a);
    // The record's opening: tag 1 and the type code.
    void WriteRecordStart(RecordWriter& out) const;
    // Tags 2-5 from the virtual getters, 150-153, and the association record when there are
    // associations. 0 or the association record's failure.
    int32_t WriteCommonTags(CFile& file) const;
    // The perforation record, when the entity has a pattern; 0 or its failure.
    int32_t WritePerfoRecord(CFile& file) const;
    // Reads the perforation record after its tag into a pattern given to SetPerfo.
    int32_t ReadPerfoRecord(RecordReader& in);

    // A class's own tags, written after the common ones; 0 or a failure.
    virtual int32_t WriteOwnTags(CFile& file);
    // A class's own tag, offered before the common handling (so a class may give tags 2 to 5 a
    // meaning of its own): true when taken, with result 0 or a failure.
    virtual bool ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, int32_t& result);

private:
    void BeginFields(EntityTypeCode type);
    void EndFields(int32_t hidden, uint8_t layer, LineType lineType, uint8_t group);
    void InitialiseFlags(int32_t hidden);
    int32_t ReadRecord(CFile& file, int32_t mode, uint32_t end, PendingAssociations* pending);
    int32_t ReadCommonTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, bool& taken);
    int32_t ReadFloatInto(RecordReader& in, void (CBdd::*setter)(float));
    int32_t ReadByteInto(RecordReader& in, void (CBdd::*setter)(uint8_t));

    CSuperBase* m_owner = nullptr; // not owned
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_z = 0.0f;
    float m_angle = 0.0f;
    float m_radius = 0.0f;
    int32_t m_hidden = 0;
    int32_t m_number = 0;
    CListAsso m_associations;
    EntityTypeCode m_type = 0;
    int32_t m_attribute1 = 0;
    int32_t m_attribute2 = 0;
    LineType m_lineType = 0;
    uint8_t m_layer = 0;
    uint8_t m_group = 0;
    int32_t m_erased = 0;
    int32_t m_marked = 0;
    int32_t m_selected = 0;
    int32_t m_invisible = 0;
    int32_t m_finite = 1;
    int32_t m_toolFlag = 0;
    int32_t m_candidate = 0;
    std::unique_ptr<CPerfo> m_perfo;
    uint8_t m_locks = 0;
    int32_t m_sideMarker = 0;
};
