/*
 * Checks the texture wrappers of a shape: the single one that holds one picture and the multi one
 * that lays out items over a flat board. The tests follow ownership through live-object counters,
 * picture use through an in-memory store, and change notices through the cached renderer object
 * that a modification drops. Wrappers can be made only while a wrapper factory is installed, so
 * the tests set one up before the first wrapper or shape. Stores are declared ahead of the
 * wrappers that use their pictures, so that they are destroyed after them.
 */
#include "BoardFixture.h"

#include <JovFactory/JovImage.h>
#include <JovFactory/JovTITexture.h>
#include <JovFactory/JovTextureItem.h>

#include <TestSupport/CapturingAppender.h>
#include <TestSupport/MemoryImageStore.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using BoardTests::MessageOf;
using JovEntities::JovTextureItem;
using JovEntities::JovTextureWrapperBase;
using JovEntities::JovTextureWrapperMulti;
using JovEntities::JovTextureWrapperSingle;

namespace
{
// Counts the live objects of a kind through a shared counter.
struct Alive
{
    explicit Alive(int& count) : _count(count) { ++_count; }
    ~Alive() { --_count; }
    // The counter is held by reference and must outlive the counted object. Pass the counter on
    // and not an Alive: an implicit copy would not count up, yet its destructor would count down.
    int& _count;
};

// A cached renderer object whose destruction can be seen: the counter falls when the member is
// destroyed with it.
class CountedTexture : public JovEntities::JovTITexture
{
public:
    explicit CountedTexture(int& alive) : _alive(alive) {}

private:
    Alive _alive;
};

// Adds the same counting to the stub factory, so a test can tell when the installed factory is
// deleted.
class CountedFactory : public BoardTests::StubWrapperFactory
{
public:
    explicit CountedFactory(int& alive) : _alive(alive) {}

private:
    Alive _alive;
};

// A document with an in-memory image store holding pictures by key.
struct ImageDocument
{
    // The document is constructed before the body runs, so it can be handed the store there. The
    // raw pointer is kept for the tests to query and is not deleted here.
    ImageDocument() : store(new TestSupport::MemoryImageStore()) { document.SetImageStore(store); }

    // Puts a picture of one uniform colour in the store under the given key. The callers either
    // pass the returned image on to a wrapper or an item, or delete it.
    const JovEntities::JovImage* Add(const std::string& guid, unsigned int width, unsigned int height)
    {
        // One factor is widened first, so the pixel count is multiplied in size_t and not in
        // unsigned int.
        const std::vector<unsigned int> pixels(static_cast<std::size_t>(width) * height, 0xff336699u);
        return store->LoadFromPixelBuffer(guid, width, height, pixels.data());
    }
    bool IsUsed(const std::string& guid) const { return store->GetUsedImages().count(guid) != 0; }

    JovEntities::JovFactory document;
    TestSupport::MemoryImageStore* store;
};

// A board of one face whose flat outline spans (x0, y0) to (x1, y1).
struct OneFaceBoard
{
    OneFaceBoard(double x0, double y0, double x1, double y1)
        : shape(std::make_unique<JovEntities::JovShapeFoldable>(1, &document))
    {
        auto* face = new JovEntities::JovFace(1);
        face->AddLoop(BoardTests::Rectangle(x0, y0, x1, y1));
        shape->AddFace(face);
        shape->SetAnchoredFace(face);
    }
    JovTextureWrapperMulti& Interior() { return *shape->GetTextureWrapper(CGAL::eSide::INTERIOR); }

