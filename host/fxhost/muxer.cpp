#include "host/fxhost/muxer.h"

#include <algorithm>

namespace Zolvand::Host {

Muxer::Muxer(const std::string& path) : kind_(OutputKindOf(path)), file_(path) {
  AVFormatContext* context = nullptr;
  Check(avformat_alloc_output_context2(&context, nullptr, kind_.muxer, nullptr), Failure());
  context_.reset(context);
  Check(avio_open(&context->pb, FileUrl(file_.Path()).c_str(), AVIO_FLAG_WRITE), Failure());
  io_.reset(context->pb);
}

bool Muxer::Accepts(AVCodecID codec) const {
  // The MP4 muxer lists these, but refuses them as experimental or writes what few players read.
  const bool shunned =
      codec == AV_CODEC_ID_FLAC || codec == AV_CODEC_ID_TRUEHD || codec == AV_CODEC_ID_VORBIS;
  return kind_.HoldsVideo() && kind_.HoldsAudio() && !(shunned && kind_.audio == AV_CODEC_ID_AAC) &&
         avformat_query_codec(context_->oformat, codec, FF_COMPLIANCE_NORMAL) == 1;
}

void Muxer::Start() {
  // Without its long form, a WAV file beyond 4 GiB gets a wrong length and no error. Other muxers ignore
  // this.
  av_opt_set(context_.get(), "rf64", "auto", AV_OPT_SEARCH_CHILDREN);
  Check(avformat_write_header(context_.get(), nullptr), Failure());
}

void Muxer::Write(AVPacket& packet, AVRational unit, const AVStream& stream) {
  packet.stream_index = stream.index;
  av_packet_rescale_ts(&packet, unit, stream.time_base);
  Check(av_interleaved_write_frame(context_.get(), &packet), Failure());
}

void Muxer::Finish() {
  Check(av_write_trailer(context_.get()), Failure());
  Check(avio_close(io_.release()), Failure());
  file_.Commit();
}

void CopyRotation(AVStream& to, const AVStream& from) {
  size_t bytes = 0;
  if (const uint8_t* matrix = av_stream_get_side_data(&from, AV_PKT_DATA_DISPLAYMATRIX, &bytes)) {
    std::copy_n(matrix, bytes, Allocated(av_stream_new_side_data(&to, AV_PKT_DATA_DISPLAYMATRIX, bytes)));
  }
}

}  // namespace Zolvand::Host
