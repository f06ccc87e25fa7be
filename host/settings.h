// Properties as a command line or a settings file gives them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zolvand::Host {

struct Setting {
  std::string name;
  std::string value;
};

// In the order in which they are set, which matters to the menus.
using Settings = std::vector<Setting>;

// Splits NAME=VALUE at the first "="; nothing is trimmed or unescaped.
std::optional<Setting> ParseSetting(std::string_view text);

// Reads one NAME=VALUE a line, skipping blank lines and those that start with "#". Throws std::runtime_error
// for any other line and for a file that cannot be read.
Settings ReadSettings(const std::filesystem::path& file);

}  // namespace Zolvand::Host
