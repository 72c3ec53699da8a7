#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <cstdint>
#include <string>

class QLineEdit;
class QPlainTextEdit;

// The report of an imposition before it is carried out (edit 1000, at most MaxReportLength
// characters); the command goes on only after IDOK.
class CInfoImp : public CModalDialog
{
public:
    static constexpr std::size_t MaxReportLength = 1024;
    CInfoImp(std::string text, QWidget* parent);

    std::string text;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QPlainTextEdit* m_text = nullptr;
};

// A computed report (edit 1000), closed plainly with OK or with button 1144, which asks the
// caller to save it: saveRequest is then 1. Cancel, Escape and the close box give IDCANCEL and 0.
class CInfoResu : public CModalDialog
{
public:
    CInfoResu(std::string text, QWidget* parent);

    std::string text;
    int32_t saveRequest = 0;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QPlainTextEdit* m_text = nullptr;
};

// The 3D view panel's shared view: its preset-view number and the three view-angle texts it reads
// back as whole numbers after CPtDeVue.
struct View3DAngles
{
    int32_t presetView = 0;
    std::string first = "0";
    std::string second = "0";
    std::string third = "0";
};
View3DAngles& SharedView3DAngles();

// Three view angles typed as texts (edits 1059, 119 and 122). OK sets the shared preset view to 0
// and copies the three texts, unchanged, into the shared angles; Cancel changes nothing.
class CPtDeVue : public CModalDialog
{
public:
    explicit CPtDeVue(QWidget* parent);

    std::string first;
    std::string second;
    std::string third;

protected:
    void OnOK() override;

private:
    QLineEdit* m_first = nullptr;
    QLineEdit* m_second = nullptr;
    QLineEdit* m_third = nullptr;
};