    // Member order matters: the wrapper factory is in place before the shape is built, and the
    // shape is destroyed before the document and the factory scope.
    BoardTests::WrapperFactoryScope wrappers;
    JovEntities::JovFactory document;
    std::unique_ptr<JovEntities::JovShapeFoldable> shape;
};

// Makes an unrotated item. The tests hand each result to AddTextureItem and do not delete it
// themselves.
JovTextureItem* Item(double x, double y, double width, double height)
{
    auto* item = new JovTextureItem();
    item->SetPosition(Point_2(x, y), 0);
    item->SetDimensions(width, height);
    return item;
}

// Whether an operation on the wrapper called its SetModified, seen from the cached renderer
// object that SetModified drops.
template <class Op>
bool CallsSetModified(JovTextureWrapperBase& wrapper, Op&& op)
{
    // The counter is local, so the planted texture must be gone before the function returns.
    int alive = 0;
    wrapper.SetCachedTITexture(new CountedTexture(alive));
    op();
    // Read before the clean-up below, which would destroy the texture in either case and hide the
    // answer.
    const bool dropped = alive == 0;
    // Destroys the texture if the operation left it in place; otherwise it would later count down
    // through a reference to a dead local.
    wrapper.SetCachedTITexture(nullptr);
    return dropped;
}
} // namespace

TEST(JovTextureWrapperBase, TextureTypeTexts)
{
    // Case is ignored, but the whole text has to match: a longer word or a leading blank gives
    // TEXTURE_NONE.
    const std::vector<std::pair<std::string, JovTextureWrapperBase::enuTextureType>> parsed = {
        {"TEXTURE_NONE", JovTextureWrapperBase::TEXTURE_NONE},
        {"texture_fill", JovTextureWrapperBase::TEXTURE_FILL},
        {"Texture_Repeat", JovTextureWrapperBase::TEXTURE_REPEAT},
        {"TEXTURE_FILLED", JovTextureWrapperBase::TEXTURE_NONE},
        {" TEXTURE_FILL", JovTextureWrapperBase::TEXTURE_NONE},
        {"", JovTextureWrapperBase::TEXTURE_NONE},
    };
    for (const auto& [text, type] : parsed)
        EXPECT_EQ(JovTextureWrapperBase::StringToTextureType(text), type) << text;

    EXPECT_EQ(JovTextureWrapperBase::TextureTypeToString(JovTextureWrapperBase::TEXTURE_FILL), "TEXTURE_FILL");
    EXPECT_EQ(JovTextureWrapperBase::TextureTypeToString(JovTextureWrapperBase::TEXTURE_REPEAT), "TEXTURE_REPEAT");
    EXPECT_EQ(JovTextureWrapperBase::TextureTypeToString(JovTextureWrapperBase::TEXTURE_NONE), "TEXTURE_NONE");
    // The cast value 7 falls back to the text for no texture and does not raise an error.
    EXPECT_EQ(JovTextureWrapperBase::TextureTypeToString(static_cast<JovTextureWrapperBase::enuTextureType>(7)),
              "TEXTURE_NONE");
}

TEST(JovTextureWrapperBase, TheInstalledFactoryIsOwnedAndDeletedWhenReplaced)
{
    int alive = 0;
    auto* first = new CountedFactory(alive);
    JovTextureWrapperBase::SetInstanceFactory(first);
    // Installing the factory that is already installed must not delete it, or the wrapper made
    // below would come from a dead object.
    JovTextureWrapperBase::SetInstanceFactory(first);
    EXPECT_EQ(alive, 1);
    // This wrapper is made while a factory exists and outlives it, which the clone check at the
    // end relies on.
    std::unique_ptr<JovTextureWrapperSingle> made(JovTextureWrapperSingle::Instantiate());
    EXPECT_NE(made, nullptr);

    // The new factory is constructed before the old one is deleted, so the count passes through 2
    // and returns to 1.
    JovTextureWrapperBase::SetInstanceFactory(new CountedFactory(alive));
    EXPECT_EQ(alive, 1);
    JovTextureWrapperBase::SetInstanceFactory(nullptr);
    EXPECT_EQ(alive, 0);

    const std::string none = "No JovTextureWrapperFactory defined to instantiate JovTextureWrappers";
    // The delete frees the wrapper in case the call returns one instead of throwing.
    EXPECT_EQ(MessageOf([] { delete JovTextureWrapperSingle::Instantiate(); }), none);
    EXPECT_EQ(MessageOf([] { delete JovTextureWrapperMulti::Instantiate(); }), none);
    // Cloning an existing wrapper needs the installed factory too, so it fails with the same
    // message as making a new one.
    EXPECT_EQ(MessageOf([&] { delete made->Clone(nullptr); }), none);
}

