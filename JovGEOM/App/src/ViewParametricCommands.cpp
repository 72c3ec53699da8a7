// The parametric design commands of the view, over the commands of the parametric designs.
#include "ViewCommandRows.h"

#include <App/AppDocument.h>
#include <App/CJovGEOMView.h>
#include <App/ComponentEditorDialog.h>
#include <App/ViewParametricCommands.h>

#include <Database/ModeFlags.h>
#include <Database/CBddTextCartouche.h>
#include <Files/GestFic.h>
#include <Formulas/CParamException.h>
#include <Formulas/CParamItemParser.h>
#include <Formulas/ComponentSourceText.h>
#include <Formulas/ParameterTexts.h>
#include <Formulas/ParametricCommands.h>
#include <Formulas/Parametrage.h>
#include <Services/ProgramLauncher.h>
#include <Database/CurrentBase.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Profile/CProfile.h>
#include <Services/ProgramProfile.h>
#include <Framework/DocumentFrame.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace ViewRows;

namespace
{
constexpr int32_t kFormulas = 33468;
constexpr int32_t kValues = 33469;
constexpr int32_t kRemove = 33492;
constexpr int32_t kDefinitions = 33511;
constexpr int32_t kGenerate = 33619;
constexpr int32_t kEditComponent = 33626;
constexpr int32_t kParametricMode = 187;
// The client compiles the component; it is waited for, as long as a compilation may take.
constexpr int32_t kClientTimeoutMs = 600000;
// The component is its source: no component library is compiled on this system.
constexpr int kComponentFilter = 62576;
// The title the document gives a new drawing, in the language in use.
constexpr int kUntitledText = 3096;

int32_t ParameterValues(ViewCommandContext& c)
{
    ParametricOutcome outcome;
    EditParameterValues(c.window, c.engine, c.database, &outcome);
    // A design without parameters has shown why; nothing else happens.
    if (!outcome.shown)
        return 0;
    if (outcome.regenerated)
        c.view.SaveUndoState(kValues);
    if (c.engine)
        BddRecadrer(c.engine);
    // Also after Cancel: the parameter text may have been placed anew.
    c.view.SetModified();
    return 1;
}

int32_t ParameterDefinitions(ViewCommandContext& c)
{
    ParametricOutcome outcome;
    EditParameterDefinitions(c.window, c.engine, c.database, &outcome);
    if (outcome.confirmed)
        c.view.SaveUndoState(kDefinitions);
    c.view.SetModified();
    return 1;
}

int32_t RemoveDefinition(ViewCommandContext& c)
{
    if (!RemoveParametricData(c.window, c.database))
        return 0;
    // The drawing is no longer the file it was read from: untitled, so that Save asks for a
    // name instead of writing a file of that title in the current folder.
    if (AppDocument* document = c.view.GetDocument())
    {
        document->SetPathName("", false);
        document->SetTitle(LanguageLibrary::GetText(kUntitledText));
    }
    return 1;
}

void GenerateComponent(ViewCommandContext& c)
{
    const std::string source = Pathes::GetTempFileNameWithExtension("compName", "cs");
    if (source.empty())
        return;
    std::string error;
    if (!Parametrage::GetInstance(c.database)->GenerateComponentSource(source, ParameterDefinitionNames(), &error))
    {
        std::remove(source.c_str());
        if (!error.empty())
            ShowMessageBox(error);
        return;
    }
    const AppDocument* document = c.view.GetDocument();
    LaunchProgramAndWait(ComponentGeneratorClient(),
                         ComponentGeneratorArguments(source, document ? document->GetPathName() : std::string()), 1,
                         nullptr, kClientTimeoutMs);
    std::remove(source.c_str());
}

int32_t GenerateComponentCommand(ViewCommandContext& c)
{
    try
    {
        GenerateComponent(c);
    }
    catch (const CParamException& error)
    {
        ShowMessageBox(error.GetMessage());
    }
    catch (...)
    {
        ShowMessageBox("Unknown exception caught in CJovGEOMView::OnParametrageGenererComposant");
    }
    return 0;
}
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The formula statements of a design's formula text, one a line.
std::string FormulaLines(const std::string& text)
{
    ComponentContents lines;
    std::string line;
    for (char c : text + "\n")
        if (c == '\r' || c == '\n')
        {
            if (!line.empty())
                lines.formulas.push_back(line);
            line.clear();
        }
        else
            line += c;
    return ComponentFormulaText(lines);
}

// A component saved from the editor goes back into the open design when it is that design's
// component (the design defines every parameter it has): the parameters' texts and defaults and
// the formulas, so that regenerating the design takes them. True when the drawing changed.
bool TakeComponentIntoDesign(ViewCommandContext& c, const ComponentContents& component)
{
    CBddTextCartouche* definitions = FindDefinitionEntity();
    if (definitions == nullptr || component.parameters.empty())
        return false;
    CParamItemArray items;
    CParamItemParser::Parse(definitions->GetText(), items);
    for (const ComponentParameter& p : component.parameters)
    {
        const auto item =
            std::find_if(items.begin(), items.end(), [&p](const CParamItem& i) { return i.GetName() == p.name; });
        if (item == items.end())
            return false;
        item->SetDescription(p.text);
        item->SetDefaultValue(static_cast<float>(p.value));
        item->SetCurrentValue(static_cast<float>(p.value));
    }
    std::string text;
    if (!CParamItemParser::Write(text, items))
        return false;
    bool changed = text != definitions->GetText();
    definitions->SetText(text);
    const std::string formulas = ComponentFormulaText(component);
    CBddTextCartouche* formula = FindFormulaTextEntity();
    if (formula != nullptr && FormulaLines(formula->GetText()) != formulas)
    {
        formula->SetText(formulas);
        changed = true;
    }
    else if (formula == nullptr && !formulas.empty())
        changed = NewParameterTextEntity(formulas, c.engine, c.database, c.window) != nullptr || changed;
    return changed;
}

int32_t EditComponent(ViewCommandContext& c)
{
    DocumentFrame* frame = GetDocumentFrame();
    if (frame == nullptr)
        return 0;
    FileDialogRequest request;
    request.open = true;
    request.filter = LanguageLibrary::GetText(kComponentFilter);
    request.defaultExtension = "cs";
    request.drawings = false;
    // The generated component lies beside its drawing; an untitled one starts where drawings
    // were last opened.
    const AppDocument* document = c.view.GetDocument();
    request.folder = document && !document->GetPathName().empty()
                         ? GetDirectoryPart(document->GetPathName())
                         : GetProgramProfile().GetProfileString("FILES", "DIRLASTOPENEDFILE");
    const FileDialogAnswer answer = frame->ShowFileDialog(request);
    std::error_code missing;
    if (!answer.accepted || !std::filesystem::is_regular_file(answer.path, missing))
        return 0;
    const std::string before = FileText(answer.path);
    CDlgGeneratePlugin dialog(nullptr);
    dialog.SetComponentPath(answer.path);
    std::string error;
    if (dialog.DoModal(error) < 0)
    {
        ShowMessageBox(error);
        return 0;
    }
    const std::string after = FileText(answer.path);
    ComponentContents component;
    return after != before && ReadComponentSource(after, component) && TakeComponentIntoDesign(c, component) ? 1 : 0;
}

int32_t EditComponentCommand(ViewCommandContext& c)
{
    try
    {
        return EditComponent(c);
    }
    catch (const CParamException& error)
    {
        ShowMessageBox(error.GetMessage());
    }
    catch (...)
    {
        ShowMessageBox("Unknown exception caught in CJovGEOMView::OnParametrageEditerComposant");
    }
    return 0;
}
} // namespace

