// The open dialog's preview side driven through its handlers: a layered file's rows, a pen
// changed saving the mapping and reading the file again, the preview switch, and the in-place
// edit's end.
#include <DialogWidgets/FileDialogEx.h>

#include "DialogTestSupport.h"

#include <Database/CSuperBase.h>
#include <Files/DxfReader.h>
#include <Services/LanguageLibrary.h>
#include <Services/ProgramProfile.h>
#include <Database/CurrentBase.h>
#include <Output/PenTables.h>
#include <Profile/CProfile.h>
#include <TestSupport/ScopedTempDir.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
// Gives each test its own install root, cache folder, profile and empty attached drawing, so that
// nothing is read from or written to the user's own settings. The body of the destructor undoes
// the global part while the members those globals point to are still alive.
class OpenDialogWidget : public ::testing::Test
{
protected:
    OpenDialogWidget()
    {
        // The order matters: the folders exist before the environment names them, and the profile
        // is installed before the pen tables are loaded from it.
        WidgetApplication();
        std::filesystem::create_directories(dir.Path() / "base");
        std::filesystem::create_directories(dir.Path() / "cache");
        Set("JOVGEOM_INSTALL_ROOT", (dir.Path() / "base").string());
        Set("XDG_CACHE_HOME", (dir.Path() / "cache").string());
        SetProgramProfile(&profile);
        LoadParamPen(); // the pen tables of this test's profile
        InstallDxfRoutes();
        GestBddAttachBase(&db);
    }
    ~OpenDialogWidget() override
    {
        GestBddDetachBase();
        SetProgramProfile(nullptr);
        for (const auto& [name, value] : saved)
            value.empty() ? ::unsetenv(name.c_str()) : ::setenv(name.c_str(), value.c_str(), 1);
    }
    // Records the old value before overwriting it. An unset variable is recorded as an empty
    // string, which the destructor turns back into unsetenv. Use each name once per test: the
    // restore runs in recording order, so the last record of a name wins.
    void Set(const std::string& name, const std::string& value)
    {
        const char* old = std::getenv(name.c_str());
        saved.emplace_back(name, old ? old : "");
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    // Writes a minimal DXF with one LINE per layer, from (0, 0, 0) in codes 10, 20, 30 to (50, 20,
    // 0) in codes 11, 21, 31. CUT is written before CREASE, so a list in key order differs from
    // the file order.
    std::string Dxf() const
    {
        std::string text = "0\nSECTION\n2\nENTITIES\n";
        for (const char* layer : {"CUT", "CREASE"})
            text += std::string("0\nLINE\n8\n") + layer + "\n10\n0\n20\n0\n30\n0\n11\n50\n21\n20\n31\n0\n";
        text += "0\nENDSEC\n0\nEOF\n";
        const std::string path = (dir.Path() / "two.dxf").string();
        // The temporary stream is destroyed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Returns the mapping file as text. A file that does not exist yet also gives "", which the
    // tests read as nothing saved.
    std::string Saved() const
    {
        std::ifstream in(dir.Path() / "base" / "dxfjov.jov", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Declared first because the profile's path is built from it, and so destroyed last, after the
    // profile that lives in the folder.
    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
    std::vector<std::pair<std::string, std::string>> saved;
    CSuperBase db;
};
} // namespace

TEST_F(OpenDialogWidget, ALayeredFileListsItsLayersAndAPenChangeSavesTheMapping)
{
    CFileDialogEx dialog(true, "des", "", "Drawings|*.des;*.dxf|", nullptr);
    EXPECT_FALSE(Control<QPushButton>(&dialog, "1515")->isEnabled());
    dialog.OnSelectionChanged(Dxf());
    ASSERT_NE(dialog.Preview().GetDrawing(), nullptr);
    EXPECT_TRUE(Control<QPushButton>(&dialog, "1515")->isEnabled());
    EXPECT_FALSE(dialog.LayerList()->isHidden());
    ASSERT_EQ(dialog.LayerList()->RowCount(), 2);
    // Rows in key order, each with pen 1 and layer 0 when the saved table lacks it.
    EXPECT_EQ(Control<QLabel>(&dialog, "5000")->text(), "CREASE");
    // Control ids advance by four per row: 5000 to 5002 are the name, pen and layer of the first
    // row, so 5006 and 5007 belong to the second row, CUT.
    EXPECT_EQ(Control<QLabel>(&dialog, "5004")->text(), "CUT");
    EXPECT_EQ(Control<QComboBox>(&dialog, "5001")->currentIndex(), 0);
    EXPECT_EQ(EditText(&dialog, "5002"), "0");

    // The lines are drawn over the black background of the frame.
    QImage image(200, 200, QImage::Format_ARGB32);
    {
        // The inner block ends the painter before the pixels are read back.
        QPainter painter(&image);
        dialog.DrawPreview(painter, image.rect());
    }
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
    EXPECT_GT(drawn, 50);

    // A layer typed or spun is kept with the next pen change, not before.
    Control<QSpinBox>(&dialog, "5007")->setValue(4);
    EXPECT_EQ(EditText(&dialog, "5006"), "4");
    // The spin box has already changed the shown text, but no mapping file exists yet.
    EXPECT_EQ(Saved(), "");
    auto* pen = Control<QComboBox>(&dialog, "5001");
    pen->setCurrentIndex(2);
    // QComboBox sends activated only for a user's choice, not for setCurrentIndex, so the test
    // emits it itself.
    emit pen->activated(2);
    // Three lines per layer: name, pen, layer. Pens count from 1, so index 2 of the CREASE row is
    // saved as pen 3. The layer 4 set earlier on CUT is written along with it.
    EXPECT_EQ(Saved(), "CREASE\n3\n0\nCUT\n1\n4\n");
    EXPECT_NE(dialog.Preview().GetDrawing(), nullptr);
    // Reading a file for the preview must leave the user's drawing both current and empty.
    EXPECT_EQ(BddSupprGetBase(), &db);
    EXPECT_EQ(db.GetCount(), 0);
}

// The picture dialog's preview (the filter of the picture commands) shows WMF and EMF pictures as
// their colours, over the frame's black.
TEST_F(OpenDialogWidget, ThePicturePreviewShowsMetafiles)
{
    CFileDialogEx dialog(true, "bmp", "", LanguageLibrary::GetText(41532), nullptr);
    dialog.SetMode(OpenDialogPreview::Pictures);
    for (const char* name : {"picture.wmf", "picture.emf"})
    {
        SCOPED_TRACE(name);
        dialog.OnSelectionChanged(std::string(JOV_SOURCE_DIR) + "/Platform/MetafilePicture/tests/data/" + name);
        ASSERT_EQ(dialog.Preview().GetStatus(), OpenDialogPreview::Status::Shown);
        QImage image(200, 200, QImage::Format_ARGB32);
        // The test supplies the black of the frame itself, so that only the picture's own colours
        // can count as red or blue.
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            dialog.DrawPreview(painter, image.rect());
        }
        int red = 0;
        int blue = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
            {
                // A pixel counts only when one channel is above 200 and the other two are below
                // 60. A blended edge such as (128, 0, 128) counts for neither colour.
                const QRgb c = image.pixel(x, y);
                red += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60 ? 1 : 0;
                blue += qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60 ? 1 : 0;
            }
        EXPECT_GT(red, 500);
        EXPECT_GT(blue, 200);
    }
}

TEST_F(OpenDialogWidget, ThePreviewSwitchIsKeptAndOffReadsNothing)
{
    // Written before the dialog is built, so that it starts with the preview off.
    profile.WriteProfileInt("Preferences", "FichierAppercu", 0);
    CFileDialogEx dialog(true, "des", "", "Drawings|*.dxf|", nullptr);
    dialog.OnSelectionChanged(Dxf());
    EXPECT_EQ(dialog.Preview().GetDrawing(), nullptr);
    // Switching on reads the file that is already selected; no second selection is needed.
    // Switching off drops the drawing again and hides the layer rows.
    Control<QCheckBox>(&dialog, "1513")->click();
    EXPECT_EQ(profile.GetProfileInt("Preferences", "FichierAppercu", -1), 1);
    EXPECT_NE(dialog.Preview().GetDrawing(), nullptr);
    Control<QCheckBox>(&dialog, "1513")->click();
    EXPECT_EQ(dialog.Preview().GetDrawing(), nullptr);
    EXPECT_TRUE(dialog.LayerList()->isHidden());
    // The conversion box shows the inverse of its key.
    Control<QCheckBox>(&dialog, "1680")->click();
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(profile.GetProfileInt("Preferences", "DXFConvType", -1), 0);
}

TEST(EditHelperWidget, EnterAndFocusLossEndTheEditEscapeCancelsIt)
{
    WidgetApplication();
    CEditHelper edit(nullptr);
    std::vector<int32_t> ends;
    edit.SetEditEnded([&](int32_t code) { ends.push_back(code); });
    // The edit reacts to key releases: Return reports 1, Escape reports 0 and a letter reports
    // nothing. The focus loss below adds the last 1.
    for (int key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_A})
    {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(&edit, &release);
    }
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&edit, &out);
    EXPECT_EQ(ends, (std::vector<int32_t>{1, 0, 1}));
}

