#include "bench/example.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>
#include <stdexcept>

#include "effect_names.h"
#include "framework/arithmetic.h"
#include "framework/imaging/converter.h"
#include "framework/imaging/frame_views.h"
#include "framework/sysutils.h"
#include "framework/zolvan_srcutils/zolvan_crawvideoframe.h"
#include "host/media_host.h"

namespace Zolvand::Bench {
namespace {

void ReadRunLine(const std::string& line, Example& example) {
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    if (word == "-i") words >> example.picture;
    if (word == "--allow-missing-media") example.allowsMissingMedia = true;
    if (Size size; word == "--size" && words >> size.width && words.ignore() >> size.height) {
      example.size = size;
    }
  }
}

// What the settings tell the effect about the frame; empty when they tell nothing.
Size SizeIn(const Host::Settings& settings) {
  Size size;
  for (const auto& [name, value] : settings) {
    if (name == "width") size.width = std::atoi(value.c_str());
    if (name == "height") size.height = std::atoi(value.c_str());
  }
  return size;
}

int32_t ShowMsIn(const Host::Settings& settings) {
  int32_t seconds = 0;
  for (const auto& [name, value] : settings) {
    if (name != "playTime") continue;
    for (const std::string& item : SplitString(value, ";")) seconds += StringToInt(item);
  }
  return seconds * 1000;
}

void AddGrain(Pixels pixels) {
  constexpr int32_t kAmplitude = 4;
  std::minstd_rand random;
  for (int32_t y = 0; y < pixels.rows; ++y) {
    for (Pixel& pixel : pixels.Row(y)) {
      const int32_t grain = static_cast<int32_t>(random() % (2 * kAmplitude + 1)) - kAmplitude;
      pixel = pixel.WithColor(ClampByte(pixel.B() + grain), ClampByte(pixel.G() + grain),
                              ClampByte(pixel.R() + grain));
    }
  }
}

}  // namespace

void PrepareExamples() {
  std::filesystem::current_path(REPOSITORY_ROOT);
  static const bool generated = std::system("examples/make-media") == 0;
  if (!generated) throw std::runtime_error("examples/make-media failed");
}

Example ReadExample(const std::string& effect) {
  Example example{Host::ReadSettings(ExampleFile(effect))};
  if (const Size size = SizeIn(example.settings); !size.Empty()) example.size = size;
  example.showMs = ShowMsIn(example.settings);
  std::ifstream file(ExampleFile(effect));
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with("# run:")) ReadRunLine(line, example);
  }
  return example;
}

Owned<IRawVideoFrame> InputPicture(const std::string& path, PixelFormat format, Size size) {
  Host::MediaHost host;
  void* unused = nullptr;
  IAudioBuffer* audio = nullptr;
  IRawVideoFrame* frame = nullptr;
  const Owned<IMediaSource> source(
      host.OpenSource(path.c_str(), kAnyImporter, &unused, &unused, &unused, nullptr));
  if (!source || !source->ReadFrame(&audio, &frame, &unused, 1)) {
    throw std::runtime_error("cannot read " + path);
  }

  Converter toBgra;
  Converter toFormat;
  frame = toBgra.To(PixelFormatBGRA, size).Convert(frame);
  if (frame) AddGrain(PixelsOf(*frame));
  frame = toFormat.To(format).Convert(frame);
  if (!frame) throw std::runtime_error("cannot convert " + path);
  Owned<IRawVideoFrame> picture = MakeFrame(format, size);
  CopyPlanes(*picture, *frame);
  return picture;
}

SampleBuffer InputSound() {
  constexpr AudioLayout kLayout{SampleFormatS16, 48000, 2, true};
  constexpr int32_t kSamples = 4096;
  constexpr double kPitches[kLayout.channels] = {440, 554};
  constexpr double kLevel = 12000;
  int16_t samples[kSamples][kLayout.channels];
  for (int32_t index = 0; index < kSamples; ++index) {
    for (int32_t channel = 0; channel < kLayout.channels; ++channel) {
      const double turns = kPitches[channel] * index / kLayout.rate;
      samples[index][channel] = static_cast<int16_t>(kLevel * std::sin(2 * std::numbers::pi * turns));
    }
  }
  SampleBuffer sound(kLayout, kSamples);
  std::memcpy(sound.Plane(0).data(), samples, sizeof samples);
  return sound;
}

}  // namespace Zolvand::Bench
