/*
 * Exercises the image store through its in-memory implementation: keys are simplified, pictures
 * are loaded under them, and lookups give out new handles to the stored item. A handle is owned by
 * the caller and counts as a user of its item, while the item itself belongs to the store and
 * stays there without users. Tests compare item pointers to tell a shared picture from a copied
 * one. Stores are declared before the handles that refer to them, so the handles are destroyed
 * first.
 */
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovImage.h>
#include <JovFactory/JovImageStore.h>

#include <JovBasics/JovGUIDGenerator.h>

#include <TestSupport/MemoryImageStore.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using JovEntities::JovImage;
using JovEntities::JovImageStoreItem;
using TestSupport::MemoryImageStore;
using TestSupport::MemoryImageStoreItem;

namespace
{
using Handle = std::unique_ptr<const JovImage>;

// Both casts are unchecked, so the image must be non-null and come from a MemoryImageStore. Two
// handles show the same picture exactly when this returns the same pointer.
const MemoryImageStoreItem* ItemOf(const JovImage* image)
{
    return static_cast<const MemoryImageStoreItem*>(static_cast<const TestSupport::MemoryImage*>(image)->Item());
}

// width x height pixels numbered from first.
std::vector<unsigned int> Pixels(unsigned int width, unsigned int height, unsigned int first = 1)
{
    // Widening before the multiplication keeps the product out of 32-bit arithmetic.
    std::vector<unsigned int> pixels(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = first + static_cast<unsigned int>(i);
    return pixels;
}

// Returns an empty handle when the store refuses the load. The pixel vector dies on return, so
// tests that read pixels later rely on the item holding its own copy.
Handle Load(MemoryImageStore& store, const std::string& guid, unsigned int width = 3, unsigned int height = 2,
            unsigned int first = 1)
{
    const std::vector<unsigned int> pixels = Pixels(width, height, first);
    return Handle(store.LoadFromPixelBuffer(guid, width, height, pixels.data()));
}

// Items that know their size but hold no pixels, so sizes past 4 GiB can be summed.
class SizeOnlyStore : public MemoryImageStore
{
    class Item : public MemoryImageStoreItem
    {
    public:
        // Succeeds without touching the pixel pointer, which is why the size test can pass null.
        bool LoadFromPixelBuffer(const unsigned int& width, const unsigned int& height, const unsigned int*) override
        {
            _width = width;
            _height = height;
            return true;
        }
    };

protected:
    // The store creates its items through this hook, so overriding it is enough to swap the item
    // type.
    JovImageStoreItem* InstantiateNewStoreItem() override { return new Item(); }
};

// Uninstalls the GUID generator for the life of the object, then installs a random one again.
struct NoGuidGenerator
{
    NoGuidGenerator() { JovBasics::JovGUIDGenerator::Clear(); }
    // Being a destructor, this also runs when a failed ASSERT leaves the test early. The generator
    // is shared by the whole process, so later tests would otherwise find none.
    ~NoGuidGenerator()
    {
        JovBasics::JovGUIDGenerator::SetGeneratorImplementation(new JovBasics::JovRandomGUIDGeneratorImpl());
    }
};
} // namespace

TEST(JovImageStore, SimplifyStripsOuterBracesThenBlanksAndLowersTheCase)
{
    const MemoryImageStore store;
    // Order matters: braces go first and blanks second, so "{ 0A1B }" loses both while "  {X}  "
    // keeps its braces. Braces need not be paired, as "}}" ends up empty.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{ABCD-12}", "abcd-12"}, {"{{A}}", "a"},       {"  {X}  ", "{x}"}, // braces behind outer blanks stay
        {"\t0A1B\r\n", "0a1b"},   {"{ 0A1B }", "0a1b"}, {"{}", ""},         {"}}", ""}, {"", ""},
        {"0a1b-cd", "0a1b-cd"},
    };
    for (const auto& [key, simple] : cases)
        EXPECT_EQ(store.Simplify(key), simple) << key;
}

TEST(JovImageStore, KeysFromOutsideAreFoundInTheirSimpleForm)
{
    MemoryImageStore store;
    Handle loaded = Load(store, "{0A1B}");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetGuid(), "{0A1B}"); // the handle keeps the key as passed

    Handle found(store.GetByGuid("{0A1B}"));
    ASSERT_NE(found, nullptr);
    // A handle from a lookup carries the simplified key, unlike the one from the load, yet both
    // lead to the same item.
    EXPECT_EQ(found->GetGuid(), "0a1b");
    EXPECT_EQ(ItemOf(found.get()), ItemOf(loaded.get()));
    EXPECT_EQ(Handle(store.GetByGuid("0a1b"))->GetWidth(), 3u);
    EXPECT_EQ(store.GetByGuid("0a1c"), nullptr);
    EXPECT_EQ(store.GetNoItems(), 1u);
}