TEST(LayerListWidget, ADragMovesTheRowsAndNeverPastEitherEnd)
{
    WidgetApplication();
    CDlgScrollable list(nullptr, nullptr);
    list.resize(280, 200);
    DxfMapping table;
    // Starting at 100 keeps every name at three digits, so the key order of the table is also the
    // numeric order.
    for (int i = 0; i < 40; ++i)
        table["L" + std::to_string(100 + i)] = {1, 0};
    list.FillLayerList(table);
    list.show();
    QScrollBar* bar = list.verticalScrollBar();
    // 40 rows of 30 pixels and one more: the range is the extent less the visible height.
    EXPECT_EQ(bar->maximum(), 41 * CDlgScrollable::RowHeight - list.viewport()->height());
    // The events go to the viewport, which receives the mouse in a scroll area. A move carries the
    // left button as held, while a release carries none.
    const auto send = [&](QEvent::Type type, int y) {
        QMouseEvent event(type, QPointF(5, y), QPointF(5, y), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &event);
    };
    send(QEvent::MouseButtonPress, 150);
    send(QEvent::MouseMove, 50);
    // The content follows the pointer: dragging up from 150 to 50 scrolls down by 150 - 50 = 100.
    EXPECT_EQ(bar->value(), 100);
    send(QEvent::MouseMove, -5000);
    EXPECT_EQ(bar->value(), bar->maximum());
    send(QEvent::MouseMove, 9000);
    EXPECT_EQ(bar->value(), 0);
    send(QEvent::MouseButtonRelease, 9000);
    send(QEvent::MouseMove, 0);
    // The drag ended with the release. Were it still active, the move from 9000 up to 0 would have
    // scrolled the list down.
    EXPECT_EQ(bar->value(), 0);
    // The step is a twentieth of the range but at least 5. Here the range is 1230 pixels less a
    // height of about 200, so the twentieth, about 51, applies.
    EXPECT_EQ(bar->singleStep(), std::max(5, bar->maximum() / 20));
}