TEST(JovTextureWrapperBase, TheInstanceCounterFollowsLiveWrappers)
{
    // The counter is shared by all wrappers in the process, so the checks compare with its value
    // at the start and not with zero.
    const unsigned int before = JovTextureWrapperBase::GetCount();
    {
        OneFaceBoard board(0, 0, 10, 10);
        EXPECT_EQ(JovTextureWrapperBase::GetCount(), before + 3); // two sides and the edge
        std::unique_ptr<JovTextureWrapperBase> copy(board.Interior().Clone(&board.document));
        EXPECT_EQ(JovTextureWrapperBase::GetCount(), before + 4);
        // The copied shape brings three wrappers of its own: 4 + 3 = 7. Both copies are declared
        // after the board, so they are destroyed before the document they were cloned into.
        std::unique_ptr<JovEntities::JovEntity> shapeCopy(board.shape->Clone(&board.document));
        EXPECT_EQ(JovTextureWrapperBase::GetCount(), before + 7);
    }
    EXPECT_EQ(JovTextureWrapperBase::GetCount(), before);
}

TEST(JovTextureWrapperBase, CachedObjectsAndTextureNames)
{
    BoardTests::WrapperFactoryScope wrappers;
    std::unique_ptr<JovTextureWrapperSingle> wrapper(JovTextureWrapperSingle::Instantiate());
    int alive = 0;
    auto* first = new CountedTexture(alive);
    wrapper->SetCachedTITexture(first);
    // Setting the same object again must keep it; deleting the old one without comparing would
    // leave a dangling pointer.
    wrapper->SetCachedTITexture(first);
    EXPECT_EQ(alive, 1);
    wrapper->SetCachedTITexture(new CountedTexture(alive));
    EXPECT_EQ(alive, 1); // the replaced object is destroyed
    wrapper->ClearTextures();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(wrapper->GetCachedTITexture(), nullptr);

    TestSupport::CapturingAppender log;
    // These made-up addresses serve as distinct keys only; the test never reads through them.
    const auto* rendererA = reinterpret_cast<const JovEntities::JovGraphics*>(0x10);
    const auto* rendererB = reinterpret_cast<const JovEntities::JovGraphics*>(0x20);
    unsigned int id = 99;
    EXPECT_FALSE(wrapper->FindTextureId(rendererA, id));
    // A failed lookup leaves the output as it was, so the 99 set above survives.
    EXPECT_EQ(id, 99u);
    wrapper->SetTextureId(rendererA, 7);
    // A second name for the same renderer replaces the first, and the lookup below gives 8.
    wrapper->SetTextureId(rendererA, 8);
    EXPECT_TRUE(log.Contains(nsCLog::INFO, "JovEntities::JovTextureWrapperBase::SetTextureId", "Texture Id = 7"));
    // Each of the two SetTextureId calls logs one message, and the failed lookup before them logs
    // none.
    EXPECT_EQ(log.Count(), 2u);
    EXPECT_TRUE(wrapper->FindTextureId(rendererA, id));
    EXPECT_EQ(id, 8u);
    EXPECT_FALSE(wrapper->FindTextureId(rendererB, id));
}

