// Video frames as they travel between the host, the module and the platform library.
#pragma once

#include "zolvand/abi.h"

namespace Zolvand {

// The codes are fixed; they match no current library's, so translate them by table.
enum PixelFormat : int32_t {
  PixelFormatYUV420P = 0,
  PixelFormatYUYV422 = 1,
  PixelFormatRGB24 = 2,
  PixelFormatBGR24 = 3,
  PixelFormatYUV422P = 4,
  PixelFormatYUV444P = 5,
  PixelFormatYUV410P = 6,
  PixelFormatYUV411P = 7,
  PixelFormatGray8 = 8,
  PixelFormatMonoWhite = 9,
  PixelFormatMonoBlack = 10,
  PixelFormatPal8 = 11,
  PixelFormatYUVJ420P = 12,
  PixelFormatYUVJ422P = 13,
  PixelFormatYUVJ444P = 14,
  PixelFormatUYVY422 = 17,
  PixelFormatUYYVYY411 = 18,
  PixelFormatARGB = 27,
  PixelFormatRGBA = 28,
  PixelFormatABGR = 29,
  PixelFormatBGRA = 30,
  PixelFormatYUV440P = 33,
  PixelFormatYUVA420P = 35,
  PixelFormatRGB48BE = 41,
  PixelFormatRGB48LE = 42,
  PixelFormatRGB565BE = 43,
  PixelFormatRGB565LE = 44,
  PixelFormatRGB555BE = 45,
  PixelFormatRGB555LE = 46,
  PixelFormatBGR565BE = 47,
  PixelFormatBGR565LE = 48,
  PixelFormatBGR555BE = 49,
  PixelFormatBGR555LE = 50,
  PixelFormatPlanar420 = 72,  // laid out as PixelFormatYUV420P
  PixelFormatPlanar422 = 74,  // laid out as PixelFormatYUV422P
  PixelFormatYUVA444 = 299,
};

// Names for IRawVideoFrame::QueryInterface.
inline constexpr char kRawVideoInterface[] = "RawVideoInterfaceRawVideo";  // IRawVideoFrame
inline constexpr char kMultiviewInterface[] = "RawVideoInterfaceMVC";      // IMVCRawVideoFrame
inline constexpr char kSecondViewInterface[] = "ISubSetRawFrame";          // the right eye's IRawVideoFrame

class IRawVideoFrame {
 public:
  virtual PixelFormat GetPixelFormat() = 0;
  // The size without the crop; either pointer may be NULL.
  virtual void GetSize(int32_t* width, int32_t* height) = 0;
  virtual int32_t GetTime() = 0;
  virtual void SetTime(int32_t time) = 0;
  // Whether the first row in memory is the top of the picture.
  virtual bool IsTopDown() = 0;
  virtual bool IsPacked() = 0;
  virtual int32_t GetPlaneCount() = 0;
  virtual int32_t GetDataSize() = 0;
  // A plane is rows x stride bytes; subsampled planes round their size down. NULL when there is no such
  // plane.
  virtual uint8_t* GetPlane(int32_t index, int32_t* lineBytes, int32_t* stride, int32_t* rows) = 0;
  virtual double GetRealAttribute() = 0;
  // Hides x columns at the right and y rows at the bottom.
  virtual bool SetCrop(uint32_t x, uint32_t y) = 0;
  virtual void Release() = 0;
  virtual int32_t GetIntAttribute() = 0;
  virtual void SetIntAttribute(int32_t value) = 0;
  // Returns the first value; `second` may be NULL.
  virtual int32_t GetIntPair(int32_t* second) = 0;
  virtual void SetIntPair(int32_t first, int32_t second) = 0;
  // A deep copy for the caller to release, or NULL.
  virtual IRawVideoFrame* Clone() = 0;
  virtual bool GetFlagA() = 0;
  virtual void SetFlagA(bool flag) = 0;
  virtual bool GetFlagB() = 0;
  virtual void SetFlagB(bool flag) = 0;
  virtual bool GetFlagC() = 0;
  virtual void SetFlagC(bool flag) = 0;
  // Keeps a copy; NULL leaves the kept data as it is.
  virtual void SetExtraData(const uint8_t* data, int32_t size) = 0;
  virtual void GetExtraData(uint8_t** data, int32_t* size) = 0;
  // NULL for an interface that the frame does not have.
  virtual void* QueryInterface(const char* name) = 0;
#if ZOLVAND_MICROSOFT_SLOTS_BY_HAND  // Microsoft's compiler gives a virtual destructor one slot
  virtual void* DeletingDestructor(uint32_t flags) = 0;  // bit 0 frees the object too; returns it

 protected:
  ~IRawVideoFrame() = default;
#else
  virtual ~IRawVideoFrame() = default;
#endif
};

class IMVCRawVideoFrame {
 public:
  virtual bool SetViewId(int32_t id) = 0;
  virtual int32_t GetViewId() = 0;

 protected:
  ~IMVCRawVideoFrame() = default;
};

}  // namespace Zolvand
