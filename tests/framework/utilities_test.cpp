/*
 * Exercises the helpers that effects build on: text splitting, path parameters, the byte queue,
 * aligned memory, the random sequence and saturating arithmetic. Each test stands alone and
 * concentrates on edges such as empty, null, oversized or non-finite input.
 */
#include <cmath>
#include <thread>

#include "framework/UrlParams.h"
#include "framework/arithmetic.h"
#include "framework/random.h"
#include "framework/sysutils.h"
#include "tests/support/effect_test.h"

namespace Zolvand::Testing {
namespace {

using Utilities = EffectTest;
using testing::ElementsAre;

TEST_F(Utilities, TextsSplitAndCut) {
  EXPECT_THAT(SplitString(";a;;b c;", "; "), ElementsAre("a", "b", "c"));
  // The text ends at its first NUL, although the string goes on after it.
  EXPECT_THAT(SplitString(std::string("a\0;b", 4), ";"), ElementsAre("a"));
  EXPECT_THAT(SplitString("", ";"), ElementsAre());
  EXPECT_EQ(FindString("abcbc", "bc"), 1);
  EXPECT_EQ(FindString("abc", ""), -1);
  EXPECT_EQ(LeftString("abc", 2) + LeftString("def", -1), "abdef");
  EXPECT_EQ(MidString("abc", 1) + MidString("def", 3) + MidString("def", -1), "bc");
}

// A pair needs both a key and a value to survive, and a second "=" cuts the value, so "d=2=3"
// becomes "d=2".
TEST_F(Utilities, UrlsLoseOnlyTheirIncompletePairs) {
  const std::pair<const char*, const char*> cases[] = {
      {"file://dir/a.png?a=1&b=&=c&&=&d=2=3", "file://dir/a.png?a=1&d=2"},
      {"C:\\a b.png", "C:\\a b.png"},
      {"what?.png", "what"},
      {"://a", "a"}};
  UrlParams url;
  for (const auto& [text, composed] : cases) {
    url.Parse(text);
    EXPECT_EQ(url.Compose(), composed);
  }
}

TEST_F(Utilities, TheQueueReadsAcrossBlocks) {
  const uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8};
  ByteFifo queue;
  queue.Write(bytes, 3);
  // A null source adds nothing, whatever the length.
  queue.Write(nullptr, 9);
  queue.Write(bytes + 3, 5);
  std::vector<uint8_t> read(7);
  EXPECT_EQ(queue.Read(read.data(), 4), 4U);
  // Reading into null skips bytes: this drops the 5, which is missing from the result below.
  EXPECT_EQ(queue.Read(nullptr, 1), 1U);
  EXPECT_EQ(queue.Total(), 3U);
  EXPECT_EQ(queue.Read(read.data() + 4, 10), 3U);
  EXPECT_THAT(read, ElementsAre(1, 2, 3, 4, 6, 7, 8));
  queue.Write(bytes, 8);
  queue.Clear();
  EXPECT_EQ(queue.Total() + queue.Read(nullptr, 8), 0U);
}

TEST_F(Utilities, AKeeperIsEmptyAfterAFailure) {
  AlignedResKeeper keeper(64);
  keeper.Allocate(10);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(keeper.Data()) % 64, 0U);
  EXPECT_EQ(keeper.Size(), 10U);
  // Asks for 2^40 bytes. The earlier 10 bytes must be gone too, not kept beside the error.
  Guarded([&] { keeper.Allocate(uint64_t{1} << 40); });
  EXPECT_TRUE(Recorded(ErrNoMemory, "No enough memory", "res_keeper.h"));
  EXPECT_EQ(keeper.Data(), nullptr);
  EXPECT_EQ(keeper.Size(), 0U);
}

TEST_F(Utilities, EachThreadStartsTheSameRandomSequence) {
  // 214013 + 2531011 is 41 * 65536 + 58048, and so on.
  const auto expectFirstDraws = [] {
    for (const int32_t draw : {41, 18467, 6334}) EXPECT_EQ(ThreadRandom().Next(), draw);
  };
  expectFirstDraws();
  std::thread(expectFirstDraws).join();
}

TEST_F(Utilities, TruncIsDefinedEverywhere) {
  EXPECT_THAT((std::vector{Trunc(-1.9), Trunc(NAN), Trunc(1e300), Trunc(-INFINITY)}),
              ElementsAre(-1, 0, kInt32Max, kInt32Min));
}

TEST_F(Utilities, GrayIsAThirdOfEverySum) {
  for (int32_t sum = 0; sum <= 765; ++sum) {
    // Fills the channels one after another: 600 becomes 255, 255 and 90, whose third is 200.
    EXPECT_EQ(Pixel::Of(ClampByte(sum), ClampByte(sum - 255), ClampByte(sum - 510), 0).Gray(), sum / 3);
  }
}

}  // namespace
}  // namespace Zolvand::Testing
