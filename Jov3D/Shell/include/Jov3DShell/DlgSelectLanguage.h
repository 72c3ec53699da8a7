#pragma once

#include <QDialog>

class CJov3DApp;
class QComboBox;

// "Languages...": the application's language list as it was last filled, the current language
// selected; OK stores the selected one as the Languages submenu does, Cancel changes nothing.
class CDlgSelectLanguage : public QDialog
{
public:
    static constexpr int kDialogId = 177;
    static constexpr int kListId = 1030;

    explicit CDlgSelectLanguage(CJov3DApp& app, QWidget* parent = nullptr);

    bool OnInitDialog();
    void OnOK();
    QComboBox* List() const { return m_list; }

private:
    CJov3DApp& m_app;
    QComboBox* m_list = nullptr;
};
