/*
 * Wraps one call of an effect as a job that can be timed, along with a plain copy and a rival on
 * the same input. A job keeps a pristine input and a working buffer: Prepare restores the buffer
 * from the input, Run lets the effect overwrite it, and HasEffect compares the two. Constructors
 * configure the effect and warm it up, so a finished job is ready to be measured. Errors surface
 * as exceptions from the next check, not from the call that caused them.
 */
#include "bench/effect_job.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "bench/caching_host.h"
#include "bench/example.h"
#include "bench/rival.h"
#include "framework/clone.h"
#include "framework/imaging/frame_views.h"
#include "framework/zolvan_srcutils/zolvan_crawvideoframe.h"
#include "host/av.h"
#include "host/media_host.h"
#include "zolvand/effects.h"
#include "zolvand/platform.h"

namespace Zolvand::Bench {
namespace {

constexpr int32_t kWarmUpCalls = 2;
constexpr int32_t kMenuOpeningFrames = 400;

class CopyJob final : public Job {
 public:
  explicit CopyJob(size_t bytes) : from_(bytes, 1), to_(bytes, 0) {}
  void Run() override { ZolvandMemCopy(to_.data(), from_.data(), static_cast<int32_t>(to_.size())); }

 private:
  std::vector<uint8_t> from_;
  std::vector<uint8_t> to_;
};

// What video and audio jobs share: the example, the host, and the watch for errors.
class ExampleJob : public EffectJob {
 protected:
  explicit ExampleJob(const Case& subject) : case_(subject), example_(ReadExample(subject.effect)) {}

  void Configure(IAVProc* effect, const Host::Settings& settings) {
    // Comes before the null check, so that a problem recorded while the effect was being made is
    // reported in place of the general message.
    CheckForErrors();
    if (!effect) throw std::runtime_error("the factory made no effect");
    for (const auto& [name, value] : settings) {
      if (!effect->SetProperty(name.c_str(), value.c_str())) throw std::runtime_error("cannot set " + name);
    }
  }

  void CheckForErrors() const {
    if (const auto& problems = media_.ProblemsSoFar(); !problems.empty()) {
      throw std::runtime_error(problems.front().message);
    }
    if (IKavroException* error = GetKavroException(); error->GetCode() != 0) {
      throw std::runtime_error(std::string("the effect recorded \"") + error->GetMessage() + "\"");
    }
  }

  const Case case_;
  const Example example_;
  Host::MediaHost media_;
};

class VideoJob final : public ExampleJob {
 public:
  explicit VideoJob(const Case& subject)
      : ExampleJob(subject),
        input_(InputPicture(example_.picture, subject.format, subject.size)),
        frame_(RequireClone(*input_)),
        host_(media_, subject.format, subject.size, subject.NeedsEndlessClips()),
        effect_(CreateVideoProc(&host_, subject.effect.c_str())) {
    // Example settings are written for full HD. Those of a menu are taken as they are, the others
    // are scaled to the size of the case.
    Configure(effect_.get(), IsMenu() ? example_.settings : ScaledTo(example_.settings, subject.size));
    Repeat(IsMenu() ? kMenuOpeningFrames : kWarmUpCalls);
  }

  void Prepare() override {
    CheckForErrors();
    // The effect works in place, so without this each call would process the result of the one
    // before.
    CopyPlanes(*frame_, *input_);
    // Rewinds a menu each time its show has run through. At 40 ms a frame, a show of 6000 ms would
    // be rewound at frames 0, 150, 300 and so on, while the frame times keep rising.
    if (example_.showMs > 0 && Host::kStillFrameMs * frameCount_ % example_.showMs == 0) effect_->Seek(0);
    // A menu moves on by one frame with each call. Other effects stay at one fixed time, so that
    // every call does the same work.
    frame_->SetTime(IsMenu() ? Host::kStillFrameMs * frameCount_++ : kMidwayMs);
  }

  void Run() override { effect_->ProcessInPlace(context_.data(), frame_->GetTime(), frame_.get()); }

  bool HasEffect() override {
    Repeat(1);
    // Prepare only looks at errors of earlier calls, so the call just made needs a check of its
    // own.
    CheckForErrors();
    for (int32_t index = 0; index < input_->GetPlaneCount(); ++index) {
      const Plane before = PlaneOf(*input_, index);
      const Plane after = PlaneOf(*frame_, index);
      // Compares whole rows including their stride, which relies on frame_, a clone of input_,
      // having the same layout.
      if (!std::equal(before.data, before.data + before.rows * before.stride, after.data)) return true;
    }
    return false;
  }

  std::unique_ptr<Job> MakeCopy() override {
    return std::make_unique<CopyJob>(MakeFrame(case_.format, case_.size)->GetDataSize());
  }

  std::unique_ptr<Job> MakeRival() override { return MakeVideoRival(case_.rival, *input_); }

 private:
  bool IsMenu() const { return case_.family == Family::Menu; }

  Owned<IRawVideoFrame> input_;
  Owned<IRawVideoFrame> frame_;
  // Members are destroyed in reverse order, so the effect goes before the host that it was given,
  // and media_ in the base class outlives both.
  CachingHost host_;
  Owned<IVideoProc> effect_;
  int32_t frameCount_ = 0;
  std::array<uint64_t, 2> context_{};
};

class AudioJob final : public ExampleJob {
 public:
  explicit AudioJob(const Case& subject)
      : ExampleJob(subject),
        input_(InputSound()),
        buffer_(input_),
        effect_(CreateAudioProc(&media_, subject.effect.c_str())) {
    Configure(effect_.get(), example_.settings);
    buffer_.SetTime(kMidwayMs);
    Repeat(kWarmUpCalls);
  }

  void Prepare() override {
    CheckForErrors();
    // The sound is interleaved, so plane 0 holds all the channels.
    std::ranges::copy(input_.Plane(0), buffer_.Plane(0).begin());
  }

  void Run() override { effect_->ProcessInPlace(&buffer_); }

  bool HasEffect() override {
    Repeat(1);
    CheckForErrors();
    return !std::ranges::equal(input_.Plane(0), buffer_.Plane(0));
  }

  std::unique_ptr<Job> MakeCopy() override { return std::make_unique<CopyJob>(input_.Plane(0).size()); }
  std::unique_ptr<Job> MakeRival() override { return MakeAudioRival(case_.rival, input_); }

 private:
  SampleBuffer input_;
  SampleBuffer buffer_;
  Owned<IAudioProc> effect_;
};

}  // namespace

std::unique_ptr<EffectJob> MakeEffectJob(const Case& subject) {
  // Has to come first: it sets the working directory, on which the relative paths of the examples
  // depend.
  PrepareExamples();
  // The error record is shared by the whole module. An error left by an earlier job would
  // otherwise make the constructor of this one throw.
  GetKavroException()->Clear();
  if (subject.family == Family::Audio) return std::make_unique<AudioJob>(subject);
  return std::make_unique<VideoJob>(subject);
}

}  // namespace Zolvand::Bench
