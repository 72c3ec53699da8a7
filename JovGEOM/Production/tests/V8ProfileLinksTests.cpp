#include <Production/ProfileStructure.h>
#include <Files/V8ProfileLinks.h>

#include <Compound/CBddHachure.h>
#include <Compound/CBddProfil.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/CurrentBase.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace
{
ProfileTable TableOf(std::initializer_list<int16_t> values)
{
    ProfileTable table{};
    int32_t i = 0;
    for (int16_t v : values)
        table[i++] = v;
    return table;
}

v8::Record ProfileRecord(int32_t owner, int16_t number, int16_t attribute = 1, int16_t layer = 1)
{
    v8::Record r;
    r.kind = 90;
    r.value = {5, 6, 0, 100, static_cast<float>(owner), 1, 0};
    r.attribute = attribute;
    r.layer = layer;
    r.text = number;
    return r;
}

v8::Record HatchRecord(int32_t profileNumber, int16_t number, int16_t attribute)
{
    v8::Record r;
    r.kind = 49;
    r.value = {1, 2, 0, 100, static_cast<float>(profileNumber), 30, 4};
    r.attribute = attribute;
    r.layer = 1;
    r.text = number;
    return r;
}

class V8ProfileLinksTest : public ::testing::Test
{
protected:
    V8ProfileLinksTest()
    {
        GestBddAttachBase(&db);
        // Entities numbered 12, 15, 20 and 30: the sides of a square and one more.
        const float sides[4][4] = {{10, 0, 0, 10}, {20, 10, 90, 10}, {10, 20, 180, 10}, {50, 50, 0, 1}};
        const int32_t numbers[4] = {12, 15, 20, 30};
        for (int i = 0; i < 4; ++i)
        {
            auto* s = new CBddSeg(sides[i][0], sides[i][1], sides[i][2], sides[i][3], 0, CListAsso(), 1, LineTypes::Cut,
                                  0, -1, -1);
            db.AddEntity(s);
            s->SetNumber(numbers[i]);
            members.push_back(s);
        }
    }
    ~V8ProfileLinksTest() override { GestBddDetachBase(); }

    CBdd* ByNumber(int32_t n)
    {
        for (int32_t key = 1; key <= db.GetCount(); ++key)
            if (db.GetEntityAt(key)->GetNumber() == n)
                return db.GetEntityAt(key);
        return nullptr;
    }

    CSuperBase db;
    std::vector<CBdd*> members;
};
} // namespace

// Adding to the table: a first value, one more of the same owner (right after its marker, so in
// reverse order), and a new owner's group at the end.
TEST(V8AssociationTable, AddingLinks)
{
    V8AssociationTable table;
    V8AddLinkToTable(1, 12, table);
    EXPECT_EQ(table, (V8AssociationTable{3, 1, 10001, 12}));
    V8AddLinkToTable(1, -15, table);
    V8AddLinkToTable(1, 20, table);
    EXPECT_EQ(table, (V8AssociationTable{5, 1, 10001, 20, -15, 12}));
    V8AddLinkToTable(2, 30, table);
    EXPECT_EQ(table, (V8AssociationTable{7, 2, 10001, 20, -15, 12, 10002, 30}));
    V8AddLinkToTable(1, 7, table);
    EXPECT_EQ(table, (V8AssociationTable{8, 2, 10001, 7, 20, -15, 12, 10002, 30}));
}

// A group lists 12, -15 and 20: 15 runs reversed; the next group's marker ends the first; a
// number that names nothing is skipped; an owner without a group links nothing.
TEST_F(V8ProfileLinksTest, MembersFromTheTable)
{
    const ProfileTable table = TableOf({8, 2, 10001, 12, -15, 99, 20, 10002, 30});
    const auto find = [this](int32_t n) { return ByNumber(n); };
    auto* profile = new CBddProfil();
    db.AddEntity(profile);
    EXPECT_EQ(V8LinkProfileMembers(1, table, profile, find), 3);
    EXPECT_EQ(ProfileMemberDirection(members[0], profile), 1);
    EXPECT_EQ(ProfileMemberDirection(members[1], profile), -1);
    EXPECT_EQ(ProfileMemberDirection(members[2], profile), 1);
    EXPECT_EQ(ProfileMemberDirection(members[3], profile), 0);
    CListAsso& list = profile->GetAssoList();
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetTargetAt(1), members[0]);
    EXPECT_EQ(list.GetTargetAt(3), members[2]);

    auto* other = new CBddProfil();
    db.AddEntity(other);
    EXPECT_EQ(V8LinkProfileMembers(3, table, other, find), 0);
    EXPECT_EQ(other->GetAssoList().GetCount(), 0);
    // A marker at the last used value has nothing after it; a table claiming more than it can
    // hold links nothing.
    EXPECT_EQ(V8LinkProfileMembers(2, TableOf({2, 1, 10002}), other, find), 0);
    ProfileTable wild = TableOf({-1, 1, 10002, 30});
    EXPECT_EQ(V8LinkProfileMembers(2, wild, other, find), 0);
    wild[0] = 32000;
    EXPECT_EQ(V8LinkProfileMembers(2, wild, other, find), 0);
}

