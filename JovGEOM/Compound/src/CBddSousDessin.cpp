/*
 * Places a drawing file or a catalogue item inside another drawing, owning a private base with the
 * entities it shows. LoadContents reads the source, moves the entities into place and prepares
 * their line types and title-block texts. When a record is read, ReadOwnTag collects the fields,
 * ReadContents chooses between reloading the source and the stored body, and ReadWriteDes finishes
 * with filter and poses, or with a framed placeholder if no contents came through. Loads and
 * embedded bodies can nest, so process-wide state tracks sources under way and reading depth to
 * stop cycles and runaway nesting.
 */
#include <Compound/CBddSousDessin.h>

#include <Compound/CBddPose.h>

#include <Compound/AttributeFilter.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CSuperBase.h>
#include <Database/OutsideReads.h>
#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Compound/WholeDrawingTransforms.h>
#include <Framework/CFile.h>
#include <Services/ProgramProfile.h>
#include <Geometry/MathFunctions.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Output/KernelState.h>
#include <Database/PickTests.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/TraceLog.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace
{
constexpr int32_t kMaxTitleBlockTexts = 200;
// WriteOwnTags and ReadOwnTag share these item tags, so changing a value makes records already
// saved lose the item.
constexpr uint8_t kTagTechnicalSheet = 12;
constexpr uint8_t kTagFromCatalogue = 13;
constexpr uint8_t kTagCatalogueNumber = 14;
constexpr uint8_t kTagCataloguePosition = 15;
constexpr uint8_t kTagScale = 16;
constexpr uint8_t kTagMirrored = 17;
constexpr uint8_t kTagAnswers = 210;
constexpr uint8_t kTagFileName = 211;
constexpr uint8_t kTagFilterText = 212;
constexpr uint8_t kTagExtents = 215;
// Four floats of four bytes: xmin, ymin, xmax, ymax.
constexpr uint32_t kExtentsLength = 16;
constexpr int kAskRefresh = 168;
constexpr int kRefreshFailed = 169;
constexpr int kUseStoredCopy = 170;
constexpr int kRefersBack = 59445;
constexpr int kNestsTooDeep = 59446;

// The sources being loaded by the loads under way, outermost first (main thread only): a drawing
// whose sub-drawings lead back to one of them would load for ever.
std::vector<std::string>& SourcesBeingLoaded()
{
    static std::vector<std::string> sources;
    return sources;
}

// Why the last load was refused, kept for LastLoadRefusal; empty when a load got as far as reading
// its source.
std::string& LoadRefusal()
{
    static std::string refusal;
    return refusal;
}

// One spelling per file, so that a cycle is seen whatever path names it.
std::string SourceKey(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
    // If the path cannot be resolved, it serves as its own key, so loading goes on with a weaker
    // cycle check.
    return ec ? path : canonical.string();
}

bool IsReadableFile(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Nesting depth of the embedded bodies being read (main thread only).
int32_t readingDepth = 0;

// Counts one level for as long as it lives, also when an exception leaves the scope. Copying is
// barred because a copy would lower the count twice.
struct DepthGuard
{
    DepthGuard() { ++readingDepth; }
    ~DepthGuard() { --readingDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// Accepts an empty pointer and leaves db empty in either case.
void EmptyAndDelete(std::unique_ptr<CSuperBase>& db)
{
    if (db)
        db->RemoveAll();
    db.reset();
}

// The sub-drawing's line type for a content entity: AXIS entities of a catalogue item keep theirs.
void PassLineType(CBdd& entity, LineType lineType, bool catalogue)
{
    if (!(catalogue && entity.GetLineType() == LineTypes::Axis))
        entity.SetLineType(lineType);
}

// The answer before the first backslash, taken out of answers; empty (answers unchanged) when no
// backslash is left.
std::string TakeAnswer(std::string& answers)
{
    // "12\AB\" yields "12", then "AB", then empty strings. A last answer without a closing
    // backslash is not taken: "12\AB" yields "12" and then nothing.
    const auto at = answers.find('\\');
    if (at == std::string::npos)
        return {};
    std::string answer = answers.substr(0, at);
    answers.erase(0, at + 1);
    return answer;
}
} // namespace

CBddSousDessin::CBddSousDessin() : CBdd(des99::kTypeSubDrawing) {}

// Takes ownership of contents. A scale of 0 becomes 1, since the scale is the factor later applied
// to the contents. The radius is stored as given, apart from the scale, unlike in SetScale.
CBddSousDessin::CBddSousDessin(float x, float y, float angle, float radius, float scale, const std::string& fileName,
                               CSuperBase* contents, int32_t hidden, const CListAsso& associations, uint8_t layer,
                               LineType lineType, uint8_t group)
    : CBdd(des99::kTypeSubDrawing, hidden, associations, layer, lineType, group), m_contents(contents),
      m_fileName(fileName), m_scale(scale == 0.0f ? 1.0f : scale)
{
    SetX(x);
    SetY(y);
    SetAngle(angle);
    SetRadius(radius);
}

CBddSousDessin::~CBddSousDessin() { EmptyAndDelete(m_contents); }

// Takes ownership of contents. Whoever replaces a base must first have fetched the old one with
// GetBase and taken charge of deleting it. Passing the base already held changes nothing, because
// it is released before it is set again.
void CBddSousDessin::SetBase(CSuperBase* contents)
{
    // The old contents stay with whoever took them through GetBase.
    (void)m_contents.release();
    m_contents.reset(contents);
}

void CBddSousDessin::SetScale(float scale)
{
    m_scale = scale;
    SetRadius(scale);
}

// Also switches the source: from here on LoadContents asks the catalogue reader instead of opening
// m_fileName as a drawing.
void CBddSousDessin::SetCatalogueRef(int32_t number, int32_t position)
{
    m_catalogueNumber = number;
    m_cataloguePosition = position;
    m_fromCatalogue = 1;
}

template <class Fn>
void CBddSousDessin::ForEachContent(Fn fn) const
{
    if (!m_contents)
        return;
    // The count is taken once, so entities that fn adds are not visited. Keys start at 1 and may
    // have no entity behind them.
    const int32_t count = m_contents->GetCount();
    for (int32_t key = 1; key <= count; ++key)
        if (CBdd* entity = m_contents->GetEntityAt(key))
            fn(*entity);
}

// Returns -1 without contents or a texts array, 0 when the contents hold no title-block text,
// otherwise the number copied. Up to kMaxTitleBlockTexts entries are written to texts, and to
// links when it is given; further texts are ignored.
int32_t CBddSousDessin::GetTitleBlockTexts(std::string* texts, int32_t* links) const
{
    if (!texts || !m_contents || m_contents->GetCount() == 0)
        return -1;
    int32_t copied = 0;
    ForEachContent([&](CBdd& entity) {
        auto* text = dynamic_cast<CBddTextCartouche*>(&entity);
        if (!text || entity.GetType() != des99::kTypeTitleBlockText || copied >= kMaxTitleBlockTexts)
            return;
        texts[copied] = text->GetText();
        if (links)
            links[copied] = text->GetQuestionLink();
        ++copied;
    });
    return copied;
}

void CBddSousDessin::SetHiddenAll(int32_t flag)
{
    SetHidden(flag);
    ForEachContent([&](CBdd& e) { e.SetHidden(flag); });
}

void CBddSousDessin::SetErasedAll(int32_t flag)
{
    SetErased(flag, 1, 0);
    ForEachContent([&](CBdd& e) { e.SetErased(flag, 1, 0); });
}

void CBddSousDessin::SetContentsMarked(int32_t flag)
{
    ForEachContent([&](CBdd& e) { e.SetMarked(flag); });
}

void CBddSousDessin::SetContentsSelected(int32_t flag)
{
    ForEachContent([&](CBdd& e) { e.SetSelected(flag); });
}

void CBddSousDessin::SetContentsInvisible(int32_t flag)
{
    ForEachContent([&](CBdd& e) { e.SetInvisible(flag); });
}

// Works on the loaded or read entities in place. A catalogue item's title-block texts become
// visible plain texts filled from the answers, in entity order; those of a drawing file are hidden
// and erased.
void CBddSousDessin::PrepareContents()
{
    const LineType lineType = GetLineType();
    const bool catalogue = m_fromCatalogue != 0;
    // TakeAnswer eats the string it is given; working on a copy keeps m_answers whole for
    // WriteOwnTags and for the next preparation.
    std::string answers = m_answers;
    ForEachContent([&](CBdd& entity) {
        const int32_t type = entity.GetType();
        if (lineType > LineTypes::Cut)
        {
            // A nested sub-drawing's direct contents get the line type here; deeper levels are not
            // reached.
            if (auto* nested = dynamic_cast<CBddSousDessin*>(&entity))
                nested->ForEachContent([&](CBdd& inner) { PassLineType(inner, lineType, catalogue); });
            PassLineType(entity, lineType, catalogue);
        }
        if (type == des99::kTypeUsefulSurface || type == des99::kTypeTitleBlockText)
            entity.SetHidden(1);
        auto* titleBlock = dynamic_cast<CBddTextCartouche*>(&entity);
        if (!titleBlock || type != des99::kTypeTitleBlockText)
            return;
        if (catalogue)
        {
            // With the type changed, a second PrepareContents passes over this text, so its answer
            // is not replaced by an empty one.
            titleBlock->SetType(des99::kTypeText);
            titleBlock->SetHidden(0);
            titleBlock->SetText(TakeAnswer(answers));
        }
        else
            titleBlock->SetErased(1, 0, 0);
    });
}

const std::string& CBddSousDessin::LastLoadRefusal() { return LoadRefusal(); }

// Returns 1 on success, 0 on failure with the present contents untouched. With place at 0 the
// entities stay in the source's own coordinates and unprepared.
int32_t CBddSousDessin::LoadContents(int32_t place)
{
    // A catalogue item is known by file, number and position: item 3, position 7 ends in "#3-7".
    // Two items of one catalogue may thus nest in each other's loads without looking like a cycle.
    std::string key = m_fromCatalogue ? SourceKey(m_fileName + ".CD") + "#" + std::to_string(m_catalogueNumber) + "-" +
                                            std::to_string(m_cataloguePosition)
                                      : SourceKey(m_fileName);
    auto& loading = SourcesBeingLoaded();
    if (std::find(loading.begin(), loading.end(), key) != loading.end())
    {
        LoadRefusal() = LanguageLibrary::GetText(kRefersBack) + m_fileName;
        TraceLog("LoadContents: " + LoadRefusal());
        return 0;
    }
    if (static_cast<int32_t>(loading.size()) >= MaxNesting)
    {
        LoadRefusal() = LanguageLibrary::GetText(kNestsTooDeep) + m_fileName;
        TraceLog("LoadContents: " + LoadRefusal());
        return 0;
    }
    loading.push_back(std::move(key));
    // Takes the key off again on any way out, including exceptions; a key left behind would have
    // the same source refused at the next load.
    struct Leave
    {
        ~Leave() { SourcesBeingLoaded().pop_back(); }
    } leave;

    // Reading goes into a fresh base, so a failed load leaves m_contents as it was.
    auto db = std::make_unique<CSuperBase>();
    const bool loaded = LoadSource(*db);
    // A refusal met by a nested load was that load's to report.
    LoadRefusal().clear();
    if (!loaded)
    {
        db->RemoveAll();
        return 0;
    }
    EmptyAndDelete(m_contents);
    m_contents = std::move(db);
    if (!place)
        return 1;
    PlaceLoadedContents();
    PrepareContents();
    m_contents->SetFilterText("");
    return 1;
}

// One set of readers shared by all sub-drawings. A reader that has not been installed makes
// LoadSource fail, nothing more.
CBddSousDessin::SourceReaders& CBddSousDessin::GetSourceReaders()
{
    static SourceReaders readers;
    return readers;
}

bool CBddSousDessin::LoadSource(CSuperBase& db)
{
    const SourceReaders& readers = GetSourceReaders();
    if (m_fromCatalogue)
        return readers.catalogueItem &&
               readers.catalogueItem(m_catalogueNumber, m_cataloguePosition, GetLayer(), m_fileName, db);
    // Only a file is opened: a path naming a device or a folder is no drawing.
    if (!IsReadableFile(m_fileName))
        return false;
    return readers.drawingFile && readers.drawingFile(m_fileName, db);
}

// The order matters: mirror while the entities still lie in source coordinates, then scale and
// move to the insertion point, then turn about that point.
void CBddSousDessin::PlaceLoadedContents()
{
    CListe all;
    ForEachContent([&](CBdd& e) { all.AddReference(&e); });
    if (m_mirrored)
        MirrorBaseEntities(&all, nullptr, 0.0f, 0.0f, 180.0f, 1);
    PlaceContents(0.0f, 0.0f, GetX(), GetY(), m_scale);
    const float angle = GetAngle();
    if (angle != 0.0f)
    {
        const float x = GetX(), y = GetY();
        // The turn is given by two points 100 units from the centre. At (10, 20) with angle 90,
        // (110, 20) goes to (10, 120).
        RotateBaseTwoPoints(&all, x, y, x + 100.0f, y, x + 100.0f * CosDegF(angle), y + 100.0f * SinDegF(angle));
    }
}

void CBddSousDessin::PlaceContents(float cx, float cy, float dx, float dy, float factor)
{
    if (!m_contents)
        return;
    CListe placed;
    const int32_t count = m_contents->GetCount();
    for (int32_t i = 1; i <= count; ++i)
    {
        CBdd* e = m_contents->GetEntityAt(i);
        // Entities of type 91 are left out of the scaling and the move.
        if (e && e->GetType() != 91)
            placed.AddReference(e);
    }
    ScaleBaseEntities(&placed, cx, cy, dx, dy, factor);
}

// Replaces the contents by a frame with the file name in its lower left corner. Segments are given
// by midpoint, angle and half length: for a box from (0, 0) to (100, 60), the left side is at (0,
// 30), 90 degrees, 30.
int32_t CBddSousDessin::BuildPlaceholderContents(float xmin, float ymin, float xmax, float ymax)
{
    EmptyAndDelete(m_contents);
    m_contents = std::make_unique<CSuperBase>();
    const CListAsso none;
    const uint8_t layer = 1, group = 1;
    const LineType frame = LineTypes::Dimension;
    const float midX = (xmin + xmax) / 2.0f, midY = (ymin + ymax) / 2.0f;
    const float halfW = (xmax - xmin) / 2.0f, halfH = (ymax - ymin) / 2.0f;
    m_contents->AddEntity(new CBddSeg(xmin, midY, 90.0f, halfH, 0, none, layer, frame, group, -1, -1));
    m_contents->AddEntity(new CBddSeg(midX, ymax, 0.0f, halfW, 0, none, layer, frame, group, -1, -1));
    m_contents->AddEntity(new CBddSeg(xmax, midY, 90.0f, halfH, 0, none, layer, frame, group, -1, -1));
    m_contents->AddEntity(new CBddSeg(midX, ymin, 0.0f, halfW, 0, none, layer, frame, group, -1, -1));
    m_contents->AddEntity(new CBddText(xmin + 4.0f, ymin + 4.0f, 0.0f, 4.0f, 0, none, layer, frame, group, 0.0f, 1, 0,
                                       m_fileName, "", 400, 0));
    return 1;
}

// Modes 10 to 18 test the contents against the selection's figure and draw nothing; other modes
// draw. Returns 0 only without contents.
int32_t CBddSousDessin::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    if (!m_contents)
        return 0;
    CSuperBase* c = m_contents.get();
    // A hit selects the sub-drawing as a whole, not the entity that was hit. The result is 1
    // whether or not anything was found.
    const auto add = [&](bool found) {
        if (found && selection)
            selection->AddEntity(this, 0);
        return 1;
    };
    switch (mode)
    {
    case 10:
        return add(HitTestSousDessin(engine, selection, c) != 0);
    case 11:
        return add(SousDessinCrossesWindow(engine, selection, c) != 0);
    case 12:
        return add(SousDessinInsideWindow(engine, selection, c) != 0);
    // Modes 13 and 14 are the opposites of 12 and 11: not inside the window, and not crossing it.
    case 13:
        return add(SousDessinInsideWindow(engine, selection, c) == 0);
    case 14:
        return add(SousDessinCrossesWindow(engine, selection, c) == 0);
    case 15:
        return add(SousDessinAboveLine(engine, selection, c) != 0);
    case 16:
        return add(SousDessinBelowLine(engine, selection, c) != 0);
    case 17:
        return add(SousDessinLeftOfLine(engine, selection, c) != 0);
    case 18:
        return add(SousDessinRightOfLine(engine, selection, c) != 0);
    default:
        break;
    }
    KernelState& kernel = GetKernelState();
    // End marks are switched off while the contents are drawn; the saved value is put back for the
    // entities drawn afterwards.
    const int32_t endMarks = kernel.endMarks;
    kernel.endMarks = 0;
    ForEachContent([&](CBdd& e) {
        if (e.IsHidden() || e.IsInvisible())
            return;
        // Selection wins over marking, and marking shows in mode 0 alone: a marked entity is drawn
        // with 2 in mode 0, with 3 in mode 3, and with 4 in either if it is also selected.
        const int32_t own = e.IsSelected() ? 4 : e.IsMarked() && mode == 0 ? 2 : mode;
        e.Draw(dc, engine, own, nullptr);
    });
    kernel.endMarks = endMarks;
    return 1;
}

void CBddSousDessin::UpdateExtents(CEG* engine, float box[4])
{
    if (!m_contents)
        return;
    // The contents' own box widens the caller's, which may already hold other entities.
    float part[4];
    m_contents->GetExtents(engine, part);
    // A box of (0, 0, 50, 50) and contents of (-10, 5, 40, 80) give (-10, 0, 50, 80).
    box[0] = std::min(box[0], part[0]);
    box[1] = std::min(box[1], part[1]);
    box[2] = std::max(box[2], part[2]);
    box[3] = std::max(box[3], part[3]);
}

// Copying an object onto itself must stop here, as the next step deletes the contents. The
// contents are copied into a base of their own, so the two sub-drawings share no entity; a source
// without contents gives an empty base.
CBddSousDessin* CBddSousDessin::CopyFrom(CBddSousDessin* other)
{
    if (!other || other == this)
        return this;
    EmptyAndDelete(m_contents);
    SetHidden(other->IsHidden());
    SetErased(other->IsErased(), 1, 0);
    if (other->IsFromCatalogue())
    {
        SetCatalogueRef(other->m_catalogueNumber, other->m_cataloguePosition);
        m_answers = other->m_answers;
    }
    m_fileName = other->m_fileName;
    SetType(other->GetType());
    SetLayer(other->GetLayer());
    SetLineType(other->GetLineType());
    SetGroup(other->GetGroup());
    SetAssoList(other->GetAssoList());
    SetAttribute1(other->GetAttribute1());
    SetAttribute2(other->GetAttribute2());
    SetX(other->GetX());
    SetY(other->GetY());
    SetZ(other->GetZ());
    SetAngle(other->GetAngle());
    // The scale alone: its setter would set the radius too, which a record may hold apart.
    SetRadius(other->GetRadius());
    m_scale = other->m_scale;
    m_technicalSheet = other->m_technicalSheet;
    m_sheetFlag = other->m_sheetFlag;
    m_mirrored = other->m_mirrored;
    SetLocks(other->GetLocks());
    m_contents = std::make_unique<CSuperBase>();
    if (other->m_contents)
        m_contents->CopyFrom(*other->m_contents);
    return this;
}

// The body, or the tag saying there is none, must come last: ReadContents jumps to the record's
// end after it, so an item written later would never be read.
int32_t CBddSousDessin::WriteOwnTags(CFile& file)
{
    RecordWriter out(file);
    out.WriteTagI32(kTagTechnicalSheet, m_technicalSheet);
    out.WriteTagI32(kTagFromCatalogue, m_fromCatalogue);
    out.WriteTagI32(kTagCatalogueNumber, m_catalogueNumber);
    out.WriteTagI32(kTagCataloguePosition, m_cataloguePosition);
    out.WriteTagF32(kTagScale, m_scale);
    out.WriteTagI32(kTagMirrored, m_mirrored);
    out.WriteTagText(kTagAnswers, m_answers);
    out.WriteTagText(kTagFileName, m_fileName);
    out.WriteTagText(kTagFilterText, m_contents ? m_contents->GetFilterText() : std::string());
    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    if (m_contents)
    {
        CEG engine;
        m_contents->GetExtents(&engine, box);
    }
    out.WriteU8(kTagExtents);
    out.WriteU32(kExtentsLength);
    for (float v : box)
        out.WriteF32(v);
    // With embedding switched off the reader has no stored copy and depends on the source file, or
    // falls back on the extents written above.
    const bool embed = GetProgramProfile().GetProfileInt("Preferences", "FichiersIncluSsd", 1) != 0;
    if (!embed || !m_contents)
    {
        out.WriteU8(des99::kTagSubDrawingNoBody);
        return 0;
    }
    // The body's records are numbered as they are written: erased contents (title-block texts of a
    // prepared drawing) are left out, and the associations after them must name the right record.
    if (!PrepareRecordNumbers(*m_contents, 1))
        return des99::kResultShortRead;
    out.WriteU8(des99::kTagSubDrawingBody);
    return m_contents->ReadWriteDes(&file, 1, 0, 0);
}

bool CBddSousDessin::ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& /*pending*/, int32_t& result)
{
    bool ok = true;
    switch (tag)
    {
    case kTagTechnicalSheet:
        ok = in.ReadI32(m_technicalSheet);
        break;
    case kTagFromCatalogue:
        ok = in.ReadI32(m_fromCatalogue);
        break;
    case kTagCatalogueNumber:
        ok = in.ReadI32(m_catalogueNumber);
        break;
    case kTagCataloguePosition:
        ok = in.ReadI32(m_cataloguePosition);
        break;
    case kTagScale:
        ok = in.ReadF32(m_scale);
        break;
    case kTagMirrored:
        ok = in.ReadI32(m_mirrored);
        break;
    // The texts are bounded by the record: a length reaching past it is damage.
    case kTagAnswers:
        ok = in.ReadText(m_answers);
        break;
    case kTagFileName:
        ok = in.ReadText(m_fileName);
        break;
    case kTagFilterText:
        ok = in.ReadText(m_storedFilterText);
        break;
    case kTagExtents:
    {
        uint32_t length = 0;
        // A longer payload is accepted and its surplus skipped: a length of 24 reads 16 bytes and
        // skips 8. A shorter one, or one reaching past the record, is damage.
        ok = in.ReadU32(length) && length >= kExtentsLength && length <= in.Remaining();
        for (int i = 0; ok && i < 4; ++i)
            ok = in.ReadF32(m_storedExtents[i]);
        ok = ok && in.Skip(length - kExtentsLength);
        break;
    }
    case des99::kTagSubDrawingBody:
    case des99::kTagSubDrawingNoBody:
        // ReadContents supplies its own result code, so this case returns without passing through
        // ok below.
        result = ReadContents(in, tag);
        return true;
    default:
        return false;
    }
    result = ok ? 0 : des99::kResultShortRead;
    return true;
}

// While refresh stays true the source is used; false means the stored body, if there is one. A
// failed reload turns it false only when a stored body exists and the user agrees, or when
// messages are switched off. On return m_contents may be null, which ReadWriteDes answers with the
// placeholder.
int32_t CBddSousDessin::ReadContents(RecordReader& in, uint8_t tag)
{
    CFile& file = in.GetFile();
    const uint64_t limit = in.GetLimit();
    EmptyAndDelete(m_contents);
    const bool stored = tag == des99::kTagSubDrawingBody;
    auto& profile = GetProgramProfile();
    // Without stored contents the file is the only source.
    bool refresh = !stored || profile.GetProfileInt("Preferences", "FichiersActuSsd", 0) != 0;
    if (refresh)
        outsidereads::Note(); // what is read now depends on the source file, or on the answer
    const bool ask = profile.GetProfileInt("Preferences", "FichiersActuSsdQuest", 0) != 0;
    const bool show = profile.GetProfileInt("Preferences", "FichiersAfficheMsgErr", 1) != 0;
    // The question is asked only when messages are shown as well; otherwise the reload goes ahead
    // unasked.
    if (refresh && ask && show)
    {
        std::string text = LanguageLibrary::GetText(kAskRefresh) + m_fileName;
        if (m_fromCatalogue)
        {
            char item[48];
            std::snprintf(item, sizeof item, "    %d - %d", m_catalogueNumber, m_cataloguePosition);
            text += std::string(".cd") + item;
        }
        if (AskMessageBox({text, "Message", MB_YESNO | MB_ICONQUESTION}) != IDYES)
            refresh = false;
    }
    // The stored body is read into this empty base. A successful LoadContents replaces it.
    m_contents = std::make_unique<CSuperBase>();
    if (refresh && !LoadContents(1))
    {
        if (show)
        {
            std::string text = LanguageLibrary::GetText(kRefreshFailed) + m_fileName;
            if (!LastLoadRefusal().empty())
                text += "\n" + LastLoadRefusal();
            if (stored)
            {
                text += "\n" + LanguageLibrary::GetText(kUseStoredCopy);
                if (AskMessageBox({text, "Message", MB_YESNO | MB_ICONQUESTION}) == IDYES)
                    refresh = false;
            }
            else
                AskMessageBox({text, "Message", MB_OK | MB_ICONEXCLAMATION});
        }
        else if (stored)
            refresh = false;
        // Still true here means that the reload failed and no stored copy is to be used.
        if (refresh)
            EmptyAndDelete(m_contents);
    }
    if (!refresh && stored)
    {
        // Bodies embedded in bodies are bounded by the same MaxNesting as loads, so a damaged or
        // endless nest cannot exhaust the stack.
        if (readingDepth >= MaxNesting)
            return des99::kResultShortRead;
        DepthGuard depth;
        int32_t result = 0;
        try
        {
            // Stored entities are taken as written; PlaceLoadedContents is for reloaded ones, and
            // running it here would scale and turn them twice.
            result = m_contents->ReadEmbeddedBody(&file, m_readMode, limit);
        }
        catch (const std::range_error&)
        {
            // A header date out of range inside the record is damage to the record.
            result = des99::kResultShortRead;
        }
        if (result != 0)
        {
            // Whatever the embedded body met (its end, a record of another type than its table
            // names) is damage to this record: the caller drops the record, not the drawing's table,
            // and the next record starts where this one says it ends.
            EmptyAndDelete(m_contents);
            file.Seek(static_cast<int64_t>(limit), CFile::begin);
            return des99::kResultShortRead;
        }
    }
    else if (!refresh)
        EmptyAndDelete(m_contents); // a reload declined leaves only the stored extents
    // Nothing after tag 213 or 214 belongs to the record.
    file.Seek(static_cast<int64_t>(limit), CFile::begin);
    return 0;
}

// Mode 1 writes, modes 0 and 2 read; another mode does nothing and returns 0. When reading, end is
// the file position where the record stops, with 0 for no check.
int32_t CBddSousDessin::ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending)
{
    if (mode != 0 && mode != 1 && mode != 2)
        return 0;
    // Kept in a member because ReadOwnTag has no mode parameter, while ReadContents must pass it
    // on to the embedded body.
    m_readMode = mode;
    if (mode != 1)
    {
        // Cleared first, so a record lacking these items does not inherit the values of an earlier
        // read.
        m_storedFilterText.clear();
        std::fill(std::begin(m_storedExtents), std::end(m_storedExtents), 0.0f);
    }
    int32_t result = CBdd::ReadWriteDes(file, mode, end, pending);
    // With end at 500 and the file at 512, the position goes back to 500 and the contents are
    // dropped.
    if (mode != 1 && end != 0 && file->GetPosition() > end)
    {
        // A body that ran past the record's end is damage to the record: the next record starts
        // where this one says it ends.
        file->Seek(static_cast<int64_t>(end), CFile::begin);
        EmptyAndDelete(m_contents);
        result = des99::kResultShortRead;
    }
    if (mode == 1 || result != 0)
        return result;
    if (!m_contents)
        BuildPlaceholderContents(m_storedExtents[0], m_storedExtents[1], m_storedExtents[2], m_storedExtents[3]);
    else
    {
        // A pose of the contents places the contents' own entities.
        ForEachContent([&](CBdd& e) {
            if (auto* pose = dynamic_cast<CBddPose*>(&e))
                pose->SetBase(m_contents.get());
        });
        PrepareContents();
        // The record's filter comes after loading and preparing: LoadContents empties the filter
        // text, and the filter has to see the entities in their prepared form.
        m_contents->SetFilterText(m_storedFilterText);
        if (!m_storedFilterText.empty())
            ApplyAttributeFilter(m_storedFilterText, m_contents.get());
    }
    return 0;
}