TEST(JovTextureWrapperBase, ARendererTakesItsNamesBackFromEveryLiveWrapper)
{
    BoardTests::WrapperFactoryScope wrappers;
    std::unique_ptr<JovTextureWrapperSingle> first(JovTextureWrapperSingle::Instantiate());
    std::unique_ptr<JovTextureWrapperSingle> second(JovTextureWrapperSingle::Instantiate());
    std::unique_ptr<JovTextureWrapperSingle> gone(JovTextureWrapperSingle::Instantiate());
    const auto* rendererA = reinterpret_cast<const JovEntities::JovGraphics*>(0x10);
    const auto* rendererB = reinterpret_cast<const JovEntities::JovGraphics*>(0x20);
    first->SetTextureId(rendererA, 3);
    first->SetTextureId(rendererB, 4);
    second->SetTextureId(rendererA, 5);
    gone->SetTextureId(rendererA, 6);
    // Destroying the wrapper takes it out of the collection, so its name 6 must be missing from
    // the result.
    gone.reset();
    std::vector<unsigned int> names = JovTextureWrapperBase::TakeTextureIds(rendererA);
    // The order in which the wrappers are visited is not part of the check, so the names are
    // sorted first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<unsigned int>{3, 5}));
    unsigned int id = 0;
    EXPECT_FALSE(first->FindTextureId(rendererA, id));
    EXPECT_FALSE(second->FindTextureId(rendererA, id));
    // Taking the names of one renderer leaves those of another in the same wrapper.
    EXPECT_TRUE(first->FindTextureId(rendererB, id));
    EXPECT_EQ(id, 4u);
    // The first call removed the names it returned, so a second one finds nothing.
    EXPECT_TRUE(JovTextureWrapperBase::TakeTextureIds(rendererA).empty());
}

TEST(JovTextureWrapperSingle, AspectRatioIsWidthOverHeight)
{
    BoardTests::WrapperFactoryScope wrappers;
    ImageDocument images;
    std::unique_ptr<JovTextureWrapperSingle> wrapper(JovTextureWrapperSingle::Instantiate());
    // Without an image the ratio is 0, not the result of dividing zero by zero.
    EXPECT_EQ(wrapper->GetAspectRatio(), 0.0);
    EXPECT_EQ(wrapper->GetPixelWidth(), 0u);
    EXPECT_EQ(wrapper->GetGuid(), "");

    wrapper->SetImage(images.Add("wide", 300, 200));
    EXPECT_DOUBLE_EQ(wrapper->GetAspectRatio(), 1.5);
    EXPECT_EQ(wrapper->GetPixelWidth(), 300u);
    EXPECT_EQ(wrapper->GetPixelHeight(), 200u);
    wrapper->SetImage(images.Add("tall", 200, 300));
    EXPECT_DOUBLE_EQ(wrapper->GetAspectRatio(), 200.0 / 300.0);
}

TEST(JovTextureWrapperSingle, ReplacingTheImageReleasesTheOldPicture)
{
    BoardTests::WrapperFactoryScope wrappers;
    ImageDocument images;
    std::unique_ptr<JovTextureWrapperSingle> wrapper(JovTextureWrapperSingle::Instantiate());
    wrapper->SetImage(images.Add("old", 2, 2));
    // Setting an image also switches the type to repeat, and setting null below switches it back
    // to none.
    EXPECT_EQ(wrapper->GetTextureType(), JovTextureWrapperBase::TEXTURE_REPEAT);
    EXPECT_TRUE(images.IsUsed("old"));

    wrapper->SetImage(images.Add("new", 2, 2));
    EXPECT_FALSE(images.IsUsed("old")); // no longer saved with the design
    EXPECT_TRUE(images.IsUsed("new"));
    EXPECT_EQ(wrapper->GetGuid(), "new");

    wrapper->SetImage(nullptr);
    EXPECT_FALSE(images.IsUsed("new"));
    EXPECT_EQ(wrapper->GetTextureType(), JovTextureWrapperBase::TEXTURE_NONE);
}

