// A stand-in for the module, whose effects print what they are given and misbehave on request.

#include <cstring>
#include <iostream>
#include <string_view>

#include "framework/CBasedAudioEffect.h"
#include "framework/CBasedVideoEffect.h"
#include "framework/imaging/frame_views.h"
#include "framework/media_source.h"
#include "zolvand/linkage.h"

namespace Zolvand {
namespace {

class VideoProbe final : public CBasedVideoImageEffect {
 public:
  explicit VideoProbe(IEffectHost* host) : CBasedVideoImageEffect("video") {
    for (const char* name : {"width", "height", "note"}) {
      BindText(name, "", [name](const std::string& text) { std::cout << name << '=' << text << ' '; });
    }
    // Setting the property again replaces the clip. The lambda keeps the host pointer, so the host
    // has to outlive this effect's property calls.
    BindText("clip", "",
             [this, host](const std::string& path) { clip_ = OpenMedia(host, path, kAnyImporter); });
    Bind("fail_at", "-1", failAt_);
  }

  // Writes 16 bytes to the context, so the caller must supply at least that much. The frame is
  // printed before any failure is raised, so the output includes the failing position.
  void Process(void* context, int32_t pos, IRawVideoFrame* frame) override {
    std::memset(context, 0, 16);
    const Size size = SizeOf(*frame);
    std::cout << pos << ':' << size.width << 'x' << size.height << '/' << frame->GetPixelFormat() << ' ';
    // Each call moves the clip on by one frame; the result is dropped.
    if (clip_) Read(*clip_, Want::Video);
    // Process returns nothing, so the error record is its way to report failure.
    if (pos == failAt_) GetKavroException()->Set(ErrFailed, "As asked", 1, "probe");
  }

 private:
  Owned<IMediaSource> clip_;
  int32_t failAt_ = -1;
};

// Swaps the two channels.
class AudioProbe final : public CBasedAudioEffect {
 public:
  AudioProbe() : CBasedAudioEffect("audio") {}

  void Process(IAudioBuffer* buffer) override {
    uint32_t bytes = 0;
    auto* samples = reinterpret_cast<int16_t*>(buffer->GetPlane(0, &bytes));
    // The sample count is per channel and the channels are interleaved, so sample i occupies
    // entries 2i and 2i + 1.
    for (int32_t i = 0; i < buffer->GetSampleCount(); ++i) std::swap(samples[2 * i], samples[2 * i + 1]);
  }
};

// Returning nullptr_t lets the same function serve both factories, whose results are different
// pointer types.
std::nullptr_t NotFound() {
  GetKavroException()->Set(ErrNotFound, "", 0, "");
  return nullptr;
}

}  // namespace

ZOLVAND_EXPORT IVideoProc* CreateVideoProc(IEffectHost* host, const char* name) {
  return std::string_view(name) == "video" ? new VideoProbe(host) : NotFound();
}

ZOLVAND_EXPORT IAudioProc* CreateAudioProc(IEffectHost*, const char* name) {
  return std::string_view(name) == "audio" ? new AudioProbe : NotFound();
}

}  // namespace Zolvand
