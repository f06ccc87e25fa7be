// usage: bare_host
// A host as plain as a host can be: it uses no C++ standard library, and on Windows no C runtime either, so
// that any compiler for the system can build it from the installed headers alone; Microsoft's rules then lay
// out the interfaces as a host built by Microsoft's compiler sees them. It checks that the module sees them
// alike, and that its bytes do not depend on the x87 precision that the host's thread runs at, then prints
// what the digests program prints, which the two builds must give byte for byte.
#include "effect_table.h"
#include "zolvand/effects.h"
#include "zolvand/rotation.h"

using size_t = decltype(sizeof(0));

namespace Zolvand::Bare {

// Writes to standard output (1) or standard error (2).
void Write(int stream, const char* bytes, size_t count);
// Ends the process at once, whatever its other threads are doing.
[[noreturn]] void Exit(int code);

size_t LengthOf(const char* text) {
  size_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

bool Same(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  return *a == *b;
}

// The first place where `pattern` stands in `text`, or NULL.
const char* Find(const char* text, const char* pattern) {
  for (; *text != '\0'; ++text) {
    size_t i = 0;
    while (pattern[i] != '\0' && text[i] == pattern[i]) ++i;
    if (pattern[i] == '\0') return text;
  }
  return nullptr;
}

[[noreturn]] void Fail(const char* what, const char* detail = "") {
  Write(2, what, LengthOf(what));
  Write(2, detail, LengthOf(detail));
  Write(2, "\n", 1);
  Exit(1);
}

void CopyBytes(void* dst, const void* src, size_t count) {
  for (size_t i = 0; i < count; ++i) static_cast<char*>(dst)[i] = static_cast<const char*>(src)[i];
}

// A growable byte string, ended by a zero.
class Text {
 public:
  Text() = default;
  explicit Text(const char* text) { Append(text); }
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  ~Text() { delete[] bytes_; }

  const char* CStr() const { return bytes_ ? bytes_ : ""; }
  char* Data() {
    Room(0);
    return bytes_;
  }
  size_t Size() const { return size_; }

  Text& Append(const char* bytes, size_t count) {
    CopyBytes(Room(count), bytes, count);
    Grow(count);
    return *this;
  }

  Text& Append(const char* text) { return Append(text, LengthOf(text)); }

  Text& AppendDecimal(uint64_t number) {
    char digits[20];
    size_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + number % 10);
    } while ((number /= 10) != 0);
    while (count > 0) Append(&digits[--count], 1);
    return *this;
  }

  Text& AppendSigned(int64_t number) {
    if (number < 0) Append("-");
    return AppendDecimal(number < 0 ? 0 - static_cast<uint64_t>(number) : number);
  }

  void Clear() {
    size_ = 0;
    if (bytes_) bytes_[0] = '\0';
  }

  // Space for `count` more bytes at the end, which Grow then takes in.
  char* Room(size_t count) {
    if (size_ + count >= capacity_) {
      capacity_ = 2 * (size_ + count) + 16;
      char* bytes = new char[capacity_];
      CopyBytes(bytes, bytes_, size_);
      delete[] bytes_;
      bytes_ = bytes;
    }
    return bytes_ + size_;
  }

  void Grow(size_t count) {
    size_ += count;
    bytes_[size_] = '\0';
  }

 private:
  char* bytes_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

struct Job;
void Run(Job& job);

// Appends the whole file; false when it cannot be read.
bool ReadFile(const char* path, Text& content);

}  // namespace Zolvand::Bare

// ----- The system -----

#if defined(_WIN32)

// kernel32's few functions that the host needs, declared by their documented signatures (a DWORD is 32 bits;
// x64 has a single calling convention).
extern "C" {
__declspec(dllimport) void* GetProcessHeap();
__declspec(dllimport) void* HeapAlloc(void* heap, uint32_t flags, size_t bytes);
__declspec(dllimport) int HeapFree(void* heap, uint32_t flags, void* block);
__declspec(dllimport) void* GetStdHandle(uint32_t which);
__declspec(dllimport) int WriteFile(void* file, const void* bytes, uint32_t count, uint32_t* written,
                                    void* overlapped);
__declspec(dllimport) void* CreateFileA(const char* path, uint32_t access, uint32_t sharing, void* security,
                                        uint32_t disposition, uint32_t attributes, void* model);
__declspec(dllimport) int ReadFile(void* file, void* bytes, uint32_t count, uint32_t* read, void* overlapped);
__declspec(dllimport) int CloseHandle(void* handle);
__declspec(dllimport) void* CreateThread(void* security, size_t stackBytes, uint32_t (*start)(void*),
                                         void* argument, uint32_t flags, uint32_t* id);
__declspec(dllimport) uint32_t WaitForSingleObject(void* handle, uint32_t milliseconds);
[[noreturn]] __declspec(dllimport) void ExitProcess(uint32_t code);
}

namespace Zolvand::Bare {

using Thread = void*;

void Write(int stream, const char* bytes, size_t count) {
  constexpr uint32_t kStandardOutput = -11;
  constexpr uint32_t kStandardError = -12;
  void* file = GetStdHandle(stream == 1 ? kStandardOutput : kStandardError);
  uint32_t written = 0;
  for (; count > 0; count -= written, bytes += written) {
    if (!WriteFile(file, bytes, static_cast<uint32_t>(count), &written, nullptr)) Exit(1);
  }
}

void Exit(int code) { ExitProcess(code); }

bool ReadFile(const char* path, Text& content) {
  constexpr uint32_t kGenericRead = 0x80000000;
  constexpr uint32_t kShareRead = 1;
  constexpr uint32_t kOpenExisting = 3;
  constexpr uint32_t kChunk = 4096;
  void* const kInvalidHandle = reinterpret_cast<void*>(-1);
  void* file = CreateFileA(path, kGenericRead, kShareRead, nullptr, kOpenExisting, 0, nullptr);
  if (file == kInvalidHandle) return false;
  uint32_t count = 0;
  bool read = true;
  while ((read = ::ReadFile(file, content.Room(kChunk), kChunk, &count, nullptr)) && count > 0) {
    content.Grow(count);
  }
  CloseHandle(file);
  return read;
}

uint32_t ThreadMain(void* job) {
  Run(*static_cast<Job*>(job));
  return 0;
}

Thread Start(Job& job) {
  // As much as a Linux thread has by default.
  constexpr size_t kStackBytes = size_t{8} << 20;
  constexpr uint32_t kReserveOnly = 0x10000;
  Thread thread = CreateThread(nullptr, kStackBytes, ThreadMain, &job, kReserveOnly, nullptr);
  if (!thread) Fail("cannot start a thread");
  return thread;
}

void Join(Thread thread) {
  constexpr uint32_t kForever = 0xFFFFFFFF;
  WaitForSingleObject(thread, kForever);
  CloseHandle(thread);
}

int Main();

}  // namespace Zolvand::Bare

