// What every effect has: a name, text properties and interfaces found by name.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "zolvand/effects.h"

namespace Zolvand {

struct PropertyValue {
  // The alternatives stand in the order of PropertyType; a string property has only its text.
  using Number = std::variant<std::monostate, double, int64_t, int32_t, int16_t>;

  std::string text;
  Number value;  // converted from the text each time that is set

  PropertyType Type() const { return static_cast<PropertyType>(value.index()); }
};

class CBaseAVProc : public IAVProc {
 public:
  CBaseAVProc(const CBaseAVProc&) = delete;
  CBaseAVProc& operator=(const CBaseAVProc&) = delete;

  void* QueryInterface(const char* name) override;
  void Release() override;
  MediaType GetMediaType() override { return mediaType_; }
  int32_t GetVersion() override { return kVersion; }
  const char* GetName() override { return name_.c_str(); }
  bool SetProperty(const char* name, const char* value) override;
  const char* GetProperty(const char* name, PropertyType* type) override;
  IStrings* GetPropertyNames() override;
  virtual ~CBaseAVProc() = default;

 protected:
  using Binding = std::function<void(const PropertyValue&)>;

  CBaseAVProc(std::string name, MediaType mediaType);

  // Runs once a new text is stored: converts it and passes it to what is bound to the property.
  virtual void OnPropertyChanged(const std::string& name, PropertyValue& value);

  // The first registration or declaration of a name stays.
  void RegisterInterface(const std::string& name, void* pointer);
  void AddProperty(const std::string& name, const PropertyValue& initial, Binding binding = nullptr);
  PropertyValue* FindProperty(const std::string& name);

  // Declares a property whose value goes into `field` whenever the host sets it. Until then the field keeps
  // its own starting value, which for some effects is not the default text's.
  void Bind(const std::string& name, const char* defaultText, int32_t& field);
  void Bind(const std::string& name, const char* defaultText, uint32_t& field);
  void Bind(const std::string& name, const char* defaultText, double& field);
  void Bind(const std::string& name, const char* defaultText, std::string& field);

  // The same for a value that needs more than storing. What `onSet` raises fails the SetProperty call.
  void BindInt(const std::string& name, const char* defaultText, std::function<void(int32_t)> onSet);
  void BindDouble(const std::string& name, const char* defaultText, std::function<void(double)> onSet);
  void BindText(const std::string& name, const char* defaultText,
                std::function<void(const std::string&)> onSet);

 private:
  static constexpr int32_t kVersion = 2;

  struct Property {
    PropertyValue value;
    Binding binding;
  };

  PropertyValue& RequireProperty(const char* name);

  MediaType mediaType_;
  std::string name_;
  std::map<std::string, Property> properties_;
  std::map<std::string, void*> interfaces_;
};

// Joins CBaseAVProc to IVideoProc or IAudioProc. Each of the two bases brings its own IAVProc, and both must
// reach the same implementation.
template <class Interface>
class CBaseProc : public CBaseAVProc, public Interface {
 public:
  void* QueryInterface(const char* name) override { return CBaseAVProc::QueryInterface(name); }
  void Release() override { CBaseAVProc::Release(); }
  MediaType GetMediaType() override { return CBaseAVProc::GetMediaType(); }
  int32_t GetVersion() override { return CBaseAVProc::GetVersion(); }
  const char* GetName() override { return CBaseAVProc::GetName(); }
  bool SetProperty(const char* name, const char* value) override {
    return CBaseAVProc::SetProperty(name, value);
  }
  const char* GetProperty(const char* name, PropertyType* type) override {
    return CBaseAVProc::GetProperty(name, type);
  }
  IStrings* GetPropertyNames() override { return CBaseAVProc::GetPropertyNames(); }

 protected:
  CBaseProc(const std::string& name, MediaType mediaType, const char* interfaceName)
      : CBaseAVProc(name, mediaType) {
    RegisterInterface(interfaceName, static_cast<Interface*>(this));
    Bind("duration", "1", duration_);
  }

  int32_t Duration() const { return duration_; }

 private:
  int32_t duration_ = 1;
};

}  // namespace Zolvand
