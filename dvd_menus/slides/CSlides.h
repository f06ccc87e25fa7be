#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "dvd_menus/slides/slide_transitions.h"
#include "dvd_menus/toolkit/CMenuEffect.h"
#include "dvd_menus/toolkit/letterbox.h"
#include "video_effects/geometry/CReverseVideoImageEffect.h"
#include "video_effects/geometry/Rotate90X.h"

namespace Zolvand {

// Shows captioned pictures in turn, each ending in a transition to the next and the last in one to black.
class CSlides final : public CMenuEffect {
 public:
  explicit CSlides(IEffectHost* host);
  bool Seek(uint32_t ms) override;

 private:
  struct Slide {
    Clip picture;
    Clip arrival;  // what comes in during the transition before this slide; for the first, the black picture
    TextItem caption;
  };

  // How far the current slide has played.
  struct Progress {
    int64_t shown = 0;
    std::optional<int64_t> transitionFrame;  // nothing before the transition
  };

  bool Initialize() override { return LoadPictures(); }
  void Draw(IRawVideoFrame& frame) override;

  template <class Item>
  void BindList(const char* name, std::vector<Item>& list, std::vector<Item> (*parse)(const std::string&));
  void RequireLists() const;
  bool LoadPictures();
  void LoadCaptions();

  // The slides that were loaded, as far as "pictureNumber", which may be set again later, reaches.
  size_t Count() const;
  size_t Next() const { return (current_ + 1) % Count(); }
  // Seconds into the current slide; nothing when it has no transition.
  std::optional<int64_t> TransitionStart() const;
  int64_t TransitionFrames() const;

  void Enter(size_t index);
  void SeekInto(size_t index, uint32_t ms);
  IRawVideoFrame* ReadPicture();
  IRawVideoFrame* ReadArrival();
  IRawVideoFrame* Arrange(IRawVideoFrame& picture, Letterbox& letterbox, int32_t rotation);
  bool DrawPictures(IRawVideoFrame& frame, IRawVideoFrame& picture, IRawVideoFrame* arrival);

  int32_t pictureNumber_ = 0;
  std::string blackSource_;
  std::string textInfos_;
  std::vector<std::string> picturePaths_;
  std::vector<std::string> transitionEffect_;
  std::vector<int32_t> playTime_;
  std::vector<int32_t> transitionTime_;
  std::vector<int32_t> pictureRotation_;

  TextRenderer renderer_;
  std::vector<Slide> slides_;
  size_t current_ = 0;
  Progress progress_;
  RevealedMap revealed_;
  bool finished_ = false;

  Converter toBgra_;
  Letterbox pictureBox_;
  Letterbox arrivalBox_;
  CRotate90X rotator_;
  CReverseVideoImageEffect mirror_;
};

}  // namespace Zolvand
