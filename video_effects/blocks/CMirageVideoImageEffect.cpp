#include "video_effects/blocks/CMirageVideoImageEffect.h"

#include "framework/imaging/gather.h"
#include "framework/imaging/luma_driven.h"
#include "framework/imaging/mix.h"
#include "framework/imaging/vectorized.h"

namespace Zolvand {
namespace {

constexpr int64_t kSameSize = 200;  // the zoom is in 200ths
constexpr uint32_t kMaxAlpha = 100;

// Where the columns, or the rows, of the enlarged copy look into the picture.
class Zoom {
 public:
  Zoom(int64_t zoom, int32_t length) : step_((kSameSize << 16) / zoom) {
    // From a zoom so large that the step is 0, the enlarged length could overflow.
    if (step_ != 0) start_ = (((zoom << 16) / kSameSize * length >> 16) - length) * step_ >> 1;
  }

  int64_t Source(int32_t i) const { return (start_ + i * step_) >> 16; }

 private:
  int64_t step_;  // in 65536ths, like the start
  int64_t start_ = 0;
};

// `mix(input, enlarged)` runs once for each pixel, so several times on a chroma sample.
template <class T, class Mixer>
void Overlay(LumaDriven<T> plane, int64_t zoom, Mixer mix, Scratch<uint8_t>& scratch, Scratch<int32_t>& map) {
  const View<T> input = ViewAs<T>(scratch.CopyOf(ViewAs<uint8_t>(plane.samples)));
  const Zoom across(zoom, plane.picture.width);
  const Zoom down(zoom, plane.picture.height);
  int32_t* const columns = map.TakeRow(input.width).data();
  for (int32_t i = 0; i < input.width; ++i) {
    columns[i] = plane.NearestColumn(across.Source(plane.LastPixelOf(i)));
  }

  Vectorized([=] {
    for (int32_t row = 0; row < input.rows; ++row) {
      const Interval block{row << plane.shift.v, std::min((row + 1) << plane.shift.v, plane.picture.height)};
      const T* enlarged = input.Row(plane.NearestRow(down.Source(block.end - 1))).data();
      GatherRow(plane.samples.Row(row).data(), enlarged, columns, input.width);
      const T* own = input.Row(row).data();
      for (int32_t y = block.begin; y < block.end; ++y) {
        plane.Apply(y, {0, plane.picture.width},
                    [=](T sample, ptrdiff_t, ptrdiff_t i) { return mix(own[i], sample); });
      }
    }
  });
}

}  // namespace

CMirageVideoImageEffect::CMirageVideoImageEffect()
    : CBasedVideoImageEffect("mirage"), packed_(PackedKernelsAllowed()) {
  Bind("mirage_width", "10", width_);
  Bind("mirage_alpha", "10", alpha_);
}

void CMirageVideoImageEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  const int64_t zoom = kSameSize + width_;
  if (alpha_ > kMaxAlpha || zoom <= 0) return;
  const auto weight = static_cast<uint16_t>((alpha_ + 40) * 128 / 100);
  ForEachColorPlane(*frame, [&]<class T>(LumaDriven<T> plane) {
    const auto mix = [weight](T input, T enlarged) { return Mix256(input, enlarged, weight); };
    if constexpr (std::is_same_v<T, Pixel>) {
      const auto mixColor = [mix](Pixel input, Pixel enlarged) {
        return enlarged.WithColor(mix(input, enlarged).word);
      };
      if (!packed_) return Overlay(plane, zoom, mixColor, source_, columns_);
    }
    Overlay(plane, zoom, mix, source_, columns_);
  });
}

}  // namespace Zolvand
