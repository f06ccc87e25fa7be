// What the effects ask of the platform's base library beside its converters: the processor's features and
// the memory copy.
#include <algorithm>
#include <set>

#include "effect_names.h"
#include "tests/support/effect_test.h"
#include "tests/support/examples.h"

namespace Zolvand::Testing {
namespace {

using testing::AllOf;
using testing::AnyOf;
using testing::Each;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

class PlatformCalls : public EffectTest {
 protected:
  PlatformCalls() {
    host.anyClip = Media{};
    host.anyPicture = Media{.shape = {PixelFormatBGRA, {16, 12}}};
    rig.logging = true;
  }

  // The example; a menu is told the frame's size.
  Owned<IVideoProc> Example(const std::string& name, Size size) {
    Settings settings = ExampleOf(name);
    if (IsAnimated(settings)) {
      std::erase_if(settings,
                    [](const auto& setting) { return setting.name == "width" || setting.name == "height"; });
      settings.push_back({"width", std::to_string(size.width)});
      settings.push_back({"height", std::to_string(size.height)});
    }
    return Video(name, settings);
  }

  // A few frames of each family, in place: the copy that ProcessFrame makes is the host's.
  void Play(IVideoProc& effect, Size size) {
    for (const PixelFormat format : {PixelFormatYUV420P, PixelFormatBGRA, PixelFormatYUV422P}) {
      TestFrame frame = TestFrame::Random({format, size, 2});
      for (int32_t i = 0; i < 4; ++i) {
        frame.SetTime(i * Media::kFrameMs);
        effect.ProcessInPlace(context.data(), i * Media::kFrameMs, &frame);
      }
    }
  }

  // The logged calls of `call` since the last time, which it forgets.
  std::vector<std::string> Taken(const std::string& call) {
    std::vector<std::string> calls = rig.Logged(call + "(");
    rig.log.clear();
    return calls;
  }

  static constexpr Size kSize{48, 36};
};

TEST_F(PlatformCalls, OnlyEffectsWithPackedKernelsAskForTheFeaturesAndOnlyWhenTheyAreMade) {
  const std::set<std::string> packed = {"directfadein", "directfadeout", "emboss", "radiate",
                                        "magnifier",    "mosaic",        "mirage"};
  for (const std::string& name : VideoEffectNames()) {
    const Owned<IVideoProc> effect = Example(name, kSize);
    EXPECT_THAT(Taken("ZolvandGetCPUFeatures"), SizeIs(packed.contains(name) ? 1 : 0)) << name;
    Play(*effect, kSize);
    EXPECT_THAT(Taken("ZolvandGetCPUFeatures"), IsEmpty()) << name << " at work";
  }
  for (const std::string& name : AudioEffectNames()) {
    const Owned<IAudioProc> effect = Audio(name, ExampleOf(name));
    TestBuffer buffer({SampleFormatS16}, 100);
    effect->ProcessInPlace(&buffer);
    EXPECT_THAT(Taken("ZolvandGetCPUFeatures"), IsEmpty()) << name;
  }
}

// The factory's table lists the image filters first, up to the first transition. The two that copy move
// whole rows, padding included: 194 bytes of BGRA, 50, 28 and 30 of the three planes.
TEST_F(PlatformCalls, OfTheImageFiltersOnlyTheBandStretchAndTheWallCopyMemoryWithThePlatform) {
  const auto wholeRows = AllOf(Not(IsEmpty()), Each(AnyOf("ZolvandMemCopy(194)", "ZolvandMemCopy(50)",
                                                          "ZolvandMemCopy(28)", "ZolvandMemCopy(30)")));
  // The stretch copies rows only where no column moves.
  const Settings rowsOnly = {{"tensile_vertical", "1"},
                             {"tensile_vertical_y1", "10"},
                             {"tensile_vertical_y2", "20"},
                             {"tensile_vertical_scale", "1.5"}};
  const std::vector<std::string> names = VideoEffectNames();
  // The image filters stand before the first transition in the table.
  const auto filtersEnd = std::ranges::find(names, "EffectNameJxFade");
  ASSERT_NE(filtersEnd, names.end());
  for (auto name = names.begin(); name != filtersEnd; ++name) {
    const bool copies = *name == "tensile" || *name == "videowall";
    const Owned<IVideoProc> effect = *name == "tensile" ? Video(*name, rowsOnly) : Example(*name, kSize);
    Play(*effect, kSize);
    if (copies) {
      EXPECT_THAT(Taken("ZolvandMemCopy"), wholeRows) << *name;
    } else {
      EXPECT_THAT(Taken("ZolvandMemCopy"), IsEmpty()) << *name;
    }
  }
}

// The common family and the memories theme bring their drawing back from 4:2:0, the others copy a picture
// into the frame: a clip, the clip's band, a letterboxed still or a drawing made in BGRA. The stage of the
// performance theme opens only with its first caption.
TEST_F(PlatformCalls, MenusCopyIntoTheFrameWithThePlatform) {
  constexpr Size kMenuSize{64, 540};  // the baby girl's band exists at the height 540
  for (const char* name : {"menu_common", "submenu_common", "instructionmenu_common", "menu_memories2",
                           "menu_babygirl", "menu_rectangles", "menu_stacking", "menu_videowall", "menu_push",
                           "menu_performance", "menu_fullscreen", "menu_layeredtitles", "title"}) {
    const Owned<IVideoProc> effect = Example(name, kMenuSize);
    TestFrame frame = TestFrame::Random({PixelFormatYUV422P, kMenuSize, 2});
    rig.log.clear();
    for (int32_t i = 0; i < 12; ++i) effect->ProcessInPlace(context.data(), 0, &frame);
    EXPECT_THAT(Taken("ZolvandMemCopy"), Not(IsEmpty())) << name;
  }
}

}  // namespace
}  // namespace Zolvand::Testing
