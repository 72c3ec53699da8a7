#pragma once

#include <Compound/HatchTypes.h>
#include <DialogWidgets/CModalDialog.h>

#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>

class CComboListeStylo;
class CEG;
class CSuperBase;
class CWnd;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

// One named hatch type entered or edited: name 3081 (at most 20 characters, no ";"), hatch kind
// 1083, spacing 1084 (0 to 50, spin 1081), angle 1085 (0 to 360, spin 1082) and line type 1006.
// The caller presets the fields and reads them after IDOK; OK is enabled while the name is not
// empty.
class CDlgNewHachure : public CModalDialog
{
public:
    static constexpr int32_t TemplateId = 554;

    explicit CDlgNewHachure(QWidget* parent);

    // The fields from a stored type and back (style and line type counted from 1).
    void Preset(const StructHatchType& type);
    StructHatchType Entered() const;

    std::string name;
    int32_t hatchTypeIndex = 0;
    float spacing = 10.0f;
    float angle = 45.0f;
    int32_t lineTypeIndex = 7;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void UpdateOk();

    QLineEdit* m_name = nullptr;
    QComboBox* m_hatchTypes = nullptr;
    QLineEdit* m_spacing = nullptr;
    QLineEdit* m_angle = nullptr;
    QSpinBox* m_spacingSpin = nullptr;
    QSpinBox* m_angleSpin = nullptr;
    CComboListeStylo* m_lineTypes = nullptr;
};

// Runs the type dialog over parent preset with type's values: true on OK, type then holding
// what was entered.
bool AskHatchType(QWidget* parent, StructHatchType& type);

// The modeless hatch panel: the hatch the hatch tools draw next (CurrentHatchSettings), chosen
// among the named types of the profile's "Hachures" section (1684) or by its values (kind 1083,
// angle 1085, spacing 1084, line type 1006). The named types are added (1677), edited (1343),
// deleted (1676) and loaded from another file (1663); editing one also updates the drawing's
// hatches made with its old values. One object for the program; its window comes and goes with
// mode flag 92.
class DlgHach
{
public:
    static constexpr int32_t TemplateId = 221;
    static constexpr int32_t ModeFlag = 92;

    DlgHach() = default;
    ~DlgHach();
    DlgHach(const DlgHach&) = delete;
    DlgHach& operator=(const DlgHach&) = delete;

    // The window over parent (the view's widget), initialised; while it is open it is raised.
    void Create(int32_t templateId, QWidget* parent, CWnd* view);
    void SetDatabase(CSuperBase* database) { m_database = database; }
    void SetGraphicEngine(CEG* engine) { m_engine = engine; }
    // Told after an edit of a named type changed hatches of the drawing, so that the view marks
    // the document modified and records the undo state.
    void SetDrawingChanged(std::function<void()> changed) { m_drawingChanged = std::move(changed); }
    // The named-type dialog the panel runs (the dialog is given preset; true on OK). Tests answer
    // it; by default CDlgNewHachure runs.
    using TypeDialog = std::function<bool(CDlgNewHachure&)>;
    void SetTypeDialog(TypeDialog dialog) { m_typeDialog = std::move(dialog); }
    // The file the load button reads (empty for none); by default the open-file dialog asks.
    using FileChooser = std::function<std::string(QWidget*)>;
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    QDialog* Window() const { return m_window.data(); }
    const HatchTypeTable& NamedTypes() const { return m_types; }

    void OnDefaults();
    void OnNewType();
    void OnDeleteType();
    void OnModifyType();
    void OnLoadTypes();
    void OnTypeSelected();
    void OnOK();
    void OnCancel();

private:
    void Build(QWidget* parent);
    void RefreshTypeList(int32_t select);
    void ShowSelectedType();
    void SetFieldsEnabled(bool enabled);
    void ShowFields(float angle, float spacing, int32_t hatchType, int32_t lineType);
    bool RunTypeDialog(CDlgNewHachure& dialog);
    void Close();

    HatchTypeTable m_types;
    CSuperBase* m_database = nullptr;
    CEG* m_engine = nullptr;
    CWnd* m_view = nullptr;
    std::function<void()> m_drawingChanged;
    TypeDialog m_typeDialog;
    FileChooser m_chooseFile;
    bool m_live = false;
    QPointer<QDialog> m_window;
    QComboBox* m_hatchTypes = nullptr;
    QComboBox* m_named = nullptr;
    QLineEdit* m_angle = nullptr;
    QLineEdit* m_spacing = nullptr;
    CComboListeStylo* m_lineTypes = nullptr;
};

// The program's one panel.
DlgHach& HatchPanel();

// The view's hatch panel command: the window over the view, the database and engine given, mode
// flag 92 set; changed is told when an edit of a named type changed the drawing.
void OpenHatchPanel(CWnd* view, CEG* engine, CSuperBase* database, std::function<void()> changed);
