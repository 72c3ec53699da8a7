// The open dialog's preview: which files it reads, the layer rows of a layered file with their
// saved mapping, the mapping saved and the file read again when a row changes, and the caller's
// drawing current again after every read.
#include <Dialogs/OpenDialogPreview.h>

#include <ImportFixture.h>

#include <Database/CBddDib.h>
#include <Database/CSuperBase.h>
#include <Files/DxfReader.h>
#include <Database/CurrentBase.h>
#include <TestSupport/LimitedWrite.h>

#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
// Three lines on the layers CUT (colour 1), CREASE (colour 2) and NEW (colour 1).
std::string ThreeLayerDxf()
{
    // DXF text is made of pairs of lines, a group code and then its value: 8 is the layer, 62 the
    // colour, 10/20/30 the start point and 11/21/31 the end. One missing line would shift every
    // pair after it. The lines run from x 0 to 100 at y 0, 10 and 20.
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    const char* layers[] = {"CUT", "CREASE", "NEW"};
    const char* colours[] = {"1", "2", "1"};
    for (int i = 0; i < 3; ++i)
        text += std::string("0\nLINE\n8\n") + layers[i] + "\n62\n" + colours[i] + "\n10\n0\n20\n" +
                std::to_string(i * 10) + "\n30\n0\n11\n100\n21\n" + std::to_string(i * 10) + "\n31\n0\n";
    return text + "0\nENDSEC\n0\nEOF\n";
}

class OpenDialogPreviewTest : public ImportWorkFolderTest
{
protected:
    // The DXF routes are installed before any test body runs, so that Load can find a reader for
    // the files written below.
    OpenDialogPreviewTest() { InstallDxfRoutes(); }
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = dir.Path() / name;
        // Binary mode keeps the line ends exactly as given. The stream is a temporary that closes
        // at the end of the statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    int32_t Count(const OpenDialogPreview& preview) const
    {
        // -1 tells "no drawing" apart from a drawing with no entities, which gives 0.
        return preview.GetDrawing() ? preview.GetDrawing()->GetCount() : -1;
    }
};
} // namespace

TEST_F(OpenDialogPreviewTest, LayeredFileShowsItsRowsAndSavesTheMappingWhenAPenChanges)
{
    {
        // The block closes the stream before Load reads the mapping. Each entry takes three lines:
        // the layer's name, then its two values.
        std::ofstream saved(base / "dxfjov.jov", std::ios::binary);
        saved << "CUT\n2\n3\nCREASE\n4\n5\n";
    }
    OpenDialogPreview preview;
    const std::string path = Write("three.dxf", ThreeLayerDxf());
    EXPECT_EQ(preview.Load(path), OpenDialogPreview::Status::Shown);
    // Reading fills the preview's own drawing, and the caller's drawing must be current again
    // afterwards. Otherwise later work would go into the preview.
    EXPECT_EQ(BddSupprGetBase(), &db);
    ASSERT_TRUE(preview.HasLayers());
    // CUT and CREASE take their saved values. NEW is not in the saved file and gets the default
    // {1, 0}, although its line has the same colour as the one on CUT.
    const DxfMapping expected = {{"CREASE", {4, 5}}, {"CUT", {2, 3}}, {"NEW", {1, 0}}};
    EXPECT_EQ(preview.Layers(), expected);
    EXPECT_EQ(Count(preview), 3);

    DxfMapping rows = preview.Layers();
    rows["NEW"] = {7, 2};
    EXPECT_EQ(preview.RefreshLayers(rows), OpenDialogPreview::Status::Shown);
    // The whole table is rewritten in name order, so CREASE now comes before CUT, and the rows
    // that were not changed are kept.
    EXPECT_EQ(TestSupport::FileBytes((base / "dxfjov.jov").string()), "CREASE\n4\n5\nCUT\n2\n3\nNEW\n7\n2\n");
    EXPECT_EQ(Count(preview), 3);
    EXPECT_EQ(BddSupprGetBase(), &db);
    EXPECT_EQ(db.GetCount(), 0);
}

