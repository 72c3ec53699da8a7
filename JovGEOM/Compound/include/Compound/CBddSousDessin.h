#pragma once

#include <Database/CBdd.h>

#include <cstdint>
#include <memory>
#include <string>

// A sub-drawing (type code 1001): a whole drawing inserted by reference (a native or V8 drawing
// file, or an item of a catalogue), kept as a private database of its entities already placed in
// drawing coordinates. It draws, picks and measures as one entity; its record carries the
// contents embedded (tag 213) or only their extents (tag 214), in which case a frame with the
// file name stands in for them when read. A catalogue item's title-block texts show the answers
// given at insertion, each answer followed by a backslash in the answers text. The entity's own
// position setters never move the contents.
class CBddSousDessin : public CBdd
{
public:
    // Deepest nesting of embedded bodies a record reads; deeper ones are damage.
    static constexpr int32_t MaxNesting = 16;

    CBddSousDessin();
    // Adopts contents; a scale of 0 is 1.
    CBddSousDessin(float x, float y, float angle, float radius, float scale, const std::string& fileName,
                   CSuperBase* contents, int32_t hidden, const CListAsso& associations, uint8_t layer,
                   LineType lineType, uint8_t group);
    ~CBddSousDessin() override;

    CSuperBase* GetBase() const { return m_contents.get(); }
    // Takes ownership of contents without deleting or placing anything: the caller keeps or
    // deletes the old contents it got from GetBase.
    void SetBase(CSuperBase* contents);
    const std::string& GetFileName() const { return m_fileName; }
    void SetFileName(const std::string& name) { m_fileName = name; }
    const std::string& GetTitleBlockAnswers() const { return m_answers; }
    void SetTitleBlockAnswers(const std::string& answers) { m_answers = answers; }
    float GetScale() const { return m_scale; }
    // Also the radius, through its setter.
    void SetScale(float scale);
    int32_t GetCatalogueNumber() const { return m_catalogueNumber; }
    int32_t GetCataloguePosition() const { return m_cataloguePosition; }
    int32_t IsFromCatalogue() const { return m_fromCatalogue; }
    // Makes the sub-drawing a catalogue item.
    void SetCatalogueRef(int32_t number, int32_t position);
    // 0 makes it a sub-drawing of a drawing file again; the reference stays as it was.
    void SetFromCatalogue(int32_t flag) { m_fromCatalogue = flag; }
    int32_t IsTechnicalSheet() const { return m_technicalSheet; }
    void SetTechnicalSheet(int32_t flag) { m_technicalSheet = flag; }
    int32_t GetSheetFlag() const { return m_sheetFlag; }
    void SetSheetFlag(int32_t flag) { m_sheetFlag = flag; }
    int32_t IsMirrored() const { return m_mirrored; }
    void SetMirrored(int32_t flag) { m_mirrored = flag; }

    // The texts of the contents' title-block texts in database order (at most 200) and, when
    // links is given, their question links: how many; -1 without texts or contents.
    int32_t GetTitleBlockTexts(std::string* texts, int32_t* links) const;
    // On the sub-drawing and every content entity (erasing tells the contents' history).
    void SetHiddenAll(int32_t flag);
    void SetErasedAll(int32_t flag);
    // On every content entity only.
    void SetContentsMarked(int32_t flag);
    void SetContentsSelected(int32_t flag);
    void SetContentsInvisible(int32_t flag);

    // Readies freshly placed or read contents: the sub-drawing's line type passes to them (AXIS
    // entities of a catalogue item keep theirs), useful surfaces and title-block texts are
    // hidden, and a catalogue item's title-block texts become plain texts showing the answers.
    // Title-block texts of other sub-drawings are erased.
    void PrepareContents();
    // Reads the referenced drawing (a catalogue item, a native or a V8 drawing) into new contents;
    // with place, mirrors, scales, moves and turns them into place and readies them. 1; 0 with the
    // old contents kept when the source cannot be read or is empty, when the drawing is already
    // being loaded by an enclosing load (it refers back to itself) or loads nest too deep.
    int32_t LoadContents(int32_t place);
    // Why the last LoadContents failed, when it was a cycle or the nesting: a message text, else
    // empty.
    static const std::string& LastLoadRefusal();

    // Reading a source (a catalogue item, a native or an older V8 drawing) belongs to the file
    // layer above the entities, which installs its readers here (Files/src/CFicDes99.cpp). Each
    // reads into db and answers whether it did; without them nothing is loaded.
    struct SourceReaders
    {
        bool (*catalogueItem)(int32_t number, int32_t position, uint8_t layer, const std::string& basePath,
                              CSuperBase& db) = nullptr;
        bool (*drawingFile)(const std::string& path, CSuperBase& db) = nullptr;
    };
    static SourceReaders& GetSourceReaders();
    // Scales every content entity but the useful surfaces about (cx, cy) by factor and moves it
    // by (dx, dy), each kind by its own rule. Nothing without contents.
    void PlaceContents(float cx, float cy, float dx, float dy, float factor);
    // Replaces the contents by the frame of the box and the file name (layer 1, DIMENSION, group
    // 1), already in drawing coordinates. 1.
    int32_t BuildPlaceholderContents(float xmin, float ymin, float xmax, float ymax);

    // Modes 10 to 18 test the contents and add the sub-drawing itself; the others draw the
    // contents with the end marks off. 0 without contents.
    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    // Widens box by the extents of the contents' shown entities.
    void UpdateExtents(CEG* engine, float box[4]) override;
    // Other's values and a deep copy of its contents; the marked, selected and invisible flags
    // stay.
    CBddSousDessin* CopyFrom(CBddSousDessin* other);
    // The record ends with the contents after tag 213, or tag 214 without them when the profile's
    // "Preferences"/"FichiersIncluSsd" is 0. Reading takes the embedded contents or builds the
    // placeholder from the stored extents, readies them and applies the stored filter text.
    int32_t ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending) override;

protected:
    int32_t WriteOwnTags(CFile& file) override;
    bool ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, int32_t& result) override;

private:
    template <class Fn>
    void ForEachContent(Fn fn) const;
    int32_t ReadContents(RecordReader& in, uint8_t tag);
    // The load from the source alone, into db.
    bool LoadSource(CSuperBase& db);
    // The placement of freshly loaded contents: mirror, scale and move, rotation.
    void PlaceLoadedContents();

    std::unique_ptr<CSuperBase> m_contents;
    std::string m_fileName;
    std::string m_answers;
    float m_scale = 1.0f;
    int32_t m_catalogueNumber = -1;
    int32_t m_cataloguePosition = -1;
    int32_t m_fromCatalogue = 0;
    int32_t m_technicalSheet = 0;
    int32_t m_sheetFlag = 0;
    int32_t m_mirrored = 0;
    // What a record read keeps for the end of the read.
    std::string m_storedFilterText;
    float m_storedExtents[4] = {};
    int32_t m_readMode = 0;
};