// What the compiler expects of the C runtime that the host goes without.
void* operator new(size_t bytes) {
  void* block = HeapAlloc(GetProcessHeap(), 0, bytes);
  if (!block) Zolvand::Bare::Fail("out of memory");
  return block;
}
void* operator new[](size_t bytes) { return operator new(bytes); }
void operator delete(void* block) noexcept { HeapFree(GetProcessHeap(), 0, block); }
void operator delete(void* block, size_t) noexcept { operator delete(block); }
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete[](void* block, size_t) noexcept { operator delete(block); }

extern "C" {
int _fltused = 0;  // the compiler refers to it from code that uses floating point

int _purecall() { Zolvand::Bare::Fail("pure virtual call"); }

void* memset(void* dst, int value, size_t count) {
  for (size_t i = 0; i < count; ++i) static_cast<unsigned char*>(dst)[i] = static_cast<unsigned char>(value);
  return dst;
}

void* memcpy(void* dst, const void* src, size_t count) {
  Zolvand::Bare::CopyBytes(dst, src, count);
  return dst;
}

// The program's entry point, in place of the runtime's.
[[noreturn]] void BareHostStart() { ExitProcess(Zolvand::Bare::Main()); }
}

#else

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace Zolvand::Bare {

using Thread = pthread_t;

void Write(int stream, const char* bytes, size_t count) {
  for (ssize_t written = 0; count > 0; count -= written, bytes += written) {
    written = write(stream, bytes, count);
    if (written < 0) Exit(1);
  }
}

void Exit(int code) { _exit(code); }

bool ReadFile(const char* path, Text& content) {
  constexpr size_t kChunk = 4096;
  const int file = open(path, O_RDONLY);
  if (file < 0) return false;
  ssize_t count = 0;
  while ((count = read(file, content.Room(kChunk), kChunk)) > 0) content.Grow(count);
  close(file);
  return count == 0;
}

void* ThreadMain(void* job) {
  Run(*static_cast<Job*>(job));
  return nullptr;
}

Thread Start(Job& job) {
  Thread thread{};
  if (pthread_create(&thread, nullptr, ThreadMain, &job) != 0) Fail("cannot start a thread");
  return thread;
}

void Join(Thread thread) { pthread_join(thread, nullptr); }

int Main();

}  // namespace Zolvand::Bare

// The C++ runtime that the effects bring serves new and delete.
int main() { return Zolvand::Bare::Main(); }

#endif

namespace Zolvand::Bare {

// ----- The host's objects -----

template <class T>
T Min(T a, T b) {
  return b < a ? b : a;
}

template <class T>
T Max(T a, T b) {
  return a < b ? b : a;
}

// Releases what it holds.
template <class Interface>
class Owned {
 public:
  explicit Owned(Interface* object) : object_(object) {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() {
    if (object_) object_->Release();
  }

  Interface* operator->() const { return object_; }
  Interface& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  Interface* object_;
};

struct Size {
  int32_t width = 0;
  int32_t height = 0;
};

Size SizeOf(IRawVideoFrame& frame) {
  Size size;
  frame.GetSize(&size.width, &size.height);
  return size;
}

// A plane's picture bytes; empty, with no data, when it has none.
struct Plane {
  uint8_t* data = nullptr;
  int32_t width = 0;
  int32_t rows = 0;
  int32_t stride = 0;

  uint8_t* Row(int32_t y) const { return data + static_cast<int64_t>(y) * stride; }
};

Plane PlaneOf(IRawVideoFrame& frame, int32_t index) {
  Plane plane;
  int32_t lineBytes = 0;
  plane.data = frame.GetPlane(index, &lineBytes, &plane.stride, &plane.rows);
  plane.width = Min(lineBytes, plane.stride);
  return plane.data && plane.width > 0 && plane.rows > 0 ? plane : Plane{};
}

// How a plane samples the picture, as the module's own frame has it.
struct Sampling {
  int32_t bytesPerUnit = 0;  // this many bytes of a row hold `pixelsPerUnit` pixels
  int32_t pixelsPerUnit = 1;
  int32_t verticalFactor = 1;  // rows of the picture that share one row of the plane

