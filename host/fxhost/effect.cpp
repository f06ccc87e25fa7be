/*
 * Loads the effects library, creates one video or audio effect by name, and passes properties and
 * media to it. Module calls report failure through a shared error object and through problems that
 * the host collects. CheckOutcome turns both into exceptions, so it has to follow a call before
 * the next one can blur whose error it was. Lookups that may fail harmlessly clear the error
 * instead.
 */
#include "host/fxhost/effect.h"

#include <dlfcn.h>

#include <filesystem>
#include <iomanip>
#include <iostream>
#include <stdexcept>

namespace Zolvand::Host {
namespace {

void* LoadModule() {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  // Found relative to the program, not the working directory: /opt/x/bin/host loads
  // /opt/x/lib/libzolvand_effects.so.
  const std::filesystem::path file = program.parent_path().parent_path() / "lib" / "libzolvand_effects.so";
  // RTLD_NOW makes unresolved functions fail here rather than at their first call.
  void* module = dlopen(file.c_str(), RTLD_NOW);
  if (!module) throw std::runtime_error(dlerror());
  return module;
}

template <class Function>
Function* Find(void* module, const char* name) {
  void* symbol = dlsym(module, name);
  if (!symbol) throw std::runtime_error(dlerror());
  return reinterpret_cast<Function*>(symbol);
}

// Whether the last call failed for want of a name; that error is then cleared.
bool TakeNotFound() {
  // Any other error stays in place for CheckOutcome to report.
  if (GetKavroException()->GetCode() != ErrNotFound) return false;
  GetKavroException()->Clear();
  return true;
}

const char* NameOf(PropertyType type) {
  switch (type) {
    case PropertyTypeString:
      return "string";
    case PropertyTypeDouble:
      return "double";
    case PropertyTypeInt64:
      return "int64";
    case PropertyTypeInt32:
      return "int32";
    case PropertyTypeInt16:
      return "int16";
  }
  return "unknown";
}

}  // namespace

// Objects whose code lives in the module must be destroyed before this runs.
void Effect::ModuleCloser::operator()(void* module) const { dlclose(module); }

Effect::Effect(const std::string& name, bool allowMissingMedia)
    : name_(name), allowMissingMedia_(allowMissingMedia), module_(LoadModule()) {
  video_.reset(Find<decltype(CreateVideoProc)>(module_.get(), "CreateVideoProc")(&host_, name.c_str()));
  // Audio is tried only if the name is unknown as video; a video effect that failed for another
  // reason keeps its error.
  if (!video_ && TakeNotFound()) {
    audio_.reset(Find<decltype(CreateAudioProc)>(module_.get(), "CreateAudioProc")(&host_, name.c_str()));
  }
  // TakeNotFound runs only when neither kind was created. It clears a plain unknown name, which
  // the next line reports; any other failure goes to CheckOutcome, as does a success that left
  // problems behind.
  if (video_ || audio_ || !TakeNotFound()) CheckOutcome(name_);
  if (!video_ && !audio_) throw std::runtime_error("unknown effect \"" + name + "\"");
}

IAVProc& Effect::Proc() { return video_ ? static_cast<IAVProc&>(*video_) : *audio_; }

bool Effect::Has(const std::string& property) {
  const bool found = Proc().GetProperty(property.c_str(), nullptr) != nullptr;
  // A failed probe may leave an error, which the next CheckOutcome would blame on another call.
  GetKavroException()->Clear();
  return found;
}

void Effect::Set(const Setting& setting) {
  if (!Has(setting.name)) {
    throw std::runtime_error(name_ + " has no property \"" + setting.name + "\" (see --properties)");
  }
  const bool accepted = Proc().SetProperty(setting.name.c_str(), setting.value.c_str());
  // Comes before the test of `accepted`, so that a specific reason wins over the general refusal.
  CheckOutcome(name_ + ": " + setting.name);
  if (!accepted) throw std::runtime_error(name_ + " refuses " + setting.name + "=" + setting.value);
}

void Effect::ListProperties(std::ostream& out) {
  constexpr int kNameColumn = 31;
  constexpr int kTypeColumn = 8;
  const Owned<IStrings> names(Proc().GetPropertyNames());
  CheckOutcome(name_);
  for (int32_t index = 0; names && index < names->GetCount(); ++index) {
    const char* name = names->GetAt(index)->GetText();
    PropertyType type{};
    const char* text = Proc().GetProperty(name, &type);
    CheckOutcome(name_);
    out << std::left << std::setw(kNameColumn) << name << ' ' << std::setw(kTypeColumn) << NameOf(type) << '"'
        << text << "\"\n";
  }
}

void Effect::Process(IRawVideoFrame& frame) {
  // Requires an effect that was created as video; the overload below requires an audio one.
  video_->ProcessInPlace(context_, frame.GetTime(), &frame);
  CheckOutcome(name_);
}

void Effect::Process(IAudioBuffer& buffer) {
  audio_->ProcessInPlace(&buffer);
  CheckOutcome(name_);
}

// The host's problems come first: they name the file, and the module's error is then only their consequence.
void Effect::CheckOutcome(const std::string& subject) {
  while (problemsSeen_ < host_.ProblemsSoFar().size()) {
    // The counter moves on before a possible throw, so each problem is reported once.
    const Problem& problem = host_.ProblemsSoFar()[problemsSeen_++];
    // With allowMissingMedia_, a problem of kind Opening becomes a warning and the loop goes on;
    // an error left by the module still throws below.
    if (problem.kind != Problem::Kind::Opening || !allowMissingMedia_) {
      throw std::runtime_error(subject + ": " + problem.message);
    }
    std::cerr << "fxhost: warning: " << subject << ": " << problem.message << '\n';
  }
  IKavroException& error = *GetKavroException();
  if (error.GetCode() == 0) return;
  int32_t line = 0;
  const std::string file = error.GetFile(&line);
  throw std::runtime_error(subject + ": " + error.GetMessage() + " (error " +
                           std::to_string(error.GetCode()) + " at " + file + ":" + std::to_string(line) +
                           ")");
}

}  // namespace Zolvand::Host
