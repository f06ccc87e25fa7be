// What the tests of the menus share.
#pragma once

#include <algorithm>
#include <string>

#include "tests/support/effect_test.h"
#include "tests/support/plain.h"

namespace Zolvand::Testing {

inline constexpr uint8_t kCaptionLuma = 235;

// The weighted blend, written out.
inline uint8_t PlainBlend(int over, int under, double weight) {
  return std::min(255,
                  (static_cast<int>(over * weight) & 255) + (static_cast<int>(under * (1 - weight)) & 255));
}

// The description of a white caption; `rest` gives the fields from startTrans on.
inline std::string Caption(int x, int y, const std::string& rest = "0;1;false",
                           const std::string& text = "A") {
  return text + ";Sans;regular;12;255;255;255;" + std::to_string(x) + ";" + std::to_string(y) + ";" + rest;
}

// The first luma sample, in row-major order, that has this value; (-1, -1) when there is none.
inline std::pair<int, int> FirstLuma(TestFrame frame, uint8_t luma = kCaptionLuma) {
  const Plane plane = frame.Samples(0);
  for (int y = 0; y < plane.rows; ++y) {
    const auto row = plane.Row(y);
    if (const auto found = std::ranges::find(row, luma); found != row.end()) return {found - row.begin(), y};
  }
  return {-1, -1};
}

class MenuTest : public EffectTest {
 protected:
  // A menu that is told its size before the other settings.
  Owned<IVideoProc> Menu(const std::string& name, Size size, const Settings& settings) {
    auto menu = Video(name, {{"width", std::to_string(size.width)}, {"height", std::to_string(size.height)}});
    Set(*menu, settings);
    return menu;
  }

  // Gives the menu `input` so many times, and returns the last result.
  TestFrame After(IVideoProc& menu, int frames, const TestFrame& input) {
    for (int i = 1; i < frames; ++i) Processed(menu, input);
    return Processed(menu, input);
  }
};

}  // namespace Zolvand::Testing