  int32_t BytesFor(int32_t pixels) const {
    return static_cast<int32_t>(int64_t{pixels} * bytesPerUnit / pixelsPerUnit);
  }
  int32_t RowsFor(int32_t rows) const { return rows / verticalFactor; }
};

struct PlaneRecord {
  Sampling sampling;
  int32_t lineBytes = 0;
  int32_t stride = 0;
  int32_t rows = 0;
  uint8_t* data = nullptr;
};

// The host makes frames in these two formats only.
constexpr int32_t kMaxPlanes = 3;
int32_t PlanesOf(PixelFormat format, Sampling* planes) {
  if (format == PixelFormatBGRA) {
    planes[0] = {4};
    return 1;
  }
  if (format != PixelFormatYUV420P) Fail("the host makes no frames of this format");
  planes[0] = {1};
  planes[1] = planes[2] = {1, 2, 2};
  return 3;
}

// A top-down frame that behaves as the module's own. Each plane has its own block, in which plane i has
// (i + 1) x `padding` bytes behind each row. Only its clones delete themselves on Release.
class HostFrame final : public IRawVideoFrame, public IMVCRawVideoFrame {
 public:
  HostFrame(PixelFormat format, Size size, int32_t padding) : format_(format), size_(size) {
    Sampling sampling[kMaxPlanes];
    planeCount_ = PlanesOf(format, sampling);
    for (int32_t i = 0; i < planeCount_; ++i) {
      PlaneRecord& plane = planes_[i];
      plane.sampling = sampling[i];
      plane.lineBytes = sampling[i].BytesFor(size.width);
      plane.rows = sampling[i].RowsFor(size.height);
      plane.stride = plane.lineBytes + padding * (i + 1);
      plane.data = new uint8_t[Bytes(plane)]();
    }
  }

  HostFrame(const HostFrame&) = delete;
  HostFrame& operator=(const HostFrame&) = delete;

  ~HostFrame() override {
    for (int32_t i = 0; i < planeCount_; ++i) delete[] planes_[i].data;
    delete[] extraData_;
  }

  // Each byte, padding included, from a linear congruential generator.
  void Randomize(uint32_t seed) {
    uint64_t state = seed;
    for (int32_t i = 0; i < planeCount_; ++i) {
      for (int64_t byte = 0; byte < Bytes(planes_[i]); ++byte) {
        state = state * 6364136223846793005U + 1442695040888963407U;
        planes_[i].data[byte] = static_cast<uint8_t>(state >> 56);
      }
    }
  }

  void PaintWhite() {
    for (int32_t i = 0; i < planeCount_; ++i) {
      const PlaneRecord& plane = planes_[i];
      for (int32_t y = 0; y < plane.rows; ++y) {
        for (int32_t x = 0; x < plane.lineBytes; ++x) plane.data[int64_t{y} * plane.stride + x] = 255;
      }
    }
  }

  PixelFormat GetPixelFormat() override { return format_; }

  void GetSize(int32_t* width, int32_t* height) override {
    if (width) *width = size_.width - crop_.width;
    if (height) *height = size_.height - crop_.height;
  }

  int32_t GetTime() override { return attributes_.time; }
  void SetTime(int32_t time) override { attributes_.time = time; }
  bool IsTopDown() override { return true; }
  bool IsPacked() override { return planeCount_ == 1; }
  int32_t GetPlaneCount() override { return planeCount_; }

  int32_t GetDataSize() override {
    int64_t total = 0;
    for (int32_t i = 0; i < planeCount_; ++i) total += Bytes(planes_[i]);
    return total > 0x7FFFFFFF ? 0 : static_cast<int32_t>(total);
  }

  uint8_t* GetPlane(int32_t index, int32_t* lineBytes, int32_t* stride, int32_t* rows) override {
    if (index < 0 || index >= planeCount_) return nullptr;
    const PlaneRecord& plane = planes_[index];
    *lineBytes = plane.lineBytes - plane.sampling.BytesFor(crop_.width);
    *stride = plane.stride;
    *rows = plane.rows - plane.sampling.RowsFor(crop_.height);
    return plane.data;
  }

  double GetRealAttribute() override { return attributes_.real; }

  bool SetCrop(uint32_t x, uint32_t y) override {
    if (x >= static_cast<uint32_t>(size_.width) || y >= static_cast<uint32_t>(size_.height)) return false;
    crop_ = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
    return true;
  }

  void Release() override {
    if (releasable_) delete this;
  }

  int32_t GetIntAttribute() override { return attributes_.integer; }
  void SetIntAttribute(int32_t value) override { attributes_.integer = value; }

  int32_t GetIntPair(int32_t* second) override {
    if (second) *second = attributes_.pairSecond;
    return attributes_.pairFirst;
  }

  void SetIntPair(int32_t first, int32_t second) override {
    attributes_.pairFirst = first;
    attributes_.pairSecond = second;
  }

  IRawVideoFrame* Clone() override {
    auto* clone = new HostFrame(format_, size_, 0);
    for (int32_t i = 0; i < planeCount_; ++i) {
      PlaneRecord& plane = clone->planes_[i];
      delete[] plane.data;
      plane = planes_[i];
      plane.data = new uint8_t[Bytes(plane)];
      CopyBytes(plane.data, planes_[i].data, Bytes(plane));
    }
    clone->crop_ = crop_;
    clone->attributes_ = attributes_;
    clone->attributes_.flagA = true;
    clone->SetExtraData(extraData_, extraSize_);
    clone->releasable_ = true;
    return clone;
  }

  bool GetFlagA() override { return attributes_.flagA; }
  void SetFlagA(bool flag) override { attributes_.flagA = flag; }
  bool GetFlagB() override { return attributes_.flagB; }
  void SetFlagB(bool flag) override { attributes_.flagB = flag; }
  bool GetFlagC() override { return attributes_.flagC; }
  void SetFlagC(bool flag) override { attributes_.flagC = flag; }

  void SetExtraData(const uint8_t* data, int32_t size) override {
    if (!data || size < 0) return;
    auto* copy = new uint8_t[size];
    CopyBytes(copy, data, size);
    delete[] extraData_;
    extraData_ = copy;
    extraSize_ = size;
  }

  void GetExtraData(uint8_t** data, int32_t* size) override {
    *data = extraData_;
    *size = extraSize_;
  }

  void* QueryInterface(const char* name) override {
    if (!name) return nullptr;
    if (Same(name, kRawVideoInterface)) return static_cast<IRawVideoFrame*>(this);
    if (Same(name, kMultiviewInterface)) return static_cast<IMVCRawVideoFrame*>(this);
    return nullptr;
  }

  bool SetViewId(int32_t id) override {
    attributes_.viewId = id;
    return true;
  }

  int32_t GetViewId() override { return attributes_.viewId; }

