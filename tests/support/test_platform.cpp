#include "tests/support/test_platform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "framework/arithmetic.h"
#include "tests/support/test_buffer.h"
#include "zolvand/linkage.h"

namespace Zolvand::Testing {
namespace {

using std::to_string;

// Where the bytes of R, G, B and alpha lie in a packed pixel; -1 without alpha.
struct RgbOrder {
  PixelFormat format;
  int32_t bytes;
  std::array<int32_t, 4> offsets;
};

constexpr RgbOrder kRgbOrders[] = {
    {PixelFormatRGB24, 3, {0, 1, 2, -1}}, {PixelFormatBGR24, 3, {2, 1, 0, -1}},
    {PixelFormatARGB, 4, {1, 2, 3, 0}},   {PixelFormatRGBA, 4, {0, 1, 2, 3}},
    {PixelFormatABGR, 4, {3, 2, 1, 0}},   {PixelFormatBGRA, 4, {2, 1, 0, 3}},
};

const RgbOrder* RgbOrderOf(PixelFormat format) {
  const auto* order = std::ranges::find(kRgbOrders, format, &RgbOrder::format);
  return order == std::end(kRgbOrders) ? nullptr : order;
}

bool IsServed(PixelFormat format) {
  return RgbOrderOf(format) || format == PixelFormatGray8 || PlaneLayout(format).size() >= 3;
}

// One of R, G, B, alpha or of Y, U, V, alpha; empty where the frame lacks it.
struct Channel {
  Plane plane;
  int32_t step = 1;
  int32_t offset = 0;

  Size Extent() const { return {plane.width / step, plane.rows}; }
  uint8_t* Row(int32_t y) const { return plane.Row(y).data() + offset; }
};

Channel ChannelOf(IRawVideoFrame& frame, int index) {
  const RgbOrder* order = RgbOrderOf(frame.GetPixelFormat());
  if (!order) return {PlaneOf(frame, index)};
  return order->offsets[index] < 0 ? Channel{}
                                   : Channel{PlaneOf(frame, 0), order->bytes, order->offsets[index]};
}

// Reads a channel as if it had another size.
class Sampler {
 public:
  Sampler(IRawVideoFrame& frame, int index, Size size)
      : channel_(ChannelOf(frame, index)), rows_(size.height), missing_(index == 3 ? 255 : kNeutralChroma) {
    for (int64_t x = 0; x < size.width; ++x)
      offsets_.push_back(x * channel_.Extent().width / size.width * channel_.step);
  }

  void Read(int64_t y, uint8_t* out, int32_t step) const {
    const uint8_t* row = channel_.plane.Empty()
                             ? &missing_
                             : channel_.Row(static_cast<int32_t>(y * channel_.plane.rows / rows_));
    for (size_t x = 0; x < offsets_.size(); ++x) out[x * step] = row[offsets_[x]];
  }

 private:
  Channel channel_;
  int32_t rows_;
  uint8_t missing_;
  std::vector<int64_t> offsets_;
};

// One channel as a weighted sum, in 256ths, of the three channels of the other colour model.
struct Mix {
  std::array<int32_t, 3> weights;
  int32_t bias;
};

constexpr Mix kToYuv[] = {
    {{66, 129, 25}, 16 * 256}, {{-38, -74, 112}, 128 * 256}, {{112, -94, -18}, 128 * 256}};
constexpr Mix kToRgb[] = {{{298, 0, 409}, -298 * 16 - 409 * 128},
                          {{298, -100, -208}, -298 * 16 + 308 * 128},
                          {{298, 516, 0}, -298 * 16 - 516 * 128}};

void MixChannel(const Channel& out, IRawVideoFrame& frame, const Mix& mix) {
  const Size size = out.Extent();
  const Sampler samplers[] = {{frame, 0, size}, {frame, 1, size}, {frame, 2, size}};
  std::vector<uint8_t> in(3 * static_cast<size_t>(size.width));
  const auto [first, second, third] = mix.weights;
  for (int32_t y = 0; y < size.height; ++y) {
    for (int i = 0; i < 3; ++i) samplers[i].Read(y, &in[i], 3);
    uint8_t* row = out.Row(y);
    const uint8_t* pixel = in.data();
    for (ptrdiff_t x = 0; x < size.width; ++x, pixel += 3) {
      row[x * out.step] =
          ClampByte((first * pixel[0] + second * pixel[1] + third * pixel[2] + mix.bias + 128) >> 8);
    }
  }
}

class TestConverter final : public IImageConverter {
 public:
  TestConverter(PixelFormat format, Size size) : format_(format), size_(size) {}

