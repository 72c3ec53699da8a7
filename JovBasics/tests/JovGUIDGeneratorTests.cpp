/*
 * Checks the default GUID text for form and uniqueness, then swaps in a counting generator to see
 * that calls reach it. The generator is shared by the whole process, so a test that replaces it
 * must put a default one back.
 */
#include <JovBasics/JovGUIDGenerator.h>

#include <gtest/gtest.h>

#include <regex>
#include <unordered_set>

using JovBasics::JovGUIDGenerator;

namespace
{
class CountingImpl : public JovBasics::JovGUIDGeneratorImpl
{
public:
    mutable int calls = 0;
    std::string GetGUIDString() const override { return "g" + std::to_string(++calls); }
};
} // namespace

TEST(JovGUIDGenerator, DefaultIsUniqueVersion4Text)
{
    const std::regex uuid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::unordered_set<std::string> seen;
    for (int i = 0; i < 100000; ++i)
    {
        const std::string g = JovGUIDGenerator::GetGUIDString();
        // Only the first 1000 are matched against the pattern; length (32 digits and 4 hyphens)
        // and uniqueness are checked for all 100000.
        if (i < 1000)
        {
            ASSERT_TRUE(std::regex_match(g, uuid)) << g;
        }
        ASSERT_EQ(g.size(), 36u);
        ASSERT_TRUE(seen.insert(g).second) << "duplicate " << g;
    }
}

TEST(JovGUIDGenerator, InstalledImplementationIsAskedEveryTimeAndClearLeavesNone)
{
    auto* impl = new CountingImpl;
    JovGUIDGenerator::SetGeneratorImplementation(impl);
    EXPECT_EQ(JovGUIDGenerator::GetGUIDString(), "g1");
    EXPECT_EQ(JovGUIDGenerator::GetGUIDString(), "g2");
    JovGUIDGenerator::Clear();
    // Clearing does not bring the default back: until another generator is set, the text is empty.
    EXPECT_EQ(JovGUIDGenerator::GetGUIDString(), "");
    // Leave the process with the default again for the other tests.
    JovGUIDGenerator::SetGeneratorImplementation(new JovBasics::JovRandomGUIDGeneratorImpl);
    EXPECT_EQ(JovGUIDGenerator::GetGUIDString().size(), 36u);
}