 private:
  struct Attributes {
    int32_t time = 0;
    bool flagA = true;
    bool flagB = false;
    bool flagC = false;
    double real = 0.0;
    int32_t integer = 1;
    int32_t pairFirst = 1;
    int32_t pairSecond = 0;
    int32_t viewId = 0;
  };

  static int64_t Bytes(const PlaneRecord& plane) { return int64_t{plane.rows} * plane.stride; }

  PixelFormat format_;
  Size size_;
  Size crop_;
  Attributes attributes_;
  PlaneRecord planes_[kMaxPlanes];
  int32_t planeCount_ = 0;
  uint8_t* extraData_ = nullptr;
  int32_t extraSize_ = 0;
  bool releasable_ = false;
};

int32_t SampleBytes(SampleFormat format) {
  switch (format) {
    case SampleFormatS8:
    case SampleFormatU8:
      return 1;
    case SampleFormatS16:
    case SampleFormatU16:
      return 2;
    case SampleFormatS32:
    case SampleFormatU32:
    case SampleFormatFloat:
      return 4;
    case SampleFormatDouble:
      return 8;
  }
  return 0;
}

// Interleaved stereo at 48 kHz in the machine's byte order. Only its clones delete themselves on Release.
class HostBuffer final : public IAudioBuffer {
 public:
  static constexpr int32_t kChannels = 2;

  HostBuffer(SampleFormat format, int32_t samples)
      : format_(format),
        samples_(samples),
        bytes_(static_cast<uint32_t>(samples * kChannels * SampleBytes(format))),
        plane_(new uint8_t[bytes_]()) {}

  HostBuffer(const HostBuffer&) = delete;
  HostBuffer& operator=(const HostBuffer&) = delete;
  ~HostBuffer() { delete[] plane_; }

  // Stores the value as the format's sample type would.
  void Set(int32_t channel, int32_t index, double value) {
    uint8_t* sample = plane_ + static_cast<int64_t>(index * kChannels + channel) * SampleBytes(format_);
    switch (format_) {
      case SampleFormatS8:
        return Store(sample, static_cast<int8_t>(value));
      case SampleFormatU8:
        return Store(sample, static_cast<uint8_t>(value));
      case SampleFormatS16:
        return Store(sample, static_cast<int16_t>(value));
      case SampleFormatU16:
        return Store(sample, static_cast<uint16_t>(value));
      case SampleFormatS32:
        return Store(sample, static_cast<int32_t>(value));
      case SampleFormatU32:
        return Store(sample, static_cast<uint32_t>(value));
      case SampleFormatFloat:
        return Store(sample, static_cast<float>(value));
      case SampleFormatDouble:
        return Store(sample, value);
    }
  }

  const uint8_t* Bytes() const { return plane_; }
  uint32_t ByteCount() const { return bytes_; }
  void SetTime(int64_t time) { time_ = time; }

  SampleFormat GetSampleFormat() override { return format_; }
  int32_t GetSampleRate() override { return 48000; }
  int32_t GetChannelCount() override { return kChannels; }
  bool IsInterleaved() override { return true; }
  bool IsNativeByteOrder() override { return true; }
  int32_t GetSampleCount() override { return samples_; }

  uint8_t* GetPlane(int32_t plane, uint32_t* bytes) override {
    if (plane != 0) return nullptr;
    *bytes = bytes_;
    return plane_;
  }

  int64_t GetTime() override { return time_; }

  void Release() override {
    if (releasable_) delete this;
  }

  IAudioBuffer* Clone() override {
    auto* clone = new HostBuffer(format_, samples_);
    CopyBytes(clone->plane_, plane_, bytes_);
    clone->time_ = time_;
    clone->releasable_ = true;
    return clone;
  }

 private:
  template <class Sample>
  static void Store(uint8_t* at, Sample sample) {
    CopyBytes(at, &sample, sizeof sample);
  }

  SampleFormat format_;
  int32_t samples_;
  uint32_t bytes_;
  uint8_t* plane_;
  int64_t time_ = 0;
  bool releasable_ = false;
};

// What a path holds. It plays at 25 frames a second; sound comes in one buffer for each frame, in which
// sample i, counted from the start, is i % 100 on both channels.
struct Media {
  static constexpr int32_t kFrameMs = 40;
  static constexpr int32_t kSamplesPerRead = 250;

  PixelFormat format = PixelFormatYUV420P;
  Size size;
  int32_t frames = 0;
  bool white = false;  // otherwise random, but alike on every read
};

// Every path that the module opens holds the same clip, or the same picture with the image importer; text
// comes as a white block of 4 x 6 pixels for each byte.
constexpr Media kAnyClip{PixelFormatYUV420P, {720, 540}, 200};
constexpr Media kAnyPicture{PixelFormatBGRA, {301, 200}, 125};
constexpr Size kGlyph{4, 6};

// Frees what it delivered at its next read.
class HostSource final : public IMediaSource, public IAVSourceSetProperty, public ISimpleHTMLRender {
 public:
  // `extraInterface` is the one name that QueryInterface answers, if any. The bytes of a frame follow from
  // its index and the length of the path.
  HostSource(const char* path, const Media& media, const char* extraInterface)
      : seed_(static_cast<uint32_t>(LengthOf(path)) << 16), media_(media), extraInterface_(extraInterface) {}

  HostSource(const HostSource&) = delete;
  HostSource& operator=(const HostSource&) = delete;

  void* QueryInterface(const char* name) override {
    if (!name || !extraInterface_ || !Same(name, extraInterface_)) return nullptr;
    if (Same(extraInterface_, kHtmlRenderInterface)) return static_cast<ISimpleHTMLRender*>(this);
    return static_cast<IAVSourceSetProperty*>(this);
  }

  bool Seek(uint32_t ms) override {
    next_ = static_cast<int32_t>(ms / Media::kFrameMs);
    return true;
  }

  uint32_t GetDuration() override { return static_cast<uint32_t>(media_.frames) * Media::kFrameMs; }

