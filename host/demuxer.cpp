#include "host/demuxer.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string_view>

extern "C" {
#include <libavutil/avstring.h>
}

namespace Zolvand::Host {
namespace {

// How far the packets of a whole file may fall short of the duration in its header.
constexpr int64_t kDurationSlackMs = 500;

AVFormatContext* OpenFile(const std::string& path, const std::string& failure) {
  // The file is opened more than once, which a pipe or a device would not survive.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    throw std::runtime_error(failure + ": " + (error ? error.message() : "not a regular file"));
  }
  // FFmpeg gets the open file and may open no other: a playlist could name any, or wait for ever for more.
  AVIOContext* opened = nullptr;
  Check(avio_open(&opened, FileUrl(path).c_str(), AVIO_FLAG_READ), failure);
  FFmpeg::Handle<AVIOContext, avio_closep> bytes(opened);
  AVFormatContext* file = Allocated(avformat_alloc_context());
  file->pb = bytes.get();
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "none", 0);
  av_dict_set(&options, "pattern_type", "none", 0);  // "%d" is part of a name
  const int result = avformat_open_input(&file, FileUrl(path).c_str(), nullptr, &options);
  av_dict_free(&options);
  Check(result, failure);
  file->pb = bytes.release();
  return file;
}

// FFmpeg sets the length in a WAV file's header aside when the file is shorter.
bool IsShorterThanItsRiffHeader(AVIOContext& bytes) {
  constexpr int64_t kLengthOffset = 4;
  constexpr int64_t kFirstPlaceholder = 0x7FFF0000;  // writers to a pipe put such lengths for "unknown"
  const int64_t position = avio_tell(&bytes);
  avio_seek(&bytes, kLengthOffset, SEEK_SET);
  const int64_t length = avio_rl32(&bytes);
  avio_seek(&bytes, position, SEEK_SET);
  return length < kFirstPlaceholder && length > avio_size(&bytes);
}

}  // namespace

void Demuxer::CloseFile(AVFormatContext* file) {
  AVIOContext* bytes = file->pb;
  avformat_close_input(&file);
  avio_close(bytes);
}

Demuxer::Demuxer(const std::string& path, AVMediaType type)
    : path_(path), failure_("cannot read " + path), type_(type), file_(OpenFile(path, failure_)) {
  Check(avformat_find_stream_info(file_.get(), nullptr), failure_);
  const int index = av_find_best_stream(file_.get(), type, -1, -1, nullptr, 0);
  const bool isCoverArt = index >= 0 && (file_->streams[index]->disposition & AV_DISPOSITION_ATTACHED_PIC);
  if (index >= 0 && !isCoverArt) stream_ = file_->streams[index];
}

bool Demuxer::IsFormat(const char* name) const { return av_match_name(name, file_->iformat->name); }

bool Demuxer::IsPicture() const {
  return IsFormat("image2") || std::string_view(file_->iformat->name).ends_with("_pipe");
}

bool Demuxer::HasFullTiming() const { return IsFormat("mp4") || IsFormat("matroska"); }

AVRational Demuxer::FrameRate() const {
  const AVRational rate = av_guess_frame_rate(file_.get(), stream_, nullptr);
  return rate.num > 0 && rate.den > 0 ? rate : kDefaultFrameRate;
}

int64_t Demuxer::DurationMs() const {
  if (stream_->duration > 0) return ToMs(stream_->duration, stream_->time_base);
  return file_->duration > 0 ? ToMs(file_->duration, kMicroseconds) : 0;
}

bool Demuxer::HasHiddenLeadIn() const {
  const AVIndexEntry* first = avformat_index_get_entry(stream_, 0);
  const bool startsEarly = stream_->start_time != AV_NOPTS_VALUE && stream_->start_time < 0;
  return startsEarly || (first && (first->flags & AVINDEX_DISCARD_FRAME));
}

int64_t Demuxer::Origin() const {
  if (file_->start_time == AV_NOPTS_VALUE) return 0;
  if (file_->start_time < 0 && HasFullTiming()) return 0;  // a codec's delay, which is not played
  return av_rescale_q(file_->start_time, kMicroseconds, stream_->time_base);
}

// FFmpeg reports most files that were cut short as having simply ended.
bool Demuxer::EndedEarly(int64_t lastOffset) const {
  if (IsFormat("yuv4mpegpipe")) return lastOffset < avio_size(file_->pb);
  if (IsFormat("wav")) return IsShorterThanItsRiffHeader(*file_->pb);
  return !sought_ && file_->duration > 0 && file_->duration_estimation_method == AVFMT_DURATION_FROM_STREAM &&
         reachedMs_ < ToMs(file_->duration, kMicroseconds) - kDurationSlackMs;
}

bool Demuxer::Read(AVPacket& packet) {
  do {
    av_packet_unref(&packet);
    const int64_t offset = avio_tell(file_->pb);
    const int result = av_read_frame(file_.get(), &packet);
    if (result == AVERROR_EOF) {
      if (EndedEarly(offset)) throw std::runtime_error(failure_ + ": the file is cut short");
      return false;
    }
    Check(result, failure_);
    if (const int64_t time = std::max(packet.pts, packet.dts); time != AV_NOPTS_VALUE) {
      const AVRational unit = file_->streams[packet.stream_index]->time_base;
      reachedMs_ = std::max(reachedMs_, ToMs(av_sat_add64(time, packet.duration), unit));
    }
  } while (packet.stream_index != stream_->index);

  for (int64_t* time : {&packet.pts, &packet.dts}) {
    if (*time != AV_NOPTS_VALUE) *time = av_sat_sub64(*time, Origin());
  }
  return true;
}

bool Demuxer::Seek(int64_t ms) {
  sought_ = true;
  const int64_t time = av_sat_add64(av_rescale_q(ms, kMilliseconds, stream_->time_base), Origin());
  return av_seek_frame(file_.get(), stream_->index, time, AVSEEK_FLAG_BACKWARD) >= 0;
}

}  // namespace Zolvand::Host
