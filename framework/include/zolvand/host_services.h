// What a host provides so that effects can open media and render captions.
#pragma once

#include "zolvand/abi.h"
#include "zolvand/audio_buffer.h"
#include "zolvand/video_frame.h"

namespace Zolvand {

// Importer names.
inline constexpr char kAnyImporter[] = "";  // the host chooses; clips and sound
inline constexpr char kImageImporter[] = "ImageImporter";
inline constexpr char kTextImporter[] = "SimpleHTMLTextImporter";

// Names for IMediaSource::QueryInterface.
inline constexpr char kSetPropertyInterface[] = "IAVSourceSetProperty";  // picture sources
inline constexpr char kHtmlRenderInterface[] = "ISimpleHTMLRender";      // text sources

class IMediaSource {
 public:
  virtual void* QueryInterface(const char* name) = 0;
  virtual bool Seek(uint32_t ms) = 0;
  virtual void Unused3() {}
  virtual void Unused4() {}
  // In milliseconds.
  virtual uint32_t GetDuration() = 0;
  virtual void Unused6() {}
  // False at the end or on failure. A result may be NULL. It stays the source's and lives until the next
  // read; a seek does not end it.
  virtual bool ReadFrame(IAudioBuffer** audio, IRawVideoFrame** video, void** other, int32_t wantVideo) = 0;
  virtual bool IsEnd() = 0;
  virtual void Release() = 0;

 protected:
  ~IMediaSource() = default;
};

enum SourceProperty : int32_t {
  SourcePropertyDuration = 2,  // how long a picture plays, in milliseconds
};

class IAVSourceSetProperty {
 public:
  virtual void SetProperty(int32_t id, int32_t value) = 0;

 protected:
  ~IAVSourceSetProperty() = default;
};

class ISimpleHTMLRender {
 public:
  // The source's next read delivers the text as one BGRA frame. The markup has the form
  // <font color='#rrggbb' size='N' face='FACE' fontstyle='STYLE'>TEXT</font>, with nothing escaped.
  virtual void SetHtml(const char* markup) = 0;

 protected:
  ~ISimpleHTMLRender() = default;
};

class ITextImporter {
 public:
  virtual void Unused1() {}
  virtual void Unused2() {}
  virtual void Unused3() {}
  virtual void Unused4() {}
  virtual void Unused5() {}
  virtual void Unused6() {}
  virtual void Unused7() {}
  // A new text source for the caller to release. The module passes three NULLs.
  virtual IMediaSource* CreateSource(void*, void*, void*) = 0;
  virtual void Unused9() {}
  virtual void Unused10() {}
  virtual void Release() = 0;

 protected:
  ~ITextImporter() = default;
};

// Must outlive the effects that were created with it.
class IEffectHost {
 public:
  virtual void Unused1() {}
  // The module asks only for kTextImporter, and releases what it gets.
  virtual ITextImporter* GetImporter(const char* name) = 0;
  virtual void Unused3() {}
  virtual void Unused4() {}
  virtual void Unused5() {}
  virtual void Unused6() {}
  // A source for the caller to release, or NULL. `importer` and `out4` may be NULL; the module reads none of
  // the out values.
  virtual IMediaSource* OpenSource(const char* path, const char* importer, void** out1, void** out2,
                                   void** out3, void** out4) = 0;

 protected:
  ~IEffectHost() = default;
};

}  // namespace Zolvand
