/*
 * Translates pixel and sample formats between our codes and FFmpeg's by searching two constant
 * tables from the top. Both directions share a table, so its order decides the answer where
 * several of our codes match one of FFmpeg's. A code without an entry is no error here: the caller
 * gets FFmpeg's "none" value or an empty optional and must check for it.
 */
#include "platform/ffmpeg.h"

#include <new>

namespace Zolvand::FFmpeg {
namespace {

struct PixelFormatPair {
  PixelFormat ours;
  AVPixelFormat theirs;
};

// Where several codes share a format, the first is the one that FromAVPixelFormat gives.
constexpr PixelFormatPair kPixelFormats[] = {
    {PixelFormatYUV420P, AV_PIX_FMT_YUV420P},     {PixelFormatYUVJ420P, AV_PIX_FMT_YUV420P},
    {PixelFormatPlanar420, AV_PIX_FMT_YUV420P},   {PixelFormatYUV422P, AV_PIX_FMT_YUV422P},
    {PixelFormatYUVJ422P, AV_PIX_FMT_YUV422P},    {PixelFormatPlanar422, AV_PIX_FMT_YUV422P},
    {PixelFormatYUV444P, AV_PIX_FMT_YUV444P},     {PixelFormatYUVJ444P, AV_PIX_FMT_YUV444P},
    {PixelFormatYUV410P, AV_PIX_FMT_YUV410P},     {PixelFormatYUV411P, AV_PIX_FMT_YUV411P},
    {PixelFormatYUV440P, AV_PIX_FMT_YUV440P},     {PixelFormatYUVA420P, AV_PIX_FMT_YUVA420P},
    {PixelFormatYUVA444, AV_PIX_FMT_YUVA444P},    {PixelFormatYUYV422, AV_PIX_FMT_YUYV422},
    {PixelFormatUYVY422, AV_PIX_FMT_UYVY422},     {PixelFormatUYYVYY411, AV_PIX_FMT_UYYVYY411},
    {PixelFormatGray8, AV_PIX_FMT_GRAY8},         {PixelFormatPal8, AV_PIX_FMT_PAL8},
    {PixelFormatMonoWhite, AV_PIX_FMT_MONOWHITE}, {PixelFormatMonoBlack, AV_PIX_FMT_MONOBLACK},
    {PixelFormatRGB24, AV_PIX_FMT_RGB24},         {PixelFormatBGR24, AV_PIX_FMT_BGR24},
    {PixelFormatARGB, AV_PIX_FMT_ARGB},           {PixelFormatRGBA, AV_PIX_FMT_RGBA},
    {PixelFormatABGR, AV_PIX_FMT_ABGR},           {PixelFormatBGRA, AV_PIX_FMT_BGRA},
    {PixelFormatRGB48BE, AV_PIX_FMT_RGB48BE},     {PixelFormatRGB48LE, AV_PIX_FMT_RGB48LE},
    {PixelFormatRGB565BE, AV_PIX_FMT_RGB565BE},   {PixelFormatRGB565LE, AV_PIX_FMT_RGB565LE},
    {PixelFormatRGB555BE, AV_PIX_FMT_RGB555BE},   {PixelFormatRGB555LE, AV_PIX_FMT_RGB555LE},
    {PixelFormatBGR565BE, AV_PIX_FMT_BGR565BE},   {PixelFormatBGR565LE, AV_PIX_FMT_BGR565LE},
    {PixelFormatBGR555BE, AV_PIX_FMT_BGR555BE},   {PixelFormatBGR555LE, AV_PIX_FMT_BGR555LE},
};

struct SampleFormatPair {
  SampleFormat ours;
  SampleCoding theirs;
};

// Lists packed formats alone, as the lookups work out the planar ones. An entry with `true`
// borrows the format of the other signedness.
constexpr SampleFormatPair kSampleFormats[] = {
    {SampleFormatU8, {AV_SAMPLE_FMT_U8}},     {SampleFormatS8, {AV_SAMPLE_FMT_U8, true}},
    {SampleFormatS16, {AV_SAMPLE_FMT_S16}},   {SampleFormatU16, {AV_SAMPLE_FMT_S16, true}},
    {SampleFormatS32, {AV_SAMPLE_FMT_S32}},   {SampleFormatU32, {AV_SAMPLE_FMT_S32, true}},
    {SampleFormatFloat, {AV_SAMPLE_FMT_FLT}}, {SampleFormatDouble, {AV_SAMPLE_FMT_DBL}},
};

}  // namespace

// Allocates the frame's fields but no picture memory, which the caller has to add.
FramePtr AllocateFrame() {
  FramePtr frame(av_frame_alloc());
  if (!frame) throw std::bad_alloc();
  return frame;
}

// Several codes may give the same result: PixelFormatYUVJ420P and PixelFormatPlanar420 both become
// AV_PIX_FMT_YUV420P. Going there and back can therefore change the code.
AVPixelFormat ToAVPixelFormat(PixelFormat format) {
  for (const auto& [ours, theirs] : kPixelFormats) {
    if (ours == format) return theirs;
  }
  return AV_PIX_FMT_NONE;
}

std::optional<PixelFormat> FromAVPixelFormat(AVPixelFormat format) {
  // The first match wins, so AV_PIX_FMT_YUV420P gives PixelFormatYUV420P. Moving that entry down
  // would change the result.
  for (const auto& [ours, theirs] : kPixelFormats) {
    if (theirs == format) return ours;
  }
  return std::nullopt;
}

SampleCoding ToSampleCoding(SampleFormat format, bool interleaved) {
  for (const auto& [ours, theirs] : kSampleFormats) {
    // The second argument asks for the planar variant. Planar SampleFormatU16 finds
    // AV_SAMPLE_FMT_S16 and becomes AV_SAMPLE_FMT_S16P with flipSign set.
    if (ours == format) return {av_get_alt_sample_fmt(theirs.format, !interleaved), theirs.flipSign};
  }
  return {};
}

std::optional<SampleFormat> FromAVSampleFormat(AVSampleFormat format) {
  for (const auto& [ours, theirs] : kSampleFormats) {
    // A planar format is looked up by its packed twin, so AV_SAMPLE_FMT_S16P gives
    // SampleFormatS16. Entries that flip the sign are passed over, because samples from FFmpeg
    // really have the signedness that its format states.
    if (theirs.format == av_get_packed_sample_fmt(format) && !theirs.flipSign) return ours;
  }
  return std::nullopt;
}

}  // namespace Zolvand::FFmpeg
