#pragma once

#include <Operations/TextSearchReplace.h>

#include <QPointer>

#include <cstdint>

class CEG;
class CSuperBase;
class CWnd;
class QCheckBox;
class QDialog;
class QLineEdit;
class QWidget;

// The modeless search and replace of a text fragment (1149) by another (1150) in the drawing's
// texts, with or without match case (1151): OK asks about each text from the first entity on,
// 1146 goes on from where the last search was cancelled, 1147 replaces in all from there without
// asking. One object for the whole run (Instance), keeping the two texts; its window lives from
// Create to Cancel, which also clears mode flag 104.
class CREMPTXT
{
public:
    static CREMPTXT& Instance();

    // Makes the window over the view's widget (or shows the one there is) and opens it: false
    // without a view.
    bool Create(int32_t templateNumber, CEG* engine, CSuperBase* base, CWnd* view);
    QDialog* Window() const { return m_window; }
    void Close();

    void SearchFromStart();
    void SearchNext();
    void ReplaceAll();

    TextSearch search;
    // The entities of the drawing, as last counted.
    int32_t entityCount = 0;

private:
    CREMPTXT() = default;
    void Build(QWidget* parent);
    void OnInitDialog();
    // False when either text is empty.
    bool ReadControls();
    void ShowControls();

    CEG* m_engine = nullptr;
    CSuperBase* m_base = nullptr;
    CWnd* m_view = nullptr;
    QPointer<QDialog> m_window;
    QLineEdit* m_searched = nullptr;
    QLineEdit* m_replacement = nullptr;
    QCheckBox* m_matchCase = nullptr;
};