TEST_F(OpenDialogPreviewTest, ColourRowsNameTheColourAndMatchTheSavedColourTable)
{
    // Must be set before Load, which then builds rows by colour instead of by layer. Three lines
    // with the colours 1, 2 and 1 give two rows.
    profile.WriteProfileInt("Preferences", "ImportColorDXF", 1);
    {
        std::ofstream saved(base / "dxfjovc.jov", std::ios::binary);
        saved << "C1\n6\n2\n";
    }
    OpenDialogPreview preview;
    EXPECT_EQ(preview.Load(Write("colours.dxf", ThreeLayerDxf())), OpenDialogPreview::Status::Shown);
    EXPECT_EQ(preview.GetImportKind(), 4);
    const DxfMapping expected = {{"1", {6, 2}}, {"2", {1, 0}}};
    EXPECT_EQ(preview.Layers(), expected);
    DxfMapping rows = preview.Layers();
    rows["2"] = {3, 1};
    preview.RefreshLayers(rows);
    // The file the importer reads names each colour with its "C".
    EXPECT_EQ(TestSupport::FileBytes((base / "dxfjovc.jov").string()), "C1\n6\n2\nC2\n3\n1\n");
}

TEST_F(OpenDialogPreviewTest, FilesThatAreNotReadForThePreview)
{
    OpenDialogPreview preview;
    const struct
    {
        std::string path;
        OpenDialogPreview::Status status;
    } cases[] = {
        {"", OpenDialogPreview::Status::None},
        {(dir.Path() / "absent.des").string(), OpenDialogPreview::Status::Missing},
        // Machine files would open the post-processor choice: never previewed, in any case.
        {Write("part.cnc", "G0 X0\n"), OpenDialogPreview::Status::NotPreviewed},
        {Write("part.CNC", "G0 X0\n"), OpenDialogPreview::Status::NotPreviewed},
        {Write("notes.zzz", "not a drawing"), OpenDialogPreview::Status::Unreadable},
        {Write("broken.des", "not a drawing either"), OpenDialogPreview::Status::Unreadable},
    };
    // The files are written while the table is built, so they exist before the first Load;
    // absent.des is only a path. One preview serves all the cases, and each failure must leave it
    // without a drawing.
    for (const auto& c : cases)
    {
        EXPECT_EQ(preview.Load(c.path), c.status) << c.path;
        EXPECT_EQ(preview.GetDrawing(), nullptr) << c.path;
        EXPECT_FALSE(preview.HasLayers());
        EXPECT_EQ(BddSupprGetBase(), &db);
    }
}

TEST_F(OpenDialogPreviewTest, PicturesOfTheFirstFilterEntryOnly)
{
    // The sides differ so that a swapped width and height would show. Each pixel counts as one
    // unit in the drawing.
    QImage image(8, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    const std::string picture = (dir.Path() / "mark.bmp").string();
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "BMP"));
    const std::string other = (dir.Path() / "mark.png").string();
    ASSERT_TRUE(image.save(QString::fromStdString(other), "PNG"));

    OpenDialogPreview preview;
    preview.SetMode(OpenDialogPreview::Pictures);
    // 7 is not a known mode and is ignored, so the picture mode set just before stays.
    preview.SetMode(7);
    EXPECT_EQ(preview.GetMode(), OpenDialogPreview::Pictures);
    preview.SetFilter("Bitmaps|*.bmp;*.dib|Portable|*.png|");
    EXPECT_EQ(preview.Load(picture), OpenDialogPreview::Status::Shown);
    ASSERT_EQ(Count(preview), 1);
    const auto* dib = dynamic_cast<const CBddDib*>(preview.GetDrawing()->GetEntityAt(1));
    ASSERT_NE(dib, nullptr);
    EXPECT_FLOAT_EQ(dib->GetWidth(), 8.0f);
    EXPECT_FLOAT_EQ(dib->GetHeight(), 5.0f);
    // The PNG is a valid picture, but its extension is in the filter's second entry. The refusal
    // also drops the bitmap shown before, so no old preview stays beside the new file name.
    EXPECT_EQ(preview.Load(other), OpenDialogPreview::Status::NotPreviewed);
    EXPECT_EQ(preview.GetDrawing(), nullptr);
}

TEST(OpenDialogFilterTest, ExtensionsOfTheFirstEntryInBothFilterForms)
{
    // Entries are separated by "|" in one form and by ";;" in the other. Extensions come back in
    // upper case, and the empty piece after a closing ";" is dropped.
    EXPECT_EQ(FirstFilterExtensions("Pictures|*.bmp;*.JPG;|All|*.*|"), (std::vector<std::string>{"BMP", "JPG"}));
    EXPECT_EQ(FirstFilterExtensions("Pictures (*.bmp *.jpeg);;All files (*)"),
              (std::vector<std::string>{"BMP", "JPEG"}));
    EXPECT_EQ(FirstFilterExtensions(""), std::vector<std::string>{});
    EXPECT_EQ(UpperExtension("/a.b/file.dxf"), "DXF");
    // The dot belongs to the folder, so the file has no extension.
    EXPECT_EQ(UpperExtension("/a.b/file"), "");
}
