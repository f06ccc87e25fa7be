/*
 * Turns NAME=VALUE text into settings. ReadSettings strips a byte order mark and carriage returns,
 * hands each remaining line to ParseSetting and throws at the first one it rejects, so a caller
 * gets the whole file or nothing.
 */
#include "host/settings.h"

#include <fstream>
#include <stdexcept>
#include <utility>

namespace Zolvand::Host {

std::optional<Setting> ParseSetting(std::string_view text) {
  const size_t equals = text.find('=');
  // An empty name is refused, an empty value is not: "=5" gives nothing, "a=" an empty value, and
  // "a=b=c" the value "b=c".
  if (equals == 0 || equals == std::string_view::npos) return std::nullopt;
  return Setting{std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

Settings ReadSettings(const std::filesystem::path& file) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // some editors put it before UTF-8
  std::ifstream input(file);
  Settings settings;
  std::string line;
  for (int number = 1; std::getline(input, line); ++number) {
    if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    if (line.ends_with('\r')) line.pop_back();
    if (line.starts_with('#') || line.find_first_not_of(" \t") == std::string::npos) continue;
    std::optional<Setting> setting = ParseSetting(line);
    if (!setting) {
      throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": expected NAME=VALUE");
    }
    settings.push_back(std::move(*setting));
  }
  // The loop also stops when the file did not open or a read failed, and then the end was not
  // reached.
  if (!input.eof()) throw std::runtime_error("cannot read " + file.string());
  return settings;
}

}  // namespace Zolvand::Host
