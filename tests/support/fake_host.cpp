/*
 * Gives effects made-up media in place of files. FakeHost looks up a path and passes a copy of its
 * Media to a new FakeSource, which makes a frame or a sound buffer when read and keeps it until
 * the next read. Captions come from FakeTextImporter, whose source has no frames until SetHtml
 * gives it some. Sources and importers keep a reference to the host, so it must outlive their use.
 */
#include "tests/support/fake_host.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

namespace Zolvand::Testing {
namespace {

// Takes what lies between the end of the first tag and the last closing tag. If the first tag is
// 19 characters long and "Hi" follows, `start` is 19, the closing tag is found at 21, and 2
// characters are taken.
std::string TextOf(std::string_view markup) {
  const size_t start = markup.find("'>") + 2;
  return std::string(markup.substr(start, markup.rfind("</font>") - start));
}

class FakeSource final : public IMediaSource, public IAVSourceSetProperty, public ISimpleHTMLRender {
 public:
  // `extraInterface` is the one name that QueryInterface answers.
  FakeSource(const FakeHost& host, std::string path, Media media, std::string_view extraInterface)
      : host_(host), path_(std::move(path)), media_(std::move(media)), extraInterface_(extraInterface) {}

  void* QueryInterface(const char* name) override {
    if (TheRig().Fails(Call::QueryInterface) || name != extraInterface_) return nullptr;
    // Each interface is a separate base with its own address, so the cast has to come before the
    // pointer turns into void*.
    if (extraInterface_ == kHtmlRenderInterface) return static_cast<ISimpleHTMLRender*>(this);
    return static_cast<IAVSourceSetProperty*>(this);
  }

  bool Seek(uint32_t ms) override {
    TheRig().Log("Seek", {path_, std::to_string(ms)});
    if (TheRig().Fails(Call::Seek)) return false;
    // Rounds down to a whole frame: 100 ms gives 100 / 40 = 2.
    next_ = static_cast<int32_t>(ms / Media::kFrameMs);
    return true;
  }

  uint32_t GetDuration() override { return static_cast<uint32_t>(media_.frames) * Media::kFrameMs; }

  bool ReadFrame(IAudioBuffer** audio, IRawVideoFrame** video, void** other, int32_t wantVideo) override {
    TheRig().Log("ReadFrame", {path_});
    frame_.reset();
    buffer_.reset();
    const bool succeeds = !TheRig().Fails(Call::ReadFrame) && !IsEnd();
    // Only successful reads of media that does not stall advance `reads_`. With emptyReads = 2,
    // reads 1 and 2 succeed with null results and read 3 delivers.
    const bool delivers = succeeds && !media_.stalls && ++reads_ % (media_.emptyReads + 1) == 0;
    // Frames and buffers share `next_`, so reading a frame also moves the sound on by one buffer.
    if (delivers) wantVideo ? MakeFrame(next_++) : MakeBuffer(next_++);
    *audio = buffer_.get();
    *video = frame_.get();
    *other = nullptr;
    return succeeds;
  }

  bool IsEnd() override { return !media_.stalls && next_ >= media_.frames; }
  void Release() override { delete this; }

  void SetProperty(int32_t id, int32_t value) override {
    TheRig().Log("SetProperty", {path_, std::to_string(id), std::to_string(value)});
    // 100 ms gives 2 frames, and anything under 40 ms still gives 1. Media without frames stays
    // empty.
    if (id == SourcePropertyDuration && media_.frames > 0)
      media_.frames = std::max(value / Media::kFrameMs, 1);
  }

  void SetHtml(const char* markup) override {
    TheRig().Log("SetHtml", {markup});
    const std::string text = TextOf(markup);
    // With the default glyph "abc" becomes a 12x6 block; an empty text still gets the width of one
    // glyph.
    const Size block{host_.glyph.width * std::max(static_cast<int32_t>(text.size()), 1), host_.glyph.height};
    media_ = host_.renderText ? host_.renderText(text)
                              : Media::Flat({PixelFormatBGRA, block}, {255, 255, 255, 255});
    // The previous text may have been read to its end, so the new one starts over.
    next_ = 0;
  }

