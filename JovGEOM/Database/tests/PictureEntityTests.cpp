/*
 * Checks picture entities: their rectangle, copying, their record, the search for the picture
 * file, drawing and selection. Several tests start from the same entity, which spans x 10 to 110
 * and y 0 to 50 and has its position at the top left corner. Records are checked by writing an
 * entity to memory, dropping the leading bytes and reading the rest into another entity, which
 * then looks for its file. Picture files live in the test's own folder tree, and message boxes are
 * collected, so a quiet failure can be told from a reported one.
 */
#include "PictureFixtures.h"
#include "RecordBytes.h"

#include <Database/CBddDib.h>
#include <Database/CImage.h>
#include <Services/ProgramContextReset.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CMemFile.h>
#include <Database/CSelect.h>
#include <Interchange/DES_Bitmap2.h>
#include <Interchange/DES_Writer.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Output/PenTables.h>
#include <TestSupport/RecordingDC.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The corners are given as left 10, top 50, right 110 and bottom 0, which makes the width 100 and
// the height 50. A null image gives an entity that keeps its name and rectangle but has nothing to
// draw.
CBddDib Picture(CImage* image, const std::string& name)
{
    return CBddDib(image, 10, 50, 110, 0, 0, CListAsso(), 3, LineTypes::Crease, 4, name);
}

// The record of entity as written, and the body a reader gets (after tag 1 and the type code).
std::vector<uint8_t> Written(CBddDib& entity)
{
    CMemFile file;
    EXPECT_EQ(entity.ReadWriteDes(&file, 1, 0, nullptr), 0);
    return file.GetBytes();
}

// drawing is the path the memory file claims to have; its folder is one of the places searched for
// the picture. The default leaves that path empty.
int32_t ReadBody(CBddDib& entity, std::vector<uint8_t> body, const std::string& drawing = {})
{
    // Taken first, because body may be empty once it has been moved from.
    const auto end = static_cast<uint32_t>(body.size());
    CMemFile file(std::move(body));
    file.SetFilePath(drawing);
    PendingAssociations pending;
    return entity.ReadWriteDes(&file, 0, end, &pending);
}

// record must hold at least the 5 bytes skipped here.
std::vector<uint8_t> BodyOf(const std::vector<uint8_t>& record)
{
    return std::vector<uint8_t>(record.begin() + 5, record.end());
}

// Ten pixels per millimetre on a 1000-pixel square; the install folder in the test's tree.
class PictureEntity : public PictureTest
{
protected:
    // Program-wide state is reset before the test and again after it, so that tests do not
    // influence each other. The install root goes through the process environment, which outlives
    // the fixture, so the destructor has to unset it.
    PictureEntity()
    {
        ResetProgramContext();
        LoadParamPen();
        engine.SetDeviceSize(1000, 1000, 100.0f);
        ::setenv("JOVGEOM_INSTALL_ROOT", install.c_str(), 1);
        fs::create_directories(install);
    }
    ~PictureEntity() override
    {
        ::unsetenv("JOVGEOM_INSTALL_ROOT");
        ResetProgramContext();
    }

    // The width is part of the file name, so pictures of different widths do not overwrite each
    // other; the height is not. The tests hand the returned pointer on to an entity.
    CImage* Logo(int width = 40, int height = 20)
    {
        const fs::path path = dir.Path() / ("logo" + std::to_string(width) + ".png");
        MakePng(path, width, height);
        return new CImage(path.string());
    }

    CEG engine;
    // Built from dir, which belongs to the base class and so exists already, and ready before the
    // constructor body creates the folder.
    fs::path install = dir.Path() / "install";
};

TEST_F(PictureEntity, PlacesItsRectangleAndIsNeverFinite)
{
    CBddDib e = Picture(Logo(), "logo.png");
    EXPECT_EQ(e.GetType(), des99::kTypePicture);
    EXPECT_EQ(e.GetX(), 10);
    EXPECT_EQ(e.GetY(), 50);
    EXPECT_EQ(e.GetWidth(), 100);
    EXPECT_EQ(e.GetHeight(), 50);
    EXPECT_EQ(e.IsFinite(), 0);
    // An inverted box, so that the first extents merged into it replace all four values. They come
    // back as left, bottom, right, top.
    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    e.UpdateExtents(&engine, box);
    EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{10, 0, 110, 50}));

    // Without a picture nothing is reported.
    CBddDib empty = Picture(nullptr, "logo.png");
    float untouched[4] = {1, 2, 3, 4};
    empty.UpdateExtents(&engine, untouched);
    EXPECT_EQ(std::vector<float>(untouched, untouched + 4), (std::vector<float>{1, 2, 3, 4}));
}

