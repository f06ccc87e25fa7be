/*
 * Loads the two pictures of a transition, fits them to the frame and has a derived Blend draw them
 * over it. Process hands RenderBgra the frame in BGRA; that loads the pictures while it has
 * neither, and fits them when the frame size changes. Blend goes through Paint, which builds the
 * Stage and settles positions before the start and transitions without a duration, so painters see
 * a positive length. Positions past the end still reach them.
 */
#include "video_effects/transitions/JXBaseTransitionEffect.h"

#include "framework/UrlParams.h"
#include "framework/arithmetic.h"
#include "framework/clone.h"
#include "framework/imaging/frame_views.h"
#include "framework/media_source.h"

namespace Zolvand {
namespace {

constexpr int kMaxPictureReads = 30;

// NULL when the path gives no picture.
Owned<IRawVideoFrame> LoadPicture(IEffectHost* host, const std::string& path) {
  if (path.empty()) return nullptr;
  UrlParams url;
  url.Parse(path);
  const Owned<IMediaSource> source = OpenMedia(host, url.Compose(), nullptr);
  // A read may bring no video, so several are tried.
  for (int read = 0; source && read < kMaxPictureReads; ++read) {
    if (IRawVideoFrame* video = Read(*source, Want::Video).video) {
      // The source ends with this function, so the picture is cloned.
      return Owned<IRawVideoFrame>(video->Clone());
    }
  }
  return nullptr;
}

// The largest size within `frame` that has the shape of `picture`.
Size FittedSize(Size picture, Size frame) {
  if (picture == frame || picture.Empty()) return frame;
  const auto ratio = [](double a, double b) { return a / b; };
  const double aspect = ratio(picture.width, picture.height);
  // In a 100x100 frame, a 200x100 picture becomes 100x50 and a 100x200 one 50x100. The floor of 1
  // keeps a very thin picture from losing a side.
  if (ratio(frame.width, frame.height) >= aspect) {
    return {std::max(Trunc(frame.height * aspect), 1), frame.height};
  }
  return {frame.width, std::max(Trunc(frame.width * ratio(picture.height, picture.width)), 1)};
}

// Centres a picture in `size`; an odd pixel goes to the right or the bottom.
Owned<IRawVideoFrame> AddMargins(IRawVideoFrameCropPan& cropPan, IRawVideoFrame& picture, Size size) {
  const Size inner = SizeOf(picture);
  const Size spare{size.width - inner.width, size.height - inner.height};
  // `cropPan` is used again for later pictures, so all four sides are set each time. A spare width
  // of 51 splits into 25 and 26.
  cropPan.SetPadLeft(spare.width / 2);
  cropPan.SetPadTop(spare.height / 2);
  cropPan.SetPadRight(spare.width - spare.width / 2);
  cropPan.SetPadBottom(spare.height - spare.height / 2);
  Owned<IRawVideoFrame> padded(cropPan.Apply(&picture));
  RequirePointer(padded);
  return padded;
}

}  // namespace

CJxBaseTransitionEffect::CJxBaseTransitionEffect(IEffectHost* host, const char* name)
    : CBasedVideoImageEffect(name), host_(host), cropPan_(CreateRawVideoFrameCropPan()) {
  Bind("EffectPropSourceDur", "0", endTime_);  // a position, despite its name
  Bind("EffectPropVFPath1", "", fromPath_);
  Bind("EffectPropVFPath2", "", toPath_);
  Bind("EffectPropStartTime", "", startTime_);
}

void CJxBaseTransitionEffect::Process(void*, int32_t pos, IRawVideoFrame* frame) {
  Guarded([&] {
    RequirePointer(frame);
    if (!bgra_.CanEnter(*frame)) Raise(ErrFailed, "can not create bgra converter");
    if (!bgra_.CanLeave(*frame)) {
      Raise(ErrFailed, "can not create image convert, pixfmt:" + std::to_string(frame->GetPixelFormat()));
    }
    bgra_.Run(*frame, [&](IRawVideoFrame& canvas) { RenderBgra(pos, canvas); });
  });
}

void CJxBaseTransitionEffect::RenderBgra(int32_t pos, IRawVideoFrame& frame) {
  Guarded([&] {
    // Once either picture is loaded, the paths no longer count.
    if (!from_ && !to_) LoadSources();
    const Size size = SizeOf(frame);
    if (size.Empty()) return;
    const auto fit = [&](Owned<IRawVideoFrame>& picture) {
      return !picture || Guarded([&] { FitSource(picture, size); });
    };
    // Each picture is fitted under its own guard, so a failure of one does not keep the other from
    // being fitted. A missing one passes here and is refused by Paint.
    const bool fromFits = fit(from_);
    const bool toFits = fit(to_);
    if (fromFits && toFits) Blend(&frame, from_.get(), to_.get(), pos);
  });
}

// RenderBgra calls this only while both pictures are missing, so after two failed loads the next
// frame tries again.
void CJxBaseTransitionEffect::LoadSources() {
  RequirePointer(host_);
  from_ = LoadPicture(host_, fromPath_);
  to_ = LoadPicture(host_, toPath_);
}

// On failure the picture stays as it was, and the next frame tries again.
void CJxBaseTransitionEffect::FitSource(Owned<IRawVideoFrame>& picture, Size size) {
  // A picture that was fitted before costs nothing more until the frame size changes.
  if (SizeOf(*picture) == size && picture->GetPixelFormat() == PixelFormatBGRA) return;
  const Size fitted = FittedSize(SizeOf(*picture), size);
  Converter scaler;
  if (!scaler.To(PixelFormatBGRA, fitted)) {
    Raise(ErrFailed, "BaseTransition effect can not create image convert:w:" + std::to_string(fitted.width) +
                         ", h:" + std::to_string(fitted.height));
  }
  IRawVideoFrame* scaled = scaler.Convert(picture.get());
  RequirePointer(scaled);
  if (SizeOf(*scaled) == size) {
    // `scaler` is local, so the picture that is kept must be a frame of its own.
    picture = RequireClone(*scaled);
  } else {
    RequirePointer(cropPan_);
    picture = AddMargins(*cropPan_, *scaled, size);
  }
}

bool CJxBaseTransitionEffect::Paint(const char* shortName, IRawVideoFrame* dst, IRawVideoFrame* from,
                                    IRawVideoFrame* to, int32_t pos,
                                    const std::function<void(const Stage&)>& paint, Location where) const {
  const auto body = [&] {
    RequirePointer(from, where);
    RequirePointer(to, where);
    RequirePointer(dst, where);
    if (dst->GetPixelFormat() != PixelFormatBGRA) {
      Raise(ErrFailed, std::string("jx ") + shortName + " effect only support bgra", where);
    }
    const double start = startTime_;
    // With a start of 1000, an end of 3000 and a position of 1500, the elapsed time is 500 and the
    // length 2000.
    Stage stage{PixelsOf(*dst), PixelsOf(*from), PixelsOf(*to), pos - start, endTime_ - start};
    // Painters thus write no more than both pictures cover.
    stage.canvas = stage.canvas.Part(CommonSize(stage.from.Extent(), stage.to.Extent()));
    if (pos < startTime_) return stage.ShowWhole(stage.from);
    // Must come before `paint`, as some painters divide by the length.
    if (endTime_ <= startTime_) return stage.ShowWhole(stage.to);  // a cut
    paint(stage);
  };
  return Guarded(body, where);
}

}  // namespace Zolvand
