/*
 * A video frame that owns its memory and can be filled, copied and compared byte by byte. The
 * plane records of the base class describe the picture, while `memory_` and `strides_` hold the
 * bytes and the row lengths; Attach ties them together at the end of both constructors. Randomize
 * and DifferenceFrom go through `memory_` directly and so take in the padding, which exposes
 * writes behind the end of a row.
 */
#include "tests/support/test_frame.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace Zolvand::Testing {

std::ostream& operator<<(std::ostream& out, const Shape& shape) {
  return out << "format " << shape.format << ", " << shape.size.width << "x" << shape.size.height
             << ", padding " << shape.padding << (shape.topDown ? "" : ", bottom-up");
}

std::vector<PixelFormat> KnownFormats() {
  std::vector<PixelFormat> formats;
  for (int32_t code = 0; code <= PixelFormatYUVA444; ++code) {
    if (!PlaneLayout(PixelFormat{code}).empty()) formats.push_back(PixelFormat{code});
  }
  return formats;
}

TestFrame::TestFrame(const Shape& shape)
    : CRawVideoFrame(false, shape.format, shape.size.width, shape.size.height, shape.topDown), shape_(shape) {
  for (int32_t i = 0; i < GetPlaneCount(); ++i) {
    const PlaneRecord& plane = PlaneAt(i);
    // The padding grows with the plane number, so that planes of equal width differ in stride. A
    // 16 pixels wide YUV420P frame with padding 1 gets strides of 17, 10 and 11.
    strides_.push_back(plane.lineBytes + shape.padding * (i + 1));
    memory_.emplace_back(static_cast<size_t>(plane.rows) * strides_.back());
  }
  Attach();
}

TestFrame::TestFrame(const TestFrame& other)
    : CRawVideoFrame(other), shape_(other.shape_), memory_(other.memory_), strides_(other.strides_) {
  // The records must point to this frame's own memory, not to that of `other`.
  Attach();
}

void TestFrame::Attach() {
  for (int32_t i = 0; i < GetPlaneCount(); ++i) {
    // These pointers lead into the vectors' storage, so the planes must not be resized afterwards.
    PlaneAt(i).data = memory_[i].data();
    PlaneAt(i).stride = strides_[i];
  }
}

TestFrame TestFrame::Random(const Shape& shape, uint32_t seed) {
  TestFrame frame(shape);
  frame.Randomize(seed);
  return frame;
}

TestFrame TestFrame::Flat(const Shape& shape, std::array<uint8_t, 4> values) {
  TestFrame frame(shape);
  frame.Paint(values);
  return frame;
}

TestFrame TestFrame::Of(IRawVideoFrame& frame) {
  // The copy has no padding, so DifferenceFrom finds it unlike a padded frame even if the pictures
  // agree.
  TestFrame copy({frame.GetPixelFormat(), SizeOf(frame), 0, frame.IsTopDown()});
  CopyPlanes(copy, frame);
  return copy;
}

void TestFrame::Paint(std::array<uint8_t, 4> values) {
  // BGRA keeps all four values in one plane, where the loop below would use only the first.
  if (GetPixelFormat() == PixelFormatBGRA) {
    return Fill(PixelsOf(*this), Pixel::Of(values[0], values[1], values[2], values[3]));
  }
  for (int32_t i = 0; i < GetPlaneCount(); ++i) Fill(Samples(i), values[i]);
}

void TestFrame::Randomize(uint32_t seed) {
  uint64_t state = seed;
  for (std::vector<uint8_t>& plane : memory_) {
    for (uint8_t& byte : plane) {
      state = state * 6364136223846793005U + 1442695040888963407U;
      // Takes the top byte, because the low bits of such a generator repeat after short periods.
      byte = static_cast<uint8_t>(state >> 56);
    }
  }
}

uint8_t& TestFrame::At(int32_t plane, int32_t x, int32_t y) {
  const Plane sample = Samples(plane).Part({x, y, 1, 1});
  if (sample.Empty()) throw std::out_of_range("no such sample");
  return *sample.data;
}

// `x` counts pixels but At counts bytes, so pixel 3 starts at byte 12. This fits only frames with
// 4 bytes a pixel.
Pixel& TestFrame::PixelAt(int32_t x, int32_t y) { return reinterpret_cast<Pixel&>(At(0, 4 * x, y)); }

std::string TestFrame::DifferenceFrom(const TestFrame& expected) const {
  std::ostringstream text;
  // The walk below needs equal sizes and strides, so a mismatch here ends the comparison.
  if (shape_.format != expected.shape_.format || shape_.size != expected.shape_.size ||
      strides_ != expected.strides_) {
    text << shape_ << " instead of " << expected.shape_;
    return text.str();
  }
  for (size_t i = 0; i < memory_.size(); ++i) {
    const auto [found, wanted] = std::ranges::mismatch(memory_[i], expected.memory_[i]);
    if (found == memory_[i].end()) continue;
    const auto offset = found - memory_[i].begin();
    // With a stride of 17, offset 40 is byte 6 of row 2. The unary plus prints the bytes as
    // numbers instead of characters.
    text << "plane " << i << ", byte " << offset % strides_[i] << " of row " << offset / strides_[i] << " is "
         << +*found << " instead of " << +*wanted << " (" << shape_ << ")";
    break;
  }
  return text.str();
}

Owned<TestFrame> TestFrame::OwnedCopy() const {
  Owned<TestFrame> copy(new TestFrame(*this));
  // Frames ignore Release unless this is set, so the copy would otherwise never be freed.
  copy->releasable_ = true;
  return copy;
}

IRawVideoFrame* TestFrame::Clone() { return TheRig().Fails(Call::Clone) ? nullptr : OwnedCopy().release(); }

void TestFrame::Release() {
  if (releasable_) delete this;
}

void* TestFrame::QueryInterface(const char* name) {
  return TheRig().Fails(Call::QueryInterface) ? nullptr : CRawVideoFrame::QueryInterface(name);
}

}  // namespace Zolvand::Testing
