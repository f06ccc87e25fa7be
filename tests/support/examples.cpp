/*
 * Reads an effect's example settings, recognizes animated ones by their `width` setting, and
 * copies property names out of the list that an effect returns.
 */
#include "tests/support/examples.h"

#include <algorithm>

#include "effect_names.h"
#include "framework/owned.h"

namespace Zolvand::Testing {

Host::Settings ExampleOf(const std::string& effect) { return Host::ReadSettings(ExampleFile(effect)); }

bool IsAnimated(const Host::Settings& example) {
  return std::ranges::count(example, "width", &Host::Setting::name) != 0;
}

std::vector<std::string> PropertyNames(IAVProc& effect) {
  // The list is owned here, so its texts are copied before it goes.
  const Owned<IStrings> list(effect.GetPropertyNames());
  std::vector<std::string> names(list->GetCount());
  for (int32_t i = 0; i < std::ssize(names); ++i) names[i] = list->GetAt(i)->GetText();
  return names;
}

}  // namespace Zolvand::Testing
