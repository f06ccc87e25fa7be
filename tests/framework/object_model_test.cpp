/*
 * Checks what a host may rely on when it talks to effects: how the factories look names up, how
 * properties are listed, converted and refused, what happens to outputs and failures, and which
 * table position an operation has. Two small effects defined here are used beside the real ones,
 * so that converted values and runs can be read from inside. The fixture supplies the host, the
 * context and the rig that injects failures, and Recorded tells which error a failed call left
 * behind. The last tests go through the function tables by number instead of calling methods by
 * name.
 */
#include <cmath>
#include <cstring>

#include "effect_names.h"
#include "framework/CBaseException.h"
#include "framework/CBasedAudioEffect.h"
#include "framework/CBasedVideoEffect.h"
#include "tests/support/effect_test.h"

namespace Zolvand::Testing {
namespace {

using ObjectModel = EffectTest;

constexpr Shape kShape{PixelFormatBGRA, {4, 2}};

// Has bound variables, values kept in the property itself and a setter that raises, so one object
// covers the ways a set can end. A negative position makes Process raise, which gives a test a
// failing worker on demand.
class Probe final : public CBasedVideoImageEffect {
 public:
  Probe() : CBasedVideoImageEffect("probe") {
    Bind("int", "0x20", integer);
    // Binds a name that is already taken. The first binding has to win: the default stays "0x20"
    // and later sets reach `integer`, not `unused`.
    Bind("int", "second", unused);
    Bind("real", "1.5", real);
    Bind("Text", "", text);
    AddProperty("long", {"0", int64_t{0}});
    AddProperty("short", {"0", int16_t{0}});
    // The setter raises on any value, so a test can see what remains of a set that fails halfway.
    BindInt("refused", "0", [](int32_t) { Raise(ErrFailed, "refused"); });
  }

  void Process(void*, int32_t pos, IRawVideoFrame*) override {
    ++runs;
    if (pos < 0) Raise(ErrFailed, "worker");
  }

  using CBaseAVProc::FindProperty;

