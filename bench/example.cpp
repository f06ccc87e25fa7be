/*
 * Supplies what the benchmark feeds to effects: the settings and picture of an example, a grainy
 * test picture and a two-tone sound. PrepareExamples must run before the rest, since it sets the
 * working directory and generates the media that the relative paths name. The inputs are computed
 * without any outside randomness, so each run measures the same data.
 */
#include "bench/example.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <random>
#include <regex>
#include <stdexcept>

#include "bench/cases.h"
#include "effect_names.h"
#include "framework/arithmetic.h"
#include "framework/imaging/converter.h"
#include "framework/imaging/frame_views.h"
#include "framework/media_source.h"
#include "framework/sysutils.h"
#include "framework/zolvan_srcutils/zolvan_crawvideoframe.h"
#include "host/media_host.h"

namespace Zolvand::Bench {
namespace {

// The "-i" of the example's "# run:" line.
std::string PictureOf(const std::string& effect) {
  std::ifstream file(ExampleFile(effect));
  std::smatch match;
  for (std::string line; std::getline(file, line);) {
    // The first matching line wins, and the greedy pattern takes the last " -i " on it. Without a
    // match, or without the file, the default picture below is used.
    if (std::regex_search(line, match, std::regex("^# run:.* -i ([^ ]+)"))) return match[1];
  }
  return "out/media/scene.png";
}

int32_t ShowMsIn(const Host::Settings& settings) {
  int32_t seconds = 0;
  for (const auto& [name, value] : settings) {
    if (name != "playTime") continue;
    // A playTime of "2;3" adds up to 5 seconds and gives 5000. Settings without a playTime give 0.
    for (const std::string& item : SplitString(value, ";")) seconds += StringToInt(item);
  }
  return seconds * 1000;
}

void AddGrain(Pixels pixels) {
  constexpr int32_t kAmplitude = 4;
  // Default seeded, so the grain is the same in each run.
  std::minstd_rand random;
  for (int32_t y = 0; y < pixels.rows; ++y) {
    for (Pixel& pixel : pixels.Row(y)) {
      // The remainder runs from 0 to 8, which gives a grain of -4 to 4. All three colors of a
      // pixel get the same amount.
      const int32_t grain = static_cast<int32_t>(random() % (2 * kAmplitude + 1)) - kAmplitude;
      pixel = pixel.WithColor(ClampByte(pixel.B() + grain), ClampByte(pixel.G() + grain),
                              ClampByte(pixel.R() + grain));
    }
  }
}

}  // namespace

void PrepareExamples() {
  // The command below is a relative path, so the directory must be set before it runs.
  std::filesystem::current_path(REPOSITORY_ROOT);
  // Runs once in a process. A failure is remembered too, and every later call throws without
  // another try.
  static const bool generated = std::system("examples/make-media") == 0;
  if (!generated) throw std::runtime_error("examples/make-media failed");
}

Example ReadExample(const std::string& effect) {
  const Host::Settings settings = Host::ReadSettings(ExampleFile(effect));
  return {settings, PictureOf(effect), ShowMsIn(settings)};
}

Host::Settings ScaledTo(Host::Settings settings, Size size) {
  const double across = static_cast<double>(size.width) / kFullHd.width;
  const double down = static_cast<double>(size.height) / kFullHd.height;
  const std::pair<std::regex, double> scales[] = {
      {std::regex("_x[12]?$"), across},
      {std::regex("_y[12]?$"), down},
      {std::regex("_r$|^portrait_width$"), std::sqrt(across * down)}};
  for (auto& [name, value] : settings) {
    for (const auto& [pattern, scale] : scales) {
      if (std::regex_search(name, pattern)) value = IntToString(Trunc(StringToInt(value) * scale));
    }
  }
  return settings;
}

Owned<IRawVideoFrame> InputPicture(const std::string& path, PixelFormat format, Size size) {
  Host::MediaHost host;
  const Owned<IMediaSource> source = OpenMedia(&host, path, kAnyImporter);
  IRawVideoFrame* frame = source ? Read(*source, Want::Video).video : nullptr;
  if (!frame) throw std::runtime_error("cannot read " + path);

  Converter toBgra;
  Converter toFormat;
  // Scaled before the grain is added, so that the grain keeps the size of one pixel in the final
  // picture.
  frame = toBgra.To(PixelFormatBGRA, size).Convert(frame);
  if (frame) AddGrain(PixelsOf(*frame));
  frame = toFormat.To(format).Convert(frame);
  if (!frame) throw std::runtime_error("cannot convert " + path);
  // What holds the converted frame is local to this function, so the caller gets a copy that it
  // owns.
  Owned<IRawVideoFrame> picture = MakeFrame(format, size);
  CopyPlanes(*picture, *frame);
  return picture;
}

SampleBuffer InputSound() {
  constexpr AudioLayout kLayout{SampleFormatS16, 48000, 2, true};
  constexpr int32_t kSamples = 4096;
  constexpr double kPitches[kLayout.channels] = {440, 554};
  // Leaves headroom: a gain of up to about 2.7 still fits 16 bits.
  constexpr double kLevel = 12000;
  int16_t samples[kSamples][kLayout.channels];
  for (int32_t index = 0; index < kSamples; ++index) {
    for (int32_t channel = 0; channel < kLayout.channels; ++channel) {
      // At index 300 the first channel has made 440 * 300 / 48000 = 2.75 turns, where the sine is
      // at its lowest and the sample about -12000.
      const double turns = kPitches[channel] * index / kLayout.rate;
      samples[index][channel] = static_cast<int16_t>(kLevel * std::sin(2 * std::numbers::pi * turns));
    }
  }
  SampleBuffer sound(kLayout, kSamples);
  // The array is ordered by index, then channel, which is just the interleaved layout, so one copy
  // fills the plane.
  std::memcpy(sound.Plane(0).data(), samples, sizeof samples);
  return sound;
}

}  // namespace Zolvand::Bench