TEST(JovTextureWrapperSingle, InstantiateByGuidTakesThePictureFromTheDocumentStore)
{
    BoardTests::WrapperFactoryScope wrappers;
    ImageDocument images;
    // Deleting the returned image leaves the picture in the store, where the lookup by key still
    // finds it.
    delete images.Add("0a1b", 4, 2);

    // The braces and the capitals do not matter: this finds the picture stored as 0a1b.
    std::unique_ptr<JovTextureWrapperSingle> found(JovTextureWrapperSingle::Instantiate("{0A1B}", &images.document));
    ASSERT_NE(found->GetImage(), nullptr);
    EXPECT_EQ(found->GetTextureType(), JovTextureWrapperBase::TEXTURE_REPEAT);
    EXPECT_EQ(found->GetPixelWidth(), 4u);

    // An unknown key still yields a wrapper, with no image and no texture type, so callers have to
    // check the image and not the wrapper.
    std::unique_ptr<JovTextureWrapperSingle> missing(JovTextureWrapperSingle::Instantiate("ffff", &images.document));
    EXPECT_EQ(missing->GetImage(), nullptr);
    EXPECT_EQ(missing->GetTextureType(), JovTextureWrapperBase::TEXTURE_NONE);

    std::unique_ptr<JovTextureWrapperSingle> blank(JovTextureWrapperSingle::Instantiate("", &images.document));
    EXPECT_EQ(blank->GetImage(), nullptr);

    // This document is given no image store, and the lookup then ends without an image as well.
    JovEntities::JovFactory storeless;
    std::unique_ptr<JovTextureWrapperSingle> noStore(JovTextureWrapperSingle::Instantiate("0a1b", &storeless));
    EXPECT_EQ(noStore->GetImage(), nullptr);
}

TEST(JovTextureWrapperSingle, CloneCarriesTypeAndPictureIntoTheTargetButNoParent)
{
    // Stores outlive the shapes and wrappers whose handles point into them.
    ImageDocument source;
    ImageDocument target;
    BoardTests::ThreePanelBoard board;
    JovTextureWrapperSingle* edge = board.shape->GetTextureWrapperEdge();
    edge->SetImage(source.Add("0a1b", 3, 3));

    // Clone returns the base type, so the cast below also proves that the copy is of the single
    // kind.
    std::unique_ptr<JovTextureWrapperBase> clone(edge->Clone(&target.document));
    auto* single = dynamic_cast<JovTextureWrapperSingle*>(clone.get());
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetParent(), nullptr);
    EXPECT_EQ(single->GetTextureType(), JovTextureWrapperBase::TEXTURE_REPEAT);
    EXPECT_EQ(single->GetGuid(), "0a1b");
    // The picture itself has arrived in the target's store, so the clone does not depend on the
    // source document for it.
    EXPECT_EQ(target.store->GetNoItems(), 1u);
    EXPECT_EQ(MessageOf([&] { single->Write("x.png", 90, false, false); }),
              "JovTextureWrapperSingle::Write() not implemented.");
}

TEST(JovTextureWrapperSingle, ChangesMarkTheParentShapeModified)
{
    ImageDocument images;
    BoardTests::ThreePanelBoard board;
    // Building the board may leave the shape modified; clearing the flag here ties the check below
    // to SetImage.
    board.shape->SetModified(false);
    board.shape->GetTextureWrapperEdge()->SetImage(images.Add("aa", 1, 1));
    EXPECT_TRUE(board.shape->IsModified());
}

TEST(JovTextureWrapperMulti, FillModeSpansTheFlatLayout)
{
    OneFaceBoard board(-10, -20, 90, 30);
    JovTextureWrapperMulti& wrapper = board.Interior();
    wrapper.SetTextureType(JovTextureWrapperBase::TEXTURE_FILL);
    // The flat outline runs from -10 to 90 and from -20 to 30, hence 100 by 50 with its origin at
    // the lowest corner.
    EXPECT_DOUBLE_EQ(wrapper.GetWidth(), 100);
    EXPECT_DOUBLE_EQ(wrapper.GetHeight(), 50);
    EXPECT_EQ(wrapper.GetOrigin(), Point_2(-10, -20));

    Point_2 tex;
    // The origin is subtracted before dividing by the size: (40 + 10) / 100 = 0.5 and (5 + 20) /
    // 50 = 0.5.
    ASSERT_TRUE(wrapper.GetTexCoordinates(Point_2(40, 5), CGAL::eSide::INTERIOR, tex));
    EXPECT_EQ(tex, Point_2(0.5, 0.5));
    // Asking for the exterior side does not mirror the result here: the far corner still gives 1
    // in x, where a mirrored one would give 0.
    ASSERT_TRUE(wrapper.GetTexCoordinates(Point_2(90, 30), CGAL::eSide::EXTERIOR, tex));
    EXPECT_EQ(tex, Point_2(1, 1));
}

