#pragma once

#include <Framework/CDiskFile.h>
#include <Framework/CObject.h>

#include <cstdint>
#include <functional>
#include <string>

class CSuperBase;

// The native drawing file (".des", ".des3"): the container header (dummy records, signature,
// stored length, view window, optional 3D view matrices) around the drawing database's body.
// One object serves one operation; the file is open only inside IsDes99File, Read and Write.
// Nothing throws out of them: file errors are reported (when messages are on) and answered 0.
class CFicDes99 : public CObject
{
public:
    // Read's answers: a read through the entity table, or the tolerant record-by-record read
    // (the file looked damaged; the drawing holds what could be read).
    static constexpr int32_t ReadFailed = 0;
    static constexpr int32_t ReadComplete = 1;
    static constexpr int32_t ReadPartial = 2;

    // The clean-up and the removal of duplicates that PrepareSave runs (InstallSaveCleaningSteps
    // below installs the editing commands'; none by default).
    using CleanUpStep = std::function<void(CSuperBase&)>;
    using DuplicatesStep = std::function<void(CSuperBase&, double tolerance)>;
    static void SetCleanUpStep(CleanUpStep step);
    static void SetDuplicatesStep(DuplicatesStep step);
    // Whether a save cleans ("Preferences"/"FichiersNettoyer") and removes duplicates
    // ("FichiersEntDoubles") while the setting is unset; the options sheet shows the same.
    static constexpr int32_t CleanUpByDefault = 0;
    static constexpr int32_t DuplicatesByDefault = 0;

    // The show-errors flag from "Preferences"/"FichiersAfficheMsgErr" (1 by default); window,
    // flag and matrices zero.
    CFicDes99(const std::string& fileName, CSuperBase* database);

    // Before a save: clean-up and duplicates (not for the work and autosave files) and
    // renumbering of the kept entities from 3 in key order. The associations whose target is
    // erased or not in the database stay in the drawing and are left out of the file. 1; 0 when
    // a step failed (the caller must not save).
    int32_t PrepareSave(int32_t renumber, int32_t forceCleanUp, int32_t forceDuplicates);
    // The numbering step of PrepareSave alone, for any body about to be written (an embedded one
    // too): the kept entities numbered from 3 in key order. 1.
    static int32_t PrepareNumbers(CSuperBase& db, int32_t renumber);
    // 1 when the file opens and carries the signature.
    int32_t IsDes99File();
    // ReadComplete, ReadPartial or ReadFailed (the database is then empty).
    int32_t Read(int32_t showProgress);
    // The same read of the file's bytes already in memory (the file is not opened).
    int32_t ReadBytes(const std::string& bytes, int32_t showProgress);
    // 1 when the whole file was written and took the target's place; 0 leaves the target as it
    // was and keeps the companion files.
    int32_t Write(int32_t saveStamp, int32_t showProgress);

    // The steps of the operations above.
    int32_t Open(int32_t mode);
    void Close();
    int32_t WriteHeader();
    void DeleteCompanionFiles();
    void ReportFileError(int32_t cause);
    int32_t ReportOrAsk(int32_t message, int32_t question);

    const float* GetViewWindow() const { return m_window; }
    void SetViewWindow(float xmin, float ymin, float xmax, float ymax);
    int32_t HasTransforms() const { return m_hasTransforms; }
    const double* GetViewMatrix() const { return m_viewMatrix; }
    const double* GetSecondMatrix() const { return m_secondMatrix; }
    // Row by row; null view clears the flag.
    void SetTransforms(const double* view, const double* second);
    int32_t GetShowErrors() const { return m_showErrors; }
    void SetShowErrors(int32_t show) { m_showErrors = show; }
    const std::string& GetFileName() const { return m_fileName; }

private:
    // The read with its failures answered: an emptied database and ReadFailed.
    int32_t ReadGuarded(CFile& source, int32_t showProgress);
    int32_t ReadOpened(CFile& source, int32_t showProgress);

    CSuperBase* m_database = nullptr; // not owned
    std::string m_fileName;
    int32_t m_showErrors = 1;
    float m_window[4] = {};
    int32_t m_hasTransforms = 0;
    double m_viewMatrix[16] = {};
    double m_secondMatrix[16] = {};
    CDiskFile m_file;
};

// While one lives (main thread only), a sub-drawing's native drawing file that was read before
// in the same scope and still holds the same bytes is not read again: its database is copied
// from the first read. For one operation that loads the same files many times, such as a DXF
// import whose blocks insert each other; the kept copies go with the outermost scope. A read
// that turned to other sources (a nested sub-drawing loaded from its file, or the question
// whether to) is not kept, for it depended on more than its bytes.
class SubDrawingSourceReuse
{
public:
    SubDrawingSourceReuse();
    ~SubDrawingSourceReuse();
    SubDrawingSourceReuse(const SubDrawingSourceReuse&) = delete;
    SubDrawingSourceReuse& operator=(const SubDrawingSourceReuse&) = delete;
    // How many reads the scopes answered from a copy since the program started.
    static int64_t ReusedCount();
};

// While one lives (main thread only), every sub-drawing source read or copied in counts its
// entities, those of the sub-drawings it holds included, against a limit: blocks that each insert
// the one before twice double at every level, and a small file would expand without end. Once the
// limit is passed, that source and every later one read nothing (their loads fail) and Spent()
// answers true. An inner scope counts against the outermost one's limit.
class SubDrawingExpansionBudget
{
public:
    explicit SubDrawingExpansionBudget(int64_t entities);
    ~SubDrawingExpansionBudget();
    SubDrawingExpansionBudget(const SubDrawingExpansionBudget&) = delete;
    SubDrawingExpansionBudget& operator=(const SubDrawingExpansionBudget&) = delete;
    // Whether the open scopes' limit was passed; false without a scope.
    static bool Spent();
    // Counts a source that a reader standing in for the installed one brought in, as that one
    // counts its own: false (db emptied) once the limit is passed.
    static bool Admit(CSuperBase& db);
    // Counts entities an import placed itself (a block drawn where it is inserted): false once
    // the limit is passed.
    static bool Spend(int64_t entities);
};

// Makes the native file's save preparation run the clean-up and the removal of duplicates
// (GSupprEntDoubles, with no view) when the settings ask for them.
void InstallSaveCleaningSteps();
