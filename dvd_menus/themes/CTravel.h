#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dvd_menus/themes/album_spread.h"
#include "dvd_menus/toolkit/CMenuEffect.h"
#include "dvd_menus/toolkit/letterbox.h"
#include "framework/imaging/working_format.h"

namespace Zolvand {

// A travel album: titles show through the dark holes of a mask clip and on an open spread, under a header and
// a play panel that slide in.
class CTravel final : public CMenuEffect {
 public:
  explicit CTravel(IEffectHost* host);

 private:
  // A place that shows the titles in turn, each fading into the next. Both slots read the same sources, so a
  // frame that one of them returns lives only until either reads again.
  class Slot {
   public:
    // NULL when the attempts, which both slots share, have run out.
    IRawVideoFrame* Read(std::span<Clip> titles, int& attempts);
    // A frame of the title that is fading in; NULL outside a fade.
    IRawVideoFrame* ReadIncoming(std::span<Clip> titles);
    double Weight() const { return weight_; }
    // Until its first switch, keeps this slot one title ahead of `other`.
    void Lead(const Slot& other);

   private:
    int32_t SwitchFrame() const;
    IRawVideoFrame* Switch(std::span<Clip> titles, Clip& old);

    size_t index_ = 0;
    std::optional<size_t> incoming_;
    int32_t count_ = 0;
    double weight_ = 0;
    bool first_ = true;
  };

  // A picture that slides into place.
  struct Panel {
    std::string path;
    Point start;
    Point end;
    Owned<IRawVideoFrame> picture;
  };

  // What the two slots show on one frame, in BGRA.
  struct Titles {
    Pixels behindMask;
    Pixels onSpread;  // empty while there is no spread
  };

  bool Initialize() override;
  void Draw(IRawVideoFrame& frame) override;

  void BindCaption(const char* name, TextItem& caption);
  void BindPosition(const char* name, Point& position);
  void Load(Panel& panel);
  IRawVideoFrame* Fit(IRawVideoFrame& title, Letterbox& letterbox, Size size);
  std::optional<Titles> ReadTitles(Size size, Size spreadBox);
  void DrawCaption(IRawVideoFrame& frame, TextItem& caption, Point panelAt, Point offset);

  int32_t titleCount_ = -1;
  std::string titlePaths_;
  std::string isTitleImage_;
  std::string backgroundMask_;
  Panel header_;
  Panel play_;

  TextRenderer renderer_;
  TextItem dateText_;
  TextItem buttonText1_;
  TextItem buttonText2_;

  std::vector<Clip> titles_;
  Clip mask_;
  Slot maskSlot_;
  Slot spreadSlot_;

  Converter toBgra_;
  WorkingFormat bgra_{PixelFormatBGRA, WorkingFormat::CopyBack::kThroughPlatform};
  Letterbox currentBox_;
  Letterbox incomingBox_;
  Converter currentScaler_;
  Converter incomingScaler_;
  Cached<Size, AlbumSpread> spread_;
};

}  // namespace Zolvand
