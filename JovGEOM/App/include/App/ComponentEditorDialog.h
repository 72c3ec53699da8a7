#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

struct JovGeneratorControl;
class QVBoxLayout;

// The component generator control as the program creates and calls it (App/GeneratorControl.h):
// the plug-in found by its class id in the plug-in folder, loaded once and kept for the run.
class CGeneratorCtrl
{
public:
    CGeneratorCtrl() = default;
    ~CGeneratorCtrl();
    CGeneratorCtrl(const CGeneratorCtrl&) = delete;
    CGeneratorCtrl& operator=(const CGeneratorCtrl&) = delete;

    static const char* GetClsid();
    // The plug-in's file: "<class id>.so" in the first plug-in folder that holds it
    // (Pathes::FindPlugin); empty when none does.
    static std::string PluginFile();
    // The control as a child of parent, first in layout: false, with the reason in error, when
    // the plug-in is missing, cannot be loaded or makes no control of the class id.
    bool Create(QWidget* parent, QVBoxLayout* layout, std::string& error);
    bool IsCreated() const { return m_control != nullptr; }

    void SetPluginFolder(const std::string& folder);
    void OpenComponent(const std::string& path);
    void InvokeText2(const std::string& text);
    void InvokeText0(const std::string& text);
    void InvokeText1(const std::string& text);

private:
    void Call(int id, const std::string& argument);
    JovGeneratorControl* m_control = nullptr;
};

// The component editor: the generator control filling the dialog, on a component file or, when
// the path names no file, on a new component with the two texts.
class CDlgGeneratePlugin : public QDialog
{
public:
    explicit CDlgGeneratePlugin(QWidget* parent = nullptr);
    ~CDlgGeneratePlugin() override;

    void SetComponentPath(const std::string& path) { m_componentPath = path; }
    void SetTexts(const std::string& first, const std::string& second)
    {
        m_firstText = first;
        m_secondText = second;
    }
    // Creates the control and hands it the component; false, with the reason in error, when
    // the control cannot be made (the dialog is then not shown).
    bool OnInitDialog(std::string& error);
    // Runs the dialog modal: the dialog's answer, or -1 when the control could not be made
    // (error given).
    int DoModal(std::string& error);

private:
    std::string m_componentPath;
    std::string m_firstText;
    std::string m_secondText;
    CGeneratorCtrl m_control;
    QVBoxLayout* m_layout = nullptr;
};

// The program's formula checking as the control borrows it: the formulas, one a line, read with
// the parameters named (one a line).
int32_t CheckComponentFormulas(const char* names, const char* formulas, char* message, int32_t messageSize);
