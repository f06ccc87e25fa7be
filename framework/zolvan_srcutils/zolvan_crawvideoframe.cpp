/*
 * Implements a video frame as a list of planes, each pairing a fixed sampling rule with a pointer,
 * line bytes, stride and rows. The constructor picks the rules by pixel format, and SetDimension
 * turns them into line bytes and rows. AllocatePlanes then sets the strides and has
 * AllocatePixelBlock lay the planes out in one block. A crop changes no memory: it only alters the
 * size and the plane geometry that callers are told. Clone and CopyRawVideoFrame carry pixels and
 * metadata to another frame.
 */
#include "framework/zolvan_srcutils/zolvan_crawvideoframe.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "framework/CBaseException.h"
#include "framework/arithmetic.h"
#include "framework/clone.h"
#include "framework/imaging/frame_views.h"
#include "zolvand/platform.h"

namespace Zolvand {
namespace {

constexpr PlaneSampling kFull{1, 1, 1};
// All zeros, so BytesFor and RowsFor give 0 and AllocatePixelBlock reserves no room for this
// plane.
constexpr PlaneSampling kPalette{};

// The second and third planes store one byte for `Across` pixels and one row for `Down` picture
// rows: with <2, 2>, a 640x480 picture has one plane of 640x480 bytes and two of 320x240.
template <uint16_t Across, int32_t Down>
constexpr PlaneSampling kYuv[] = {kFull, {1, Across, Down}, {1, Across, Down}};

template <uint16_t Across, int32_t Down>
constexpr PlaneSampling kYuva[] = {kFull, {1, Across, Down}, {1, Across, Down}, kFull};

// A single plane where `Bytes` bytes hold `Pixels` pixels: <4, 2> takes 1280 bytes for 640 pixels,
// and <1, 8> takes 80.
template <uint16_t Bytes, uint16_t Pixels = 1>
constexpr PlaneSampling kPacked[] = {{Bytes, Pixels, 1}};

constexpr PlaneSampling kPaletted[] = {kFull, kPalette};

// For a value of at least 0 and a positive unit: (17, 16) gives 32, while (32, 16) stays 32.
int64_t RoundUp(int64_t value, int64_t unit) { return (value + unit - 1) / unit * unit; }

// Widened before the multiplication, as rows times stride can exceed 32 bits.
int64_t PlaneBytes(const PlaneRecord& plane) { return int64_t{plane.rows} * plane.stride; }

IMVCRawVideoFrame* MultiviewOf(IRawVideoFrame& frame) {
  return static_cast<IMVCRawVideoFrame*>(frame.QueryInterface(kMultiviewInterface));
}

}  // namespace

int32_t PlaneSampling::BytesFor(int64_t pixels) const {
  // Multiplies before dividing, so that precision is lost only once: 3 pixels at 4 bytes per 2
  // pixels give 12 / 2 = 6, where dividing first would give 4.
  return pixelsPerUnit == 0 ? 0 : static_cast<int32_t>(pixels * bytesPerUnit / pixelsPerUnit);
}

int32_t PlaneSampling::RowsFor(int64_t pictureRows) const {
  return verticalFactor == 0 ? 0 : static_cast<int32_t>(pictureRows / verticalFactor);
}

std::span<const PlaneSampling> PlaneLayout(PixelFormat format) {
  switch (format) {
    // clang-format off
    case PixelFormatYUV420P: case PixelFormatYUVJ420P: case PixelFormatPlanar420: return kYuv<2, 2>;
    case PixelFormatYUV422P: case PixelFormatYUVJ422P: case PixelFormatPlanar422: return kYuv<2, 1>;
    case PixelFormatYUV444P: case PixelFormatYUVJ444P: return kYuv<1, 1>;
    case PixelFormatYUV410P: return kYuv<4, 4>;
    case PixelFormatYUV411P: return kYuv<4, 1>;
    case PixelFormatYUV440P: return kYuv<1, 2>;
    case PixelFormatYUVA420P: return kYuva<2, 2>;
    case PixelFormatYUVA444: return kYuva<1, 1>;
    case PixelFormatPal8: return kPaletted;
    case PixelFormatYUYV422: case PixelFormatUYVY422: return kPacked<4, 2>;
    case PixelFormatUYYVYY411: return kPacked<6, 4>;
    case PixelFormatGray8: return kPacked<1>;
    case PixelFormatMonoWhite: case PixelFormatMonoBlack: return kPacked<1, 8>;
    case PixelFormatRGB24: case PixelFormatBGR24: return kPacked<3>;
    case PixelFormatARGB: case PixelFormatRGBA: case PixelFormatABGR: case PixelFormatBGRA: return kPacked<4>;
    case PixelFormatRGB48BE: case PixelFormatRGB48LE: return kPacked<6>;
    case PixelFormatRGB565BE: case PixelFormatRGB565LE: case PixelFormatRGB555BE: case PixelFormatRGB555LE:
    case PixelFormatBGR565BE: case PixelFormatBGR565LE: case PixelFormatBGR555BE: case PixelFormatBGR555LE:
      return kPacked<2>;
      // clang-format on
  }
  return {};
}

CRawVideoFrame::CRawVideoFrame(bool autoDelete, PixelFormat format, int32_t width, int32_t height,
                               bool topDown)
    : autoDelete_(autoDelete), format_(format), topDown_(topDown) {
  for (const PlaneSampling& sampling : PlaneLayout(format)) planes_.push_back({sampling});
  // PlaneLayout returns an empty span for a format it does not list, so this is where an unknown
  // format is refused.
  if (planes_.empty()) Raise(ErrBadPixelFormat, "Bad pixel format");
  SetDimension(width, height);
}

// The copied plane records still point at the other frame's pixels until AllocatePixelBlock
// replaces those pointers. It keeps the strides, which the plane-wise copy below relies on.
CRawVideoFrame::CRawVideoFrame(const CRawVideoFrame& other)
    : Implements<IRawVideoFrame>(other),
      IMVCRawVideoFrame(other),
      autoDelete_(true),
      format_(other.format_),
      topDown_(other.topDown_),
      size_(other.size_),
      crop_(other.crop_),
      attributes_(other.attributes_),
      planes_(other.planes_) {
  attributes_.flagA = true;
  KeepExtraData(other.extraData_.Data(), static_cast<int32_t>(other.extraData_.Size()));
  if (other.secondView_) secondView_ = RequireClone(*other.secondView_);
  AllocatePixelBlock();
  for (size_t i = 0; i < planes_.size(); ++i) {
    const PlaneRecord& source = other.planes_[i];
    // Stride and rows are equal on both sides, so one copy takes the padding along.
    // AllocatePixelBlock has already raised for a plane above kInt32Max bytes, so the cast keeps
    // the value.
    if (planes_[i].data && source.data) {
      ZolvandMemCopy(planes_[i].data, source.data, static_cast<int32_t>(PlaneBytes(source)));
    }
  }
}

// Reports the size after cropping: 1920x1088 with a crop of 0 and 8 gives 1920x1080. Either
// pointer may be null.
void CRawVideoFrame::GetSize(int32_t* width, int32_t* height) {
  if (width) *width = size_.width - crop_.width;
  if (height) *height = size_.height - crop_.height;
}

// Counts the full planes with their padding and ignores the crop. A total that does not fit an
// int32_t gives 0.
int32_t CRawVideoFrame::GetDataSize() {
  int64_t total = 0;
  for (const PlaneRecord& plane : planes_) total += Saturate(PlaneBytes(plane));
  return total < 0 || total > kInt32Max ? 0 : static_cast<int32_t>(total);
}

// A bad index returns null and leaves the outputs untouched; for a valid one, all three output
// pointers must be non-null.
uint8_t* CRawVideoFrame::GetPlane(int32_t index, int32_t* lineBytes, int32_t* stride, int32_t* rows) {
  if (index < 0 || index >= GetPlaneCount()) return nullptr;
  const PlaneRecord& plane = planes_[index];
  // The crop counts picture rows, so each plane converts it: a crop of 8 takes 8 rows off a full
  // plane, but 4 off one with a vertical factor of 2.
  const int32_t croppedRows = plane.RowsFor(crop_.height);
  *lineBytes = plane.lineBytes - plane.BytesFor(crop_.width);
  *stride = plane.stride;
  *rows = plane.rows - croppedRows;
  // The picture's bottom rows come first in a bottom-up frame.
  return topDown_ || !plane.data ? plane.data : plane.data + ptrdiff_t{croppedRows} * plane.stride;
}

bool CRawVideoFrame::SetCrop(uint32_t x, uint32_t y) {
  // The arguments are amounts cut from the right and the bottom, not an origin. Each must be less
  // than the size, so at least one pixel stays visible; otherwise the old crop remains.
  // std::cmp_greater_equal compares unsigned with signed values without converting the sign.
  if (std::cmp_greater_equal(x, size_.width) || std::cmp_greater_equal(y, size_.height)) return false;
  crop_ = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
  return true;
}

void CRawVideoFrame::Release() {
  if (autoDelete_) delete this;
}

int32_t CRawVideoFrame::GetIntPair(int32_t* second) {
  if (second) *second = attributes_.pairSecond;
  return attributes_.pairFirst;
}

void CRawVideoFrame::SetIntPair(int32_t first, int32_t second) {
  attributes_.pairFirst = first;
  attributes_.pairSecond = second;
}

IRawVideoFrame* CRawVideoFrame::Clone() {
  return Guarded(nullptr, [&] { return new CRawVideoFrame(*this); });
}

void CRawVideoFrame::SetExtraData(const uint8_t* data, int32_t size) {
  Guarded([&] { KeepExtraData(data, size); });
}

void CRawVideoFrame::GetExtraData(uint8_t** data, int32_t* size) {
  *data = extraData_.Data();
  *size = static_cast<int32_t>(extraData_.Size());
}

void* CRawVideoFrame::QueryInterface(const char* name) {
  // A string_view must not be built from a null pointer.
  const std::string_view wanted = name ? name : "";
  // The two interfaces are separate bases, so their addresses can differ. Each cast picks the
  // right one before the type is lost in void*, and the caller must cast back to exactly that
  // interface, as MultiviewOf does.
  if (wanted == kRawVideoInterface) return static_cast<IRawVideoFrame*>(this);
  if (wanted == kMultiviewInterface) return static_cast<IMVCRawVideoFrame*>(this);
  if (wanted == kSecondViewInterface) return secondView_.get();
  return nullptr;
}

bool CRawVideoFrame::SetViewId(int32_t id) {
  attributes_.viewId = id;
  return true;
}

void CRawVideoFrame::SetDimension(int32_t width, int32_t height) {
  // Checked before anything changes, so a refused size leaves the frame as it was.
  if (!IsAllocatable({width, height})) RaiseNoMemory();
  crop_ = {};
  if (size_ == Size{width, height}) return;
  size_ = {width, height};
  for (PlaneRecord& plane : planes_) {
    plane.lineBytes = plane.BytesFor(width);
    plane.rows = plane.RowsFor(height);
  }
}

void CRawVideoFrame::AllocatePlanes(int32_t rowAlignment) {
  // With an alignment of 16, a line of 321 bytes gets a stride of 336.
  for (PlaneRecord& plane : planes_) plane.stride = Saturate(RoundUp(plane.lineBytes, rowAlignment));
  AllocatePixelBlock();
}

// Places the planes, with the strides that they have, one after another in a new block.
void CRawVideoFrame::AllocatePixelBlock() {
  const auto room = [](const PlaneRecord& plane) {
    // A plane without line bytes takes no room and keeps a null pointer.
    if (plane.lineBytes == 0) return int64_t{0};
    if (plane.rows < 0 || plane.stride < 0 || PlaneBytes(plane) > kInt32Max) RaiseNoMemory();
    // Rounding each plane's size up makes the next one start on a multiple of kPlaneAlignment too:
    // 100 bytes take up 112.
    return RoundUp(PlaneBytes(plane), kPlaneAlignment);
  };
  int64_t total = 0;
  for (PlaneRecord& plane : planes_) {
    // Cleared before the block is replaced, so that no plane points at old memory if the
    // allocation throws.
    plane.data = nullptr;
    total += room(plane);
  }
  pixelBlock_.Allocate(total);
  uint8_t* next = pixelBlock_.Data();
  for (PlaneRecord& plane : planes_) {
    // Hands the plane the current position and moves `next` past its room.
    if (plane.lineBytes != 0) plane.data = std::exchange(next, next + room(plane));
  }
}

void CRawVideoFrame::KeepExtraData(const uint8_t* data, int32_t size) {
  // Null data or a negative size keeps the existing bytes, while size 0 with valid data replaces
  // them with none.
  if (!data || size < 0) return;
  ResKeeper copy;  // `data` may be the block that this replaces
  copy.Allocate(size);
  std::memcpy(copy.Data(), data, size);
  extraData_ = std::move(copy);
}

Owned<CRawVideoFrame> MakeFrame(PixelFormat format, Size size, bool topDown) {
  // The frame has an owner before AllocatePlanes, which can raise.
  Owned<CRawVideoFrame> frame(new CRawVideoFrame(true, format, size.width, size.height, topDown));
  frame->AllocatePlanes();
  return frame;
}

bool CopyRawVideoFrame(IRawVideoFrame* dst, IRawVideoFrame* src) {
  return Guarded([&] {
    RequirePointer(dst);
    RequirePointer(src);
    // Both checks come before the first write, so a mismatched pair leaves `dst` unchanged.
    if (dst->GetPixelFormat() != src->GetPixelFormat()) Raise(ErrFailed, "pixel format not match");
    if (SizeOf(*dst) != SizeOf(*src)) Raise(ErrFailed, "dimension not match");

    dst->SetTime(src->GetTime());
    dst->SetFlagB(src->GetFlagB());
    IMVCRawVideoFrame* dstViews = MultiviewOf(*dst);
    IMVCRawVideoFrame* srcViews = MultiviewOf(*src);
    // A frame may lack the multiview interface; the view id is then skipped and the rest is still
    // copied.
    if (dstViews && srcViews) dstViews->SetViewId(srcViews->GetViewId());
    uint8_t* extraData = nullptr;
    int32_t extraSize = 0;
    src->GetExtraData(&extraData, &extraSize);
    dst->SetExtraData(extraData, extraSize);
    CopyPlanes(*dst, *src);
  });
}

}  // namespace Zolvand
