/*
 * Opens media through the host and reads it one frame at a time, with frame_ holding only what the
 * latest read gave. ReadOn loops around ReadOnce, and Next around ReadOn, so they all report
 * through frame_.
 */
#include "dvd_menus/toolkit/clip.h"

namespace Zolvand {

Clip Clip::Open(IEffectHost* host, const std::string& path, const char* importer) {
  return Clip(OpenMedia(host, path, importer));
}

Clip Clip::Still(IEffectHost* host, const std::string& path) {
  Clip picture = Open(host, path, kImageImporter);
  picture.ReadOnce();
  return picture;
}

Clip Clip::Timed(IEffectHost* host, const std::string& path, int32_t ms) {
  Clip picture = Open(host, path, kImageImporter);
  void* setter = picture ? picture.source_->QueryInterface(kSetPropertyInterface) : nullptr;
  if (setter) static_cast<IAVSourceSetProperty*>(setter)->SetProperty(SourcePropertyDuration, ms);
  return picture;
}

IRawVideoFrame* Clip::ReadOnce() {
  frame_ = nullptr;  // the read ends it even when it raises
  if (source_) frame_ = Read(*source_, Want::Video).video;
  return frame_;
}

IRawVideoFrame* Clip::ReadOn(int& wasted) {
  frame_ = nullptr;
  for (int reads = 0; source_ && !frame_ && reads < kMaxFruitlessReads && !source_->IsEnd(); ++reads) {
    if (!ReadOnce()) ++wasted;
  }
  return frame_;
}

IRawVideoFrame* Clip::ReadOn() {
  int wasted = 0;
  return ReadOn(wasted);
}

IRawVideoFrame* Clip::Next() {
  constexpr int kMaxRewinds = 2;
  // The second pass reads from the start after the first rewind. If it fails too, the clip is
  // rewound once more but not read, so frame_ is still NULL.
  for (int rewinds = 0; rewinds < kMaxRewinds && !ReadOn(); ++rewinds) Seek(0);
  return frame_;
}

}  // namespace Zolvand