  bool ReadFrame(IAudioBuffer** audio, IRawVideoFrame** video, void** other, int32_t wantVideo) override {
    Free();
    const bool succeeds = !IsEnd();
    if (succeeds) wantVideo ? MakeFrame(next_++) : MakeBuffer(next_++);
    *audio = buffer_;
    *video = frame_;
    *other = nullptr;
    return succeeds;
  }

  bool IsEnd() override { return next_ >= media_.frames; }

  void Release() override {
    Free();
    delete this;
  }

  void SetProperty(int32_t id, int32_t value) override {
    if (id == SourcePropertyDuration && media_.frames > 0) media_.frames = Max(value / Media::kFrameMs, 1);
  }

  // The text is what stands between the first "'>" and the last "</font>".
  void SetHtml(const char* markup) override {
    constexpr char kClosing[] = "</font>";
    const char* opening = Find(markup, "'>");
    const char* start = opening ? opening + 2 : markup;
    const char* end = start + LengthOf(start);
    for (const char* at = Find(start, kClosing); at; at = Find(at + 1, kClosing)) end = at;
    const auto bytes = static_cast<int32_t>(end - start);
    media_ = {PixelFormatBGRA, {kGlyph.width * Max(bytes, 1), kGlyph.height}, 1, true};
    next_ = 0;
  }

 private:
  void Free() {
    delete frame_;
    delete buffer_;
    frame_ = nullptr;
    buffer_ = nullptr;
  }

  void MakeFrame(int32_t index) {
    frame_ = new HostFrame(media_.format, media_.size, 0);
    frame_->SetTime(static_cast<int32_t>(int64_t{index} * Media::kFrameMs));
    media_.white ? frame_->PaintWhite() : frame_->Randomize(index + seed_);
  }

  void MakeBuffer(int32_t index) {
    buffer_ = new HostBuffer(SampleFormatS16, Media::kSamplesPerRead);
    for (int32_t channel = 0; channel < HostBuffer::kChannels; ++channel) {
      for (int32_t i = 0; i < Media::kSamplesPerRead; ++i) {
        buffer_->Set(channel, i, (index * Media::kSamplesPerRead + i) % 100);
      }
    }
  }

  uint32_t seed_;
  Media media_;
  const char* extraInterface_;
  int32_t next_ = 0;
  HostFrame* frame_ = nullptr;
  HostBuffer* buffer_ = nullptr;
};

class HostTextImporter final : public ITextImporter {
 public:
  IMediaSource* CreateSource(void*, void*, void*) override {
    return new HostSource("text", Media{}, kHtmlRenderInterface);
  }

  void Release() override { delete this; }
};

class Host final : public IEffectHost {
 public:
  ITextImporter* GetImporter(const char* name) override {
    return name && Same(name, kTextImporter) ? new HostTextImporter : nullptr;
  }

  IMediaSource* OpenSource(const char* path, const char* importer, void** out1, void** out2, void** out3,
                           void**) override {
    *out1 = *out2 = *out3 = nullptr;
    if (*path == '\0') return nullptr;
    const bool asPicture = importer && Same(importer, kImageImporter);
    return new HostSource(path, asPicture ? kAnyPicture : kAnyClip,
                          asPicture ? kSetPropertyInterface : nullptr);
  }
};

// ----- The runs -----

template <class T, size_t N>
constexpr size_t CountOf(T (&)[N]) {
  return N;
}

struct Setting {
  const char* name = nullptr;
  const char* value = nullptr;
};

// An effect's example: one NAME=VALUE a line, in the order in which they are set; blank lines and those that
// start with "#" are skipped.
class Settings {
 public:
  explicit Settings(const char* effect) {
    path_.Append(kExampleFolder).Append(effect).Append(".settings");
    if (!ReadFile(path_.CStr(), content_)) Fail("cannot read ", path_.CStr());
    char* line = content_.Data();
    char* const end = line + content_.Size();
    int32_t lines = 1;
    for (const char* at = line; at < end; ++at) lines += *at == '\n' ? 1 : 0;
    items_ = new Setting[lines];
    for (int32_t number = 1; line < end; ++number) {
      char* next = line;
      while (next < end && *next != '\n') ++next;
      *next = '\0';
      Take(line, number);
      line = next + 1;
    }
  }

  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;
  ~Settings() { delete[] items_; }

  const Setting* begin() const { return items_; }
  const Setting* end() const { return items_ + count_; }

  bool Has(const char* name) const {
    for (const Setting& setting : *this) {
      if (Same(setting.name, name)) return true;
    }
    return false;
  }

 private:
  void Take(char* line, int32_t number) {
    constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";  // some editors put it before UTF-8
    if (number == 1 && Find(line, kByteOrderMark) == line) line += CountOf(kByteOrderMark) - 1;
    const size_t length = LengthOf(line);
    if (length > 0 && line[length - 1] == '\r') line[length - 1] = '\0';
    const char* text = line;
    while (*text == ' ' || *text == '\t') ++text;
    if (*line == '#' || *text == '\0') return;
    char* equals = line;
    while (*equals != '\0' && *equals != '=') ++equals;
    if (equals == line || *equals == '\0') {
      Text where(path_.CStr());
      Fail(where.Append(":").AppendSigned(number).CStr(), ": expected NAME=VALUE");
    }
    *equals = '\0';
    items_[count_++] = {line, equals + 1};
  }

  Text path_;
  Text content_;
  Setting* items_ = nullptr;
  int32_t count_ = 0;
};

// FNV-1a over 64 bits.
class Digest {
 public:
  void Add(const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001B3;
  }

  void Add(IRawVideoFrame& frame) {
    for (int32_t index = 0; index < frame.GetPlaneCount(); ++index) {
      const Plane plane = PlaneOf(frame, index);
      for (int32_t y = 0; y < plane.rows; ++y) Add(plane.Row(y), plane.width);
    }
  }

