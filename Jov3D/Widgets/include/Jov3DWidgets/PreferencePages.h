#pragma once

#include <Jov3DWidgets/TreePropSheet.h>

#include <JovFactory/JovMaterial.h>

#include <QString>

#include <functional>
#include <string>

class CColorButton;
class CMaterialCtrl;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The pages of the program's "Settings" sheet. Each edits settings (QSettings, "section/value")
// that other parts of the program read where they use them. Decimal values are stored as text
// that reads back as the same number.
namespace PreferencePages
{
// Adds the fifteen pages in their order.
void AddPages(TreePropSheet::CTreePropSheet& sheet);
// The texture sizes the list offers and the entry a stored size selects: the smallest step
// from 256 not below it; a size above 2048 selects the first.
int TextureSizeIndex(int storedSize);
int TextureSizeOfIndex(int index);
} // namespace PreferencePages

// A line edit with a button that browses for a file (or a folder, when filter is empty).
class CBrowseEdit : public QWidget
{
public:
    CBrowseEdit(int id, QString filter, QString defaultSuffix, QWidget* parent);
    QLineEdit* Edit() const { return m_edit; }
    QString Text() const;
    void SetText(const QString& text);

private:
    QLineEdit* m_edit = nullptr;
};

class CPPageBackground : public CPropertyPage
{
public:
    explicit CPPageBackground(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    bool OnApply() override;
    // Enables the controls of the chosen mode.
    void ApplyModeRule();
    // Run after the values are written, so that the 3D views load the new background.
    static std::function<void()>& BackgroundChanged();

    int m_mode = 1;
    QButtonGroup* m_modes = nullptr;
    CColorButton* m_united = nullptr;
    CColorButton* m_corners[4] = {};
    CBrowseEdit* m_texture = nullptr;
};

// The pages of decimal edits and lists in section "Settings".
class CPPageTopologyContruction : public CPropertyPage
{
public:
    explicit CPPageTopologyContruction(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    bool OnApply() override;

    double m_tolDistance = 0.3;
    double m_tolAngle = 0.5;
    QLineEdit* m_distanceEdit = nullptr;
    QLineEdit* m_angleEdit = nullptr;
};

class CPPageFoldableProperties : public CPropertyPage
{
public:
    explicit CPPageFoldableProperties(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    bool OnApply() override;

    double m_thickness = 1.0;
    double m_foldPosition = 0.5;
    double m_foldAngle = 90.0;
    QLineEdit* m_thicknessEdit = nullptr;
    QLineEdit* m_positionEdit = nullptr;
    QLineEdit* m_angleEdit = nullptr;
    QComboBox* m_fluteDir = nullptr;
};

class CPPageMaterialDefault : public CPropertyPage
{
public:
    CPPageMaterialDefault(int dialogId, QString caption, std::string prefix, QWidget* parent = nullptr);
    bool OnInitDialog() override;
    bool OnApply() override;

    std::string m_prefix;
    CMaterialCtrl* m_material = nullptr;
};

class CPPageMaterialDefaultTexture : public CPropertyPage
{
public:
    explicit CPPageMaterialDefaultTexture(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    bool OnApply() override;

    CColorButton* m_background = nullptr;
    QComboBox* m_size = nullptr;
    CBrowseEdit* m_library = nullptr;
};

class CPPageDimensions : public CPropertyPage
{
public:
    explicit CPPageDimensions(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    bool OnApply() override;

    CColorButton* m_colour = nullptr;
};

class CPPageDisplay : public CPropertyPage
{
public:
    explicit CPPageDisplay(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    bool OnApply() override;

    QCheckBox* m_multisampling = nullptr;
    QCheckBox* m_hardware = nullptr;
};

class CPPage2DDrawingPicking : public CPropertyPage
{
public:
    explicit CPPage2DDrawingPicking(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    bool OnApply() override;

    QSpinBox* m_width = nullptr;
};

class CPPageDXFImport : public CPropertyPage
{
public:
    explicit CPPageDXFImport(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    bool OnApply() override;
    // Mode 0 (layer attribute) enables the layer controls, mode 1 the colour controls.
    void ApplyModeRule();

    QButtonGroup* m_modes = nullptr;
    QLineEdit* m_colorCut = nullptr;
    QLineEdit* m_colorCrease = nullptr;
    QLineEdit* m_layersCut = nullptr;
    QLineEdit* m_layersCrease = nullptr;
    QComboBox* m_defaultInterp = nullptr;
};

class CPPageExportPathes : public CPropertyPage
{
public:
    explicit CPPageExportPathes(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    bool OnApply() override;

    CBrowseEdit* m_program = nullptr;
};
