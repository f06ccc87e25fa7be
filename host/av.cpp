/*
 * Turns negative FFmpeg results into exceptions and allocates picture buffers under that same
 * check.
 */
#include "host/av.h"

#include <stdexcept>

namespace Zolvand::Host {

int Check(int result, const std::string& failure) {
  if (result >= 0) return result;
  char reason[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(result, reason, sizeof reason);
  throw std::runtime_error(failure + ": " + reason);
}

FramePtr AllocatePicture(AVPixelFormat format, int32_t width, int32_t height) {
  FramePtr picture = FFmpeg::AllocateFrame();
  picture->format = format;
  picture->width = width;
  picture->height = height;
  // The format and size must be set by now, as FFmpeg derives the buffers from them; 0 lets it
  // choose the alignment.
  Check(av_frame_get_buffer(picture.get(), 0), "cannot allocate a picture");
  return picture;
}

}  // namespace Zolvand::Host
