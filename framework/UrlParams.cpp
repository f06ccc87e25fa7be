/*
 * Splits a path text into scheme, path and query pairs, and joins such parts back into one text.
 * Parse fills keys and values in step, which is how Compose pairs them again by index. The round
 * trip is not exact, since Compose drops incomplete pairs.
 */
#include "framework/UrlParams.h"

#include <string_view>
#include <utility>

#include "framework/sysutils.h"

namespace {

constexpr std::string_view kSchemeEnd = "://";

}  // namespace

void UrlParams::Parse(const std::string& text) {
  UrlParams parsed;
  parsed.path = text;
  if (const int32_t at = FindString(text, kSchemeEnd); at >= 0) {
    parsed.scheme = LeftString(text, at);
    parsed.path = MidString(text, at + static_cast<int32_t>(kSchemeEnd.size()));
  }
  // Searches the path with the scheme already cut off, so `at` is an offset into parsed.path and
  // not into `text`. The path is shortened only after the query has been taken from it.
  if (const int32_t at = FindString(parsed.path, "?"); at >= 0) {
    for (const std::string& pair : SplitString(MidString(parsed.path, at + 1), "&")) {
      std::vector<std::string> pieces = SplitString(pair, "=");
      // Ensures that both pieces exist before they are moved out: a missing one becomes empty
      // text, and those past the second are dropped.
      pieces.resize(2);
      parsed.keys.push_back(std::move(pieces[0]));
      parsed.values.push_back(std::move(pieces[1]));
    }
    parsed.path = LeftString(parsed.path, at);
  }
  *this = std::move(parsed);
}

// The fields are public and the two lists may differ in length, so the loop stops at the shorter
// one.
std::string UrlParams::Compose() const {
  std::string text = scheme;
  if (!scheme.empty()) text += kSchemeEnd;
  text += path;
  char separator = '?';
  for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
    if (keys[i].empty() || values[i].empty()) continue;
    // The first pair written takes '?' and leaves '&' for the rest. Skipped pairs do not use up
    // the '?': path "p" with keys a, b and values "", "2" gives "p?b=2".
    text += std::exchange(separator, '&') + keys[i] + '=' + values[i];
  }
  return text;
}
