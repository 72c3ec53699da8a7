// The program in French at its window as it starts: the longer French captions stay whole.
#include "CutCaptions.h"
#include "MainWindowTest.h"

#include <Jov3DFrames/SplitFrame3D.h>
#include <Jov3DFrames/FormViewPlayer.h>
#include <Jov3DWidgets/PreferencePages.h>
#include <Jov3DWidgets/TreePropSheet.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3D/Jov3DDoc.h>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovSolid.h>

#include <QApplication>
#include <QCoreApplication>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QSettings>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>

using namespace Jov3DShellTest;

namespace
{
// Each test gets a program started with the French language file in its folder and the stored
// language choice 1036. SetUp takes it as far as a shown main frame, and the tests then measure or
// read what the widgets hold. TearDown ends the program before the base fixture cleans up.
class FrenchWindow : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        std::filesystem::copy_file(std::filesystem::path(JOV_SOURCE_DIR) / "Jov3D" / "Shell" / "languages" / "FRA.txt",
                                   ProgramFolder() / "Jovalen3DFRA.lang");
        // The choice the Languages dialog stores, under the names the program reads its settings by.
        QCoreApplication::setOrganizationName("Dravino");
        // A default-constructed QSettings finds its store by the organization and application
        // names, so both must be set before the value is written, and the value before
        // InitInstance runs.
        QCoreApplication::setApplicationName("Jovalen3D");
        QSettings().setValue("LanguageId", 1036);
        app = std::make_unique<CJov3DApp>(programFile);
        app->SetBuiltinLanguage(1033);
        app->SetSystemLanguages({});
        app->SetSplashPause([](int) {});
        ASSERT_TRUE(app->InitInstance({}));
        // Stops here if the stored choice did not take effect, since the caption checks would
        // otherwise measure another language.
        ASSERT_EQ(app->GetCurrentLanguage(), 1036);
        frame = app->GetMainFrame();
        manager = app->GetDocManager();
        frame->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        CJov3DDocManager::SetModalRunner(nullptr);
        if (app)
            app->ExitInstance(0);
        app.reset();
        ShellTest::TearDown();
    }

    std::unique_ptr<CJov3DApp> app;
    // Taken from app once InitInstance has succeeded; the fixture never deletes it.
    CMainFrame* frame = nullptr;
    CJov3DDocManager* manager = nullptr;
};
} // namespace

// The carton's assembly window: the player's buttons and captions whole, a solid chosen or not.
TEST_F(FrenchWindow, ThePlayersCaptionsAreWhole)
{
    const std::filesystem::path design = home.Path() / "carton.des3";
    std::filesystem::copy_file(std::filesystem::path(JOV_SOURCE_DIR) / "samples" / "carton.des3", design);
    ASSERT_TRUE(app->OpenChosenFile(design.string()));
    QApplication::processEvents();
    auto* assembly = dynamic_cast<CSplitFrameAssembly*>(manager->GetActiveFrame());
    ASSERT_NE(assembly, nullptr);
    JovEntities::JovAssembly* first = manager->GetActiveDocument()->GetFactory().GetAssemblies().front();
    // front() on an empty container is undefined, so the loop below relies on this check.
    ASSERT_FALSE(first->GetSolids().empty());
    // The cast gives both list elements one type, which the braced list needs for its deduction.
    // The null pass comes first and stands for no solid chosen.
    for (JovEntities::JovSolid* solid : {static_cast<JovEntities::JovSolid*>(nullptr), first->GetSolids().front()})
    {
        assembly->GetPlayer()->SetSolid(solid);
        // Lets pending layout and paint events run, so the captions are measured at their settled
        // sizes.
        QApplication::processEvents();
        EXPECT_EQ(CutCaptions(static_cast<const QWidget*>(assembly->GetPlayer())), std::vector<std::string>())
            << (solid != nullptr ? "a solid chosen" : "no solid");
    }
}

// The settings sheet's tree shows each page's whole name.
TEST_F(FrenchWindow, TheSettingsTreeShowsWholeNames)
{
    TreePropSheet::CTreePropSheet sheet(Jov3DTr("Settings"), frame);
    PreferencePages::AddPages(sheet);
    sheet.show();
    QApplication::processEvents();
    auto* tree = sheet.findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    // Collects the cut names instead of stopping at the first, so a failure lists them together.
    std::vector<std::string> cut;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
    {
        const QRect shown = tree->visualItemRect(*it);
        const int needed = tree->fontMetrics().horizontalAdvance((*it)->text(0));
        // The item's left edge already includes its indentation. With left 40 and a text 100 wide,
        // a viewport of 130 cuts the name, while one of 140 just holds it.
        if (shown.left() + needed > tree->viewport()->width())
            cut.push_back((*it)->text(0).toStdString());
    }
    EXPECT_EQ(cut, std::vector<std::string>());
}

// The About box speaks French: the build line and the maker's lines too.
TEST_F(FrenchWindow, TheAboutBoxIsFrench)
{
    QStringList labels;
    // Queued before the action is triggered, because a modal box holds up trigger() until it
    // closes. The timer fires inside the box's own event loop, gathers the label texts and rejects
    // the box so the test can go on.
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        if (about == nullptr)
            return;
        for (const QLabel* label : about->findChildren<QLabel*>())
            labels << label->text();
        static_cast<QDialog*>(about)->reject();
    });
    QAction* action = frame->Command(57664);
    ASSERT_NE(action, nullptr);
    action->trigger();
    // If no modal box was found, this string is empty and the two French checks fail, though the
    // English ones below would pass.
    const QString all = labels.join(QLatin1Char('|'));
    EXPECT_TRUE(all.contains(QStringLiteral("Compilé le "))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Logiciel de conception d'emballages"))) << all.toStdString();
    for (const char* english : {"Built ", "Packaging design software", "Support: through your reseller"})
        EXPECT_FALSE(all.contains(QLatin1String(english))) << english;
}
