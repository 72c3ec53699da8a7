#pragma once

#include <Jov3DWidgets/JovDialog.h>

#include <functional>
#include <string>

class CJov3DDoc;
class CSaveFileEdit;
class QCheckBox;
class QLabel;

// "Export materials and generate job file for texture/material replacement.": the path of the
// new design, and whether its generation also makes a PDF with 3D content and a COLLADA file.
class CDlgExportMaterials : public CJovDialog
{
public:
    enum Control
    {
        ID_PATH = 1089,
        ID_PDF = 1408,
        ID_COLLADA = 1245,
        ID_NOTE = 1424
    };

    explicit CDlgExportMaterials(QWidget* parent = nullptr);
    bool InitDialog() override;
    // The path changed: the note names the material file and the batch file.
    void OnPathChanged();
    QWidget* Control(int id) const;

    // The design's path, for the proposed new design "<design without extension>_rep.des3".
    std::string m_designPath;
    std::string m_newDesignPath;
    std::string m_imageFormat = "png";
    int m_exportPdf3D = 1;
    int m_exportCollada = 1;

protected:
    bool OnOK() override;

private:
    CSaveFileEdit* m_path;
    QCheckBox* m_pdf;
    QCheckBox* m_collada;
    QLabel* m_note;
};

// The files of a material export, all beside the new design: F/S_extract.xml, F/S.materials.xml,
// F/S_generate.xml (its batch file beside it), with S the new design's name without extension.
struct MaterialExportFiles
{
    explicit MaterialExportFiles(const std::string& newDesignPath);
    std::string folder;
    std::string extractionJob;
    std::string materials;
    std::string generationJob;
    std::string batch;
};

// The export of materials of an assembly, with the dialog's answers: the extraction job is run
// and waited for; only when it produced the material file is the generation job written with its
// batch file, and then the folder is given to openFolder. False (the user told) when the
// extraction failed or a job could not be written. What the model throws is logged.
bool ExportMaterials(CJov3DDoc& document, unsigned int assemblyId, const CDlgExportMaterials& answers,
                     const std::function<void(const std::string&)>& openFolder);
// The command: the dialog, then the export, then the folder opened for the user.
void OnExportMaterials(CJov3DDoc& document, unsigned int assemblyId);
