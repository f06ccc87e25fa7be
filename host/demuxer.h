#pragma once

#include <cstdint>
#include <string>

#include "host/av.h"

namespace Zolvand::Host {

// The packets of a local file's main video or audio stream, with times that count from the file's start.
// Picture and sound each get a demuxer of their own, so neither queues up behind the other. Failures throw
// std::runtime_error with a line for the user.
class Demuxer {
 public:
  Demuxer(const std::string& path, AVMediaType type);

  bool HasStream() const { return stream_ != nullptr; }
  bool IsPicture() const;
  // Whether the container stores each packet's time and duration, as copying them into another one takes.
  bool HasFullTiming() const;
  const std::string& Path() const { return path_; }
  // The start of every message about this file.
  const std::string& Failure() const { return failure_; }

  // The rest needs a stream.
  const AVStream& Stream() const { return *stream_; }
  AVRational FrameRate() const;
  int64_t DurationMs() const;
  // Whether the first packets only prepare the decoder and are not played, as in a trimmed MP4 file.
  bool HasHiddenLeadIn() const;

  // False at the end.
  bool Read(AVPacket& packet);
  // Aims for the last key frame up to `ms`; some containers miss it.
  bool Seek(int64_t ms);
  // Exact in every container, unlike a seek to 0.
  void Reopen() { *this = Demuxer(path_, type_); }

 private:
  static void CloseFile(AVFormatContext* file);

  bool IsFormat(const char* name) const;
  int64_t Origin() const;
  bool EndedEarly(int64_t lastOffset) const;

  std::string path_;
  std::string failure_;
  AVMediaType type_;
  FFmpeg::Handle<AVFormatContext, CloseFile> file_;
  AVStream* stream_ = nullptr;
  int64_t reachedMs_ = 0;  // by any stream
  bool sought_ = false;
};

}  // namespace Zolvand::Host
