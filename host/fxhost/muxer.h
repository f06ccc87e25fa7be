#pragma once

#include <string>

#include "host/av.h"
#include "host/fxhost/output_kind.h"
#include "host/fxhost/pending_file.h"

namespace Zolvand::Host {

// The output file: add its streams, Start, Write, Finish. It appears under its name only in Finish.
class Muxer {
 public:
  explicit Muxer(const std::string& path);

  const OutputKind& Kind() const { return kind_; }
  const std::string& Failure() const { return file_.Failure(); }
  // Whether a stream in this coding can go in as it is.
  bool Accepts(AVCodecID codec) const;
  // Whether it can hold packets before time 0 without playing them.
  bool HidesLeadIn() const { return context_->oformat->flags & AVFMT_TS_NEGATIVE; }
  bool WantsGlobalHeaders() const { return context_->oformat->flags & AVFMT_GLOBALHEADER; }

  AVStream& AddStream() { return *Allocated(avformat_new_stream(context_.get(), nullptr)); }
  void Start();
  // Takes the packet's data; its times are in `unit`.
  void Write(AVPacket& packet, AVRational unit, const AVStream& stream);
  void Finish();

 private:
  const OutputKind& kind_;
  PendingFile file_;
  FFmpeg::Handle<AVIOContext, avio_closep> io_;
  FFmpeg::Handle<AVFormatContext, avformat_free_context> context_;
};

// Gives a stream the rotation that players apply to another, if there is one.
void CopyRotation(AVStream& to, const AVStream& from);

}  // namespace Zolvand::Host