TEST(JovImageStore, HandlesCountAsUsersOfTheirItem)
{
    MemoryImageStore store;
    Handle first = Load(store, "aa");
    Load(store, "bb"); // its only handle is gone at once
    const MemoryImageStoreItem* item = ItemOf(first.get());
    Handle second(store.GetByGuid("aa"));
    // Two users: the handle from the load and the one from the lookup.
    EXPECT_EQ(item->UsageCount(), 2u);

    const auto used = store.GetUsedImages();
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used.begin()->first, "aa");

    first.reset();
    second.reset();
    EXPECT_EQ(item->UsageCount(), 0u);
    EXPECT_FALSE(item->IsUsed());
    EXPECT_TRUE(store.GetUsedImages().empty());
    // Losing the last handle leaves the item in the store; it merely stops being listed as used.
    EXPECT_EQ(store.GetNoItems(), 2u);
}

TEST(JovImageStore, EveryGuidReadCountsAWriteUntilTheCountsAreReset)
{
    MemoryImageStore store;
    Handle image = Load(store, "aa");
    const MemoryImageStoreItem* item = ItemOf(image.get());
    EXPECT_EQ(item->WriteCount(), 0u);
    image->GetGuid();
    // The count lives in the item, so a read through another handle, found by an upper-case key,
    // adds to the same total.
    Handle(store.GetByGuid("AA"))->GetGuid();
    EXPECT_EQ(item->WriteCount(), 2u);
    store.ResetWriteCounts();
    EXPECT_EQ(item->WriteCount(), 0u);
}

TEST(JovImageStore, SizesAndAspectRatio)
{
    MemoryImageStore store;
    Handle image = Load(store, "wide", 300, 200);
    // The ratio is height over width, not the reverse.
    EXPECT_DOUBLE_EQ(image->GetAspectRatio(), 200.0 / 300.0);
    // Four bytes per pixel plus 8: 300 * 200 * 4 + 8 = 240008. The 2 x 2 picture below gives 24
    // and is included although its handle is already gone.
    EXPECT_EQ(ItemOf(image.get())->GetEstimatedMemorySize(), 240008u);
    Load(store, "small", 2, 2);
    EXPECT_EQ(store.GetEstimatedMemorySize(), 240008u + 24u);
}

TEST(JovImageStore, MemorySizeIsSummedPastFourGibibytes)
{
    SizeOnlyStore store;
    ASSERT_NE(Handle(store.LoadFromPixelBuffer("a", 40000, 40000, nullptr)), nullptr);
    ASSERT_NE(Handle(store.LoadFromPixelBuffer("b", 40000, 40000, nullptr)), nullptr);
    // Each item takes 40000 * 40000 * 4 + 8 = 6400000008 bytes, more than 32 bits can hold, so
    // both the item size and the sum need 64 bits. The ull suffix does the same for the expected
    // value.
    EXPECT_EQ(store.GetEstimatedMemorySize(), 2 * (40000ull * 40000ull * 4 + 8));
}

TEST(JovImageStore, FailedLoadsGiveNullAndStoreNothing)
{
    MemoryImageStore store;
    const std::vector<unsigned int> pixels = Pixels(2, 2);
    EXPECT_EQ(store.LoadFromFile("/nonexistent/picture.raw"), nullptr);
    EXPECT_EQ(store.LoadFromPixelBuffer(0, 2, pixels.data()), nullptr);
    EXPECT_EQ(store.LoadFromPixelBuffer("aa", 2, 2, nullptr), nullptr);
    // From here on the arguments are good and the load itself fails; the key "bb" must not stay
    // behind as an empty entry.
    store.failLoads = true;
    EXPECT_EQ(store.LoadFromPixelBuffer("bb", 2, 2, pixels.data()), nullptr);
    EXPECT_EQ(store.LoadItemFromPixelBuffer("cc", 2, 2, pixels.data()), nullptr);
    EXPECT_EQ(store.GetNoItems(), 0u);
    EXPECT_EQ(store.GetByGuid("bb"), nullptr);
}

TEST(JovImageStore, AKeyThatIsTakenOrEmptyIsRefusedAndTheFirstPictureStays)
{
    MemoryImageStore store;
    Handle first = Load(store, "aa", 2, 2, 100);
    // "{AA}" simplifies to "aa", which is taken. The next two keys simplify to nothing and are
    // refused for that reason.
    EXPECT_EQ(Load(store, "{AA}", 2, 2, 500), nullptr);
    EXPECT_EQ(Load(store, "{}"), nullptr);
    EXPECT_EQ(Load(store, "  "), nullptr);
    EXPECT_EQ(store.GetNoItems(), 1u);
    Handle found(store.GetByGuid("aa"));
    // The value 100 is the first pixel of the first load; 500 here would mean the refused picture
    // had replaced it.
    EXPECT_EQ(ItemOf(found.get())->GetPixelBuffer()[0], 100u);
    EXPECT_EQ(ItemOf(first.get()), ItemOf(found.get()));
}

