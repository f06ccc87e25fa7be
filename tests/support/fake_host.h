// A strict host without files. It counts unreleased objects (rig.h) and frees whatever a source delivered at
// the source's next read.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "tests/support/test_buffer.h"
#include "tests/support/test_frame.h"
#include "zolvand/host_services.h"

namespace Zolvand::Testing {

// What a path holds. It plays at 25 frames a second; sound comes in one buffer for each frame.
struct Media {
  static constexpr int32_t kFrameMs = 40;

  Shape shape{PixelFormatYUV420P, {16, 12}, 1};
  int32_t frames = 5;
  // Paints frame `index`; without it the frames are random, but alike on every read.
  std::function<void(TestFrame& frame, int32_t index)> paint;

  SoundLayout layout;
  int32_t samplesPerRead = 250;
  // The stored value of sample `index`, counted from the start; without it, index % 100.
  std::function<double(int32_t channel, int32_t index)> sample;

  // Reads succeed but deliver nothing, and the end never comes.
  bool stalls = false;
  // So many reads deliver nothing before each one that does.
  int32_t emptyReads = 0;

  // One value for each plane, or B, G, R and A.
  static Media Flat(const Shape& shape, std::array<uint8_t, 4> values, int32_t frames = 1);
  // Every frame shows `picture`.
  static Media Still(const TestFrame& picture, int32_t frames = 1);
};

class FakeHost final : public IEffectHost {
 public:
  // A source opened with the image importer takes a duration, which replaces its number of frames.
  std::map<std::string, Media> files;
  // What a non-empty path that is not in `files` gives, with the image importer or another; by default
  // nothing.
  std::optional<Media> anyPicture;
  std::optional<Media> anyClip;

  // By default a caption is an opaque white block of this size for each byte of its text.
  Size glyph{4, 6};
  std::function<Media(const std::string& text)> renderText;

  ITextImporter* GetImporter(const char* name) override;
  IMediaSource* OpenSource(const char* path, const char* importer, void** out1, void** out2, void** out3,
                           void** out4) override;
};

}  // namespace Zolvand::Testing
