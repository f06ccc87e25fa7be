#include "dvd_menus/toolkit/instruction.h"

#include <utility>

#include "framework/arithmetic.h"
#include "framework/imaging/frame_views.h"
#include "framework/sysutils.h"

namespace Zolvand {
namespace {

// A line ends before the word that would bring it to `limit` bytes. Each word keeps a blank behind it, and a
// last line that reaches the limit is followed by an empty one.
std::vector<std::string> BreakLines(const std::string& text, size_t limit) {
  const std::vector<std::string> words = SplitString(text, " ");
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < words.size(); ++i) {
    const bool isLast = i + 1 == words.size();
    line += words[i] + ' ';
    if (line.size() + (isLast ? 0 : words[i + 1].size()) >= limit) lines.push_back(std::exchange(line, {}));
    if (isLast) lines.push_back(line);
  }
  return lines;
}

// Takes all bytes to be equally wide. A page without width holds no byte, so each word gets a line.
std::vector<std::string> Wrap(const std::string& text, uint32_t textWidth, uint32_t pageWidth) {
  if (textWidth <= pageWidth) return {text};
  if (pageWidth == 0) return BreakLines(text, 0);
  const double pages = static_cast<double>(textWidth) / pageWidth;
  return BreakLines(text, static_cast<size_t>(static_cast<double>(text.size()) / pages));
}

}  // namespace

bool Instruction::Build(int32_t pageWidth) {
  if (!ParseTextInfo(whole_.info, description)) return false;
  whole_.source = renderer_.Render(whole_.info, Recolor::No);
  if (!whole_.source.Frame()) return false;
  const Size size = SizeOf(*whole_.source.Frame());
  lineHeight_ = size.height;
  lines_ = Wrap(whole_.info.text, static_cast<uint32_t>(size.width), static_cast<uint32_t>(pageWidth));
  return true;
}

void Instruction::Draw(IRawVideoFrame& canvas, int32_t x, double weight) {
  TextInfo info = whole_.info;
  info.x = x;
  for (const std::string& line : lines_) {
    info.text = line;
    renderer_.Draw(canvas, {info, renderer_.Render(info)}, weight);
    info.y = WrappingAdd(info.y, lineHeight_);
  }
}

}  // namespace Zolvand