  IRawVideoFrame* Convert(IRawVideoFrame* frame) override {
    // Freed first, so that a sanitizer also catches a result that is fed back in.
    result_.reset();
    if (TheRig().Fails(Call::Convert) || !frame) return nullptr;
    result_ = Converted(*frame, format_, size_ == Size{} ? SizeOf(*frame) : size_);
    return result_.get();
  }

  void Release() override { delete this; }

 private:
  PixelFormat format_;
  Size size_;
  std::unique_ptr<TestFrame> result_;
  Tracked tracked_;
};

IImageConverter* NewConverter(PixelFormat format, Size size) {
  const bool validSize =
      size == Size{} || (!size.Empty() && int64_t{size.width} * size.height <= TheRig().maxPixels);
  if (TheRig().Fails(Call::CreateConverter) || !IsServed(format) || !validSize) return nullptr;
  return new TestConverter(format, size);
}

class TestCropPan final : public IRawVideoFrameCropPan {
 public:
  void Release() override { delete this; }
  void SetPadLeft(int32_t margin) override { left_ = margin; }
  void SetPadTop(int32_t margin) override { top_ = margin; }
  void SetPadRight(int32_t margin) override { right_ = margin; }
  void SetPadBottom(int32_t margin) override { bottom_ = margin; }

  IRawVideoFrame* Apply(IRawVideoFrame* frame) override {
    if (TheRig().Fails(Call::AddMargins) || !frame || std::min({left_, top_, right_, bottom_}) < 0)
      return nullptr;
    const Size inner = SizeOf(*frame);
    const PixelFormat format = frame->GetPixelFormat();
    TestFrame padded({format,
                      {left_ + inner.width + right_, top_ + inner.height + bottom_},
                      TheRig().resultPadding,
                      frame->IsTopDown()});
    padded.Paint(format == PixelFormatBGRA ? std::array<uint8_t, 4>{0, 0, 0, 255}
                                           : std::array<uint8_t, 4>{16, 128, 128, 255});
    for (int32_t i = 0; i < padded.GetPlaneCount(); ++i) {
      const PlaneRecord& plane = padded.PlaneAt(i);
      const Rect inside{plane.BytesFor(left_), plane.RowsFor(frame->IsTopDown() ? top_ : bottom_),
                        plane.lineBytes, plane.rows};
      Copy(padded.Samples(i).Part(inside), PlaneOf(*frame, i));
    }
    return padded.OwnedCopy().release();
  }

 private:
  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t right_ = 0;
  int32_t bottom_ = 0;
  Tracked tracked_;
};

// A format's samples are middle + scale * level, for levels from -1 to 1.
struct SampleRange {
  double middle = 0;
  double scale = 1;

  explicit SampleRange(SampleFormat format) {
    if (format == SampleFormatFloat || format == SampleFormatDouble) return;
    scale = std::ldexp(1, 8 * SampleBytes(format) - 1);
    if (format == SampleFormatU8 || format == SampleFormatU16 || format == SampleFormatU32) middle = scale;
  }
};

class TestResampler final : public IAudioResampler {
 public:
  explicit TestResampler(const SoundLayout& layout) : layout_(layout) {}

  void Release() override { delete this; }

