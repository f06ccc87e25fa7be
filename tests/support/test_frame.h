// A host's frame for tests.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "framework/imaging/frame_views.h"
#include "framework/zolvan_srcutils/zolvan_crawvideoframe.h"
#include "tests/support/rig.h"

namespace Zolvand::Testing {

struct Shape {
  PixelFormat format = PixelFormatYUV420P;
  Size size;
  int32_t padding = 0;  // plane i has (i + 1) times this many bytes behind each row, so that strides differ
  bool topDown = true;
};

std::ostream& operator<<(std::ostream& out, const Shape& shape);

// Every code with a plane layout.
std::vector<PixelFormat> KnownFormats();

inline constexpr PixelFormat kFilterFormats[] = {
    PixelFormatBGRA,     PixelFormatYUV420P,  PixelFormatYUV422P,  PixelFormatYUV410P, PixelFormatYUV411P,
    PixelFormatYUVJ420P, PixelFormatYUVJ422P, PixelFormatYUVA420P, PixelFormatYUVA444};

// Each plane is a heap block of exactly rows x stride bytes, so that a sanitizer sees any access outside it.
// A value that ignores Release; only its clones delete themselves.
class TestFrame : public CRawVideoFrame {
 public:
  // All bytes 0.
  explicit TestFrame(const Shape& shape);
  TestFrame(const TestFrame& other);
  TestFrame& operator=(const TestFrame&) = delete;

  // Random bytes, in the padding too.
  static TestFrame Random(const Shape& shape, uint32_t seed = 1);
  // One value for each plane, or B, G, R and A.
  static TestFrame Flat(const Shape& shape, std::array<uint8_t, 4> values);
  // The pixels of any frame, without padding.
  static TestFrame Of(IRawVideoFrame& frame);

  void Paint(std::array<uint8_t, 4> values);
  void Randomize(uint32_t seed);

  Plane Samples(int32_t plane) { return PlaneOf(*this, plane); }
  // Both throw outside the plane; At counts bytes.
  uint8_t& At(int32_t plane, int32_t x, int32_t y);
  Pixel& PixelAt(int32_t x, int32_t y);

  // The first byte that differs, padding included, in words; empty when there is none.
  std::string DifferenceFrom(const TestFrame& expected) const;

  IRawVideoFrame* Clone() override;
  void Release() override;
  void* QueryInterface(const char* name) override;

  // A copy that Release deletes.
  Owned<TestFrame> OwnedCopy() const;

 private:
  void Attach();

  Shape shape_;
  std::vector<std::vector<uint8_t>> memory_;
  std::vector<int32_t> strides_;
  bool releasable_ = false;
  Tracked tracked_;
};

}  // namespace Zolvand::Testing
