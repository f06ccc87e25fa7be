#include "video_effects/zoom/CRadiateVideoImageEffect.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "framework/arithmetic.h"
#include "framework/imaging/luma_driven.h"
#include "framework/imaging/vectorized.h"

// A sample's column depends on x alone and its row on y alone, so each of the sixteen samples is gathered for
// a whole row at once. Its columns come in runs of neighbours, which are copied in one piece.
namespace Zolvand {
namespace {

using Run = CRadiateVideoImageEffect::Run;
using Tap = CRadiateVideoImageEffect::Tap;
using Buffers = CRadiateVideoImageEffect::Buffers;

constexpr int32_t kTaps = 16;

// Every run is copied as this many bytes, and the next one overwrites the surplus; rows need that much slack.
template <class T>
constexpr int32_t kRunBytes = sizeof(T) == 1 ? 16 : 32;

// The columns, or the rows, of the samples on the way from `position` to the centre. The way is in 256ths.
std::array<int64_t, kTaps> Way(int32_t position, int32_t center, int32_t level) {
  const int64_t origin = Saturate(int64_t{center} * 256);
  int64_t offset = int64_t{position} * 256 - origin;
  std::array<int64_t, kTaps> way;
  for (int64_t& sample : way) {
    offset = Saturate(offset - ((offset >> 4) * level >> 10));
    sample = ((origin + offset) >> 8) + 1;
  }
  return way;
}

// A chroma sample is averaged anew for each pixel of its block: `phase` is the pixel's column in the block.
template <class T>
int32_t ColumnsInPhase(LumaDriven<T> plane, int32_t phase) {
  return ((plane.CoveredWidth() - 1 - phase) >> plane.shift.h) + 1;
}

// kTaps taps for each phase.
template <class T>
void PlanTaps(std::span<Tap> taps, LumaDriven<T> plane, int32_t center, int32_t level) {
  constexpr int32_t kSampleBytes = sizeof(T);
  for (Tap& tap : taps) {
    tap.runs.clear();
    tap.gatheredRow = -1;
  }
  for (int32_t x = 0; x < plane.CoveredWidth(); ++x) {
    const auto way = Way(x, center, level);
    const int32_t phase = x % (1 << plane.shift.h);
    for (int32_t k = 0; k < kTaps; ++k) {
      std::vector<Run>& runs = taps[phase * kTaps + k].runs;
      const Run next{(x >> plane.shift.h) * kSampleBytes, plane.NearestColumn(way[k]) * kSampleBytes};
      const bool continues = !runs.empty() && next.to - runs.back().to == next.from - runs.back().from &&
                             next.to - runs.back().to < kRunBytes<T>;
      if (!continues) runs.push_back(next);
    }
  }
}

template <class T>
void Gather(Tap& tap, uint8_t* out, Plane source, int32_t row) {
  if (tap.gatheredRow == row) return;
  tap.gatheredRow = row;
  const uint8_t* in = source.Row(row).data();
#pragma GCC unroll 4
  for (const Run run : tap.runs) std::memcpy(out + run.to, in + run.from, kRunBytes<T>);
}

// Seventeen values over sixteen, which brightens the picture a little even without a bias.
void Average(uint8_t* __restrict out, const uint8_t* own, Plane gathered, int16_t bias) {
  for (ptrdiff_t i = 0; i < gathered.width; ++i) {
    uint16_t sum = own[i];
#pragma GCC unroll 16
    for (int32_t k = 0; k < kTaps; ++k) sum += gathered.data[k * gathered.stride + i];
    out[i] = ClampByte(static_cast<int16_t>(sum / kTaps + bias));
  }
}

void StoreColor(uint8_t* out, const uint8_t* in, int32_t count) { std::copy_n(in, count, out); }

void StoreColor(Pixel* out, const Pixel* in, int32_t count) {
  for (int32_t x = 0; x < count; ++x) out[x] = out[x].WithColor(in[x].word);
}

template <class T>
void Blur(LumaDriven<T> plane, Point center, int32_t level, int16_t bias, Buffers& buffers) {
  const Plane bytes = ViewAs<uint8_t>(plane.samples);
  const int32_t phases = std::min(1 << plane.shift.h, plane.picture.width);
  if (std::ssize(buffers.taps) < phases * kTaps) buffers.taps.resize(phases * kTaps);
  const std::span<Tap> taps = buffers.taps;
  PlanTaps(taps, plane, center.x, level);
  const Plane source = buffers.source.Take({bytes.width + kRunBytes<T>, bytes.rows});
  Copy(source, bytes);
  const Plane gathered = buffers.gathered.Take({source.width, phases * kTaps});
  uint8_t* const average = buffers.row.TakeRow(bytes.width).data();

  Vectorized([=] {
    for (int32_t y = 0; y < plane.CoveredHeight(); ++y) {
      const auto way = Way(y, center.y, level);
      const int32_t row = y >> plane.shift.v;
      for (int32_t phase = 0; phase < phases; ++phase) {
        const int32_t count = ColumnsInPhase(plane, phase);
        const Plane rows = gathered.Part({0, phase * kTaps, static_cast<int32_t>(count * sizeof(T)), kTaps});
        for (int32_t k = 0; k < kTaps; ++k) {
          Gather<T>(taps[phase * kTaps + k], rows.Row(k).data(), source, plane.NearestRow(way[k]));
        }
        Average(average, bytes.Row(row).data(), rows, bias);
        StoreColor(plane.samples.Row(row).data(), reinterpret_cast<const T*>(average), count);
      }
    }
  });
}

}  // namespace

CRadiateVideoImageEffect::CRadiateVideoImageEffect()
    : CBasedVideoImageEffect("radiate"), packed_(PackedKernelsAllowed()) {
  Bind("radiate_x", "300", center_.x);
  Bind("radiate_y", "300", center_.y);
  Bind("radiate_level", "300", level_);
}

void CRadiateVideoImageEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  constexpr int32_t kSaturatingBias = 512;
  ForEachColorPlane(*frame, [&]<class T>(LumaDriven<T> plane) {
    int32_t bias = plane.index == 0 ? std::clamp(level_ >> 3, -kSaturatingBias, kSaturatingBias) : 0;
    if (packed_ && std::is_same_v<T, Pixel>) bias = LowByte(level_ >> 3);
    Blur(plane, center_, level_, static_cast<int16_t>(bias), buffers_);
  });
}

}  // namespace Zolvand
