#pragma once

#include <DialogWidgets/CModalDialog.h>
#include <Operations/TextNumbering.h>
#include <Input/TextSettings.h>
#include <Operations/EntityDialogs.h>

#include <QPointer>

#include <cstdint>
#include <memory>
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
class TextSettingsControls;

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
    // The fields shown: the text, its settings (the angle in orientation, the height in size)
    // and the title-block choice.
    std::string text;
    CTextSettings settings = [] {
        CTextSettings s;
        s.size = 2.0f;
        return s;
    }();
    int32_t titleBlock = 0;
    std::string variable;
    int32_t secondMarker = 0;

private:
    CTexte();
    ~CTexte();
    void Build(QWidget* parent);
    void OnInitDialog();
    // False, told, when a number field holds no number.
    bool ReadControls();
    void ShowControls();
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
    std::unique_ptr<TextSettingsControls> m_settings;
    QCheckBox* m_titleBlock = nullptr;
    QComboBox* m_variable = nullptr;
    QCheckBox* m_secondMarker = nullptr;
};

// The numbering and repetition of the text dialog's next OK: repetition (1350) and its count
// (1362, spin 1353 from 1 to 10000), numbering (1351) in a format (radios 1359 decimal, 1360
// letters, 1361 hexadecimal) from a first (1358) to a last number (1009), texts of at most 4
// characters, by a step (1010, spin 1356 from -10000 to 10000), and the leader line (1352). OK
// refuses, with a beep, a count outside 0 to 32767 or a number that does not parse.
class CTexteAvance : public CModalDialog
{
public:
    explicit CTexteAvance(QWidget* parent);

    // The values shown, the numbers written in the format; a step of 0 becomes 1.
    void SetValues(const TextNumbering& values);
    // After OK the values edited (a step of 0 as 1), else values unchanged.
    void GetValues(TextNumbering& values) const;
    // The check of OK on the fields: the numbers parsed from their texts.
    bool Validate();

    bool accepted = false;
    TextNumbering values;
    std::string firstText;
    std::string lastText;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void ShowControls();
    void EnableControls();

    QCheckBox* m_repetition = nullptr;
    QLineEdit* m_count = nullptr;
    QSpinBox* m_countSpin = nullptr;
    QCheckBox* m_numbering = nullptr;
    QRadioButton* m_formats[3] = {};
    QLineEdit* m_first = nullptr;
    QLineEdit* m_last = nullptr;
    QLineEdit* m_step = nullptr;
    QSpinBox* m_stepSpin = nullptr;
    QCheckBox* m_leaderLine = nullptr;
};

// The current text settings edited without placing a text (the text dialog's settings controls,
// the font button 1343): OK stores all ten in TextSettings.
class CTextExpress : public CModalDialog
{
public:
    explicit CTextExpress(QWidget* parent);
    ~CTextExpress() override;

    CTextSettings settings;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<TextSettingsControls> m_controls;
};

// Entity dialogs whose text dialog is CTexte (setting mode flags 15 and 134 first) and whose
// property sheet is CPropEnt with the request's pages; the format and register-mark dialogs go to
// others (cancelled without them). For the program to install with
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
