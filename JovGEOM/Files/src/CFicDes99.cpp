#include <Files/CFicDes99.h>

#include <Database/CBdd.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/OutsideReads.h>
#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Framework/CMemFile.h>
#include <Compound/CBddSousDessin.h>
#include <Des99Format/Des99Format.h>
#include <Files/Catalogue.h>
#include <Files/V8Drawing.h>
#include <Output/LineType.h>
#include <Edit/DeleteDuplicates.h>
#include <Edit/DrawingCleanUp.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/StatusMessage.h>
#include <Services/TraceLog.h>

#include "TextImportCommon.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <vector>
#include <utility>

namespace
{
constexpr int32_t kOpenAttempts = 20;
constexpr int kTitleFileError = 155;
constexpr int kHeadLine = 162;
constexpr int kNotNative = 163;
constexpr int kLengthDiffers = 164;
constexpr int kQuestionLine = 179;

CFicDes99::CleanUpStep& CleanUp()
{
    static CFicDes99::CleanUpStep step;
    return step;
}

CFicDes99::DuplicatesStep& Duplicates()
{
    static CFicDes99::DuplicatesStep step;
    return step;
}

// The file's name: the part after the last folder separator.
std::string NamePart(const std::string& path)
{
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Retried(int32_t cause)
{
    return cause == CFileException::accessDenied || cause == CFileException::hardIO ||
           cause == CFileException::sharingViolation || cause == CFileException::lockViolation ||
           cause == CFileException::diskFull;
}

int ProfileFlag(const char* key, int defaultValue)
{
    return GetProgramProfile().GetProfileInt("Preferences", key, defaultValue);
}
} // namespace

void CFicDes99::SetCleanUpStep(CleanUpStep step) { CleanUp() = std::move(step); }

void CFicDes99::SetDuplicatesStep(DuplicatesStep step) { Duplicates() = std::move(step); }

CFicDes99::CFicDes99(const std::string& fileName, CSuperBase* database)
    : m_database(database), m_fileName(fileName), m_showErrors(ProfileFlag("FichiersAfficheMsgErr", 1))
{
}

void CFicDes99::SetViewWindow(float xmin, float ymin, float xmax, float ymax)
{
    m_window[0] = xmin;
    m_window[1] = ymin;
    m_window[2] = xmax;
    m_window[3] = ymax;
}

void CFicDes99::SetTransforms(const double* view, const double* second)
{
    m_hasTransforms = view ? 1 : 0;
    for (int i = 0; i < 16; ++i)
    {
        m_viewMatrix[i] = view ? view[i] : 0.0;
        m_secondMatrix[i] = view && second ? second[i] : 0.0;
    }
}

int32_t CFicDes99::Open(int32_t mode)
{
    if (m_fileName.empty() || !m_database)
        return 0;
    int32_t cause = CFileException::none;
    for (int32_t attempt = 0; attempt < kOpenAttempts; ++attempt)
    {
        if (m_file.Open(m_fileName, mode == 1 ? CDiskFile::modeWrite : CDiskFile::modeRead, &cause))
            return 1;
        if (!Retried(cause))
            break;
    }
    // The autosave is tried quietly: it may well not be there.
    if (NamePart(m_fileName) != "!tempo.des")
        ReportFileError(cause);
    return 0;
}

void CFicDes99::Close() { m_file.Abort(); }

int32_t CFicDes99::IsDes99File()
{
    if (!Open(0))
        return 0;
    char bytes[des99::kSignatureOffset + des99::kSignatureSize];
    const uint32_t got = m_file.Read(bytes, sizeof bytes);
    Close();
    return got == sizeof bytes &&
                   std::memcmp(bytes + des99::kSignatureOffset, des99::kSignature, des99::kSignatureSize) == 0
               ? 1
               : 0;
}

int32_t CFicDes99::WriteHeader()
{
    RecordWriter out(m_file);
    for (const des99::DummyRecord& record : des99::kDummyRecords)
    {
        uint8_t bytes[des99::kDummyRecordSize];
        std::memcpy(bytes, &record.kind, 2);
        std::memcpy(bytes + 2, record.f, 28);
        std::memcpy(bytes + 30, record.a, 6);
        m_file.Write(bytes, sizeof bytes);
    }
    m_file.Write(des99::kSignature, des99::kSignatureSize);
    out.WriteU32(0);
    for (float v : m_window)
        out.WriteF32(v);
    out.WriteU8(m_hasTransforms ? des99::kMarkerMatrices : des99::kMarkerNoMatrices);
    if (m_hasTransforms)
        for (const double* matrix : {m_viewMatrix, m_secondMatrix})
            m_file.Write(matrix, 16 * sizeof(double));
    return 1;
}

int32_t CFicDes99::Write(int32_t saveStamp, int32_t showProgress)
{
    if (!m_database || !Open(1))
        return 0;
    try
    {
        WriteHeader();
        if (m_database->ReadWriteDes(&m_file, 1, showProgress, saveStamp) != 0)
        {
            Close();
            return 0;
        }
        const uint64_t length = m_file.GetLength();
        m_file.Seek(des99::kStoredLengthOffset, CFile::begin);
        RecordWriter(m_file).WriteU32(static_cast<uint32_t>(length));
        m_file.Commit();
    }
    catch (const CFileException& e)
    {
        Close();
        ReportFileError(e.GetCause());
        return 0;
    }
    catch (const std::exception&)
    {
        // Out of memory, a body beyond 4 GB: nothing replaces the target.
        Close();
        ReportFileError(CFileException::genericException);
        return 0;
    }
    DeleteCompanionFiles();
    return 1;
}

int32_t CFicDes99::Read(int32_t showProgress)
{
    if (!m_database || !Open(0))
        return ReadFailed;
    const int32_t result = ReadGuarded(m_file, showProgress);
    Close();
    return result;
}

int32_t CFicDes99::ReadBytes(const std::string& bytes, int32_t showProgress)
{
    if (!m_database)
        return ReadFailed;
    CMemFile file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // The records look for their companion files beside the drawing, as in a read from disk.
    file.SetFilePath(m_fileName);
    return ReadGuarded(file, showProgress);
}

int32_t CFicDes99::ReadGuarded(CFile& source, int32_t showProgress)
{
    m_hasTransforms = 0;
    int32_t result = ReadFailed;
    try
    {
        result = ReadOpened(source, showProgress);
    }
    catch (const CFileException& e)
    {
        m_database->RemoveAll();
        ReportFileError(e.GetCause());
        result = ReadFailed;
    }
    catch (const std::exception&)
    {
        // A header date out of range, or memory running out: the drawing is not read.
        m_database->RemoveAll();
        ReportOrAsk(des99::kResultShortRead, 0);
        result = ReadFailed;
    }
    return result;
}

int32_t CFicDes99::ReadOpened(CFile& source, int32_t showProgress)
{
    char bytes[des99::kSignatureOffset + des99::kSignatureSize];
    if (source.Read(bytes, sizeof bytes) != sizeof bytes ||
        std::memcmp(bytes + des99::kSignatureOffset, des99::kSignature, des99::kSignatureSize) != 0)
    {
        Close();
        ReportOrAsk(kNotNative, 0);
        return ReadFailed;
    }
    RecordReader in(source, 0);
    const uint32_t length = static_cast<uint32_t>(source.GetLength());
    uint32_t stored = 0;
    int32_t mode = 0;
    if (!in.ReadU32(stored) || stored != length)
    {
        if (!ReportOrAsk(kLengthDiffers, 1))
            return ReadFailed;
        mode = 2;
    }
    for (float& v : m_window)
        if (!in.ReadF32(v))
            v = 0.0f;
    uint8_t marker = 0;
    if (in.ReadU8(marker) && marker == des99::kMarkerMatrices)
    {
        m_hasTransforms = 1;
        if (source.Read(m_viewMatrix, sizeof m_viewMatrix) != sizeof m_viewMatrix ||
            source.Read(m_secondMatrix, sizeof m_secondMatrix) != sizeof m_secondMatrix)
            m_hasTransforms = 0; // the body read then meets the end of the file
    }
    const uint64_t body = source.GetPosition();
    const int32_t code = m_database->ReadWriteDes(&source, mode, showProgress, 0);
    if (code == 0)
        return mode == 0 ? ReadComplete : ReadPartial;
    if (mode == 2)
        return ReadPartial;
    m_database->RemoveAll();
    if (!ReportOrAsk(code, 1))
        return ReadFailed;
    source.Seek(static_cast<int64_t>(body), CFile::begin);
    m_database->ReadWriteDes(&source, 2, showProgress, 0);
    return ReadPartial;
}

void CFicDes99::DeleteCompanionFiles()
{
    // Only a file with an extension has companions: "x" alone would name ".txt" here.
    const std::string name = NamePart(m_fileName);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return;
    const std::string base = m_fileName.substr(0, m_fileName.size() - (name.size() - dot));
    if (std::remove((base + ".txt").c_str()) == 0)
    {
        std::remove((base + ".prf").c_str());
        std::remove((base + ".pon").c_str());
    }
}

void CFicDes99::ReportFileError(int32_t cause)
{
    if (!m_showErrors || cause == CFileException::none)
        return;
    int message = 155;
    bool withName = false;
    switch (cause)
    {
    case CFileException::genericException:
        message = 156;
        break;
    case CFileException::fileNotFound:
        message = 203;
        withName = true;
        break;
    case CFileException::badPath:
        message = 157;
        withName = true;
        break;
    case CFileException::accessDenied:
        message = 158;
        break;
    case CFileException::directoryFull:
        message = 204;
        withName = true;
        break;
    case CFileException::badSeek:
        message = 159;
        break;
    case CFileException::hardIO:
        message = 205;
        break;
    case CFileException::sharingViolation:
        message = 206;
        break;
    case CFileException::lockViolation:
        message = 207;
        break;
    case CFileException::diskFull:
        message = 160;
        break;
    case CFileException::endOfFile:
        message = 161;
        break;
    default:
        break;
    }
    MessageBoxRequest request;
    request.text = LanguageLibrary::GetText(kTitleFileError);
    if (message != kTitleFileError)
        request.text += "\n" + LanguageLibrary::GetText(message);
    if (withName)
        request.text += "\n" + m_fileName;
    request.caption = "Message";
    request.style = MB_OK;
    AskMessageBox(request);
}

int32_t CFicDes99::ReportOrAsk(int32_t message, int32_t question)
{
    if (!m_showErrors)
        return 1;
    MessageBoxRequest request;
    request.text = LanguageLibrary::GetText(kHeadLine) + "\n" + LanguageLibrary::GetText(message);
    request.caption = "Message";
    if (question)
    {
        request.text += "\n" + LanguageLibrary::GetText(kQuestionLine);
        request.style = MB_YESNO | MB_ICONQUESTION;
        return AskMessageBox(request) == IDYES ? 1 : 0;
    }
    request.style = MB_OK;
    AskMessageBox(request);
    return 0;
}

int32_t CFicDes99::PrepareSave(int32_t renumber, int32_t forceCleanUp, int32_t forceDuplicates)
{
    if (!m_database)
        return 0;
    CSuperBase& db = *m_database;
    const int32_t n = db.GetCount();
    ShowStatusProgress(0, 4 * n);
    ShowStatusProgress(1, -1);
    const std::string name = NamePart(m_fileName);
    if (name != "$tempo.des" && name != "!tempo.des")
    {
        if ((ProfileFlag("FichiersNettoyer", CleanUpByDefault) || forceCleanUp) && CleanUp())
            CleanUp()(db);
        ShowStatusProgress(n, -1);
        if ((ProfileFlag("FichiersEntDoubles", DuplicatesByDefault) || forceDuplicates) && Duplicates())
            Duplicates()(db, GetProgramProfileReal("Preferences", "PRECPTINT", "0.03f"));
    }
    ShowStatusProgress(2 * n, -1);
    if (!PrepareNumbers(db, renumber))
    {
        ShowStatusProgress(-1, 0);
        return 0;
    }
    ShowStatusProgress(-1, 0);
    return 1;
}

int32_t CFicDes99::PrepareNumbers(CSuperBase& db, int32_t renumber) { return PrepareRecordNumbers(db, renumber); }

void InstallSaveCleaningSteps()
{
    CFicDes99::SetCleanUpStep([](CSuperBase& database) { GestBddCleanUp(nullptr, nullptr, &database); });
    CFicDes99::SetDuplicatesStep([](CSuperBase& database, double tolerance) {
        GSupprEntDoubles(nullptr, nullptr, &database, static_cast<float>(tolerance));
    });
}

namespace
{
// The item at the origin, unturned, with its own line types and at measure 1 (its reference
// value B becomes 1): the sub-drawing's scale is the measure it was inserted at, so that the
// placement and the preparation then treat it as any drawing.
bool ReadCatalogueItem(int32_t number, int32_t position, uint8_t layer, const std::string& basePath, CSuperBase& db)
{
    if (number < 1 || number > 300 || position < 1 || position > catalogue::kSlotCount)
        return false;
    v8::Record insertion;
    insertion.kind = static_cast<int16_t>(number * 100 + position);
    insertion.value[3] = 1.0f;
    insertion.attribute = LineTypes::Cut;
    insertion.layer = layer;
    float b = 0.0f, a = 0.0f;
    return LoadCatalogueDrawing(number, &b, &a, basePath, insertion, nullptr, &db) && db.GetCount() > 0;
}

// What the reuse scopes keep: the drawings read whole, with the bytes they were read from (the
// drawing itself once the same bytes were read twice).
struct KeptDrawing
{
    std::string path;
    std::string bytes;
    std::unique_ptr<CSuperBase> db;
};

struct SourceReuse
{
    int32_t scopes = 0;
    int64_t reused = 0;
    std::deque<KeptDrawing> kept; // the latest last
};

// A bound on what one operation keeps; the oldest goes first.
constexpr std::size_t kKeptDrawings = 64;

SourceReuse& Reuse()
{
    static SourceReuse reuse;
    return reuse;
}

bool HasNativeSignature(const std::string& bytes)
{
    return bytes.size() >= des99::kSignatureOffset + des99::kSignatureSize &&
           std::memcmp(bytes.data() + des99::kSignatureOffset, des99::kSignature, des99::kSignatureSize) == 0;
}

// Inside a reuse scope: a native file read before with the same bytes is copied from that read;
// any other native file is read from the bytes at hand and kept when its read depended on them
// alone. False when the scope does not answer (no scope, no native file): the caller reads.
bool ReuseNativeDrawing(const std::string& path, CSuperBase& db, bool& read)
{
    SourceReuse& reuse = Reuse();
    std::string bytes;
    if (reuse.scopes == 0 || !textimport::ReadWholeFile(path, bytes) || !HasNativeSignature(bytes))
        return false;
    // The copy is made at the second read of the same bytes: a file read once costs no copy.
    bool seen = false;
    for (const KeptDrawing& kept : reuse.kept)
    {
        if (kept.path != path || kept.bytes != bytes)
            continue;
        if (!kept.db)
        {
            seen = true;
            break;
        }
        db.CopyFrom(*kept.db);
        ++reuse.reused;
        read = true;
        return true;
    }
    const int64_t consulted = outsidereads::Count();
    CFicDes99 file(path, &db);
    const int32_t result = file.ReadBytes(bytes, 0);
    read = result != CFicDes99::ReadFailed;
    reuse.kept.erase(
        std::remove_if(reuse.kept.begin(), reuse.kept.end(), [&](const KeptDrawing& k) { return k.path == path; }),
        reuse.kept.end());
    if (result != CFicDes99::ReadComplete || consulted != outsidereads::Count())
        return true;
    std::unique_ptr<CSuperBase> copy;
    if (seen)
    {
        copy = std::make_unique<CSuperBase>();
        copy->CopyFrom(db);
    }
    if (reuse.kept.size() >= kKeptDrawings)
        reuse.kept.pop_front();
    reuse.kept.push_back({path, std::move(bytes), std::move(copy)});
    return true;
}

struct ExpansionBudget
{
    int32_t scopes = 0;
    int64_t limit = 0;
    int64_t used = 0;
    bool spent = false;
};

ExpansionBudget& Expansion()
{
    static ExpansionBudget budget;
    return budget;
}

// The entities of db and of every sub-drawing inside it, at any depth.
int64_t EntitiesWithin(CSuperBase& db)
{
    int64_t count = 0;
    for (int32_t key = 1; key <= db.GetCount(); ++key)
    {
        CBdd* e = db.GetEntityAt(key);
        if (!e)
            continue;
        ++count;
        if (auto* sub = dynamic_cast<CBddSousDessin*>(e); sub && sub->GetBase())
            count += EntitiesWithin(*sub->GetBase());
    }
    return count;
}

// Counts entities against the open budget: false once it is passed.
bool WithinExpansionBudget(int64_t entities)
{
    ExpansionBudget& budget = Expansion();
    if (budget.scopes == 0)
        return true;
    budget.used += entities;
    if (budget.used <= budget.limit)
        return true;
    if (!budget.spent)
        TraceLog("Sous-dessins : plus de " + std::to_string(budget.limit) + " entites developpees, lecture arretee");
    budget.spent = true;
    return false;
}

// Counts what a source brought in against the open budget: false (db emptied) once it is passed.
bool WithinExpansionBudget(CSuperBase& db)
{
    if (Expansion().scopes == 0)
        return true;
    if (WithinExpansionBudget(EntitiesWithin(db)))
        return true;
    db.RemoveAll();
    return false;
}

// A native drawing as it is, or an older V8 drawing at the origin, unturned and at its own size.
// Title-block texts it collects are no failure: the reader's answer is.
bool ReadDrawingFileAsIs(const std::string& path, CSuperBase& db)
{
    if (bool read = false; ReuseNativeDrawing(path, db, read))
        return read;
    CFicDes99 file(path, &db);
    if (file.IsDes99File())
        return file.Read(0) != CFicDes99::ReadFailed;
    v8::Record header;
    if (!FicV8ReadHeader(header, path))
        return false;
    header.value[0] = header.value[1] = header.value[2] = 0.0f;
    header.value[3] = header.value[4] = 1.0f;
    // Its poses take the contents as their database.
    std::vector<std::string> texts;
    return FicV8InsertFile(header, path, &db, &texts) != 0;
}

// Every source a sub-drawing loads, read afresh or copied, passes here and is counted.
bool ReadDrawingFile(const std::string& path, CSuperBase& db)
{
    if (Expansion().spent)
        return false;
    return ReadDrawingFileAsIs(path, db) && WithinExpansionBudget(db);
}
} // namespace

SubDrawingSourceReuse::SubDrawingSourceReuse() { ++Reuse().scopes; }

SubDrawingSourceReuse::~SubDrawingSourceReuse()
{
    if (--Reuse().scopes == 0)
        Reuse().kept.clear();
}

int64_t SubDrawingSourceReuse::ReusedCount() { return Reuse().reused; }

SubDrawingExpansionBudget::SubDrawingExpansionBudget(int64_t entities)
{
    ExpansionBudget& budget = Expansion();
    if (budget.scopes++ == 0)
        budget = {1, entities, 0, false};
}

SubDrawingExpansionBudget::~SubDrawingExpansionBudget()
{
    if (--Expansion().scopes == 0)
        Expansion() = {};
}

bool SubDrawingExpansionBudget::Spent() { return Expansion().spent; }

bool SubDrawingExpansionBudget::Admit(CSuperBase& db) { return WithinExpansionBudget(db); }

bool SubDrawingExpansionBudget::Spend(int64_t entities) { return WithinExpansionBudget(entities); }

// The sub-drawings read their sources through these (JovGEOM/CMakeLists.txt has every program
// link this object).
namespace
{
bool InstallSubDrawingReaders()
{
    CBddSousDessin::SourceReaders& readers = CBddSousDessin::GetSourceReaders();
    readers.catalogueItem = ReadCatalogueItem;
    readers.drawingFile = ReadDrawingFile;
    return true;
}
} // namespace

extern "C" const bool JovGEOMSubDrawingReadersInstalled = InstallSubDrawingReaders();