// Copies share the decoded picture: nothing is read (or converted) again, even when the file is
// gone.
TEST_F(PictureEntity, CopiesShareThePicture)
{
    CBddDib e = Picture(Logo(), "logo.png");
    e.SetLocks(des99::kLockAngle);
    // With the files gone, a clone that had to read its picture again would end up without one.
    fs::remove_all(dir.Path());
    std::unique_ptr<CBdd> clone(GestBddCloneEntity(&e));
    auto* copy = dynamic_cast<CBddDib*>(clone.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetImage(), nullptr);
    // Each entity has a CImage of its own; what the two share is the decoded picture behind it.
    EXPECT_NE(copy->GetImage(), e.GetImage());
    EXPECT_EQ(copy->GetImage()->GetPicture(), e.GetImage()->GetPicture());
    EXPECT_EQ(copy->GetFileName(), "logo.png");
    EXPECT_EQ(copy->GetWidth(), 100);
    EXPECT_EQ(copy->GetHeight(), 50);
    EXPECT_EQ(copy->GetLineType(), LineTypes::Crease);
    EXPECT_EQ(copy->GetLocks(), des99::kLockAngle);
    EXPECT_EQ(copy->IsFinite(), 0);

    CImage* before = e.GetImage();
    // Copying an entity onto itself must not release the image it is about to copy, so the pointer
    // has to stay the same.
    EXPECT_EQ(e.CopyFrom(&e), &e);
    EXPECT_EQ(e.GetImage(), before);
}

TEST_F(PictureEntity, RecordWritesItsTagsAndReadsThemBack)
{
    CBddDib e = Picture(nullptr, "C:\\pics\\logo.png");
    e.SetLocks(0x81);
    const std::vector<uint8_t> record = Written(e);
    // The common items come first, then the picture's own: height, width and file name. The name
    // is stored as a length, 16 here (10 in hex), followed by its characters without a terminator.
    std::vector<uint8_t> expected = HexBytes("01 45 00 00 00 02 00 00 20 41 03 00 00 48 42 04 00 00 00 00 "
                                             "05 00 00 00 00 96 06 97 03 98 04 99 81 "
                                             "36 00 00 48 42 37 00 00 c8 42 dd 10 00 00 00");
    const std::string name = "C:\\pics\\logo.png";
    expected.insert(expected.end(), name.begin(), name.end());
    EXPECT_EQ(ToHex(record), ToHex(expected));

    CBddDib read;
    EXPECT_EQ(ReadBody(read, BodyOf(record)), 0);
    EXPECT_EQ(read.GetX(), 10);
    EXPECT_EQ(read.GetY(), 50);
    EXPECT_EQ(read.GetWidth(), 100);
    EXPECT_EQ(read.GetHeight(), 50);
    EXPECT_EQ(read.GetLineType(), LineTypes::Crease);
    EXPECT_EQ(read.GetLayer(), 3);
    EXPECT_EQ(read.GetGroup(), 4);
    EXPECT_EQ(read.GetLocks(), 0x81);
    // The name survives although no file was found, so the entity can be written again without
    // losing it.
    EXPECT_EQ(read.GetFileName(), "C:\\pics\\logo.png");
    EXPECT_EQ(read.IsFinite(), 0);
    EXPECT_EQ(read.GetImage(), nullptr);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Picture file not found: C:\\pics\\logo.png"}));

    // Without file messages the missing picture is quiet; an empty name is written and read back.
    ASSERT_TRUE(profile.WriteProfileInt("Preferences", "FichiersAfficheMsgErr", 0));
    CBddDib unnamed = Picture(nullptr, "");
    const std::vector<uint8_t> short_record = Written(unnamed);
    EXPECT_EQ(ToHex(std::vector<uint8_t>(short_record.end() - 5, short_record.end())), "dd 00 00 00 00");
    // Starts with another name, so the empty result shows that the zero length was read and
    // applied.
    CBddDib readUnnamed = Picture(nullptr, "x");
    EXPECT_EQ(ReadBody(readUnnamed, BodyOf(short_record)), 0);
    EXPECT_EQ(readUnnamed.GetFileName(), "");
    // Still the single message from the first read; the second one added none.
    EXPECT_EQ(messages.boxes.size(), 1u);
}

