/*
 * Pictures decoded by FFmpeg become frames stamped in milliseconds. A clip peeks at the decoder's
 * next picture, passes it through FrameImporter, which rebuilds its buffers and scaler when the
 * size or coding changes, and pops it once it has been copied. A still goes through the importer
 * once, is turned upright if the file carries a display matrix, and is copied out again for each
 * read. A clip's Read needs a frame to be waiting, so NextTime must have given a value.
 */
#include "host/video_reader.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/imaging/frame_views.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace Zolvand::Host {
namespace {

// Peeking leaves the frame with the decoder, so a clip still delivers it on the first Read.
const AVFrame& FirstFrame(Decoder& decoder) {
  const AVFrame* first = decoder.Peek();
  if (!first) throw std::runtime_error(decoder.Input().Failure() + ": it has no frames");
  return *first;
}

// Cameras store a photo as the sensor saw it, with a matrix of 3 x 3 that turns or mirrors it for display.
Owned<IRawVideoFrame> Upright(Pixels stored, const int32_t* matrix) {
  // Shown x is matrix[0] * x + matrix[3] * y, and shown y is matrix[1] * x + matrix[4] * y, so a
  // zero in matrix[0] means that the axes swap. With matrix[1] > 0 and matrix[3] < 0, a 4 x 2
  // picture becomes 2 x 4 and its top-left pixel lands top right: a quarter turn clockwise.
  const bool transposed = matrix[0] == 0;
  const bool mirrored = matrix[transposed ? 3 : 0] < 0;
  const bool flipped = matrix[transposed ? 1 : 4] < 0;
  Owned<IRawVideoFrame> picture =
      MakeFrame(PixelFormatBGRA, transposed ? Size{stored.rows, stored.width} : stored.Extent());
  const Pixels shown = flipped ? PixelsOf(*picture).UpsideDown() : PixelsOf(*picture);
  for (int32_t y = 0; y < shown.rows; ++y) {
    const std::span<Pixel> row = shown.Row(y);
    for (int32_t x = 0; x < shown.width; ++x) row[x] = transposed ? stored.Row(x)[y] : stored.Row(y)[x];
    if (mirrored) std::ranges::reverse(row);
  }
  return picture;
}

Owned<IRawVideoFrame> LoadPicture(Demuxer demuxer) {
  Decoder decoder(std::move(demuxer));
  const AVFrame& decoded = FirstFrame(decoder);
  FrameImporter importer(PixelFormatBGRA);
  IRawVideoFrame& picture = importer.Import(decoded);
  // Import copies just the planes, so the matrix has to come from the decoded picture, which is
  // still in the decoder.
  if (const AVFrameSideData* matrix = av_frame_get_side_data(&decoded, AV_FRAME_DATA_DISPLAYMATRIX)) {
    return Upright(PixelsOf(picture), reinterpret_cast<const int32_t*>(matrix->data));
  }
  // The importer owns `picture` and ends with this function, so the result must be a copy.
  return Owned<IRawVideoFrame>(Allocated(picture.Clone()));
}

}  // namespace

void FrameImporter::Prepare(const Coding& coding) {
  // Forgotten first and set last: if a step in between throws, the next Import finds a mismatch
  // and prepares again instead of using half-built state.
  coding_ = {};
  scaler_.reset();
  frame_ = MakeFrame(format_, coding.size);
  const AVPixelFormat target = FFmpeg::ToAVPixelFormat(format_);
  // Full-range YUV needs the scaler even when the layout already fits, to bring it to studio
  // range. BGRA has no such range to change.
  if (coding.format != target || (coding.fullRange && format_ != PixelFormatBGRA)) {
    const auto [width, height] = coding.size;
    converted_ = AllocatePicture(target, width, height);
    scaler_.reset(Allocated(sws_alloc_context()));
    const std::pair<const char*, int> options[] = {
        {"srcw", width},
        {"srch", height},
        {"dstw", width},
        {"dsth", height},
        {"src_format", coding.format},
        {"dst_format", target},
        {"src_range", coding.fullRange},
        {"sws_flags", SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT}};
    for (const auto& [name, value] : options) av_opt_set_int(scaler_.get(), name, value, 0);
    Check(sws_init_context(scaler_.get(), nullptr, nullptr), "cannot convert the input's pixel format");
  }
  coding_ = coding;
}

IRawVideoFrame& FrameImporter::Import(const AVFrame& picture) {
  const Coding coding{
      {picture.width, picture.height}, picture.format, picture.color_range == AVCOL_RANGE_JPEG};
  if (coding != coding_) Prepare(coding);
  if (scaler_) {
    Check(sws_scale(scaler_.get(), picture.data, picture.linesize, 0, picture.height, converted_->data,
                    converted_->linesize),
          "cannot convert a picture");
  }
  // FFmpeg's planes round up, so they are never smaller than ours.
  const AVFrame& source = scaler_ ? *converted_ : picture;
  // Our plane sets how much is copied. At a width of 5, a 4:2:0 chroma row has 3 bytes in FFmpeg
  // and 2 in ours, so the third is dropped.
  for (int32_t index = 0; index < frame_->GetPlaneCount(); ++index) {
    const Plane plane = PlaneOf(*frame_, index);
    Copy(plane, Plane{source.data[index], plane.width, plane.rows, source.linesize[index]});
  }
  return *frame_;
}

ClipReader::ClipReader(Demuxer demuxer) : decoder_(std::move(demuxer)) {
  const AVFrame& first = FirstFrame(decoder_);
  size_ = {first.width, first.height};
}

std::optional<int64_t> ClipReader::NextTime() {
  const AVFrame* next = decoder_.Peek();
  return next ? std::optional(next->pts) : std::nullopt;
}

IRawVideoFrame& ClipReader::Read() {
  const AVFrame& next = *decoder_.Peek();
  IRawVideoFrame& frame = importer_.Import(next);
  // `next` belongs to the decoder, so its pixels and time must be taken before Pop.
  frame.SetTime(av_clipl_int32(ToMs(next.pts, TimeBase())));
  decoder_.Pop();
  return frame;
}

// The clone reads the member, because the parameter is empty after the move. This needs picture_
// to be declared before delivered_.
StillReader::StillReader(Owned<IRawVideoFrame> picture)
    : picture_(std::move(picture)), delivered_(Allocated(picture_->Clone())) {}

StillReader::StillReader(Demuxer demuxer) : StillReader(LoadPicture(std::move(demuxer))) {}

Size StillReader::FrameSize() const { return SizeOf(*picture_); }

std::optional<int64_t> StillReader::NextTime() {
  // At 25 frames a second a frame takes 40 ms, so 5000 ms give the indexes 0 to 124: 124 * 40 is
  // 4960, while 125 * 40 is no longer below 5000.
  return nextIndex_ * kStillFrameMs < durationMs_ ? std::optional(nextIndex_) : std::nullopt;
}

IRawVideoFrame& StillReader::Read() {
  // Restores the pixels, since the caller may have changed the frame from the last read.
  CopyPlanes(*delivered_, *picture_);
  delivered_->SetTime(av_clipl_int32(nextIndex_++ * kStillFrameMs));
  return *delivered_;
}

// Rounds down to the frame that is showing: 100 ms gives index 2. From the duration on, one is
// added to get past the end: with 5010 ms, index 125 starts at 5000 and would still be shown, so a
// seek to 5010 gives 126. A seek to 0 stays at index 0 even when the duration is 0.
void StillReader::Seek(int64_t ms) { nextIndex_ = ms / kStillFrameMs + (ms >= durationMs_ && ms > 0); }

}  // namespace Zolvand::Host