  // The code and the message, which also shows that errors cross the libraries' boundaries.
  void AddError() {
    IKavroException& error = *GetKavroException();
    Text text;
    text.AppendSigned(error.GetCode()).Append(error.GetMessage());
    Add(reinterpret_cast<const uint8_t*>(text.CStr()), text.Size());
  }

  uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 0xCBF29CE484222325;
};

// What std::stoi reads.
int32_t NumberOf(const char* text) {
  while (*text == ' ' || ('\t' <= *text && *text <= '\r')) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  if (*text < '0' || *text > '9') Fail("not a number: ", text);
  int64_t value = 0;
  for (; '0' <= *text && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > 0x80000000) Fail("out of range: ", text);
  }
  return static_cast<int32_t>(negative ? -value : value);
}

template <class Interface>
Interface* Configured(Interface* effect, const Settings& example) {
  if (!effect) Fail(GetKavroException()->GetMessage());
  effect->SetProperty("no such property", "");
  for (const Setting& setting : example) effect->SetProperty(setting.name, setting.value);
  return effect;
}

// The same format and size, and the same picture bytes in every plane.
bool SamePixels(IRawVideoFrame& a, IRawVideoFrame& b) {
  const Size sizeA = SizeOf(a);
  const Size sizeB = SizeOf(b);
  if (a.GetPixelFormat() != b.GetPixelFormat() || sizeA.width != sizeB.width ||
      sizeA.height != sizeB.height) {
    return false;
  }
  for (int32_t index = 0; index < a.GetPlaneCount(); ++index) {
    const Plane planeA = PlaneOf(a, index);
    const Plane planeB = PlaneOf(b, index);
    if (planeA.width != planeB.width || planeA.rows != planeB.rows) return false;
    for (int32_t y = 0; y < planeA.rows; ++y) {
      for (int32_t x = 0; x < planeA.width; ++x) {
        if (planeA.Row(y)[x] != planeB.Row(y)[x]) return false;
      }
    }
  }
  return true;
}

constexpr int32_t kShortRun = 3;

// Enough for a menu's late phases, and for all the transitions of the slide show, which draws only in BGRA.
int32_t LongRun(const char* name, PixelFormat format) {
  if (Same(name, "slide")) return format == PixelFormatBGRA ? 525 : kShortRun;
  return format == PixelFormatYUV420P ? 160 : kShortRun;
}

// A menu takes its size from its example and runs into its late phases; other effects turn three full-HD
// frames. Tells whether the effect changed any frame.
bool RunVideo(const char* name, Host& host, const Settings& example, Digest& digest) {
  constexpr PixelFormat kFormats[] = {PixelFormatYUV420P, PixelFormatBGRA};
  const bool animated = example.Has("width");
  bool changed = false;
  for (const PixelFormat format : kFormats) {
    const Owned<IVideoProc> effect(Configured(CreateVideoProc(&host, name), example));
    const Size size = animated ? Size{NumberOf(effect->GetProperty("width", nullptr)),
                                      NumberOf(effect->GetProperty("height", nullptr))}
                               : Size{1920, 1080};
    const int32_t frames = animated ? LongRun(name, format) : kShortRun;
    HostFrame input(format, size, 4);
    input.Randomize(1);
    uint8_t context[16] = {};
    for (int32_t index = 0; index < frames; ++index) {
      input.SetTime(index * Media::kFrameMs);
      IRawVideoFrame* output = effect->ProcessFrame(context, 500 + index * 450, &input);
      if (!output || (index >= kShortRun && index % 10 != 9)) continue;
      digest.Add(*output);
      changed = changed || !SamePixels(*output, input);
    }
    digest.Add(context, sizeof context);
  }
  return changed;
}

void RunAudio(const char* name, Host& host, const Settings& example, Digest& digest) {
  constexpr SampleFormat kFormats[] = {SampleFormatS16, SampleFormatU8, SampleFormatFloat,
                                       SampleFormatDouble};
  constexpr int32_t kSamples = 960;
  for (const SampleFormat format : kFormats) {
    const Owned<IAudioProc> effect(Configured(CreateAudioProc(&host, name), example));
    HostBuffer buffer(format, kSamples);
    for (int64_t time = 0; time < 1000; time += 20) {
      buffer.SetTime(time);
      for (int32_t i = 0; i < kSamples; ++i) {
        buffer.Set(i % 2, i, format >= SampleFormatFloat ? i / 997.0 : i % 251);
      }
      effect->ProcessInPlace(&buffer);
      digest.Add(buffer.Bytes(), buffer.ByteCount());
    }
  }
}

struct Job {
  const char* name = nullptr;
  bool audio = false;
  uint64_t digest = 0;
};

void Run(Job& job) {
  Host host;
  const Settings example(job.name);
  Digest digest;
  if (job.audio) {
    RunAudio(job.name, host, example, digest);
  } else {
    // A second run goes on from where the first left the random generator, and may reach what it missed.
    bool changed = RunVideo(job.name, host, example, digest);
    if (!changed) changed = RunVideo(job.name, host, example, digest);
    if (!changed) Fail(job.name, " changed no frame, so its digest proves nothing");
  }
  digest.AddError();
  job.digest = digest.Value();
}

// Their output differs from run to run.
bool IsSeededByTheClock(const char* name) { return Same(name, "addnoise") || Same(name, "menu_oldage"); }

// Each effect runs on a fresh thread, so that the random generator starts alike; eight at a time.
void PrintDigests() {
  constexpr size_t kTogether = 8;
  constexpr size_t kVideo = CountOf(kVideoEffectNames);
  constexpr size_t kCount = kVideo + CountOf(kAudioEffectNames);
  auto* jobs = new Job[kCount];
  auto* threads = new Thread[kCount];
  for (size_t i = 0; i < kCount; ++i) {
    jobs[i].name = i < kVideo ? kVideoEffectNames[i] : kAudioEffectNames[i - kVideo];
    jobs[i].audio = i >= kVideo;
  }
  size_t started = 0;
  for (size_t done = 0; done < kCount; ++done) {
    for (; started < Min(done + kTogether, kCount); ++started) threads[started] = Start(jobs[started]);
    Join(threads[done]);
  }
  Text lines;
  for (size_t i = 0; i < kCount; ++i) {
    lines.Append(jobs[i].name).Append(" ");
    IsSeededByTheClock(jobs[i].name) ? lines.Append("seeded by the clock")
                                     : lines.AppendDecimal(jobs[i].digest);
    lines.Append("\n");
  }
  Write(1, lines.CStr(), lines.Size());
  delete[] threads;
  delete[] jobs;
}

// ----- The checks of the interfaces -----

// Says what disagrees, when something does.
bool Agrees(bool holds, const char* call, const char* outcome) {
  if (!holds) {
    Text line("the host and the module disagree: ");
    line.Append(call).Append(" ").Append(outcome).Append("\n");
    Write(2, line.CStr(), line.Size());
  }
  return holds;
}

bool SameText(const char* got, const char* wanted, const char* call) {
  Text outcome("gave \"");
  outcome.Append(got).Append("\" instead of \"").Append(wanted).Append("\"");
  return Agrees(Same(got, wanted), call, outcome.CStr());
}

bool SameNumber(int64_t got, int64_t wanted, const char* call) {
  Text outcome("gave ");
  outcome.AppendSigned(got).Append(" instead of ").AppendSigned(wanted);
  return Agrees(got == wanted, call, outcome.CStr());
}

IStrings* NamesOf(IAVProc& effect) {
  IStrings* names = effect.GetPropertyNames();
  if (!names) Fail("IAVProc::GetPropertyNames gave NULL: ", GetKavroException()->GetMessage());
  return names;
}

// The offsets of the quarter turn, which the host reads through a call that returns a record.
bool CheckPlacement(IVideoProc& turn) {
  HostFrame frame(PixelFormatBGRA, {720, 576}, 0);  // the picture lands at (130, 0), 460 x 576
  frame.Randomize(1);
  RotatePlacement placement;
  if (!Agrees(turn.ProcessFrame(&placement, 0, &frame), "IVideoProc::ProcessFrame", "failed") ||
      !SameNumber(placement.width, 460, "IVideoProc::ProcessFrame's placement width")) {
    return false;
  }
  auto* property = static_cast<IZolvanProperty*>(turn.QueryInterface(kPropertyInterface));
  if (!Agrees(property, "IAVProc::QueryInterface", "gave no IZolvanProperty")) return false;
  struct Offset {
    const char* name;
    int32_t value;
    ErrorCode error;
  };
  const Offset expected[] = {{kRotateOffsetX, placement.x, {}},
                             {kRotateOffsetY, placement.y, {}},
                             {kRotateWidth, placement.width, {}},
                             {kRotateHeight, placement.height, {}},
                             {"EffectRotate90XOffZ", 0, ErrFailed}};
  IKavroException& error = *GetKavroException();
  bool agree = true;
  for (const Offset& offset : expected) {
    error.Clear();
    const ZolvanValue value = property->GetProperty(offset.name);
    Text call("IZolvanProperty::GetProperty(");
    call.Append(offset.name).Append(")");
    Text outcome("gave ");
    outcome.AppendSigned(value.low).Append(" and ").AppendSigned(value.high).Append(" with error ");
    outcome.AppendSigned(error.GetCode()).Append(" \"").Append(error.GetMessage()).Append("\" instead of ");
    outcome.AppendSigned(offset.value).Append(" and 0 with error ").AppendSigned(offset.error);
    const bool same = value.low == offset.value && value.high == 0 && error.GetCode() == offset.error;
    agree = Agrees(same, call.CStr(), outcome.CStr()) && agree;
  }
  return agree;
}

// Every operation of a text that the module made, on an item of a list of names. Stops at the first that
// disagrees, since the next could then be any other.
bool CheckItems(IAVProc& effect) {
  IStrings* names = NamesOf(effect);
  if (!Agrees(names->GetAt(0), "IStrings::GetAt(0)", "gave NULL")) return false;
  IString& item = *names->GetAt(0);
  if (!SameText(item.GetText(), "Rotate90XDerection", "IString::GetText()")) return false;
  struct Step {
    const char* call;
    void (*make)(IString& item);
    const char* text;
  };
  const Step steps[] = {
      {"IString::SetText(\"ab\")", [](IString& text) { text.SetText("ab"); }, "ab"},
      {"IString::SetText(\"cdef\", 2)", [](IString& text) { text.SetText("cdef", 2); }, "cd"},
      {"IString::Append(\"ef\")", [](IString& text) { text.Append("ef"); }, "cdef"},
      {"IString::Append(\"ghij\", 1)", [](IString& text) { text.Append("ghij", 1); }, "cdefg"},
  };
  for (const Step& step : steps) {
    step.make(item);
    if (!SameText(item.GetText(), step.text, step.call)) return false;
  }
  if (!SameNumber(item.GetLength(), 5, "IString::GetLength()") ||
      !SameNumber(item.GetByteCount(), 5, "IString::GetByteCount()") ||
      !Agrees(item.GetCString() == item.GetText(), "IString::GetCString()", "is not the text") ||
      !Agrees(!item.IsEmpty(), "IString::IsEmpty()", "holds for \"cdefg\"")) {
    return false;
  }
  item.Clear();
  if (!Agrees(item.IsEmpty(), "IString::Clear()", "left a text")) return false;
  // No call hands the host a text of its own, so the two ends of a text are tried on the list's items; the
  // list would end them again, so it is left as it is, never freed.
  names->GetAt(0)->Release();
  delete names->GetAt(1);
  return true;
}

// A text of the host's own, which the module reads and releases.
class HostText final : public IString {
 public:
  static inline int32_t released = 0;