TEST(JovTextureWrapperMulti, RepeatModeTilesFromTheOrigin)
{
    OneFaceBoard board(0, 0, 10, 10);
    JovTextureWrapperMulti& wrapper = board.Interior();
    wrapper.SetTextureType(JovTextureWrapperBase::TEXTURE_REPEAT);
    wrapper.AddTextureItem(Item(0, 0, 400, 100));
    // The item is four times as wide as it is high, so a global width of 200 gives a tile height
    // of 200 x 100 / 400 = 50.
    wrapper.SetGlobalWidth(200);
    wrapper.ComputeMinMaxItems();
    EXPECT_DOUBLE_EQ(wrapper.GetWidth(), 200);
    EXPECT_DOUBLE_EQ(wrapper.GetHeight(), 50);

    // Coordinates are not wrapped into 0 to 1: x = 300 over a width of 200 gives 1.5, and x = -100
    // gives -0.5.
    const std::vector<std::pair<Point_2, Point_2>> cases = {
        {Point_2(100, 25), Point_2(0.5, 0.5)},
        {Point_2(300, 75), Point_2(1.5, 1.5)},
        {Point_2(-100, 0), Point_2(-0.5, 0)},
    };
    for (const auto& [point, expected] : cases)
    {
        Point_2 tex;
        ASSERT_TRUE(wrapper.GetTexCoordinates(point, CGAL::eSide::INTERIOR, tex));
        EXPECT_EQ(tex, expected) << point;
    }

    // A zero width cannot be divided by, so the call returns false and leaves the output point
    // alone.
    wrapper.SetGlobalWidth(0);
    Point_2 untouched(7, 7);
    EXPECT_FALSE(wrapper.GetTexCoordinates(Point_2(1, 1), CGAL::eSide::INTERIOR, untouched));
    EXPECT_EQ(untouched, Point_2(7, 7));
}

TEST(JovTextureWrapperMulti, RepeatModeWithoutItemsHasNoHeightButStillAnswers)
{
    OneFaceBoard board(0, 0, 10, 10);
    JovTextureWrapperMulti& wrapper = board.Interior();
    wrapper.SetTextureType(JovTextureWrapperBase::TEXTURE_REPEAT);
    wrapper.SetGlobalWidth(200);
    wrapper.ComputeMinMaxItems();
    // Without items there are no proportions to derive a height from, and it becomes NaN. The x
    // coordinate needs the width only, 100 / 200 = 0.5; y is left unchecked.
    EXPECT_TRUE(std::isnan(wrapper.GetHeight()));
    Point_2 tex;
    EXPECT_TRUE(wrapper.GetTexCoordinates(Point_2(100, 0), CGAL::eSide::INTERIOR, tex));
    EXPECT_DOUBLE_EQ(tex.x(), 0.5);
}

TEST(JovTextureWrapperMulti, NoTextureModeRefusesCoordinates)
{
    OneFaceBoard board(0, 0, 10, 10);
    Point_2 tex;
    // Asking for coordinates without a texture throws, unlike the zero width in repeat mode, which
    // returns false.
    EXPECT_EQ(MessageOf([&] { board.Interior().GetTexCoordinates(Point_2(1, 1), CGAL::eSide::INTERIOR, tex); }),
              "TEXTURE_NONE mode : cannot get texture coordinates ");
    EXPECT_EQ(MessageOf([&] { board.Interior().Write("x.png", 90, false, false); }),
              "JovTextureWrapperMulti::Write() not implemented.");
}

