/*
 * Blends a disc of the frame towards a colour and adds light to it. Process goes down the rows of
 * the disc's box; for each one, Beam::Trace writes a weight and a light per column into two
 * scratch rows, and LightRow applies them to the pixels or to the luma and chroma planes. The
 * scratch rows are reused for the next row, so each row has to be lit before the next is traced. A
 * radius below 2 leaves the frame as it is.
 */
#include "video_effects/overlays/CSpotlightVideoImageEffect.h"

#include <algorithm>
#include <cmath>

#include "framework/imaging/vectorized.h"

// The arithmetic is unsigned and wraps at 32 bits, also for densities above 100 and negative light.
namespace Zolvand {
namespace {

constexpr int32_t kMinRadius = 2;  // a smaller disc has no ring to fade in

// Up to here, single precision gives the whole part of every distance exactly.
constexpr int32_t kMaxSingleRadius = 2048;

// For each column of a row: the colour's weight in 65536ths, and the light that is added.
struct BeamRow {
  uint32_t* weight;
  uint32_t* light;
};

class Beam {
 public:
  // Needs a radius of at least 2, since a radius of 1 gives a ring of 0, by which TraceRing
  // divides. A radius of 250 gives a ring of 187 and a core of 63; a density of 40 gives a weight
  // of 4000 * 65536 / 10000, cut to 26214.
  Beam(Disc disc, uint32_t light, uint32_t density)
      : disc_(disc),
        ring_(static_cast<uint32_t>(int64_t{disc.radius} * 3 / 4)),
        light_(light),
        weight_((density << 16) / 100) {}

  // Fills `out` for the lit columns of row y, and returns them.
  Interval Trace(BeamRow out, Rect box, int32_t y) const {
    const Interval lit = disc_.Chord(box, y, disc_.SquaredRadius());
    const int64_t coreRadius = disc_.radius - ring_;
    const Interval core = disc_.Chord(box, y, coreRadius * coreRadius);
    if (disc_.radius <= kMaxSingleRadius) {
      TraceRing<float>(out, lit, y);
    } else {
      TraceRing<double>(out, lit, y);
    }
    // TraceRing has filled the core's columns too, where depths beyond the ring overshoot the full
    // weight and light, so the core has to be written after it.
    if (!core.Empty()) {
      std::fill(out.weight + core.begin, out.weight + core.end, weight_);
      std::fill(out.light + core.begin, out.light + core.end, light_);
    }
    return lit;
  }

 private:
  template <class Real>
  void TraceRing(BeamRow out, Interval columns, int32_t y) const {
    const Disc disc = disc_;
    const auto dy = static_cast<Real>(y - disc.y);
    const uint32_t weightStep = weight_ / ring_;
    // Eight fraction bits keep small steps from vanishing: light 128 over a ring of 187 gives a
    // step of 175, and a depth of 50 then adds 50 * 175 >> 8 = 34. Without them the step would be
    // 0.
    const uint32_t lightStep = (light_ << 8) / ring_;
    for (int32_t x = columns.begin; x < columns.end; ++x) {
      const auto dx = static_cast<Real>(x - disc.x);
      const uint32_t depth = disc.radius - static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
      out.weight[x] = depth * weightStep;
      out.light[x] = depth * lightStep >> 8;
    }
  }

  Disc disc_;
  uint32_t ring_;  // the width over which the beam fades
  uint32_t light_;
  uint32_t weight_;
};

uint32_t Lit(uint32_t sample, uint32_t color, uint32_t weight, uint32_t light) {
  // If the colour is darker than the sample, the difference wraps and the sum wraps back: sample
  // 200, colour 100 and weight 32768 give 150.
  return std::min((((sample << 16) + (color - sample) * weight) >> 16) + light, 255U);
}

void LightRow(Pixels pixels, int32_t y, Interval lit, BeamRow beam, Pixel color) {
  LumaDriven<Pixel>{pixels, pixels.Extent()}.Apply(y, lit, [=](Pixel pixel, ptrdiff_t x, ptrdiff_t) {
    const auto channel = [&](uint32_t sample, uint32_t tint) {
      return Lit(sample, tint, beam.weight[x], beam.light[x]);
    };
    return pixel.WithColor(channel(pixel.B(), color.B()), channel(pixel.G(), color.G()),
                           channel(pixel.R(), color.R()));
  });
}

void LightRow(const YuvPlanes& planes, int32_t y, Interval lit, BeamRow beam, Yuv color) {
  const Size picture = planes.y.Extent();
  LumaDriven<uint8_t>{planes.y, picture}.Apply(y, lit, [=](uint32_t sample, ptrdiff_t x, ptrdiff_t) {
    return Lit(sample, color.y, beam.weight[x], beam.light[x]);
  });
  for (const int32_t index : {1, 2}) {
    const auto tint = [=, chroma = color[index]](uint32_t sample, ptrdiff_t x, ptrdiff_t) {
      // Light goes into luma alone; added to chroma, it would shift the hue instead of
      // brightening.
      return Lit(sample, chroma, beam.weight[x], 0);
    };
    LumaDriven<uint8_t>{planes.Color()[index], picture, planes.shift}.Apply(y, lit, tint);
  }
}

}  // namespace

CSpotlightVideoImageEffect::CSpotlightVideoImageEffect() : CBasedVideoImageEffect("spotlight") {
  Bind("spotlight_x", "250", disc_.x);
  Bind("spotlight_y", "250", disc_.y);
  Bind("spotlight_r", "250", disc_.radius);
  BindInt("spotlight_brightness", "250",
          [this](int64_t percent) { light_ = static_cast<uint32_t>(percent * 256 / 100); });
  Bind("spotlight_color", "250", color_);
  Bind("spotlight_density", "250", density_);
}

void CSpotlightVideoImageEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  if (disc_.radius < kMinRadius) return;
  const auto shine = [&](auto target, Size picture, auto color) {
    const Rect box = disc_.Box(picture);
    const View<uint32_t> rows = beam_.Take({picture.width, 2});
    const BeamRow row{rows.Row(0).data(), rows.Row(1).data()};
    Vectorized([=, beam = Beam(disc_, light_, density_)] {
      for (int32_t y = box.y; y < box.y + box.height; ++y) {
        LightRow(target, y, beam.Trace(row, box, y), row, color);
      }
    });
  };
  DispatchFormat(
      *frame, [&](Pixels pixels) { shine(pixels, pixels.Extent(), Pixel{color_}); },
      [&](const YuvPlanes& planes) { shine(planes, planes.y.Extent(), YuvOf(color_)); });
}

}  // namespace Zolvand