  // Starts at 32 because "0x20" converts to 0 when it is set as a text. If the default went
  // through that conversion into the variable, the test would find 0 here.
  int32_t integer = 32;
  int32_t unused = 0;
  double real = 0;
  std::string text;
  int runs = 0;
};

class AudioProbe final : public CBasedAudioEffect {
 public:
  AudioProbe() : CBasedAudioEffect("probe") {}
  void Process(IAudioBuffer* buffer) override {
    uint32_t bytes = 0;
    // Adds one to the first byte, so the byte tells how many passes a buffer has been through.
    ++*buffer->GetPlane(0, &bytes);
  }
};

TEST_F(ObjectModel, FactoriesMatchNamesExactly) {
  // Near misses: another case, a trailing space, no text at all, and a name that belongs to the
  // other factory.
  for (const char* name : {"Gray", "gray ", "", "audio_fader"}) {
    EXPECT_EQ(CreateVideoProc(&host, name), nullptr);
    EXPECT_TRUE(
        Recorded(10021005, "Effect with the name does not exist", "framework/factories/ImageEffects.cpp"));
  }
  EXPECT_EQ(CreateAudioProc(&host, "gray"), nullptr);
  EXPECT_TRUE(
      Recorded(10021005, "Effect with the name does not exist", "framework/factories/AudioEffects.cpp"));
  // A null name is told apart from an unknown one and leaves a different error code.
  EXPECT_EQ(CreateVideoProc(&host, nullptr), nullptr);
  EXPECT_TRUE(Recorded(10021003, "Bad pointer", "ImageEffects.cpp"));
}

TEST_F(ObjectModel, TheFactoriesOfferExactlyTheDocumentedEffects) {
  // clang-format off
  const std::vector<std::string> video = {
      "simple_gauss_blur", "simple_laplacian_sharpen", "gray", "flip_color", "invert", "aged_film",
      "brightness_contrast", "fadein", "fadeout", "directfadein", "directfadeout", "reverse", "spherize",
      "magnifier", "rotate", "tensile", "emboss", "mosaic", "portrait", "mirage", "stroke", "transparency",
      "colorfilter", "atomize", "popstyle", "dilate", "erode", "edgelight", "relief", "videowall", "addnoise",
      "spotlight", "radiate", "tilereflect", "mirrorinvert", "oilpainting", "2D_3D_TransForm",
      "menu_fullscreen", "menu_layeredtitles", "menu_memories", "menu_oldage", "menu_resizingpanels",
      "menu_performance", "menu_babygirl", "menu_babyboy", "menu_rectangles", "menu_push", "menu_travel",
      "menu_pets", "menu_stacking", "menu_specialoccasion", "menu_vignette", "menu_videowall", "slide",
      "title", "EffectNameRotate90X", "menu_festival", "submenu_festival", "instructionmenu_festival",
      "submenu_common", "instructionmenu_common", "menu_common", "menu_memories2", "EffectNameJxClock",
      "EffectNameJxTurn", "EffectNameJxFade", "EffectNameJxCloseDoor", "EffectNameJxRoll",
      "EffectNameJxBrokenBox", "EffectNameJxShutter", "EffectNameJxLeftRightMove",
      "EffectName3DRenderEffect"};
  // clang-format on
  const std::vector<std::string> audio = {"audio_replace", "audio_fader", "audio_volume"};
  // Guards the list above against an accidental edit before it is compared with the factory's
  // names.
  ASSERT_EQ(video.size(), 72U);
  EXPECT_THAT(VideoEffectNames(), testing::UnorderedElementsAreArray(video));
  EXPECT_THAT(AudioEffectNames(), testing::UnorderedElementsAreArray(audio));
  for (const std::string& name : video) EXPECT_NE(Video(name), nullptr) << name;
  for (const std::string& name : audio) EXPECT_NE(Audio(name), nullptr) << name;

  // These six declare nothing of their own.
  for (const char* name : {"gray", "flip_color", "invert", "aged_film", "dilate", "erode"}) {
    // The list belongs to the caller, hence the owner. Even an effect without properties of its
    // own shows the inherited "duration".
    const Owned<IStrings> names(Video(name)->GetPropertyNames());
    ASSERT_EQ(names->GetCount(), 1) << name;
    EXPECT_STREQ(names->GetAt(0)->GetText(), "duration");
  }
}

TEST_F(ObjectModel, EffectsKnowTheirNames) {
  for (const std::string& name : VideoEffectNames()) {
    // The two "direct" names are aliases as far as GetName goes: "directfadein" loses its first 6
    // characters and answers "fadein".
    EXPECT_EQ(Video(name)->GetName(), name.starts_with("direct") ? name.substr(6) : name);
  }
  for (const std::string& name : AudioEffectNames()) EXPECT_EQ(Audio(name)->GetName(), name);
}

TEST_F(ObjectModel, InterfacesAreFoundByName) {
  const auto effect = Video("gray");
  EXPECT_EQ(effect->QueryInterface("IVideoProc"), effect.get());
  // The lookup takes the interface's own name only; the name of the base interface is refused and
  // recorded.
  EXPECT_EQ(effect->QueryInterface("IAVProc"), nullptr);
  EXPECT_TRUE(Recorded(10021009, "IAVProc", "zolvan_cbaseavproc.cpp"));
}

TEST_F(ObjectModel, PropertiesAreListedInByteOrderWithTheirFirstDefault) {
  Probe probe;
  const Owned<IStrings> list(probe.GetPropertyNames());
  std::string names;
  for (int32_t i = 0; i < list->GetCount(); ++i) names += list->GetAt(i)->GetText() + std::string(" ");
  // Capitals come before small letters in byte order, so "Text" leads. "int" appears once although
  // it was bound twice.
  EXPECT_EQ(names, "Text duration int long real refused short ");

  PropertyType type{};
  EXPECT_STREQ(probe.GetProperty("int", &type), "0x20");
  EXPECT_EQ(type, 3);
  EXPECT_EQ(probe.integer, 32);
  EXPECT_STREQ(probe.GetProperty("duration", nullptr), "1");
}

TEST_F(ObjectModel, TextsAreConvertedByType) {
  Probe probe;
  // Conversion skips leading blanks and a sign, then reads decimal digits up to the first other
  // character: "0x20" stops at the x and gives 0, and "010" is 10. Too large a number wraps
  // instead of being limited, so 18446744073709551619, which is 2^64 + 3, gives 3.
  const std::pair<const char*, int32_t> integers[] = {
      {" \t+12px", 12},           {"-7", -7}, {"0x20", 0}, {"010", 10}, {"x", 0}, {"4294967295", -1},
      {"18446744073709551619", 3}};
  for (const auto& [text, number] : integers) {
    probe.SetProperty("int", text);
    EXPECT_EQ(probe.integer, number) << text;
  }
  // The order of the rows matters, because a text that does not start with a number keeps the last
  // value. "x" still shows the default 1.5, while "" and "+-1" show the 25 set before them. Out of
  // range texts become infinity or 0, and a comma ends the number.
  const std::pair<const char*, double> reals[] = {{"x", 1.5},  {" +2.5e1x", 25},      {"", 25},
                                                  {"+-1", 25}, {"-.5", -0.5},         {"1,5", 1},
                                                  {"0x20", 0}, {"-1e999", -INFINITY}, {"1e-999", 0}};
  for (const auto& [text, number] : reals) {
    probe.SetProperty("real", text);
    EXPECT_EQ(probe.real, number) << text;
    // The text is stored as it was given, even when no number could be read from it.
    EXPECT_STREQ(probe.GetProperty("real", nullptr), text);
  }
  probe.SetProperty("long", "-5000000000");
  EXPECT_EQ(std::get<int64_t>(probe.FindProperty("long")->value), -5000000000);
  probe.SetProperty("short", "65535");
  // The 16 bits of 65535 are kept and read as signed, which gives -1.
  EXPECT_EQ(std::get<int16_t>(probe.FindProperty("short")->value), -1);
  probe.SetProperty("duration", "soon");
  // Unlike a real property, an integer one does not keep its old value when the text holds no
  // number; the duration drops from 1 to 0.
  EXPECT_EQ(probe.GetDuration(), 0);
}

TEST_F(ObjectModel, FailedSetsAreReportedAndOutliveLaterSuccess) {
  Probe probe;
  EXPECT_FALSE(probe.SetProperty("text", "x"));
  EXPECT_TRUE(probe.SetProperty("Text", "x"));
  // The set just before succeeded, yet the error of the one before it is still there. Success does
  // not clear an error.
  EXPECT_TRUE(Recorded(10021005, "Property with name(text) does not exist"));
  EXPECT_EQ(probe.GetProperty("text", nullptr), nullptr);
  EXPECT_TRUE(Recorded(10021005, "Property with name(text) does not exist"));
  EXPECT_FALSE(probe.SetProperty("Text", nullptr));
  EXPECT_TRUE(Recorded(10021003, "Bad pointer"));
  EXPECT_FALSE(probe.SetProperty("refused", "9"));
  EXPECT_TRUE(Recorded(10021008, "refused"));
  // The text was stored before the setter raised, so the refused value is what a later read
  // returns.
  EXPECT_STREQ(probe.GetProperty("refused", nullptr), "9");
}

TEST_F(ObjectModel, AnOutputCanBePassedBackIn) {
  const auto invert = Video("invert");
  TestFrame frame = TestFrame::Random(kShape);
  IRawVideoFrame* once = invert->ProcessFrame(&context, 0, &frame);
  // A null context fails the call, but the earlier output must survive it, since it is the input
  // of the next call.
  EXPECT_EQ(invert->ProcessFrame(nullptr, 0, &frame), nullptr);
  EXPECT_TRUE(Recorded(ErrBadPointer, "Bad pointer", "CBasedVideoEffect.cpp"));
  IRawVideoFrame* twice = invert->ProcessFrame(&context, 0, once);
  EXPECT_EQ(rig.liveObjects, 2);
  // Inverting twice restores the pixels. Random gives the same picture for the same arguments, so
  // a fresh one serves as the original.
  EXPECT_TRUE(SameFrames(TestFrame::Of(*twice), TestFrame::Random(kShape)));

  AudioProbe audio;
  TestBuffer buffer({}, 4);
  uint32_t bytes = 0;
  // The inner result is passed straight back in and ends at 2, one for each pass, while the
  // caller's buffer stays at 0 because the work is done on a copy.
  EXPECT_EQ(*audio.ProcessBuffer(audio.ProcessBuffer(&buffer))->GetPlane(0, &bytes), 2);
  EXPECT_EQ(buffer.Get(0, 0), 0);
}

TEST_F(ObjectModel, AFailedCloneOrWorkerFailsTheCall) {
  Probe probe;
  TestFrame frame(kShape);
  rig.failing = {Call::Clone};
  EXPECT_EQ(probe.ProcessFrame(&context, 0, &frame), nullptr);
  EXPECT_TRUE(Recorded(10021007, "No enough memory"));
  // An error is already pending when the clone fails again. It must stay, and not be replaced by
  // the memory error seen above.
  GetKavroException()->Set(77, "pending", 1, "elsewhere");
  EXPECT_EQ(probe.ProcessFrame(&context, 0, &frame), nullptr);
  EXPECT_TRUE(Recorded(77, "pending", "elsewhere"));
  // Neither call got as far as Process, as both failed at the clone.
  EXPECT_EQ(probe.runs, 0);

  rig.failing = {};
  EXPECT_EQ(probe.ProcessFrame(&context, -1, &frame), nullptr);
  EXPECT_TRUE(Recorded(ErrFailed, "worker"));
}

// Calls operation `position`, counted from 1, as a host does that has its own declaration of the interface.
template <class Result, class... Arguments>
[[gnu::no_sanitize("undefined")]] Result Operation(int position, void* object, Arguments... arguments) {
  using Function = Result (*)(void*, Arguments...);
  const Function* table = nullptr;
  // The object's first word points to its function table. Copying the bytes avoids reading the
  // object through an unrelated type.
  std::memcpy(&table, object, sizeof table);
  // Position 1 is table[0], and the object itself goes first as the hidden `this`. Nothing is
  // converted on the way, so the argument types given at the call must agree with the operation's
  // real ones.
  return table[position - 1](object, arguments...);
}

TEST_F(ObjectModel, OperationsKeepTheirSlots) {
  // Ownership is given up here, and the object is let go through its own slot 2 further down.
  void* video = Video("invert").release();
  EXPECT_EQ(Operation<void*>(1, video, "IVideoProc"), video);
  EXPECT_EQ(Operation<int32_t>(3, video), 1);
  EXPECT_EQ(Operation<int32_t>(4, video), 2);
  EXPECT_STREQ(Operation<const char*>(5, video), "invert");
  EXPECT_TRUE(Operation<bool>(6, video, "duration", "40"));
  EXPECT_STREQ(Operation<const char*>(7, video, "duration", nullptr), "40");
  EXPECT_EQ(Operation<int32_t>(10, video), 40);

  void* names = Operation<void*>(8, video);
  EXPECT_EQ(Operation<int32_t>(2, names), 1);
  void* name = Operation<void*>(10, names, 0);
  // Only the given count of characters is appended: 1 of "s!" turns "duration" into "durations".
  Operation<void>(8, name, "s!", 1);
  EXPECT_STREQ(Operation<const char*>(5, name), "durations");
  Operation<void>(1, names);

  TestFrame input(kShape);
  // The cast is needed because the template would otherwise deduce TestFrame* and pass that on
  // without the step to the interface.
  void* frame = Operation<void*>(11, video, &context, 0, static_cast<IRawVideoFrame*>(&input));
  int32_t lineBytes = 0;
  int32_t unread = 0;
  // The input's first byte is 0, so the inverted one is 255. A line takes 4 pixels of 4 bytes,
  // which makes the 16 below.
  EXPECT_EQ(*Operation<uint8_t*>(9, frame, 0, &lineBytes, &unread, &unread), 255);
  EXPECT_EQ(lineBytes, 16);
  void* clone = Operation<void*>(17, frame);
  EXPECT_EQ(Operation<void*>(26, clone, "RawVideoInterfaceRawVideo"), clone);
  Operation<void>(12, clone);
  Operation<void>(2, video);

  AudioProbe probe;
  void* audio = probe.QueryInterface("IAudioProc");
  probe.SetProperty("duration", "-1");
  EXPECT_EQ(Operation<int32_t>(3, audio), 2);
  // The duration is kept in 32 bits and widened without its sign, so -1 comes back as 2^32 - 1.
  EXPECT_EQ(Operation<int64_t>(10, audio), 4294967295);
}

TEST_F(ObjectModel, HostObjectsKeepTheirUnusedSlots) {
  host.anyClip = Media{};
  void* unread = nullptr;
  void* source = Operation<void*>(7, &host, "clip", "", &unread, &unread, &unread, nullptr);
  EXPECT_EQ(Operation<uint32_t>(5, source), 200U);
  EXPECT_FALSE(Operation<bool>(8, source));
  Operation<void>(9, source);

  void* importer = Operation<void*>(2, &host, "SimpleHTMLTextImporter");
  Operation<void>(9, Operation<void*>(8, importer, nullptr, nullptr, nullptr));
  Operation<void>(11, importer);

  TestBuffer buffer({}, 4);
  EXPECT_EQ(Operation<int32_t>(7, &buffer), 4);
  Operation<void>(11, Operation<void*>(12, &buffer));

  TestFrame frame(kShape);
  void* margins = CreateRawVideoFrameCropPan();
  Operation<void>(6, margins, 3);
  const Owned<IRawVideoFrame> padded(
      Operation<IRawVideoFrame*>(19, margins, static_cast<IRawVideoFrame*>(&frame)));
  // The margin of 3 set through slot 6 widens the 4 by 2 frame to 7 by 2.
  EXPECT_EQ(SizeOf(*padded), (Size{7, 2}));
  Operation<void>(1, margins);
}

}  // namespace
}  // namespace Zolvand::Testing
