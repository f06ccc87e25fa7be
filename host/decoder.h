#pragma once

#include <cstdint>

#include "host/demuxer.h"

namespace Zolvand::Host {

// The frames of a demuxer's stream, each with a time and a duration in the stream's unit. Damaged data throws
// std::runtime_error.
class Decoder {
 public:
  explicit Decoder(Demuxer demuxer);

  const Demuxer& Input() const { return demuxer_; }
  AVRational TimeBase() const { return demuxer_.Stream().time_base; }

  // The next frame, which stays the next until Pop; NULL at the end.
  const AVFrame* Peek();
  void Pop() { peeked_ = false; }

  // Makes the frame that is playing at `ms` the next one.
  void Seek(int64_t ms);

 private:
  void Start();
  bool Decode();
  void Stamp(AVFrame& frame);
  bool JumpBefore(int64_t ms);

  Demuxer demuxer_;
  CodecPtr codec_;
  PacketPtr packet_{Allocated(av_packet_alloc())};
  FramePtr frame_ = FFmpeg::AllocateFrame();
  bool peeked_ = false;
  int64_t nextTime_ = 0;
};

}  // namespace Zolvand::Host
