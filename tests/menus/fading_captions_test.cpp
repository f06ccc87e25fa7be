// The themes whose captions fade in from zero, whatever their start value and their fading flag.
#include "tests/menus/menu_test.h"

namespace Zolvand::Testing {
namespace {

struct FadingCase {
  const char* theme;
  Settings settings;
  PixelFormat format;
  uint8_t under;  // what the frame shows at both captions without them
};

using FadingCaptions = MenuTest;

TEST_F(FadingCaptions, StartAtZeroAndLeaveOutThoseThatStartAtFrameZero) {
  host.files["yuv"] = Media::Flat({PixelFormatYUV420P, {4, 4}}, {0, 128, 128});
  host.files["bgra"] = Media::Flat({PixelFormatBGRA, {4, 4}}, {0, 0, 0, 255});
  // Starts on frame 1 at 90 of 100 and gains 25 a frame; the second one starts on frame 0.
  const std::string captions =
      Caption(2, 101, "90;1;false;true;100;25") + "\\" + Caption(2, 141, "90;0;false;true;100;25");
  const FadingCase cases[] = {
      {"menu_rectangles", {{"sourcePath", "yuv"}}, PixelFormatYUV420P, 16},
      {"menu_push", {{"sourcePath", "yuv"}}, PixelFormatYUV420P, 0},
      {"menu_performance", {{"sourcePath", "yuv"}}, PixelFormatYUV420P, 16},
      {"menu_oldage", {{"sourcePath", "bgra"}, {"additionSourceNumber", "0"}}, PixelFormatBGRA, 0},
  };
  for (const FadingCase& test : cases) {
    const Size size{16, 180};
    Settings settings = test.settings;
    settings.push_back({"textNumber", "2"});
    settings.push_back({"textInfos", captions});
    const auto menu = Menu(test.theme, size, settings);
    const TestFrame input = test.format == PixelFormatBGRA
                                ? TestFrame::Flat({PixelFormatBGRA, size}, {0, 0, 0, 255})
                                : TestFrame::Flat({PixelFormatYUV420P, size}, {16, 128, 128});
    const uint8_t white = test.format == PixelFormatBGRA ? 255 : kCaptionLuma;
    // On frame 3 the weight is (3 - 1) * 25 / 100.
    TestFrame third = After(*menu, 3, input);
    EXPECT_EQ(third.At(0, 0, 101), test.under) << test.theme;
    EXPECT_EQ(third.At(0, test.format == PixelFormatBGRA ? 8 : 2, 101), PlainBlend(white, test.under, 0.5))
        << test.theme;
    EXPECT_EQ(third.At(0, test.format == PixelFormatBGRA ? 8 : 2, 141), test.under) << test.theme;
    EXPECT_TRUE(NoError()) << test.theme;
  }
}

}  // namespace
}  // namespace Zolvand::Testing
