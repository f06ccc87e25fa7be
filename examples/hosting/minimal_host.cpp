// The least that a host needs: it loads the module, runs "invert" on one frame of its own and reports an
// error.
//
//   c++ -std=c++17 minimal_host.cpp -IPREFIX/include -LPREFIX/lib -lplarix -Wl,-rpath,PREFIX/lib
//   ./a.out PREFIX/lib/libzolvand_effects.so
#include <dlfcn.h>
#include <zolvand/effects.h>

#include <cstdio>
#include <vector>

using namespace Zolvand;

// A BGRA frame. The attributes that this host has no use for are not kept.
class Frame final : public IRawVideoFrame {
 public:
  Frame(int32_t width, int32_t height) : width_(width), height_(height), bytes_(size_t{4} * width * height) {}

  PixelFormat GetPixelFormat() override { return PixelFormatBGRA; }
  void GetSize(int32_t* width, int32_t* height) override {
    if (width) *width = width_;
    if (height) *height = height_;
  }
  int32_t GetTime() override { return time_; }
  void SetTime(int32_t time) override { time_ = time; }
  bool IsTopDown() override { return true; }
  bool IsPacked() override { return true; }
  int32_t GetPlaneCount() override { return 1; }
  int32_t GetDataSize() override { return static_cast<int32_t>(bytes_.size()); }
  uint8_t* GetPlane(int32_t index, int32_t* lineBytes, int32_t* stride, int32_t* rows) override {
    if (index != 0) return nullptr;
    *lineBytes = *stride = 4 * width_;
    *rows = height_;
    return bytes_.data();
  }
  IRawVideoFrame* Clone() override { return new Frame(*this); }
  void Release() override { delete this; }  // the module releases only what it cloned

  double GetRealAttribute() override { return 0; }
  bool SetCrop(uint32_t, uint32_t) override { return false; }
  int32_t GetIntAttribute() override { return 0; }
  void SetIntAttribute(int32_t) override {}
  int32_t GetIntPair(int32_t*) override { return 0; }
  void SetIntPair(int32_t, int32_t) override {}
  bool GetFlagA() override { return false; }
  void SetFlagA(bool) override {}
  bool GetFlagB() override { return false; }
  void SetFlagB(bool) override {}
  bool GetFlagC() override { return false; }
  void SetFlagC(bool) override {}
  void SetExtraData(const uint8_t*, int32_t) override {}
  void GetExtraData(uint8_t** data, int32_t* size) override {
    *data = nullptr;
    *size = 0;
  }
  void* QueryInterface(const char*) override { return nullptr; }

  uint8_t FirstByte() const { return bytes_.front(); }

 private:
  int32_t width_;
  int32_t height_;
  int32_t time_ = 0;
  std::vector<uint8_t> bytes_;
};

int main(int argc, char** argv) {
  void* module = argc == 2 ? dlopen(argv[1], RTLD_NOW) : nullptr;
  if (!module) {
    std::fprintf(stderr, "%s\n", argc == 2 ? dlerror() : "usage: minimal_host MODULE");
    return 1;
  }
  const auto create = reinterpret_cast<decltype(&CreateVideoProc)>(dlsym(module, "CreateVideoProc"));

  // Only effects that open media need an IEffectHost.
  IVideoProc* effect = create(nullptr, "invert");
  Frame frame(16, 16);
  uint8_t context[16] = {};
  effect->ProcessInPlace(context, 0, &frame);
  std::printf("0 became %d\n", frame.FirstByte());

  if (!effect->SetProperty("strength", "1")) std::printf("%s\n", GetKavroException()->GetMessage());
  effect->Release();
}
