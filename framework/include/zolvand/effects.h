// The module's two factories and the effects that they make.
//
// An effect expects one caller at a time. A call that fails returns NULL, false or nothing and leaves the
// reason in the error object (errors.h).
#pragma once

#include "zolvand/abi.h"
#include "zolvand/audio_buffer.h"
#include "zolvand/errors.h"
#include "zolvand/host_services.h"
#include "zolvand/text_list.h"
#include "zolvand/video_frame.h"

namespace Zolvand {

enum MediaType : int32_t {
  MediaTypeVideo = 1,
  MediaTypeAudio = 2,
};

enum PropertyType : int32_t {
  PropertyTypeString = 0,
  PropertyTypeDouble = 1,
  PropertyTypeInt64 = 2,
  PropertyTypeInt32 = 3,
  PropertyTypeInt16 = 4,
};

// Names for IAVProc::QueryInterface.
inline constexpr char kVideoProcInterface[] = "IVideoProc";
inline constexpr char kAudioProcInterface[] = "IAudioProc";

class IAVProc {
 public:
  virtual void* QueryInterface(const char* name) = 0;
  // Destroys the effect; there is no reference count.
  virtual void Release() = 0;
  virtual MediaType GetMediaType() = 0;
  virtual int32_t GetVersion() = 0;
  virtual const char* GetName() = 0;
  virtual bool SetProperty(const char* name, const char* value) = 0;
  // The text is valid until the property is set again; `type` may be NULL.
  virtual const char* GetProperty(const char* name, PropertyType* type) = 0;
  // A new list, in byte order, for the caller to release.
  virtual IStrings* GetPropertyNames() = 0;

 protected:
  ~IAVProc() = default;
};

// `context` must not be NULL, and must point to 16 writable bytes for the effects that turn a picture.
class IVideoProc : public IAVProc {
 public:
  virtual bool Seek(uint32_t ms) = 0;
  virtual int32_t GetDuration() = 0;
  // Processes a copy, which stays the effect's and lives until the next ProcessFrame.
  virtual IRawVideoFrame* ProcessFrame(void* context, int32_t pos, IRawVideoFrame* frame) = 0;
  virtual void ProcessInPlace(void* context, int32_t pos, IRawVideoFrame* frame) = 0;
  virtual void Reserved(int32_t, int32_t, int32_t, int32_t) = 0;

 protected:
  ~IVideoProc() = default;
};

class IAudioProc : public IAVProc {
 public:
  // `time` is in units of 100 nanoseconds.
  virtual bool Seek(int64_t time) = 0;
  virtual int64_t GetDuration() = 0;
  // Processes a copy, which stays the effect's and lives until the next ProcessBuffer.
  virtual IAudioBuffer* ProcessBuffer(IAudioBuffer* buffer) = 0;
  virtual void ProcessInPlace(IAudioBuffer* buffer) = 0;

 protected:
  ~IAudioProc() = default;
};

// Names are compared exactly. The caller releases the effect.
extern "C" {
IVideoProc* CreateVideoProc(IEffectHost* host, const char* name);
IAudioProc* CreateAudioProc(IEffectHost* host, const char* name);
}

}  // namespace Zolvand