TEST(JovTextureWrapperMulti, ItemListOperationsAndTheirModifications)
{
    OneFaceBoard board(0, 0, 10, 10);
    JovTextureWrapperMulti& wrapper = board.Interior();
    JovTextureItem* a = Item(0, 0, 1, 1);
    JovTextureItem* b = Item(1, 0, 1, 1);
    JovTextureItem* c = Item(2, 0, 1, 1);
    for (JovTextureItem* item : {a, b, c})
        EXPECT_TRUE(CallsSetModified(wrapper, [&] { wrapper.AddTextureItem(item); }));
    // Reads the list afresh at each call, so it can be compared after every move.
    auto order = [&] {
        std::vector<const JovTextureItem*> items;
        for (unsigned int i = 0; i < wrapper.GetItemCount(); ++i)
            items.push_back(wrapper.GetItemAtIndex(i));
        return items;
    };
    EXPECT_EQ(wrapper.GetItemAtIndex(3), nullptr);

    // The first item cannot go up nor the last one down; such a call changes nothing and sends no
    // notice.
    EXPECT_FALSE(CallsSetModified(wrapper, [&] { wrapper.MoveTextureItemUp(a); }));
    EXPECT_FALSE(CallsSetModified(wrapper, [&] { wrapper.MoveTextureItemDown(c); }));
    EXPECT_EQ(order(), (std::vector<const JovTextureItem*>{a, b, c}));
    // Up swaps an item with the one before it, so a, b, c becomes a, c, b; moving a down then
    // gives c, a, b.
    EXPECT_TRUE(CallsSetModified(wrapper, [&] { wrapper.MoveTextureItemUp(c); }));
    EXPECT_EQ(order(), (std::vector<const JovTextureItem*>{a, c, b}));
    EXPECT_TRUE(CallsSetModified(wrapper, [&] { wrapper.MoveTextureItemDown(a); }));
    EXPECT_EQ(order(), (std::vector<const JovTextureItem*>{c, a, b}));

    // Removing an item that was never added still sends a notice but leaves the list alone. The
    // item lives on the stack, so the wrapper must not delete it.
    JovTextureItem stranger;
    EXPECT_TRUE(CallsSetModified(wrapper, [&] { wrapper.RemoveTextureItem(&stranger); }));
    EXPECT_EQ(wrapper.GetItemCount(), 3u);
    EXPECT_TRUE(CallsSetModified(wrapper, [&] { wrapper.RemoveTextureItem(a); }));
    EXPECT_EQ(order(), (std::vector<const JovTextureItem*>{c, b}));
    // A change made on the item itself reaches the wrapper that lists it.
    EXPECT_TRUE(CallsSetModified(wrapper, [&] { c->SetInversed(true, false); }));
    EXPECT_TRUE(CallsSetModified(wrapper, [&] { wrapper.RemoveAllTextureItems(); }));
    EXPECT_EQ(wrapper.GetItemCount(), 0u);
    // The pixel size is stored without a notice, so the cached renderer object survives it.
    EXPECT_FALSE(CallsSetModified(wrapper, [&] { wrapper.SetPixelSize(512, 256); }));
    EXPECT_EQ(wrapper.GetPixelWidth(), 512u);
}

