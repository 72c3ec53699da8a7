#pragma once

#include <Jov3DExporterJob/CRedirectorListener.h>

#include <JovFactory/JovLookPosition.h>

#include <QDialog>
#include <QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CDlgExport;
class CConsoleView;
class CRedirExporter;
class CSaveFileEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QSpinBox;

// A format page of the export dialog: it validates its choices, writes the export job of its
// format and names the output's extension and file filter. It reads the dialog's inputs and
// state directly.
class CExportWrapper : public QWidget
{
public:
    explicit CExportWrapper(CDlgExport* parent);

    virtual bool Validate() = 0;
    // Saves the page's job; false (after message 183) when it could not be saved.
    virtual bool WriteJob() = 0;
    // Without the dot.
    virtual std::string GetExtension() const = 0;
    virtual std::string GetFilter() const = 0;
    virtual bool OpensResult() const = 0;
    int GetAssemblyId() const;
    CDlgExport* GetExportDialog() const { return m_pParent; }

protected:
    CDlgExport* m_pParent;
};

// "Define export file...": the assembly to a PDF with 3D content, COLLADA (plain or zipped),
// FBX, OBJ or STL. The chosen format page writes the job, the job runner runs it with its output
// shown in the dialog, and the dialog closes by itself when every task succeeded. One job runs
// at a time; closing the dialog ends a runner still working.
class CDlgExport : public QDialog, public CRedirectorListener
{
public:
    enum ExportType
    {
        EXPORT_PDF3D = 0,
        EXPORT_COLLADA = 2,
        EXPORT_ZAE = 3,
        EXPORT_FBX = 4,
        EXPORT_OBJ = 5,
        EXPORT_STL = 6
    };
    enum Control
    {
        ID_TYPE = 1218,
        ID_OUTPUT = 1217,
        ID_FREEZED = 1406,
        ID_STEP = 1383,
        ID_PLACEHOLDER = 1135,
        ID_DELETE_INTERMEDIATE = 1235,
        ID_OUTPUT_TEXT = 1242,
        ID_GENERATE = 1244,
        ID_CLOSE = 2
    };
    static constexpr int kPageCount = 6;
    // The export type code of each entry of the type list.
    static int TypeCodeOfPage(int page);

    explicit CDlgExport(QWidget* parent = nullptr);
    ~CDlgExport() override;

    int exec() override;
    void InitDialog();
    void OnExportTypeChanged();
    void OnFreezedClicked();
    void OnGenerate();
    void OnProgramEnded() override;
    void done(int result) override;

    // Path operations of the dialog: every extension removed, then extension after a dot; the
    // extension replaced (or added).
    static std::string WithOnlyExtension(const std::string& path, const std::string& extension);
    static std::string WithExtension(const std::string& path, const std::string& extension);
    // The job file: the temporary design with the extension "xml".
    std::string GetJobPath() const;

    CExportWrapper* Page(int index) const;
    CExportWrapper* SelectedPage() const;
    QWidget* Control(int id) const;
    bool IsRunning() const;

    // Inputs set by the opener.
    std::string m_designPath;
    std::string m_tempDesignPath;
    std::vector<std::pair<int, JovEntities::JovLookPosition>> m_lookPositions;
    int m_exportType = EXPORT_PDF3D;
    int m_assemblyId = 0;
    int m_currentStep = 0;
    int m_lastStep = 0;

    // The dialog's state, as the pages read it.
    std::string m_outputPath;
    int m_deleteIntermediateFiles = 1;
    int m_freezed = 0;
    int m_step = -1;

protected:
    // The format page of an entry of the type list (null: no page for it).
    virtual CExportWrapper* CreatePage(int index);

private:
    void ReadControls();
    void ShowValues();

    std::unique_ptr<CRedirExporter> m_redirector;
    CExportWrapper* m_pages[kPageCount] = {};
    QComboBox* m_type;
    CSaveFileEdit* m_output;
    QCheckBox* m_freezedCheck;
    QSpinBox* m_stepSpin;
    QGroupBox* m_placeholder;
    QCheckBox* m_deleteCheck;
    CConsoleView* m_text;
    QPushButton* m_generate;
    QPushButton* m_close;
    bool m_initialised = false;
};
