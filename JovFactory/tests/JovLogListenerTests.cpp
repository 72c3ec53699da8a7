/*
 * Compares the console listener's output with exact text and checks that the base listener prints
 * nothing to std::cout.
 */
#include <JovFactory/JovLogListener.h>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace
{
// Runs f with std::cout redirected and returns what it printed.
template <class F>
std::string CaptureCout(F f)
{
    std::ostringstream out;
    std::streambuf* old = std::cout.rdbuf(out.rdbuf());
    f();
    // The old buffer has to be back before out is destroyed, or std::cout would keep a dangling
    // pointer.
    std::cout.rdbuf(old);
    return out.str();
}
} // namespace

TEST(JovConsoleListener, PrintsExactLines)
{
    JovEntities::JovConsoleListener l;
    EXPECT_EQ(CaptureCout([&] { l.writeInfo("done"); }), "INFO : done\n");
    EXPECT_EQ(CaptureCout([&] { l.writeInfo(""); }), "INFO : \n");
    EXPECT_EQ(CaptureCout([&] { l.writeError("a.cpp", 12, "f", "bad"); }),
              "ERROR : \nFile : a.cpp Line : 12 Function : f\nMessage : bad\n");
    // Empty arguments drop no labels, so the line layout stays the same.
    EXPECT_EQ(CaptureCout([&] { l.writeError("", 0, "", ""); }),
              "ERROR : \nFile :  Line : 0 Function : \nMessage : \n");
}

TEST(JovLogListener, BaseSwallowsEverything)
{
    JovEntities::JovLogListener l;
    EXPECT_EQ(CaptureCout([&] {
                  l.writeInfo("x");
                  l.writeError("a", 1, "f", "m");
              }),
              "");
}
