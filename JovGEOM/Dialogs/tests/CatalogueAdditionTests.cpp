// Storing designs as catalogue items, written and read back through the catalogue files.
#include <Dialogs/CatalogueAddition.h>

#include "CatalogueTestSupport.h"

#include <Database/CBdd.h>
#include <Framework/CDC.h>
#include <Database/CListe.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/RecordingDC.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

using namespace cataloguetests;

// Choice 0 and any choice outside 1 to 6 give -1, while the others give their own number. On the
// way back -1 becomes choice 0.
TEST(CatalogueCutMode, ChoicesAndCutModesMapBothWays)
{
    const struct
    {
        int32_t choice;
        float cutMode;
    } cases[] = {{0, -1.0f}, {1, 1.0f}, {2, 2.0f}, {6, 6.0f}, {7, -1.0f}, {-1, -1.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(CutModeOfChoice(c.choice), c.cutMode) << c.choice;
    EXPECT_EQ(ChoiceOfCutMode(-1.0f), 0);
    EXPECT_EQ(ChoiceOfCutMode(3.0f), 3);
}

TEST(CatalogueBook, StoredItemsComeBackFromTheFilesWithTheirDescriptionsScalesAndCutModes)
{
    // Supplies the paths under which the test writes its catalogue files.
    ScopedProfile profile;
    cataloguetests::ScriptedPrompts prompts;
    CSuperBase drawing;
    AddSegment(drawing, 0, 0, 0, 10);
    AddSegment(drawing, 0, 5, 90, 5);
    AddSegment(drawing, 5, 5, 45, 2, LineTypes::Crease);
    CListe list;
    for (int32_t key = 1; key <= drawing.GetCount(); ++key)
        list.AddReference(drawing.GetEntityAt(key));

    const std::string path = profile.Path("box.CD");
    CatalogueBook book;
    // Storing needs a catalogue, either opened or started with New.
    EXPECT_FALSE(book.Store(nullptr, 0, &list, 1.0f, -1.0f)) << "no catalogue yet";
    book.New(path);
    // Rows count from 0 but their texts from 1, so the last row tested here, 34, shows 35.
    EXPECT_EQ(book.RowText(0), "Emplacement 1 libre.");
    EXPECT_EQ(book.RowText(34), "Emplacement 35 libre.");
    EXPECT_FALSE(std::filesystem::exists(path)) << "a new catalogue is written by OK only";

    // One answer is used for each Store that gets as far as asking: a text, an empty text and a
    // cancel. The empty one is replaced by a default name holding the item's number, 3 + 1 = 4.
    prompts.answers = {"Tuck end", "", std::nullopt};
    ASSERT_TRUE(book.Store(nullptr, 0, &list, 100.0f, 2.0f));
    ASSERT_TRUE(book.Store(nullptr, 3, &list, 50.0f, -1.0f));
    EXPECT_FALSE(book.Store(nullptr, 5, &list, 1.0f, 1.0f)) << "the description was cancelled";
    EXPECT_FALSE(book.items.IsFilled(5));
    EXPECT_EQ(book.RowText(3), "*** SansNom 4 ***");
    // A negative item is refused.
    EXPECT_FALSE(book.Store(nullptr, -1, &list, 1.0f, 1.0f));
    EXPECT_EQ(drawing.GetCount(), 3) << "the drawing keeps its entities; the items hold copies";
    ASSERT_TRUE(book.Save());

    // A second book has nothing in memory, so what it shows must come from the files.
    CatalogueBook read;
    ASSERT_TRUE(read.Open(path));
    EXPECT_EQ(read.shownItem, 0);
    EXPECT_EQ(read.RowText(0), "Tuck end");
    EXPECT_EQ(read.RowText(3), "*** SansNom 4 ***");
    EXPECT_EQ(read.RowText(1), "Emplacement 2 libre.");
    // All three segments come back, the crease included.
    EXPECT_EQ(read.items.Drawing(0)->GetCount(), 3);
    EXPECT_EQ(read.items.Drawing(3)->GetCount(), 3);
    EXPECT_FLOAT_EQ(read.items.scales[0], 100.0f);
    EXPECT_FLOAT_EQ(read.items.cutModes[0], 2.0f);
    EXPECT_FLOAT_EQ(read.items.scales[3], 50.0f);
    EXPECT_FLOAT_EQ(read.items.cutModes[3], -1.0f);

    // Renaming asks with the description preset; an empty item only refuses.
    prompts.answers = {"Lid"};
    // The refusal must come before the question; otherwise it would use up the answer "Lid" that
    // the next call needs.
    EXPECT_FALSE(read.Rename(nullptr, 1));
    ASSERT_TRUE(read.Rename(nullptr, 0));
    EXPECT_EQ(prompts.presets.back(), "Tuck end");
    EXPECT_EQ(read.RowText(0), "Lid");
    // Freeing keeps the item's scale.
    ASSERT_TRUE(read.Free(3));
    EXPECT_EQ(read.RowText(3), "Emplacement 4 libre.");
    EXPECT_FLOAT_EQ(read.items.scales[3], 50.0f);
    ASSERT_TRUE(read.Save());
    // Opened afresh to show that the new name and the freed item were written too.
    CatalogueBook again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(again.RowText(0), "Lid");
    EXPECT_FALSE(again.items.IsFilled(3));
}

TEST(CatalogueBook, ACatalogueThatCannotBeReadIsNotTakenAndAFailedWriteIsTold)
{
    ScopedProfile profile;
    cataloguetests::ScriptedPrompts prompts;
    TestSupport::MessageRecorder boxes;
    CatalogueBook book;
    // A failed Open leaves the book unloaded and without a path, so the Store below is refused
    // although a description is ready.
    EXPECT_FALSE(book.Open(profile.Path("missing.CD")));
    EXPECT_FALSE(book.loaded);
    EXPECT_TRUE(book.path.empty());
    prompts.answers = {"x"};
    CSuperBase list;
    EXPECT_FALSE(book.Store(nullptr, 0, &list, 1.0f, 1.0f));

    // A pipe or an oversized file under a catalogue's name is not read (a pipe would never end).
    const std::string pipe = profile.Path("pipe.CD");
    // Open has to recognise the pipe before reading from it, as a read would wait for a writer.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::ofstream(profile.Path("pipe.CT")) << "x";
    EXPECT_FALSE(book.Open(pipe));
    const std::string big = profile.Path("big.CD");
    // The catalogue is valid before it is enlarged to 5 MiB, so the size is what makes Open refuse
    // it.
    ASSERT_TRUE(WriteTestCatalogue(big, {0}));
    std::filesystem::resize_file(big, 5u << 20);
    EXPECT_FALSE(book.Open(big));
    EXPECT_FALSE(book.items.IsFilled(0));

    // New accepts a path in a missing folder because it writes nothing; the failure appears at
    // Save.
    book.New(profile.Path("no/such/folder/c.CD"));
    EXPECT_FALSE(book.Save());
    // One box in the whole test: the failed write is reported, and the failed reads before it are
    // silent.
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

// The same item is drawn twice, without and with construction segments, and the second drawing
// must hold more lines.
TEST(CatalogueBook, ThePreviewLeavesOutConstructionSegments)
{
    CSuperBase item;
    AddSegment(item, 0, 0, 0, 10);
    AddSegment(item, 0, 0, 90, 10, LineTypes::Construction);
    TestSupport::RecordingDC dc;
    DrawCatalogueDrawing(&dc, DeviceRect{0, 0, 100, 100}, 2, &item, false);
    const std::size_t without = dc.Lines().size();
    // Clears the first drawing's lines so that the two counts can be compared.
    dc.Clear();
    DrawCatalogueDrawing(&dc, DeviceRect{0, 0, 100, 100}, 2, &item, true);
    EXPECT_GT(without, 0u);
    EXPECT_GT(dc.Lines().size(), without);
    for (const auto& line : dc.Lines())
    {
        // A line may run in either direction, so its smaller and larger ends are tested. The
        // margin of 2 inside a width of 100 leaves 2 to 98.
        EXPECT_GE(std::min(line.x1, line.x2), 2);
        EXPECT_LE(std::max(line.x1, line.x2), 98);
    }
}