// Records into the drawing: a profile's fields, the hatch's line type from its attribute bits,
// and what cannot be linked is not created and leaves no link behind.
TEST_F(V8ProfileLinksTest, ProfilesAndHatchesFromTheirRecords)
{
    const ProfileTable table = TableOf({6, 1, 10001, 12, -15, 20, 99});
    struct Case
    {
        int16_t attribute;
        LineType lineType;
        int32_t style;
    };
    const Case cases[] = {{8 + 2, LineTypes::Cut, 2},
                          {16, LineTypes::Construction, 0},
                          {24 + 32 + 7, LineTypes::Crease, 7},
                          {64 + 1, LineTypes::Dimension, 1}};
    std::vector<v8::Record> records = {ProfileRecord(1, 40, 2 * 32 + 6, 12), ProfileRecord(5, 41)};
    int16_t number = 42;
    for (const Case& c : cases)
        records.push_back(HatchRecord(40, number++, c.attribute));
    records.push_back(HatchRecord(41, number++, 8)); // its profile was not built
    records.push_back(HatchRecord(7, number++, 8));  // names no profile
    ASSERT_EQ(V8ReadProfilesAndHatches(table, records.data(), static_cast<int32_t>(records.size())), 1);

    auto* profile = dynamic_cast<CBddProfil*>(ByNumber(40));
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(ByNumber(41), nullptr);
    EXPECT_EQ(profile->GetProfileNumber(), 1);
    EXPECT_EQ(profile->GetLayer(), 3);
    EXPECT_EQ(profile->GetGroup(), 2);
    EXPECT_EQ(profile->GetLineType(), LineTypes::Crease);
    EXPECT_FLOAT_EQ(profile->GetX(), 5.0f);
    EXPECT_EQ(ProfileMemberDirection(members[1], profile), -1);
    // The profile of owner 5 had no group: no member keeps a link to it.
    for (CBdd* m : members)
        EXPECT_LE(m->GetAssoList().GetCount(), 1);

    for (int i = 0; i < 4; ++i)
    {
        auto* hatch = dynamic_cast<CBddHachure*>(ByNumber(42 + i));
        ASSERT_NE(hatch, nullptr) << i;
        EXPECT_EQ(hatch->GetLineType(), cases[i].lineType) << i;
        EXPECT_EQ(hatch->GetAttribute1(), cases[i].style) << i;
        EXPECT_FLOAT_EQ(hatch->GetHatchAngle(), 30.0f);
        EXPECT_FLOAT_EQ(hatch->GetSpacing(), 4.0f);
        EXPECT_EQ(hatch->GetAssoList().GetTargetAt(1), profile);
        EXPECT_EQ(hatch->GetBoundary().GetCount(), 3) << i;
    }
    EXPECT_EQ(ByNumber(46), nullptr);
    EXPECT_EQ(ByNumber(47), nullptr);
    // The profile: three members and four hatches.
    EXPECT_EQ(profile->GetAssoList().GetCount(), 7);
    EXPECT_EQ(db.GetCount(), 4 + 1 + 4);
}

// Into a list (merge and paste): members are looked up there, the new entities appended to it.
TEST_F(V8ProfileLinksTest, ProfilesIntoAList)
{
    CSuperBase list;
    auto* a = new CBddSeg(0, 0, 0, 1, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1);
    auto* b = new CBddSeg(2, 0, 0, 1, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1);
    list.AddEntity(a);
    list.AddEntity(b);
    a->SetNumber(12);
    b->SetNumber(15);
    const v8::Record records[] = {ProfileRecord(1, 3)};
    const int32_t before = db.GetCount();
    ASSERT_EQ(V8ReadProfilesAndHatchesToList(&list, TableOf({4, 1, 10001, 12, 15}), records, 1), 1);
    EXPECT_EQ(db.GetCount(), before);
    ASSERT_EQ(list.GetCount(), 3);
    CBdd* profile = list.GetEntityAt(3);
    EXPECT_EQ(ProfileMemberDirection(a, profile), 1);
    EXPECT_EQ(ProfileMemberDirection(b, profile), 1);
    EXPECT_EQ(ProfileMemberDirection(members[0], profile), 0);
}
