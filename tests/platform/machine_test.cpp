/*
 * Tests the byte copy's count handling and, on x86-64, the reported processor features.
 */
#include <gtest/gtest.h>

#include <string>

#include "zolvand/platform.h"

namespace Zolvand {
namespace {

TEST(MemCopy, CopiesExactlyTheCountAndNothingForANegativeOne) {
  std::string text = "......";
  // The dots left on both sides would expose a stray write.
  ZolvandMemCopy(text.data() + 1, "abcdef", 3);
  ZolvandMemCopy(text.data(), "uvwxyz", -1);
  ZolvandMemCopy(nullptr, nullptr, 0);
  EXPECT_EQ(text, ".abc..");
}

#ifdef __x86_64__
TEST(CpuFeatures, EveryX64ProcessorAllowsPackedKernels) {
  // The mask lets other feature bits vary.
  EXPECT_EQ(ZolvandGetCPUFeatures() & kPackedKernelFeatures, kPackedKernelFeatures);
}
#endif

}  // namespace
}  // namespace Zolvand
