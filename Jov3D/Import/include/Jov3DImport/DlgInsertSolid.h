#pragma once

#include <Jov3DWidgets/JovDialog.h>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;

namespace JovEntities
{
class JovNameValidator;
}

// "Load 3D shape...": a 3D file, the name of the new shape and its placement. IGES and STEP
// files are meshed first by the SolidMesher program (through CDlgConvertFile) into a fresh STL
// of the same name in the program's private work folder, which is then the file imported; the
// user's folder is never written. The path and name are kept in "Settings" ("ImportFilePath",
// "SolidName").
class CDlgInsertSolid : public CJovDialog
{
public:
    // validator (not owned) tells which names are free in the design; null accepts any name.
    explicit CDlgInsertSolid(JovEntities::JovNameValidator* validator, QWidget* parent = nullptr);

    bool InitDialog() override;

    // OK is on for an existing file and a free name; otherwise label 1388 says why.
    void OnNameChanged();
    // The name follows the file's title, made free in the design ("carton_1" beside "carton").
    void OnPathChanged();
    // Why OK is off (the text of label 1388); empty when it is on.
    std::string DisabledReason() const;
    void OnFileTypeChanged();
    // The extension of _filePath is one of igs, iges, stp, step, whatever its case.
    bool IsCadFile() const;

    // The program that meshes CAD files: "SolidMesher/SolidMesher" in the program's folder, else
    // in its ../libexec/jov (the path beside the program, logged, when neither holds it).
    static std::string ConverterPath();
    // The deflexion as the converter reads it: six decimals, '.' whatever the locale.
    static std::string FormatDeflexion(double deflexion);

    static constexpr double kMinDeflexion = 0.0001;
    static constexpr double kMaxDeflexion = 0.1;

    std::string _filePath;
    std::string _solidName;
    // 0 bounding box centre, 1 bounding box lower left, 2 the file's own coordinates.
    int _referential = 0;
    double _deflexion = 0.1;

protected:
    // OnClickedOk: stays open for a deflexion outside its range; for a CAD file, runs the
    // conversion and closes with OK only when it wrote the STL.
    bool OnOK() override;

private:
    bool Convert();

    JovEntities::JovNameValidator* _nameValidator;
    QLineEdit* m_pathEdit;
    QLineEdit* m_nameEdit;
    QComboBox* m_referentialCombo;
    QComboBox* m_typeCombo;
    QLabel* m_deflexionLabel;
    QLineEdit* m_deflexionEdit;
    QLabel* m_deflexionHelp;
    QLabel* m_reasonLabel;
};
