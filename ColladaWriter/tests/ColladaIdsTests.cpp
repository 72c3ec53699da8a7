/*
 * Checks how names turn into element ids, from the whole string conversion down to the character
 * table under it, and then the table that keeps ids distinct. ColladaIdTable is asked by kind,
 * entity address and name, and its answers build on the ids it has already given out. The order of
 * the GetId calls in the last test is therefore part of what it checks.
 */
#include <ColladaWriter/ColladaIds.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
struct IdCase
{
    const char* what;
    std::string name;
    std::string id;
};

TEST(ColladaIds, NamesBecomeIdsAnXmlIdAndAnAddressCanHold)
{
    // The names are UTF-8 bytes in hex escapes. A literal is split where the next letter is itself
    // a hex digit, since an escape would otherwise swallow the "e" after \x9F.
    const IdCase cases[] = {
        {"empty name", "", "_"},
        {"leading digit", "2 lids", "_2_lids"},
        {"digit elsewhere", "lid 2", "lid_2"},
        {"sharp s",
         "Stra\xC3\x9F"
         "e 2",
         "Strasse_2"},
        {"two sharp s", "\xC3\x9F\xC3\x9F", "ssss"},
        {"accented small vowels and n",
         "\xC3\xA0\xC3\xA1\xC3\xA4\xC3\xA8\xC3\xA9\xC3\xAB\xC3\xAD\xC3\xAF\xC3\xB1\xC3\xB6\xC3\xBA\xC3\xBC",
         "aaaeeeiinouu"},
        {"letters outside the table stay",
         "Bo\xC3\xAEte pli\xC3\xA9"
         "e",
         "Bo\xC3\xAEte_pliee"},
        {"capitals unchanged", "\xC3\x84\xC3\x89 Box", "\xC3\x84\xC3\x89_Box"},
        {"slash, hash and colon", "a/b#c:d", "a_b_c_d"},
        {"brackets and other punctuation", "lid (top), 50%", "lid__top___50_"},
        {"point and hyphen stay", "v1.2-b", "v1.2-b"},
        {"tab, line break and no-break space",
         "a\tb\nc\xC2\xA0"
         "d",
         "a_b_c_d"},
        {"control character",
         std::string("a\x01"
                     "b"),
         "a_b"},
        {"byte that is no UTF-8",
         "a\xE9"
         "b",
         "a_b"},
        {"cut-off sequence at the end", "ab\xC3", "ab_"},
        {"leading hyphen cannot start an id", "-x", "_-x"},
        {"only a blank", " ", "_"},
    };
    for (const IdCase& c : cases)
        EXPECT_EQ(Collada::MakeColladaId(c.name), c.id) << c.what;
}

TEST(ColladaIds, TheTableTurnsCodePointsNotBytes)
{
    const Collada::translate_characters table;
    // The table takes one code point at a time: é is the two bytes C3 A9 in a string but the
    // single value U+00E9 here.
    EXPECT_EQ(table(U' '), U'_');
    EXPECT_EQ(table(U'\u00E9'), U'e');
    EXPECT_EQ(table(U'\u00C9'), U'\u00C9');
    EXPECT_EQ(table(U'\u00E2'), U'\u00E2');
    // An empty string stays empty at this stage; the "_" for an empty name comes from
    // MakeColladaId.
    EXPECT_EQ(Collada::TranslateIdCharacters(""), "");
}

TEST(ColladaIds, EntitiesWhoseNamesMeetGetDistinctIdsAndKeepThem)
{
    Collada::ColladaIdTable ids;
    // All four hold 0, so only their addresses tell the entities apart.
    const int first = 0, second = 0, third = 0, fourth = 0;
    EXPECT_EQ(ids.GetId("solid", &first, "a b"), "a_b");
    EXPECT_EQ(ids.GetId("solid", &second, "a_b"), "a_b_2");
    // A later name that reads like a suffixed form does not take it over.
    EXPECT_EQ(ids.GetId("solid", &third, "a_b_2"), "a_b_2_2");
    // One entity always gets its first form.
    EXPECT_EQ(ids.GetId("solid", &second, "a_b"), "a_b_2");
    EXPECT_EQ(ids.GetId("solid", &first, "a b"), "a_b");
    // Kinds are apart: their ids differ by their own prefixes and suffixes.
    EXPECT_EQ(ids.GetId("shape", &fourth, "a_b"), "a_b");
    // The same entity already has "a_b" as a shape, yet as a solid it is new and gets an id from
    // the name passed here.
    EXPECT_EQ(ids.GetId("solid", &fourth, ""), "_");
}
} // namespace