TEST_F(PictureEntity, DamagedRecordsFailWithoutLoading)
{
    // The file lies where the search would find it, so a null image below means that no load took
    // place, not that the file was missing.
    MakePng(install / "a.png", 4, 4);
    struct Case
    {
        const char* what;
        const char* body;
        int32_t result;
    };
    // In the first case the name claims 5 bytes and 4 are left. In the last one the name is
    // complete, but tag 255 breaks the record off after it, which gives 1 instead of 165. The
    // picture is not loaded even then, because the search waits until the whole record has been
    // read.
    const Case cases[] = {
        {"a name longer than the record", "dd 05 00 00 00 61 2e 70 6e", 165},
        {"a name length with its top bit set", "dd ff ff ff ff 61", 165},
        {"a height cut short", "36 00 00", 165},
        {"tag 255 before the end", "dd 05 00 00 00 61 2e 70 6e 67 ff 00 00 00 00", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBddDib e;
        EXPECT_EQ(ReadBody(e, HexBytes(c.body)), c.result);
        EXPECT_EQ(e.GetImage(), nullptr);
        EXPECT_EQ(e.IsFinite(), 0);
    }
    EXPECT_TRUE(messages.boxes.empty());

    // The same name in a whole record is found in the install folder.
    CBddDib e;
    EXPECT_EQ(ReadBody(e, HexBytes("dd 05 00 00 00 61 2e 70 6e 67")), 0);
    EXPECT_NE(e.GetImage(), nullptr);
}

// The stored path, then the drawing's folder, then the install folder, each under the stored
// name's last component; a file there that does not decode is passed over.
TEST_F(PictureEntity, ReadingLooksForThePictureInThreePlaces)
{
    const fs::path stored = dir.Path() / "stored";
    const fs::path drawing = dir.Path() / "drawing";
    fs::create_directories(stored);
    fs::create_directories(drawing);
    // The drawing itself is not created: its path alone tells which folder to search.
    const std::string drawingFile = (drawing / "box.des").string();
    struct Case
    {
        const char* what;
        bool atStored, corruptAtStored, inDrawing, inInstall;
        int32_t expectedWidth; // 0: not found
    };
    // Each place gets a picture of a different width, so the width read back tells which one was
    // taken: 10 at the stored path, 20 beside the drawing, 30 in the install folder.
    const Case cases[] = {
        {"everywhere", true, false, true, true, 10},
        {"corrupt at the stored path", false, true, true, true, 20},
        {"only in the install folder", false, false, false, true, 30},
        {"corrupt everywhere but missing", false, true, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Files left by the previous case would be found again.
        for (const fs::path& folder : {stored, drawing, install})
            fs::remove(folder / "logo.png");
        if (c.atStored)
            MakePng(stored / "logo.png", 10, 10);
        if (c.corruptAtStored)
            WriteText(stored / "logo.png", "damaged");
        if (c.inDrawing)
            MakePng(drawing / "logo.png", 20, 20);
        if (c.inInstall)
            MakePng(install / "logo.png", 30, 30);
        messages.boxes.clear();

        CBddDib written = Picture(nullptr, (stored / "logo.png").string());
        CBddDib read;
        EXPECT_EQ(ReadBody(read, BodyOf(Written(written)), drawingFile), 0);
        // The stored name is kept even when the picture came from another folder.
        EXPECT_EQ(read.GetFileName(), (stored / "logo.png").string());
        if (c.expectedWidth == 0)
        {
            EXPECT_EQ(read.GetImage(), nullptr);
            // A damaged file with no replacement ends like a missing one, with a single message.
            EXPECT_EQ(messages.boxes.size(), 1u);
            continue;
        }
        ASSERT_NE(read.GetImage(), nullptr);
        EXPECT_EQ(read.GetImage()->GetPixelSize().cx, c.expectedWidth);
        EXPECT_TRUE(messages.boxes.empty());
    }

    // Names stored on the other system split at '\' as well.
    MakePng(drawing / "logo.png", 20, 20);
    // Where '/' is the separator, the whole string would count as one component. It has to be cut
    // down to logo.png to be found beside the drawing.
    CBddDib windows = Picture(nullptr, "C:\\Users\\someone\\logo.png");
    CBddDib read;
    EXPECT_EQ(ReadBody(read, BodyOf(Written(windows)), drawingFile), 0);
    ASSERT_NE(read.GetImage(), nullptr);
    EXPECT_EQ(read.GetImage()->GetPixelSize().cx, 20);
}

// A picture the 3D side writes carries no path and its image GUID under tag 231: it reads as a
// picture not found, and no folder is taken for its file.
TEST_F(PictureEntity, PicturesOfThe3DSideReadAsNotFound)
{
    const fs::path file = dir.Path() / "from3d.des";
    deslib::DES_Bitmap2 bitmap;
    bitmap.x = 5;
    bitmap.y = 25;
    bitmap.width = 40;
    bitmap.height = 20;
    bitmap.guid = "{0F8FAD5B-D9CB-469F-A165-70867728950E}";
    {
        deslib::DES_Writer writer;
        ASSERT_TRUE(writer.Open(file.string()));
        ASSERT_TRUE(writer.WriteBitmap(bitmap));
        ASSERT_TRUE(writer.Close());
    }
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length is given because the marker contains zero bytes, and a plain literal would end at
    // the first of them. The marker is the 5-byte start that ReadBody expects to have been
    // dropped.
    const std::size_t start = bytes.find(std::string("\x01\x45\0\0\0", 5));
    const std::size_t guid = bytes.find(bitmap.guid);
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(guid, std::string::npos);
    // The body ends with the GUID; whatever the writer puts after it is left out.
    const std::vector<uint8_t> body(bytes.begin() + static_cast<std::ptrdiff_t>(start + 5),
                                    bytes.begin() + static_cast<std::ptrdiff_t>(guid + bitmap.guid.size()));

    CBddDib read;
    // The file's own path is passed as the drawing, so an empty name joined to its folder would
    // give the folder itself, which must not be taken for a picture.
    EXPECT_EQ(ReadBody(read, body, file.string()), 0);
    EXPECT_EQ(read.GetFileName(), "");
    EXPECT_EQ(read.GetImage(), nullptr);
    EXPECT_EQ(read.GetX(), 5);
    EXPECT_EQ(read.GetY(), 25);
    EXPECT_EQ(read.GetWidth(), 40);
    EXPECT_EQ(read.GetHeight(), 20);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Picture file not found: "}));
}

TEST_F(PictureEntity, DrawsThePictureOrItsFrame)
{
    CBddDib e = Picture(Logo(), "logo.png");
    const int32_t left = engine.WorldToDeviceX(10);
    const int32_t top = engine.WorldToDeviceY(50);
    const int32_t right = engine.WorldToDeviceX(110);
    const int32_t bottom = engine.WorldToDeviceY(0);
    const auto box = [](int32_t l, int32_t t, int32_t r, int32_t b) {
        return std::to_string(l) + " " + std::to_string(t) + " " + std::to_string(r) + " " + std::to_string(b);
    };

    TestSupport::RecordingDC dc;
    // At 10 pixels per millimetre the 100 by 50 rectangle covers 1000 by 500 pixels; 40x20 is the
    // size of the source picture, which is stretched to fit.
    EXPECT_EQ(e.Draw(&dc, &engine, 0, nullptr), 1);
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{
                              "SetROP2 13", "DrawPicture " + box(left, top, left + 1000, top + 500) + " 40x20"}));

    // The frame: four sides (and the corner marks), in the contrast operation.
    dc.Clear();
    EXPECT_EQ(e.Draw(&dc, &engine, 2, nullptr), 1);
    // The corner marks add further lines, so the count is a lower bound. The sides come first,
    // starting at the top left corner and going on to the right edge and the bottom.
    ASSERT_GE(dc.Lines().size(), 4u);
    EXPECT_EQ(dc.Lines()[0].rasterOp, R2_WHITE);
    EXPECT_EQ(dc.Lines()[0].x1, left);
    EXPECT_EQ(dc.Lines()[0].y1, top);
    EXPECT_EQ(dc.Lines()[1].x1, right);
    EXPECT_EQ(dc.Lines()[2].y1, bottom);

    // Erasing fills the widened rectangle with the background.
    dc.Clear();
    ASSERT_TRUE(profile.WriteProfileInt("Preferences", "Fond Ecran", 1));
    // The rectangle grows by 3 pixels on each side, and the preference set above makes the
    // background white.
    EXPECT_EQ(e.Draw(&dc, &engine, 3, nullptr), 1);
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"FillSolidRect " + box(left - 3, top - 3, right + 3, bottom + 3) +
                                                    " 0xffffff"}));

    // Far out to the right: the widened rectangle stays at the end of the device's integers.
    dc.Clear();
    CBddDib far = Picture(Logo(), "logo.png");
    // Both edges land on 2147483647, the largest 32-bit integer. Taking 3 off the left one gives
    // 2147483644, while adding 3 to the right one would overflow, so it stays where it is.
    far.SetX(1e20f);
    EXPECT_EQ(far.Draw(&dc, &engine, 3, nullptr), 1);
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"FillSolidRect " +
                                                    box(2147483644, top - 3, 2147483647, bottom + 3) + " 0xffffff"}));

    // Without a picture: nothing to draw.
    CBddDib empty = Picture(nullptr, "logo.png");
    dc.Clear();
    EXPECT_EQ(empty.Draw(&dc, &engine, 0, nullptr), 0);
    EXPECT_EQ(empty.Draw(&dc, &engine, 2, nullptr), 0);
    EXPECT_TRUE(dc.Calls().empty());
    EXPECT_EQ(e.Draw(&dc, &engine, 7, nullptr), 1);
}

