/*
 * Keeps an effect's properties as text with a converted number beside it, and its interfaces as
 * pointers, both in maps keyed by name. Effects fill the maps through RegisterInterface and the
 * Bind functions, which all end in AddProperty. When the host sets a property, SetProperty stores
 * the text, then OnPropertyChanged converts it and calls the binding that carries the value into
 * the effect. The calls that the host makes by name run their work inside Guarded.
 */
#include "framework/zolvan_srcutils/zolvan_cbaseavproc.h"

#include <concepts>
#include <memory>
#include <utility>

#include "framework/CBaseException.h"
#include "framework/StringImpl.h"
#include "framework/extended_precision.h"
#include "framework/sysutils.h"

namespace Zolvand {
namespace {

// A string property holds no number, but std::visit needs an overload for every alternative of the
// variant.
void Convert(const std::string&, std::monostate) {}

// A text that is no number leaves a double as it was, but makes an integer 0.
void Convert(const std::string& text, double& number) { number = StringToDouble(text).value_or(number); }

// Values too wide for the type keep their low bits: 70000 becomes 4464 in an int16_t.
template <std::integral Integer>
void Convert(const std::string& text, Integer& number) {
  number = static_cast<Integer>(StringToInt64(text));
}

}  // namespace

CBaseAVProc::CBaseAVProc(std::string name, MediaType mediaType)
    : mediaType_(mediaType), name_(std::move(name)) {}

// The map holds untyped pointers, so the caller must cast the result to exactly the interface type
// that was registered under the name.
void* CBaseAVProc::QueryInterface(const char* name) {
  return Guarded(nullptr, [&] {
    RequirePointer(name);
    const auto found = interfaces_.find(name);
    if (found == interfaces_.end()) Raise(ErrNoInterface, name);
    return found->second;
  });
}

// The object must come from new, and nothing may touch it after this call. The virtual destructor
// lets the whole effect be destroyed from here.
void CBaseAVProc::Release() {
  Guarded([&] { delete this; });
}

bool CBaseAVProc::SetProperty(const char* name, const char* value) {
  const ExtendedPrecision precision;
  return Guarded([&] {
    RequirePointer(value);
    PropertyValue& property = RequireProperty(name);
    const std::string ownName = name;  // the host may have passed the very text that is replaced next
    property.text = value;
    OnPropertyChanged(ownName, property);
  });
}

// The returned text belongs to the property: setting that property again or releasing the effect
// ends its validity.
const char* CBaseAVProc::GetProperty(const char* name, PropertyType* type) {
  return Guarded(nullptr, [&] {
    const PropertyValue& property = RequireProperty(name);
    if (type) *type = property.Type();
    return property.text.c_str();
  });
}

IStrings* CBaseAVProc::GetPropertyNames() {
  return Guarded(nullptr, [&] {
    auto names = std::make_unique<CStringsImpl>();
    for (const auto& [name, property] : properties_) {
      // Raised again from a copy, because destroying the list clears the error object.
      if (names->AddString(name.c_str()) < 0) throw CBaseException(GetKavroException());
    }
    // Ownership passes to the caller here; until then the unique_ptr frees the list if an error
    // cuts the loop short. The names come in the map's sorted order.
    return names.release();
  });
}

// Conversion happens in place and keeps the variant's alternative, which the std::get calls in the
// bindings rely on. The name must be a declared one, since at throws otherwise. The binding runs
// last and so sees the new number.
void CBaseAVProc::OnPropertyChanged(const std::string& name, PropertyValue& value) {
  std::visit([&](auto& number) { Convert(value.text, number); }, value.value);
  if (const Binding& binding = properties_.at(name).binding) binding(value);
}

void CBaseAVProc::RegisterInterface(const std::string& name, void* pointer) {
  interfaces_.try_emplace(name, pointer);
}

void CBaseAVProc::AddProperty(const std::string& name, const PropertyValue& initial, Binding binding) {
  properties_.try_emplace(name, Property{initial, std::move(binding)});
}

// The pointer stays valid while further properties are added, because a std::map does not move its
// entries.
PropertyValue* CBaseAVProc::FindProperty(const std::string& name) {
  const auto found = properties_.find(name);
  return found == properties_.end() ? nullptr : &found->second.value;
}

PropertyValue& CBaseAVProc::RequireProperty(const char* name) {
  RequirePointer(name);
  // The NULL check has to come first, as this call builds a std::string from the name.
  PropertyValue* property = FindProperty(name);
  if (!property) Raise(ErrNotFound, "Property with name(" + std::string(name) + ") does not exist");
  return *property;
}

// The binding keeps a reference, so the field must live as long as the effect, as a member of it
// does.
void CBaseAVProc::Bind(const std::string& name, const char* defaultText, int32_t& field) {
  BindInt(name, defaultText, [&field](int32_t value) { field = value; });
}

// The detour through int32_t loses no bits: "4294967295" becomes -1 and then 4294967295 again.
void CBaseAVProc::Bind(const std::string& name, const char* defaultText, uint32_t& field) {
  BindInt(name, defaultText, [&field](int32_t value) { field = static_cast<uint32_t>(value); });
}

void CBaseAVProc::Bind(const std::string& name, const char* defaultText, double& field) {
  BindDouble(name, defaultText, [&field](double value) { field = value; });
}

void CBaseAVProc::Bind(const std::string& name, const char* defaultText, std::string& field) {
  BindText(name, defaultText, [&field](const std::string& text) { field = text; });
}

void CBaseAVProc::BindInt(const std::string& name, const char* defaultText,
                          std::function<void(int32_t)> onSet) {
  // StringToInt's return type selects the int32_t alternative, the one that the binding asks for;
  // with another, std::get would throw. The default is only stored here, without a call to onSet.
  AddProperty(name, {defaultText, StringToInt(defaultText)},
              [onSet = std::move(onSet)](const PropertyValue& set) { onSet(std::get<int32_t>(set.value)); });
}

void CBaseAVProc::BindDouble(const std::string& name, const char* defaultText,
                             std::function<void(double)> onSet) {
  AddProperty(name, {defaultText, StringToDouble(defaultText).value_or(0)},
              [onSet = std::move(onSet)](const PropertyValue& set) { onSet(std::get<double>(set.value)); });
}

void CBaseAVProc::BindText(const std::string& name, const char* defaultText,
                           std::function<void(const std::string&)> onSet) {
  // The empty braces choose monostate, so Type reports the first alternative and the binding
  // passes on the text itself.
  AddProperty(name, {defaultText, {}},
              [onSet = std::move(onSet)](const PropertyValue& set) { onSet(set.text); });
}

}  // namespace Zolvand