  explicit HostText(const char* text) { text_.Append(text); }
  HostText(const HostText&) = delete;
  HostText& operator=(const HostText&) = delete;
  ~HostText() override = default;

  const char* GetText() override { return text_.CStr(); }
  void SetText(const char* text) override {
    text_.Clear();
    text_.Append(text);
  }
  int32_t GetLength() override { return static_cast<int32_t>(text_.Size()); }
  int32_t GetByteCount() override { return GetLength(); }
  const char* GetCString() override { return GetText(); }
  void SetText(const char* bytes, int32_t count) override {
    text_.Clear();
    text_.Append(bytes, count);
  }
  void Append(const char* text) override { text_.Append(text); }
  void Append(const char* bytes, int32_t count) override { text_.Append(bytes, count); }
  void Clear() override { text_.Clear(); }
  bool IsEmpty() override { return text_.Size() == 0; }
  void Release() override {
    ++released;
    delete this;
  }

 private:
  Text text_;
};

// Every operation of a list of names, with texts of the host's own among its items.
bool CheckList(IAVProc& effect) {
  IStrings* names = NamesOf(effect);  // "Rotate90XDerection", "duration"
  if (!SameNumber(names->GetCount(), 2, "IStrings::GetCount()") ||
      !SameNumber(names->AddString("x"), 2, "IStrings::AddString(\"x\")") ||
      !SameNumber(names->InsertString(0, "y"), 0, "IStrings::InsertString(0, \"y\")")) {
    return false;
  }
  auto* added = new HostText("z");
  if (!SameNumber(names->Add(added), 4, "IStrings::Add(\"z\")")) return false;
  if (!SameNumber(names->Insert(1, new HostText("w")), 1, "IStrings::Insert(1, \"w\")")) return false;
  // "y", "w", "Rotate90XDerection", "duration", "x", "z"
  HostText probe("x");
  const bool agree = SameNumber(names->IndexOf(&probe), 4, "IStrings::IndexOf(\"x\")") &&
                     SameNumber(names->IndexOfText("z"), 5, "IStrings::IndexOfText(\"z\")") &&
                     Agrees(names->GetAt(5) == added, "IStrings::GetAt(5)", "is not the host's text") &&
                     Agrees(names->RemoveAt(1), "IStrings::RemoveAt(1)", "failed") &&
                     SameNumber(HostText::released, 1, "IStrings::RemoveAt(1) released host texts:") &&
                     SameNumber(names->GetCount(), 5, "IStrings::GetCount()");
  if (!agree) return false;
  names->Clear();
  if (!SameNumber(HostText::released, 2, "IStrings::Clear() released host texts:")) return false;
  // Each way to end a list releases its items.
  names->Add(new HostText("v"));
  delete names;
  if (!SameNumber(HostText::released, 3, "the destructor of IStrings released host texts:")) return false;
  IStrings* others = NamesOf(effect);
  others->Add(new HostText("u"));
  others->Release();
  return SameNumber(HostText::released, 4, "IStrings::Release() released host texts:");
}

// On the quarter turn: its offsets, and its lists of names.
bool CheckInterfaces() {
  Host host;
  const Owned<IVideoProc> turn(CreateVideoProc(&host, "EffectNameRotate90X"));
  if (!turn) Fail(GetKavroException()->GetMessage());
  const bool placement = CheckPlacement(*turn);
  const bool items = CheckItems(*turn);
  const bool list = CheckList(*turn);
  return placement && items && list;
}

// ----- The check of the floating-point setting -----

uint16_t X87Control() {
  uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void SetX87Control(uint16_t word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

// A lens whose powers and a fade whose long doubles round otherwise at 53 bits.
uint64_t DigestOfPrecisionCases(Host& host) {
  Digest digest;
  const Setting lensSettings[] = {
      {"spherize_x", "160"}, {"spherize_y", "160"}, {"spherize_r", "144"}, {"spherize_scale", "1.5"}};
  const Owned<IVideoProc> lens(CreateVideoProc(&host, "spherize"));
  for (const Setting& setting : lensSettings) lens->SetProperty(setting.name, setting.value);
  HostFrame frame(PixelFormatBGRA, {320, 320}, 0);
  frame.Randomize(1);
  uint8_t context[16] = {};
  lens->ProcessInPlace(context, 0, &frame);
  digest.Add(frame);
  const Owned<IAudioProc> fader(CreateAudioProc(&host, "audio_fader"));
  fader->SetProperty("fader_start_scale", "0.7");
  fader->SetProperty("fader_end_scale", "0.7");
  constexpr SampleFormat kFloatFormats[] = {SampleFormatFloat, SampleFormatDouble};
  for (const SampleFormat format : kFloatFormats) {
    HostBuffer buffer(format, 960);
    for (int32_t i = 0; i < 960; ++i) buffer.Set(i % 2, i, i / 997.0);
    fader->ProcessInPlace(&buffer);
    digest.Add(buffer.Bytes(), buffer.ByteCount());
  }
  digest.AddError();
  return digest.Value();
}

// Windows starts a thread with the x87 unit at 53 bits, Linux at 64; the module's bytes are the same under
// either, and the host's setting stays its own.
bool CheckPrecision() {
  constexpr uint16_t k53Bits = 0x27F;
  constexpr uint16_t k64Bits = 0x37F;
  Host host;
  const uint16_t own = X87Control();
  SetX87Control(k53Bits);
  const uint64_t at53 = DigestOfPrecisionCases(host);
  const uint16_t after53 = X87Control();
  SetX87Control(k64Bits);
  const uint64_t at64 = DigestOfPrecisionCases(host);
  const uint16_t after64 = X87Control();
  SetX87Control(own);
  return Agrees(at53 == at64, "the module's bytes", "depend on the x87 precision") &&
         SameNumber(after53, k53Bits, "the x87 control word after the module's calls") &&
         SameNumber(after64, k64Bits, "the x87 control word after the module's calls");
}

int Main() {
  if (!CheckInterfaces() || !CheckPrecision()) return 1;
  PrintDigests();
  return 0;
}

}  // namespace Zolvand::Bare