TEST(JovImageStore, WithoutGuidGeneratorNewPicturesAreRefusedInsteadOfDisplacingEachOther)
{
    MemoryImageStore store;
    const std::vector<unsigned int> pixels = Pixels(2, 2);
    Handle kept(store.LoadFromPixelBuffer(2, 2, pixels.data()));
    ASSERT_NE(kept, nullptr);
    // The overload without a key draws one from the generator: 32 hex digits and four hyphens,
    // without braces.
    EXPECT_EQ(kept->GetGuid().size(), 36u);
    {
        NoGuidGenerator none;
        // With no generator there is no fresh key to store under, so the load gives null and the
        // count stays at the one picture kept.
        EXPECT_EQ(store.LoadFromPixelBuffer(2, 2, pixels.data()), nullptr);
        EXPECT_EQ(store.LoadFromPixelBuffer(2, 2, pixels.data()), nullptr);
    }
    EXPECT_EQ(store.GetNoItems(), 1u);
    EXPECT_NE(Handle(store.GetByGuid(kept->GetGuid())), nullptr);
}

TEST(JovImageStore, FilesRoundTripUnderFreshKeys)
{
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "picture.raw").string();
    MemoryImageStore store;
    Handle original = Load(store, "aa", 3, 2, 7);
    ASSERT_TRUE(ItemOf(original.get())->Write(path));

    // Loading the same path twice makes two items with different keys, so a file name does not act
    // as a key. Together with "aa" that makes three.
    Handle first(store.LoadFromFile(path));
    Handle second(store.LoadFromFile(path));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->GetGuid(), second->GetGuid());
    EXPECT_EQ(first->GetWidth(), 3u);
    EXPECT_EQ(first->GetHeight(), 2u);
    // Pixels were numbered from 7, so index 5 holds 7 + 5 = 12.
    EXPECT_EQ(ItemOf(first.get())->GetPixelBuffer()[5], 12u);
    EXPECT_EQ(store.GetNoItems(), 3u);

    // A header that promises more pixels than the file holds.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write("\xff\xff\x00\x00\xff\xff\x00\x00\x01\x02", 10);
    // The temporary stream above is closed at the end of its statement, so the bytes are on disk
    // before this load reads them.
    EXPECT_EQ(store.LoadFromFile(path), nullptr);
    EXPECT_EQ(store.GetNoItems(), 3u);
}

TEST(JovImageStore, GetImagesGivesOneNewHandlePerItemInKeyOrderAndClearEmptiesTheStore)
{
    MemoryImageStore store;
    Load(store, "cc");
    Load(store, "aa");
    Load(store, "bb");
    std::vector<std::string> keys;
    // The returned pointers are owned by the caller, hence each is wrapped at once. The handles
    // from the loads are gone, so the new one is the sole user of its item.
    for (const JovImage* image : store.GetImages())
    {
        Handle owned(image);
        keys.push_back(owned->GetGuid());
        EXPECT_EQ(ItemOf(owned.get())->UsageCount(), 1u);
    }
    // The pictures went in as cc, aa, bb; the order comes from the keys, not from loading.
    EXPECT_EQ(keys, (std::vector<std::string>{"aa", "bb", "cc"}));
    store.Clear();
    EXPECT_EQ(store.GetNoItems(), 0u);
    EXPECT_EQ(store.GetByGuid("aa"), nullptr);
}

TEST(JovImage, CloneFindsOrLoadsThePictureInTheTargetStore)
{
    MemoryImageStore source;
    Handle image = Load(source, "{AA}", 2, 2, 40);

    JovEntities::JovFactory target;
    auto* targetStore = new MemoryImageStore();
    // The factory works with this store from now on; the test keeps the plain pointer to look
    // inside and does not delete it.
    target.SetImageStore(targetStore);

    Handle loaded(image->Clone(&target));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(targetStore->GetNoItems(), 1u);
    // Numbered from 40, the pixel at index 3 is 43. The item differs from the source item, so the
    // picture was copied into the target store.
    EXPECT_EQ(ItemOf(loaded.get())->GetPixelBuffer()[3], 43u);
    EXPECT_NE(ItemOf(loaded.get()), ItemOf(image.get()));

    // The key is now present in the target, so the second clone gets a handle to the existing item
    // instead of loading again.
    Handle again(image->Clone(&target));
    EXPECT_EQ(ItemOf(again.get()), ItemOf(loaded.get()));
    EXPECT_EQ(targetStore->GetNoItems(), 1u);

    // A factory without a store and a null factory both give null.
    JovEntities::JovFactory storeless;
    EXPECT_EQ(image->Clone(&storeless), nullptr);
    EXPECT_EQ(image->Clone(nullptr), nullptr);
}
