// The view's parametric design commands with scripted dialogs: modes, undo states, the document's
// name after the removal, and the component generator client's command line.
#include "AppFixture.h"
#include "ParametricDesign.h"

#include <App/CJovGEOMView.h>
#include <App/JovGEOMDocument.h>
#include <App/ViewParametricCommands.h>

#include <Compound/CBddCote.h>
#include <Database/CBddSeg.h>
#include <Database/CBddTextCartouche.h>
#include <Output/LineType.h>
#include <Formulas/CExpr_IntrpWrapper.h>
#include <Formulas/ParameterTexts.h>
#include <Formulas/Parametrage.h>
#include <Formulas/ParametricCommands.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace AppTest;

namespace
{
// Runs the view's parametric commands by number with no user present, and checks what each leaves
// behind in the drawing, the undo history, the document's modified flag, name and message boxes.
// The scripted dialogs answer in place of the real ones and count how often they are asked. The
// fixture installs them in SetUp and withdraws them in TearDown, and it also clears the shared
// Parametrage and formula interpreter around each test so that no parameter carries over. Most
// tests note the undo count after building their drawing, so that the later difference belongs to
// the command alone.
class ScriptedParametricDialogs : public ParametricDialogs
{
public:
    // Overwrites the text even when the answer is Cancel, so a cancelled run hands the caller a
    // changed text along with false.
    bool RunFormula(CWnd*, std::string& text) override
    {
        ++runs;
        text = formula;
        return ok;
    }
    // Gives every parameter the same value, whatever its name, and does so before a Cancel too.
    // Tests that need distinct values cannot use it as it stands.
    bool RunParameterValues(CWnd*, CParamItemArray& items) override
    {
        ++runs;
        for (CParamItem& item : items)
            item.SetCurrentValue(value);
        return ok;
    }
    bool RunParameterDefinitions(CWnd*, CParamItemArray&) override
    {
        ++runs;
        return ok;
    }
    bool ok = true;
    std::string formula;
    float value = 150.0f;
    int runs = 0;
};

class ParametricView : public AppTestBase
{
protected:
    // An ASSERT that fails here skips the test body but TearDown still runs, possibly with no view
    // yet.
    void SetUp() override
    {
        AppTestBase::SetUp();
        UseProfile();
        Parametrage::DeleteInstance();
        FormulaInterpreter().Reset();
        ASSERT_TRUE(document.OnNewDocument());
        view = std::make_unique<CJovGEOMView>(&document);
        view->resize(200, 150);
        view->OnInitialUpdate();
        SetParametricDialogs(&dialogs);
    }
    // The dialogs are withdrawn first because the setter was given a plain pointer to a member of
    // this fixture. The view goes while the document it was built on still exists, and the base
    // fixture is taken down last, in reverse of SetUp.
    void TearDown() override
    {
        SetParametricDialogs(nullptr);
        view.reset();
        Parametrage::DeleteInstance();
        FormulaInterpreter().Reset();
        DeleteDefinitionEntity();
        AppTestBase::TearDown();
    }
    template <typename Entity>
    Entity* Add(Entity* entity, LineType lineType)
    {
        entity->SetLineType(lineType);
        document.GetDatabase()->AddEntity(entity);
        return entity;
    }
    CBddSeg* Design() { return AddLengthDesign(*document.GetDatabase()); }
    int32_t States() { return view->GetUndoHistory().GetStateCount(); }
    // Reads the label at the history's current index, so right after a command it is the number
    // that command saved its state under.
    int32_t LastLabel()
    {
        const CUndoRedo& undo = view->GetUndoHistory();
        return undo.GetLabelId(undo.GetCurrentIndex());
    }

