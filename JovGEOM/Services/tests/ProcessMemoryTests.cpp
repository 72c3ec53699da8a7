// Memory freed by one whole-sheet command is taken again by the next without faulting its pages in
// once more.
#include <Services/ProcessMemory.h>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstring>
#include <memory>

#if !defined(JOV_ADDRESS_SANITIZER)
namespace
{
long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// The faults taken while an array of that size is made, filled and freed.
long FaultsOfAnArray(std::size_t bytes)
{
    const long before = PageFaults();
    {
        std::unique_ptr<char[]> array(new char[bytes]);
        std::memset(array.get(), 1, bytes);
        // Read back, so that the fill is not left out.
        EXPECT_EQ(array[bytes - 1], 1);
    }
    return PageFaults() - before;
}
} // namespace
#endif

TEST(ProcessMemory, AnArrayFreedIsTakenAgainWithoutFaults)
{
#if defined(JOV_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the sanitizer's allocator takes no settings";
#else
    ASSERT_TRUE(KeepFreedMemory());
    constexpr std::size_t kBytes = std::size_t{96} << 20; // past the 32 MB the allocator maps alone
    const long first = FaultsOfAnArray(kBytes);
    const long again = FaultsOfAnArray(kBytes);
    EXPECT_GT(first, 0);
    // Its pages were kept: a handful of faults at most, where handing them back takes 24 576.
    EXPECT_LT(again, 256) << "first time " << first;
#endif
}