TEST(JovTextureWrapperMulti, ImagesAddedAsItemsCoverTheLayout)
{
    ImageDocument images;
    OneFaceBoard board(-10, -20, 90, 30);
    JovTextureWrapperMulti& wrapper = board.Interior();
    wrapper.SetTextureType(JovTextureWrapperBase::TEXTURE_FILL);
    // Adding an image instead of an item makes the item here, placed at the layout's origin and
    // stretched to its 100 by 50.
    wrapper.AddTextureItem(images.Add("aa", 400, 100));
    JovTextureItem* item = wrapper.GetItemAtIndex(0);
    EXPECT_EQ(item->GetPosition(), Point_2(-10, -20));
    EXPECT_DOUBLE_EQ(item->GetWidth(), 100);
    EXPECT_DOUBLE_EQ(item->GetHeight(), 50);

    item->SetProportionFixed(true);
    EXPECT_DOUBLE_EQ(item->GetHeight(), 25); // 100 x 100 / 400
    // The item is moved, turned and shrunk first, so that Autofit has position, angle and width to
    // restore.
    item->SetPosition(Point_2(5, 5), 30);
    item->SetDimensions(1, 1);
    item->Autofit();
    EXPECT_EQ(item->GetPosition(), Point_2(-10, -20));
    EXPECT_EQ(item->GetAngle(), 0);
    EXPECT_DOUBLE_EQ(item->GetWidth(), 100);

    // Replacing the picture of an item releases the old one, and removing the item releases the
    // new one. The item pointer is not used after the removal.
    item->SetImage(images.Add("bb", 1, 1));
    EXPECT_FALSE(images.IsUsed("aa"));
    wrapper.RemoveTextureItem(item);
    EXPECT_FALSE(images.IsUsed("bb"));
}

TEST(JovTextureWrapperMulti, CloneCopiesTheLayoutAndItemsButNotTheRendererState)
{
    ImageDocument source;
    ImageDocument target;
    OneFaceBoard board(0, 0, 40, 20);
    JovTextureWrapperMulti& wrapper = board.Interior();
    wrapper.SetTextureType(JovTextureWrapperBase::TEXTURE_FILL);
    const float colour[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    wrapper.SetBackgroundColor(colour);
    // The pixel size differs from the 40 by 20 layout, so the checks on the clone cannot confuse
    // the two.
    wrapper.SetPixelSize(256, 128);
    wrapper.AddTextureItem(source.Add("aa", 2, 2));
    wrapper.GetItemAtIndex(0)->SetInversed(false, true);
    // Null is used as the renderer key, and the clone is asked for the same key below to show that
    // names are not copied.
    wrapper.SetTextureId(nullptr, 5);

    std::unique_ptr<JovTextureWrapperBase> copy(wrapper.Clone(&target.document));
    auto* clone = dynamic_cast<JovTextureWrapperMulti*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetParent(), nullptr);
    EXPECT_EQ(clone->GetTextureType(), JovTextureWrapperBase::TEXTURE_FILL);
    EXPECT_EQ(clone->GetPixelWidth(), 256u);
    // The clone has no parent to measure, yet it reports the size of the source's layout.
    EXPECT_DOUBLE_EQ(clone->GetWidth(), 40);
    EXPECT_DOUBLE_EQ(clone->GetHeight(), 20);
    float copied[4] = {};
    clone->GetBackgroundColor(copied);
    EXPECT_EQ(std::vector<float>(copied, copied + 4), std::vector<float>(colour, colour + 4));
    ASSERT_EQ(clone->GetItemCount(), 1u);
    // The items are copied and not shared, so source and clone each have their own list to change.
    EXPECT_NE(clone->GetItemAtIndex(0), wrapper.GetItemAtIndex(0));
    EXPECT_TRUE(clone->GetItemAtIndex(0)->InversedY());
    EXPECT_TRUE(target.IsUsed("aa"));
    unsigned int id = 0;
    EXPECT_FALSE(clone->FindTextureId(nullptr, id));

    // The cloned item reports to the clone, not to the source.
    EXPECT_TRUE(CallsSetModified(*clone, [&] { clone->GetItemAtIndex(0)->SetInversed(true, true); }));
    // The arguments differ from those of the call before, so the item does change again, and the
    // source still gets no notice.
    EXPECT_FALSE(CallsSetModified(wrapper, [&] { clone->GetItemAtIndex(0)->SetInversed(false, false); }));
}
