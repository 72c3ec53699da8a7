// Ties cut and made on both sides.
#include <Database/Associations.h>

#include <Compound/CBddHachure.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Starts with an empty association list, so each tie a test finds is one it made itself.
std::unique_ptr<CBddSeg> Segment(float y)
{
    return std::make_unique<CBddSeg>(5, y, 0, 5, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0);
}

// The kinds come in list order, so comparing the vectors checks the length and order of the list
// as well.
std::vector<int> Kinds(const CBdd& e)
{
    CListAsso list;
    list = e.GetAssoList();
    std::vector<int> kinds;
    for (int32_t i = 1; i <= list.GetCount(); ++i)
        kinds.push_back(list.GetKindAt(i));
    return kinds;
}
} // namespace

TEST(Associations, AddGivesTheEntityThePairEveryTime)
{
    auto a = Segment(0);
    auto b = Segment(1);
    // The entity in the last argument receives the pair of the first argument and the kind. The
    // repeated call must add a second, equal pair instead of merging it with the first.
    GestBddAddAssociation(a.get(), 2, b.get());
    GestBddAddAssociation(a.get(), 2, b.get());
    // With no entity to receive the pair, the call must leave b alone, so its count stays at 2.
    GestBddAddAssociation(b.get(), 1, nullptr);
    ASSERT_EQ(b->GetAssoList().GetCount(), 2);
    EXPECT_EQ(b->GetAssoList().GetTargetAt(2), a.get());
    EXPECT_EQ(Kinds(*b), (std::vector<int>{2, 2}));
}

TEST(Associations, CutTable)
{
    struct Case
    {
        const char* what;
        bool hatch;
        bool withPartner;  // cut only the ties with the first partner
        bool stranger;     // the partner given is tied to nothing
        bool erasedSource; // the first partner is erased
        // Kinds expected after the cut, in the lists of the entity, the first partner and the
        // second partner.
        std::vector<int> own, first, second;
    };
    // Kind 0 marks a cut tie. A hatch starts with {1, 1} and its partners with {3} each; a
    // dependent starts with {2, 4} and its partners with {1} each. Cutting the dependent from its
    // first partner alone thus gives {0, 4}, {0} and {1}. When that partner is erased, only its
    // own side is cut and the dependent keeps {2, 4}.
    const Case cases[] = {
        {"hatch, all", true, false, false, false, {0, 0}, {0}, {0}},
        {"hatch, one partner", true, true, false, false, {0, 1}, {0}, {3}},
        {"dependent, all", false, false, false, false, {0, 0}, {0}, {0}},
        {"dependent, one partner", false, true, false, false, {0, 4}, {0}, {1}},
        {"a partner not tied", false, true, true, false, {2, 4}, {1}, {1}},
        {"erased source", false, true, false, true, {2, 4}, {0}, {1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto first = Segment(0);
        auto second = Segment(10);
        auto stranger = Segment(20);
        std::unique_ptr<CBdd> entity;
        if (c.hatch)
        {
            entity = std::make_unique<CBddHachure>(1, 5, 0, 0, 0, 0, 0, 0, CListAsso(), 0, LineTypes::Cut, 0);
            // Ties are made in both directions, because the cut is expected to change the lists on
            // both sides.
            GestBddAddAssociation(first.get(), 1, entity.get());
            GestBddAddAssociation(second.get(), 1, entity.get());
            GestBddAddAssociation(entity.get(), 3, first.get());
            GestBddAddAssociation(entity.get(), 3, second.get());
        }
        else
        {
            entity = Segment(30);
            GestBddAddAssociation(first.get(), 2, entity.get());
            GestBddAddAssociation(second.get(), 4, entity.get());
            GestBddAddAssociation(entity.get(), 1, first.get());
            GestBddAddAssociation(entity.get(), 1, second.get());
        }
        // Done after the ties are made, so that the cut is the step that meets an erased partner.
        if (c.erasedSource)
            first->SetErased(1, 0);
        // A null partner asks for all ties to be cut. The stranger takes precedence over
        // withPartner, which is also set in that case.
        GestBddCutAssociations(entity.get(), c.stranger ? stranger.get() : c.withPartner ? first.get() : nullptr);
        // Kinds change, lengths and targets stay.
        EXPECT_EQ(Kinds(*entity), c.own);
        EXPECT_EQ(Kinds(*first), c.first);
        EXPECT_EQ(Kinds(*second), c.second);
        EXPECT_EQ(entity->GetAssoList().GetTargetAt(1), first.get());
        EXPECT_EQ(first->GetAssoList().GetTargetAt(1), entity.get());
    }
}

TEST(Associations, TheHatchIsToldItsNewList)
{
    // A hatch without a boundary builds one from the list a tie gives it.
    auto seg = Segment(0);
    CBddHachure hatch(1, 5, 0, 0, 0, 0, 0, 0, CListAsso(), 0, LineTypes::Cut, 0);
    // The empty boundary is the baseline: it shows that the one element counted after the tie
    // comes from the tie, not from the constructor.
    EXPECT_EQ(hatch.GetBoundary().GetCount(), 0);
    GestBddAddAssociation(seg.get(), 1, &hatch);
    EXPECT_EQ(hatch.GetBoundary().GetCount(), 1);
}