TEST_F(PictureEntity, SelectionTestsTheRectangle)
{
    CBddDib e = Picture(Logo(), "logo.png");
    // result is what Draw returns, selected is how many entities the selection holds afterwards.
    // They can differ: in modes 14, 15 and 18 a miss still returns 1.
    struct Case
    {
        int32_t mode;
        std::initializer_list<float> values;
        int32_t result, selected;
    };
    // Mode 11 wants a window that meets the outline, so one lying wholly inside the picture
    // misses. Mode 12 wants the picture fully enclosed, which a right edge of 100 fails against
    // 110, and mode 13 takes the opposite. Mode 14 selects a picture outside the window. Modes 15
    // to 18 take a single limit and select a picture above, below, left of or right of it: the
    // bottom at 0 is above -1 but not above 1.
    const Case cases[] = {
        {11, {0, 0, 20, 20}, 1, 1},
        {11, {40, 10, 60, 40}, 0, 0},
        {12, {0, -10, 120, 60}, 1, 1},
        {12, {0, -10, 100, 60}, 0, 0},
        {13, {0, -10, 100, 60}, 1, 1},
        {13, {0, -10, 120, 60}, 0, 0},
        {14, {200, 0, 300, 100}, 1, 1},
        {14, {0, 0, 20, 20}, 1, 0},
        {15, {-1}, 1, 1},
        {15, {1}, 1, 0},
        {16, {51}, 1, 1},
        {17, {111}, 1, 1},
        {18, {9}, 1, 1},
        {18, {11}, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(*c.values.begin()));
        auto sel = std::make_unique<CSelect>(c.mode, 0.0f, 10, -1);
        sel->SetEG(&engine);
        // Modes 15 to 18 fill in the first coordinate alone.
        std::copy(c.values.begin(), c.values.end(), sel->GetCoordinates());
        // Selecting needs no device context, so none is passed.
        EXPECT_EQ(e.Draw(nullptr, &engine, c.mode, sel.get()), c.result);
        EXPECT_EQ(sel->GetCount(), c.selected);
    }
    // A pick strictly inside the picture, and one beside it.
    for (const auto& [x, y, selected] : {std::tuple{60.0f, 25.0f, 1}, std::tuple{150.0f, 25.0f, 0}})
    {
        auto pick = std::make_unique<CSelect>(10, 2, 10, -1);
        pick->SetEG(&engine);
        // A pick is given in device pixels, unlike the windows above, so the point is converted
        // first. The inside point is the centre of the rectangle and hits, although a window there
        // missed in mode 11.
        pick->GetPickBuffer()[0] = engine.WorldToDeviceX(x);
        pick->GetPickBuffer()[1] = engine.WorldToDeviceY(y);
        EXPECT_EQ(e.Draw(nullptr, &engine, 10, pick.get()), selected);
        EXPECT_EQ(pick->GetCount(), selected);
    }
}
} // namespace
