/*
 * Runs the component generator, a control that lives in a plug-in library, inside a Qt dialog.
 * DoModal calls OnInitDialog, which has the control wrapper find and load the library, create the
 * control and put its widget above the buttons; the dialog's data then goes over as numbered calls
 * with a text argument. The plug-in calls back through a host table holding
 * CheckComponentFormulas, which tests a formula against a list of names. The control has to exist
 * before anything is sent, because calls made without one are dropped.
 */
#include <App/ComponentEditorDialog.h>

#include <App/GeneratorControl.h>

#include <Formulas/CExpr_IntrpWrapper.h>
#include <Formulas/CParamItemParser.h>
#include <Services/Pathes.h>
#include <Services/TraceLog.h>

#include <QDialogButtonBox>
#include <QLibrary>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace
{
// The plug-in receives the address of this table, so it has static lifetime and stays valid after
// Create returns.
const JovGeneratorHost kHost{&CheckComponentFormulas};

std::string PluginName() { return std::string(JOV_GENERATOR_CONTROL_CLASS_ID) + ".so"; }
} // namespace

// Returns 1 for a formula the interpreter accepts, else 0 with the reason in message. names holds
// one name per line; blank lines are skipped and a null pointer counts as an empty text.
int32_t CheckComponentFormulas(const char* names, const char* formulas, char* message, int32_t messageSize)
{
    CParamItemArray items;
    std::istringstream lines(names != nullptr ? names : "");
    for (std::string name; std::getline(lines, name);)
        if (!name.empty())
        {
            CParamItem item;
            item.SetName(name);
            item.SetDescription(name);
            items.push_back(item);
        }
    CExpr_IntrpWrapper interpreter;
    std::string definitions;
    // With no names, or when they cannot be written as definitions, the formula is checked without
    // them.
    if (!items.empty() && CParamItemParser::Write(definitions, items))
        interpreter.ParseDefinitions(definitions);
    if (interpreter.CheckFormulaText(formulas != nullptr ? formulas : ""))
        return 1;
    if (message != nullptr && messageSize > 0)
    {
        const std::string text = interpreter.GetLastErrorText();
        // One byte is kept for the closing zero: with messageSize 8, a text of 20 characters is
        // cut to 7.
        const std::size_t n = std::min(text.size(), static_cast<std::size_t>(messageSize - 1));
        std::memcpy(message, text.data(), n);
        message[n] = '\0';
    }
    return 0;
}

CGeneratorCtrl::~CGeneratorCtrl()
{
    // The control is released through its own function pointer, so the library that made it also
    // frees it.
    if (m_control != nullptr)
        m_control->destroy(m_control);
}

const char* CGeneratorCtrl::GetClsid() { return JOV_GENERATOR_CONTROL_CLASS_ID; }

std::string CGeneratorCtrl::PluginFile() { return Pathes::FindPlugin(PluginName()); }

bool CGeneratorCtrl::Create(QWidget* parent, QVBoxLayout* layout, std::string& error)
{
    const std::string file = PluginFile();
    if (file.empty())
    {
        error = "The component generator is not installed: no " + PluginName() + " in the plug-in folders.";
        return false;
    }
    // Kept loaded for the run: a library that made widgets is not unloaded under them.
    static QLibrary library;
    library.setFileName(QString::fromStdString(file));
    auto create = reinterpret_cast<JovCreateGeneratorControlFunction>(library.resolve(JOV_GENERATOR_CONTROL_ENTRY));
    if (create == nullptr)
    {
        error = file + ": " + library.errorString().toStdString();
        return false;
    }
    m_control = create(GetClsid(), parent, &kHost);
    if (m_control == nullptr || m_control->widget == nullptr)
    {
        error = file + ": no control of the class " + GetClsid();
        m_control = nullptr;
        return false;
    }
    // Above whatever the layout holds (the dialog's buttons), filling what the dialog gives it.
    layout->insertWidget(0, static_cast<QWidget*>(m_control->widget), 1);
    return true;
}

// The argument's characters belong to the caller's string, so the pointer holds good just for the
// duration of this call.
void CGeneratorCtrl::Call(int id, const std::string& argument)
{
    if (m_control != nullptr)
        m_control->call(m_control, id, argument.c_str());
}

void CGeneratorCtrl::SetPluginFolder(const std::string& folder) { Call(JovGeneratorSetPluginFolder, folder); }
void CGeneratorCtrl::OpenComponent(const std::string& path) { Call(JovGeneratorOpenComponent, path); }
void CGeneratorCtrl::InvokeText2(const std::string& text) { Call(JovGeneratorInvokeText2, text); }
void CGeneratorCtrl::InvokeText0(const std::string& text) { Call(JovGeneratorInvokeText0, text); }
void CGeneratorCtrl::InvokeText1(const std::string& text) { Call(JovGeneratorInvokeText1, text); }

CDlgGeneratePlugin::CDlgGeneratePlugin(QWidget* parent) : QDialog(parent)
{
    setObjectName("530");
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_layout->addWidget(buttons);
    resize(640, 480);
}

// The control goes before the dialog's own widgets, while they still exist.
CDlgGeneratePlugin::~CDlgGeneratePlugin() = default;

bool CDlgGeneratePlugin::OnInitDialog(std::string& error)
{
    // A control left from an earlier DoModal is used again; the folder and the component are still
    // sent anew.
    if (!m_control.IsCreated())
    {
        if (!m_control.Create(this, m_layout, error))
            return false;
    }
    // Joining an empty name leaves a trailing separator: "/opt/app/gen.so" gives "/opt/app/".
    m_control.SetPluginFolder((std::filesystem::path(CGeneratorCtrl::PluginFile()).parent_path() / "").string());
    std::error_code missing;
    // The error_code form keeps a missing or unreadable path from throwing; such a path starts
    // from the stored texts instead of opening a component.
    if (m_componentPath.empty() || !std::filesystem::is_regular_file(m_componentPath, missing))
    {
        m_control.InvokeText2(m_firstText);
        m_control.InvokeText0(m_secondText);
        m_control.InvokeText1(m_secondText);
    }
    else
        m_control.OpenComponent(m_componentPath);
    return true;
}

int CDlgGeneratePlugin::DoModal(std::string& error)
{
    if (!OnInitDialog(error))
    {
        TraceLog("Component editor: " + error);
        // -1 stays apart from the results of accept (1) and reject (0), so a caller can tell a
        // failed start from a cancel.
        return -1;
    }
    return exec();
}
