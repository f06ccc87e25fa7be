#pragma once

#include <string>
#include <vector>

// A path of the form [scheme://]path[?key=value&...].
struct UrlParams {
  std::string scheme;
  std::string path;
  std::vector<std::string> keys;
  std::vector<std::string> values;  // one for each key

  void Parse(const std::string& text);
  // Leaves out the pairs that lack a key or a value.
  std::string Compose() const;
};