    JovGEOMDocument document;
    std::unique_ptr<CJovGEOMView> view;
    ScriptedParametricDialogs dialogs;
};

TEST(ComponentClient, ArgumentsKeepEachPathWhole)
{
    const struct
    {
        const char* path;
        const char* stem;
    } cases[] = {
        {"/d/box.des", "/d/box"},     {"/d/box.v2.des", "/d/box.v2"}, // only the last dot of the name
        {"/d/a.b/box", "/d/a.b/box"},                                 // a dot of a folder is no extension
        {"/d/.box", "/d/.box"},       {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathWithoutExtension(c.path), c.stem) << c.path;
    // The client gets the drawing's path twice, after -n and after -d, both times without .des.
    // Quotes and blanks stay inside one list element, with no escaping added.
    EXPECT_EQ(ComponentGeneratorArguments("/t/compName1.cs", "/d/my \"box\" -x.des"),
              (std::vector<std::string>{"-s", "/t/compName1.cs", "-n", "/d/my \"box\" -x", "-d", "/d/my \"box\" -x"}));
}

TEST_F(ParametricView, FormulaCommandSavesItsStateOnOk)
{
    auto* formula = Add(new CBddTextCartouche(), LineTypes::Construction);
    formula->SetText("w = 1");
    dialogs.formula = "w = 2";
    const int32_t before = States();
    EXPECT_TRUE(view->ExecuteCommand(33468));
    EXPECT_EQ(formula->GetText(), "w = 2");
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(States(), before + 1);
    EXPECT_EQ(LastLabel(), 33468);

    // Cleared so that the flag can show whether the cancelled run sets it again.
    document.SetModifiedFlag(false);
    dialogs.ok = false;
    view->ExecuteCommand(33468);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(States(), before + 1);
}

TEST_F(ParametricView, ValuesCommandRegeneratesUnderItsMode)
{
    CBddSeg* segment = Design();
    const int32_t before = States();
    EXPECT_TRUE(view->ExecuteCommand(33469));
    EXPECT_EQ(dialogs.runs, 1);
    EXPECT_FLOAT_EQ(segment->GetRadius(), 75.0f); // 150 long
    EXPECT_EQ(States(), before + 1);
    EXPECT_EQ(LastLabel(), 33469);
    EXPECT_TRUE(document.IsModified());
    // Looked at after the command has returned: a mode left switched on would fail here.
    EXPECT_EQ(IsModeFlagClear(187), 1);

    // Cancel: no state, the document still marked modified.
    document.SetModifiedFlag(false);
    dialogs.ok = false;
    view->ExecuteCommand(33469);
    EXPECT_EQ(States(), before + 1);
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(ParametricView, ValuesAndDefinitionsOfADrawingWithoutFormulas)
{
    document.SetModifiedFlag(false);
    const int32_t before = States();
    view->ExecuteCommand(33469);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{FormulaText(NoDimensionFormula, {})});
    // The undo count and the dialog count below cover both commands: neither may open a dialog or
    // save a state.
    view->ExecuteCommand(33511);
    EXPECT_TRUE(document.IsModified()); // the definitions command marks it in every case
    EXPECT_EQ(dialogs.runs, 0);
    EXPECT_EQ(States(), before);
    EXPECT_EQ(IsModeFlagClear(187), 1);
}

TEST_F(ParametricView, DefinitionsCommandSavesItsStateOnOk)
{
    Design();
    const int32_t before = States();
    view->ExecuteCommand(33511);
    EXPECT_EQ(dialogs.runs, 1);
    EXPECT_EQ(States(), before + 1);
    EXPECT_EQ(LastLabel(), 33511);
}

TEST_F(ParametricView, RemovalLeavesTheDrawingUntitled)
{
    Design();
    // A name must be there first, or the empty one expected below would prove nothing.
    document.SetPathName("/d/box.des", false);
    const int32_t before = States();
    EXPECT_TRUE(view->ExecuteCommand(33492));
    EXPECT_EQ(FindDefinitionEntity(), nullptr);
    EXPECT_EQ(document.GetPathName(), "");      // Save asks for a name
    EXPECT_EQ(document.GetTitle(), "Untitled"); // the language's, as a new drawing's
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(States(), before + 1);
    EXPECT_EQ(LastLabel(), 33492);
    EXPECT_EQ(IsModeFlagClear(187), 1);
}

TEST_F(ParametricView, GeneratedSourceIsHandedToTheClient)
{
    Design();
    document.SetPathName((home.Path() / "box.v2.des").string(), false);
    const std::filesystem::path client = ComponentGeneratorClient();
    std::filesystem::create_directories(client.parent_path());
    const std::filesystem::path seen = home.Path() / "seen.txt";
    {
        std::ofstream script(client);
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << seen.string() << "'\ncat \"$2\" >> '" << seen.string()
               << "'\n";
    }
    std::filesystem::permissions(client, std::filesystem::perms::owner_all);
    TakeAsOpened(*view);
    document.SetModifiedFlag(false);
    const int32_t before = States();
    EXPECT_TRUE(view->ExecuteCommand(33619));
    std::ifstream in(seen);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    // Six argument lines and at least one of source. It also guards the indexing below, since a
    // client that never ran leaves the list empty.
    ASSERT_GE(lines.size(), 7u) << text.str();
    EXPECT_EQ(lines[0], "-s");
    EXPECT_EQ(std::filesystem::path(lines[1]).extension(), ".cs");
    // rfind with position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(std::filesystem::path(lines[1]).filename().string().rfind("com", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(lines[1])); // removed once the client has read it
    EXPECT_EQ(lines[2], "-n");
    EXPECT_EQ(lines[3], (home.Path() / "box.v2").string());
    EXPECT_EQ(lines[5], lines[3]);
    // str() returns the whole buffer although getline has already read through it.
    EXPECT_NE(text.str().find("\"L\""), std::string::npos); // the source declares the parameter
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(States(), before);
}

TEST_F(ParametricView, FailedGenerationStartsNoClient)
{
    // A dimension formula that cannot go into a component's source.
    auto* dimension = Add(new CBddCoteDistance(), LineTypes::Construction);
    dimension->SetText("1 +* L");
    view->ExecuteCommand(33619);
    // Exactly one message is expected, and the fatal check keeps the next line from indexing an
    // empty list.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("1 +* L"), std::string::npos) << boxes.Texts()[0];
}
} // namespace