std::string PathWithoutExtension(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot <= nameStart)
        return std::string(path);
    return std::string(path.substr(0, dot));
}

std::string ComponentGeneratorClient()
{
    return Pathes::GetInstallDirectory() + "/Sorvane/Jov.Plugin.GeneratorCtrl.Client";
}

std::vector<std::string> ComponentGeneratorArguments(const std::string& source, const std::string& drawingPath)
{
    // Each path is one argument, whatever it holds: no quoting, no shell.
    const std::string stem = PathWithoutExtension(drawingPath);
    return {"-s", source, "-n", stem, "-d", stem};
}

void AddParametricViewCommands(ViewCommandTable& t)
{
    t.Add(ToolRow(kFormulas, -1, &EditFormula));
    t.Add(Row(kValues, kParametricMode, true, ViewUndo::Nothing, ParameterValues));
    t.Add(Row(kDefinitions, -1, true, ViewUndo::Nothing, ParameterDefinitions));
    t.Add(Row(kRemove, kParametricMode, true, ViewUndo::Label, RemoveDefinition));
    t.Add(Row(kGenerate, -1, true, ViewUndo::Nothing, GenerateComponentCommand));
    // A component saved back into its open design is one undo state.
    t.Add(Row(kEditComponent, -1, true, ViewUndo::Label, EditComponentCommand));
}
