// Clips and pictures as runs of frames.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/zolvan_srcutils/zolvan_crawvideoframe.h"
#include "host/decoder.h"

namespace Zolvand::Host {

class VideoReader {
 public:
  virtual ~VideoReader() = default;

  // Of the first frame.
  virtual Size FrameSize() const = 0;
  virtual AVRational FrameRate() const = 0;
  virtual AVRational TimeBase() const = 0;
  virtual int64_t DurationMs() const = 0;

  // In units of TimeBase; nothing at the end.
  virtual std::optional<int64_t> NextTime() = 0;
  // Not at the end. The caller may change the frame, which lives until the next read.
  virtual IRawVideoFrame& Read() = 0;
  // Makes the frame that is showing at `ms` the next one.
  virtual void Seek(int64_t ms) = 0;
};

// Turns decoded pictures of any coding into frames of one format, in studio range if that is YUV.
class FrameImporter {
 public:
  explicit FrameImporter(PixelFormat format) : format_(format) {}

  // The result lives until the next call.
  IRawVideoFrame& Import(const AVFrame& picture);

 private:
  struct Coding {
    Size size;
    int format = AV_PIX_FMT_NONE;
    bool fullRange = false;

    bool operator==(const Coding&) const = default;
  };

  void Prepare(const Coding& coding);

  PixelFormat format_;
  Coding coding_;
  FFmpeg::ScalerPtr scaler_;  // none when the pictures are already as wanted
  FramePtr converted_;
  Owned<CRawVideoFrame> frame_;
};

// Delivers 4:2:0 frames.
class ClipReader final : public VideoReader {
 public:
  explicit ClipReader(Demuxer demuxer);

  Size FrameSize() const override { return size_; }
  AVRational FrameRate() const override { return decoder_.Input().FrameRate(); }
  AVRational TimeBase() const override { return decoder_.TimeBase(); }
  int64_t DurationMs() const override { return decoder_.Input().DurationMs(); }
  std::optional<int64_t> NextTime() override;
  IRawVideoFrame& Read() override;
  void Seek(int64_t ms) override { decoder_.Seek(ms); }

 private:
  Decoder decoder_;
  FrameImporter importer_{PixelFormatYUV420P};
  Size size_;
};

// Repeats one picture 25 times a second.
class StillReader final : public VideoReader {
 public:
  static constexpr int64_t kDefaultDurationMs = 5000;

  explicit StillReader(Owned<IRawVideoFrame> picture);
  // The file's first picture, upright and as BGRA.
  explicit StillReader(Demuxer demuxer);

  void SetDuration(int64_t ms) { durationMs_ = ms; }

  Size FrameSize() const override;
  AVRational FrameRate() const override { return kDefaultFrameRate; }
  AVRational TimeBase() const override { return av_inv_q(kDefaultFrameRate); }
  int64_t DurationMs() const override { return durationMs_; }
  std::optional<int64_t> NextTime() override;
  IRawVideoFrame& Read() override;
  void Seek(int64_t ms) override;

 private:
  Owned<IRawVideoFrame> picture_;
  Owned<IRawVideoFrame> delivered_;
  int64_t durationMs_ = kDefaultDurationMs;
  int64_t nextIndex_ = 0;
};

}  // namespace Zolvand::Host