 private:
  void MakeFrame(int32_t index) {
    frame_ = std::make_unique<TestFrame>(media_.shape);
    frame_->SetTime(static_cast<int32_t>(int64_t{index} * Media::kFrameMs));
    // The seed depends on the frame's index and the length of the path: frame 2 of "a.png" gets 5
    // * 65536 + 2 = 327682. Paths of equal length therefore show the same random frames.
    media_.paint ? media_.paint(*frame_, index)
                 : frame_->Randomize(index + static_cast<uint32_t>(path_.size() << 16));
  }

  void MakeBuffer(int32_t index) {
    buffer_ = std::make_unique<TestBuffer>(media_.layout, media_.samplesPerRead);
    for (int32_t channel = 0; channel < media_.layout.channels; ++channel) {
      for (int32_t i = 0; i < media_.samplesPerRead; ++i) {
        // Positions run on from buffer to buffer: with 250 samples per read, buffer 2 starts at
        // 500.
        const int32_t position = index * media_.samplesPerRead + i;
        buffer_->Set(channel, i, media_.sample ? media_.sample(channel, position) : position % 100);
      }
    }
  }

  const FakeHost& host_;
  std::string path_;
  Media media_;
  // Only a view, so the name passed in must outlive the source, as a string constant does.
  std::string_view extraInterface_;
  int32_t next_ = 0;
  int64_t reads_ = 0;
  std::unique_ptr<TestFrame> frame_;
  std::unique_ptr<TestBuffer> buffer_;
  Tracked tracked_;
};

class FakeTextImporter final : public ITextImporter {
 public:
  explicit FakeTextImporter(const FakeHost& host) : host_(host) {}

  IMediaSource* CreateSource(void*, void*, void*) override {
    if (TheRig().Fails(Call::CreateTextSource)) return nullptr;
    return new FakeSource(host_, "text", Media{.frames = 0}, kHtmlRenderInterface);
  }

  void Release() override { delete this; }

 private:
  const FakeHost& host_;
  Tracked tracked_;
};

}  // namespace

Media Media::Flat(const Shape& shape, std::array<uint8_t, 4> values, int32_t frames) {
  return {shape, frames, [values](TestFrame& frame, int32_t) { frame.Paint(values); }};
}

Media Media::Still(const TestFrame& picture, int32_t frames) {
  // Copies of the Media share this one picture. It counts as a live object until the last of them
  // is gone.
  const auto kept = std::make_shared<TestFrame>(picture);
  const Shape shape{kept->GetPixelFormat(), SizeOf(*kept), 1, kept->IsTopDown()};
  return {shape, frames, [kept](TestFrame& frame, int32_t) { CopyPlanes(frame, *kept); }};
}

ITextImporter* FakeHost::GetImporter(const char* name) {
  TheRig().Log("GetImporter", {name});
  if (TheRig().Fails(Call::GetImporter) || std::string_view(name) != kTextImporter) return nullptr;
  return new FakeTextImporter(*this);
}

IMediaSource* FakeHost::OpenSource(const char* path, const char* importer, void** out1, void** out2,
                                   void** out3, void**) {
  TheRig().Log("OpenSource", {path, importer ? importer : "NULL"});
  *out1 = *out2 = *out3 = nullptr;
  if (TheRig().Fails(Call::OpenSource) || *path == '\0') return nullptr;
  const bool asPicture = importer && std::string_view(importer) == kImageImporter;
  const auto listed = files.find(path);
  // A listed path wins over both defaults, whichever importer is asked for.
  const std::optional<Media> media = listed != files.end() ? listed->second
                                     : asPicture           ? anyPicture
                                                           : anyClip;
  // The source gets its own copy of the media, so a duration set on it leaves `files` unchanged.
  return media ? new FakeSource(*this, path, *media, asPicture ? kSetPropertyInterface : "") : nullptr;
}

}  // namespace Zolvand::Testing