  IAudioBuffer* Convert(IAudioBuffer* buffer) override {
    result_.reset();
    if (TheRig().Fails(Call::Resample) || !buffer) return nullptr;
    const TestBuffer in = TestBuffer::Of(*buffer);
    const SampleRange from(in.layout.format);
    const SampleRange to(layout_.format);
    result_ = std::make_unique<TestBuffer>(layout_, int64_t{in.samples} * layout_.rate / in.layout.rate);
    for (int32_t channel = 0; channel < layout_.channels; ++channel) {
      for (int32_t i = 0; i < result_->samples; ++i) {
        const auto nearest = static_cast<int32_t>(int64_t{i} * in.layout.rate / layout_.rate);
        const double level =
            (in.Get(std::min(channel, in.layout.channels - 1), nearest) - from.middle) / from.scale;
        result_->Set(channel, i, to.middle + to.scale * level);
      }
    }
    return result_.get();
  }

 private:
  SoundLayout layout_;
  std::unique_ptr<TestBuffer> result_;
  Tracked tracked_;
};

}  // namespace

std::unique_ptr<TestFrame> Converted(IRawVideoFrame& frame, PixelFormat format, Size size) {
  if (!IsServed(frame.GetPixelFormat()) || !IsServed(format) || SizeOf(frame).Empty()) return nullptr;
  auto result = std::make_unique<TestFrame>(Shape{format, size, TheRig().resultPadding, frame.IsTopDown()});
  result->SetTime(frame.GetTime());
  TheRig().convertedPixels += int64_t{size.width} * size.height;
  const bool fromRgb = RgbOrderOf(frame.GetPixelFormat()) != nullptr;
  const bool toRgb = RgbOrderOf(format) != nullptr;
  for (int index = 0; index < 4; ++index) {
    const Channel out = ChannelOf(*result, index);
    if (fromRgb != toRgb && index < 3) {
      MixChannel(out, frame, toRgb ? kToRgb[index] : kToYuv[index]);
    } else {
      const Sampler sampler(frame, index, out.Extent());
      for (int32_t y = 0; y < out.plane.rows; ++y) sampler.Read(y, out.Row(y), out.step);
    }
  }
  return result;
}

ZOLVAND_EXPORT IImageConverter* CreateImageConverter(PixelFormat format) {
  TheRig().Log("CreateImageConverter", {to_string(format)});
  return NewConverter(format, {});
}

ZOLVAND_EXPORT IImageConverter* CreateImageConverterEx(PixelFormat format, int32_t width, int32_t height,
                                                       ScaleMode mode) {
  TheRig().Log("CreateImageConverterEx",
               {to_string(format), to_string(width), to_string(height), to_string(mode)});
  return NewConverter(format, {width, height});
}

ZOLVAND_EXPORT IAudioResampler* CreateAudioResampler(SampleFormat format, int32_t rate, int32_t channels,
                                                     int32_t, int32_t, bool interleaved, int32_t, int32_t) {
  constexpr int32_t kMaxRate = 768000;
  constexpr int32_t kMaxChannels = 64;
  TheRig().Log("CreateAudioResampler",
               {to_string(format), to_string(rate), to_string(channels), to_string(interleaved)});
  const bool valid =
      SampleBytes(format) > 0 && rate > 0 && rate <= kMaxRate && channels > 0 && channels <= kMaxChannels;
  if (TheRig().Fails(Call::CreateResampler) || !valid) return nullptr;
  return new TestResampler({format, rate, channels, interleaved});
}

ZOLVAND_EXPORT IRawVideoFrameCropPan* CreateRawVideoFrameCropPan() {
  return TheRig().Fails(Call::CreateCropPan) ? nullptr : new TestCropPan;
}

ZOLVAND_EXPORT void ZolvandMemCopy(void* dst, const void* src, int32_t bytes) {
  if (TheRig().logging) TheRig().Log("ZolvandMemCopy", {to_string(bytes)});  // a call for each row of a copy
  if (bytes > 0) std::memcpy(dst, src, bytes);
}

ZOLVAND_EXPORT int32_t ZolvandGetCPUFeatures() {
  TheRig().Log("ZolvandGetCPUFeatures", {});
  return TheRig().cpuFeatures;
}

}  // namespace Zolvand::Testing
