#pragma once

#include <Dialogs/TextNumbering.h>
#include <Operations/EntityDialogs.h>

#include <QPointer>

#include <cstdint>
#include <string>

class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

// The font dialog of the text dialogs, opened on the height's whole points, the weight, italic
// for a style other than 0, the underline and the face: true on OK with the chosen font back (the
// height in tenths of a point, the style 1 for italic).
bool ChooseTextFont(QWidget* parent, float& height, int32_t& weight, int32_t& style, int32_t& underline,
                    std::string& face);

// The modeless text dialog: a text (several lines) typed or taken from the default text list,
// its justification (radios 1135 to 1137, the label origin less 1), style (1133 upright, 1134
// slanted), angle (1139), height (1138), placement along a segment (1336, at the distance
// 1337), title-block text (1141) with its variable (1188, at most 80 characters) and second
// marker (1187), outline font (1467: face 1468, underline 1469, font button 1345). OK places the
// texts and shows the dialog again; 1343 sets their numbering, 1683 loads a default text list.
// One object for the whole run (Instance); its window lives from Create to Cancel, which also
// clears mode flags 15 and 134.
class CTexte
{
public:
    static CTexte& Instance();

    // Makes the window over the view's widget (or shows the one there is) and opens it on the
    // current text settings: false without a view.
    bool Create(int32_t templateNumber, CWnd* view, CEG* engine, CSuperBase* base);
    void SetUndo(CUndoRedo* undo) { m_undo = undo; }
    // The window, null while there is none.
    QDialog* Window() const { return m_window; }
    // Cancel: the window goes, the object stays.
    void Close();

    // The numbering and repetition of the next OK, cleared at each opening.
    TextNumbering numbering;
    // The fields shown.
    std::string text;
    int32_t justification = 0;
    int32_t style = 0;
    float angle = 0.0f;
    float height = 2.0f;
    int32_t alongSegment = 0;
    float distance = 0.0f;
    int32_t titleBlock = 0;
    std::string variable;
    int32_t secondMarker = 0;
    int32_t trueType = 0;
    std::string faceName;
    int32_t underline = 0;
    int32_t fontWeight = 0;

private:
    CTexte() = default;
    void Build(QWidget* parent);
    void OnInitDialog();
    // False, told, when a number field holds no number.
    bool ReadControls();
    void ShowControls();
    void EnableControls();
    void OnChooseDefault(int index);
    void ChooseFont();
    void EditNumbering();
    void LoadDefaultTextFile();
    void RefillDefaultTexts();
    void PlaceTexts();

    CWnd* m_view = nullptr;
    CEG* m_engine = nullptr;
    CSuperBase* m_base = nullptr;
    CUndoRedo* m_undo = nullptr;
    bool m_olderFormat = false;
    QPointer<QDialog> m_window;
    QPlainTextEdit* m_text = nullptr;
    QComboBox* m_defaults = nullptr;
    QRadioButton* m_justification[3] = {};
    QRadioButton* m_style[2] = {};
    QLineEdit* m_angle = nullptr;
    QSpinBox* m_angleSpin = nullptr;
    QLineEdit* m_height = nullptr;
    QSpinBox* m_heightSpin = nullptr;
    QCheckBox* m_alongSegment = nullptr;
    QLineEdit* m_distance = nullptr;
    QCheckBox* m_titleBlock = nullptr;
    QComboBox* m_variable = nullptr;
    QCheckBox* m_secondMarker = nullptr;
    QCheckBox* m_trueType = nullptr;
    QLabel* m_face = nullptr;
    QCheckBox* m_underline = nullptr;
    QPushButton* m_fontButton = nullptr;
};

// Entity dialogs whose text dialog is CTexte (setting mode flags 15 and 134 first); every other
// dialog goes to others (cancelled without them). For the program to install with
// SetEntityDialogs.
class QtTextDialogs : public EntityDialogs
{
public:
    explicit QtTextDialogs(EntityDialogs* others = nullptr) : m_others(others) {}
    void OpenTextDialog(CWnd* view, CEG* engine, CSuperBase* base, CUndoRedo* undo, int32_t templateNumber) override;
    bool ShowPropertySheet(const PropertySheetRequest& request, CBdd*& edited) override;
    bool ShowFormatDialog(CWnd* view, CEG* engine, CSuperBase* base, int32_t mode) override;
    bool ShowRegisterMarkDialog(CWnd* view, CBdd* mark) override;

private:
    EntityDialogs* m_others;
};
