/*
 * Checks decoded video, sound, pictures and captions end to end, mostly against what the ffmpeg
 * command makes of the same files. A test based on Sources has Workshop generate a file in a
 * temporary folder, opens it through its MediaHost, then seeks and reads the source and compares
 * the packed bytes with ffmpeg's raw output. A source keeps a position, so a read or a count
 * starts where the last one stopped. Caption tests need no folder: Draw makes its own host, feeds
 * markup to a text source and measures the one frame it yields.
 */
#include "host/media_host.h"

#include <algorithm>
#include <cstring>

#include "framework/imaging/frame_views.h"
#include "framework/media_source.h"
#include "tests/end_to_end/workshop.h"

namespace Zolvand::Host {
namespace {

// Takes only the visible bytes of each row, plane after plane. Stride padding is left out, so the
// result lines up with ffmpeg's rawvideo output.
std::string BytesOf(IRawVideoFrame& frame) {
  std::string bytes;
  for (int32_t index = 0; index < frame.GetPlaneCount(); ++index) {
    const Plane plane = PlaneOf(frame, index);
    for (int32_t y = 0; y < plane.rows; ++y) bytes.append(plane.Row(y).begin(), plane.Row(y).end());
  }
  return bytes;
}

std::string RestOfSound(IMediaSource& source) {
  std::string samples;
  while (IAudioBuffer* buffer = Read(source, Want::Audio).audio) {
    uint32_t bytes = 0;
    const uint8_t* data = buffer->GetPlane(0, &bytes);
    samples.append(data, data + bytes);
  }
  return samples;
}

// Counts from the current position, not from the start, and leaves the source at its end.
int32_t CountFrames(IMediaSource& source) {
  int32_t count = 0;
  while (!source.IsEnd() && Read(source, Want::Video).video) ++count;
  return count;
}

class Sources : public Workshop {
 protected:
  Owned<IMediaSource> Open(const std::string& path, const char* importer = kAnyImporter) {
    return OpenMedia(&host_, path, importer);
  }

  // Sources opened in a test body are destroyed before this member, so the host outlives them. The
  // problems it lists add up over the whole test.
  MediaHost host_;
};

TEST_F(Sources, ClipSeeksToTheFrameThatIsShowing) {
  // 4:2:0 takes 3072 bytes of luma and two chroma planes of 768, 4608 in all.
  constexpr size_t kFrameBytes = 64 * 48 * 3 / 2;
  for (const std::string name : {"a.mp4", "a.mkv", "a.ts", "a.avi", "a.y4m"}) {
    SCOPED_TRACE(name);
    // 50 frames at 25 a second give the 2000 ms checked below, 40 ms each. With a key frame at
    // least every 12 frames and B-frames in all but the AVI, a seek often has to decode from an
    // earlier frame to reach its target.
    MakeClip(name, "-an -r 25 -g 12 -frames:v 50" + std::string(name == "a.avi" ? "" : " -bf 2"));
    const std::string all = Pixels(name, "yuv420p");
    const Owned<IMediaSource> clip = Open(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->GetDuration(), 2000u);
    EXPECT_EQ(CountFrames(*clip), 50);
    EXPECT_FALSE(Read(*clip, Want::Video).succeeded);
    // The times jump back and forth and touch both sides of a frame's edge: 39 belongs to frame 0
    // and 40 to frame 1, 479 to frame 11 and 480 to frame 12, and 1999 to frame 49, which starts
    // at 1960.
    for (const uint32_t ms : {1999, 0, 39, 40, 1300, 479, 480, 1000}) {
      ASSERT_TRUE(clip->Seek(ms));
      IRawVideoFrame* frame = Read(*clip, Want::Video).video;
      ASSERT_TRUE(frame) << ms;
      EXPECT_EQ(frame->GetTime(), ms / 40 * 40);
      clip->Seek(0);  // must leave the frame alive
      EXPECT_TRUE(BytesOf(*frame) == all.substr(ms / 40 * kFrameBytes, kFrameBytes)) << ms;
    }
    // Seeking to the duration or beyond it is no failure: it succeeds and leaves the source at its
    // end.
    for (const uint32_t ms : {2000u, UINT32_MAX}) EXPECT_TRUE(clip->Seek(ms) && clip->IsEnd()) << ms;
  }
  EXPECT_THAT(host_.ProblemsSoFar(), testing::IsEmpty());
}

// At 30000/1001 frames a second, frame 2 shows until 100.1 ms and frame 29 until 1000.99 ms.
TEST_F(Sources, ClipSeeksExactlyBetweenWholeMilliseconds) {
  constexpr size_t kFrameBytes = 64 * 48 * 3 / 2;
  for (const std::string name : {"b.mp4", "b.y4m"}) {
    SCOPED_TRACE(name);
    MakeClip(name, "-an -g 12 -frames:v 40");
    const std::string all = Pixels(name, "yuv420p");
    const Owned<IMediaSource> clip = Open(name);
    // Frame n starts at n * 1001 / 30 ms. Frame 2 starts at 66.73, so 67 is its first whole
    // millisecond; frame 3 starts at 100.1, between 100 and 101. A frame length rounded to 33 ms
    // would pick frame 30 for 1000.
    for (const auto& [ms, index] : {std::pair{100u, 2u}, {101u, 3u}, {1000u, 29u}, {1001u, 30u}, {67u, 2u}}) {
      ASSERT_TRUE(clip->Seek(ms));
      IRawVideoFrame* frame = Read(*clip, Want::Video).video;
      ASSERT_TRUE(frame) << ms;
      EXPECT_TRUE(BytesOf(*frame) == all.substr(index * kFrameBytes, kFrameBytes)) << ms;
    }
  }
}

TEST_F(Sources, ClipsOfAnyCodingComeAsStudioRange420) {
  for (const std::string coding : {"ffv1 -pix_fmt yuv444p10", "mjpeg -pix_fmt yuvj420p", "png -pix_fmt rgb24",
                                   "ffv1 -vf scale=out_range=pc -color_range pc"}) {
    Shell("ffmpeg -f lavfi -i color=white:16x16:d=0.1 -c:v " + coding + " white.mkv");
    const Owned<IMediaSource> clip = Open("white.mkv");
    IRawVideoFrame* frame = Read(*clip, Want::Video).video;
    EXPECT_EQ(frame->GetPixelFormat(), PixelFormatYUV420P);
    // Studio-range white is luma 235 (0xeb) with neutral chroma 128 (0x80). 16x16 pixels have 256
    // luma bytes and two 8x8 chroma planes, 128 bytes together. Full-range input passed on
    // unscaled would give 255 instead.
    EXPECT_EQ(BytesOf(*frame), std::string(256, '\xeb') + std::string(128, '\x80')) << coding;
  }
}

TEST_F(Sources, SoundSeeksToTheSample) {
  for (const auto& [name, options] :
       {std::pair{"a.wav", ""}, {"a.flac", "-vn -sample_fmt s16"}, {"a.mov", "-c:a alac -sample_fmt s16p"}}) {
    SCOPED_TRACE(name);
    MakeClip(name, options);
    const std::string all = Samples(name);
    const Owned<IMediaSource> sound = Open(name);
    ASSERT_TRUE(sound);
    // 23 ms falls inside the first packet of a WAV file, which ends at 23.2 ms; 5 ms is at sample 220.5.
    for (const uint32_t ms : {1230, 0, 10, 23, 5, 1990}) {
      ASSERT_TRUE(sound->Seek(ms));
      // 44100 samples a second are 441 per 10 ms, and a sample of two 16-bit channels takes 4
      // bytes. For 5 ms, 5 * 441 / 10 rounds down to sample 220, byte 880.
      EXPECT_TRUE(RestOfSound(*sound) == all.substr(ms * 441 / 10 * 4)) << ms;
      EXPECT_TRUE(sound->IsEnd());
    }
    EXPECT_EQ(sound->GetDuration(), 2000u);
    sound->Seek(700);
    EXPECT_EQ(Read(*sound, Want::Audio).audio->GetTime(), 700);
    EXPECT_TRUE(sound->Seek(9000) && sound->IsEnd());
  }
}

TEST_F(Sources, PicturePlaysForItsDurationWithItsAlpha) {
  // Two BGRA pixels, one above the other, with alpha 4 and 8. Neither is opaque, so lost or
  // premultiplied alpha would change the bytes.
  Shell(R"(printf '\001\002\003\004\005\006\007\010' | ffmpeg -f rawvideo -pix_fmt bgra -s 1x2 -i - a.png)");
  for (const char* importer : {kImageImporter, kAnyImporter, static_cast<const char*>(nullptr)}) {
    const Owned<IMediaSource> picture = Open("a.png", importer);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetDuration(), 5000u);
    EXPECT_EQ(CountFrames(*picture), 125);

    // A picture lasts 5000 ms until told otherwise. At 201 ms it has six frames, at 0, 40, 80,
    // 120, 160 and 200, as a started frame counts whole.
    static_cast<IAVSourceSetProperty*>(picture->QueryInterface(kSetPropertyInterface))
        ->SetProperty(SourcePropertyDuration, 201);
    // The count above left the picture at its end. 85 ms lands on the frame at 80; the two reads
    // take 80 and 120, which leaves 160 and 200 for the last count.
    picture->Seek(85);
    IRawVideoFrame* frame = Read(*picture, Want::Video).video;
    EXPECT_EQ(frame->GetTime(), 80);
    Fill(PlaneOf(*frame, 0), 0);  // what an effect draws on a frame must not last
    EXPECT_EQ(BytesOf(*Read(*picture, Want::Video).video), "\1\2\3\4\5\6\7\10");
    EXPECT_EQ(CountFrames(*picture), 2);
  }
}

TEST_F(Sources, PhotosComeUpright) {
  // Gray content has neutral chroma throughout, so the later comparison in BGRA does not hang on
  // how colour is converted.
  Shell("ffmpeg -f lavfi -i testsrc2=32x16 -frames:v 1 -vf format=gray -pix_fmt yuvj444p plain.jpg");
  for (int orientation = 1; orientation <= 8; ++orientation) {
    // An Exif segment with the orientation as its only entry.
    Shell(R"(printf '\377\330\377\341\0\042Exif\0\0MM\0*\0\0\0\010\0\001\001\022\0\003\0\0\0\001\0\)" +
          std::string(orientation == 8 ? "10" : std::to_string(orientation)) +
          R"(\0\0\0\0\0\0' >photo.jpg; tail -c +3 plain.jpg >>photo.jpg)");
    const Owned<IMediaSource> photo = Open("photo.jpg");
    ASSERT_TRUE(photo);
    IRawVideoFrame* frame = Read(*photo, Want::Video).video;
    // Orientations 5 to 8 turn the picture by a quarter, which swaps 32x16 to 16x32.
    EXPECT_EQ(SizeOf(*frame).width, orientation < 5 ? 32 : 16);
    EXPECT_TRUE(BytesOf(*frame) == Pixels("photo.jpg", "bgra")) << orientation;
  }
}

TEST_F(Sources, EachProblemIsNotedOnce) {
  MakeClip("mute.y4m");
  // The path that fails twice is listed once, and entries keep the order in which the problems
  // came up.
  for (const char* path : {"", "none", "none", "."}) EXPECT_FALSE(Open(path));
  EXPECT_FALSE(Read(*Open("mute.y4m"), Want::Audio).succeeded);
  EXPECT_THAT(
      host_.ProblemsSoFar(),
      testing::ElementsAre(Problem{Problem::Kind::Opening, "cannot read none: No such file or directory"},
                           Problem{Problem::Kind::Opening, "cannot read .: not a regular file"},
                           Problem{Problem::Kind::Reading, "mute.y4m has no sound"}));
}

// The pixels are packed BGRA; inked counts those whose alpha is not zero.
struct Drawn {
  Size size;
  std::string bytes;
  int32_t inked = 0;
};

// Also checks what holds for every caption: one BGRA frame, in the markup's colour on transparent black.
Drawn Draw(const std::string& text, int32_t size = 40, const std::string& face = "DejaVu Sans Mono",
           const std::string& style = "normal") {
  MediaHost host;
  // The importer is released at the end of this statement, so the source has to work without it.
  const Owned<IMediaSource> source(
      Owned<ITextImporter>(host.GetImporter(kTextImporter))->CreateSource(nullptr, nullptr, nullptr));
  // Text and face go in unescaped, which lets the tests try quotes and tags inside them.
  const std::string markup = "<font color='#ff800a' size='" + std::to_string(size) + "' face='" + face +
                             "' fontstyle='" + style + "'>" + text + "</font>";
  static_cast<ISimpleHTMLRender*>(source->QueryInterface(kHtmlRenderInterface))->SetHtml(markup.c_str());
  IRawVideoFrame* frame = Read(*source, Want::Video).video;
  // ASSERT macros work only in functions returning void, so a missing frame is reported by
  // throwing.
  if (!frame) throw std::runtime_error("no frame for " + markup);
  EXPECT_EQ(frame->GetPixelFormat(), PixelFormatBGRA);
  EXPECT_TRUE(source->IsEnd());

  Drawn drawn{SizeOf(*frame), BytesOf(*frame)};
  int32_t miscolored = 0;
  for (size_t at = 0; at < drawn.bytes.size(); at += 4) {
    const bool inked = drawn.bytes[at + 3] != 0;
    drawn.inked += inked;
    // Only the three colour bytes are compared, blue first. A half-covered edge pixel must carry
    // the full colour and show its coverage in alpha alone.
    miscolored += std::memcmp(&drawn.bytes[at], inked ? "\x0a\x80\xff" : "\0\0\0", 3) != 0;
  }
  EXPECT_EQ(miscolored, 0);
  return drawn;
}

TEST(Captions, TextIsDrawnLiterally) {
  // Every character of this face is 1233/2048 of the size wide.
  const std::pair<const char*, int32_t> cases[] = {{"<b>x</b>", 8},  {"&amp;", 5},    {"a'>\"b", 5},
                                                   {"x</font>y", 9}, {"' face='", 8}, {"Größe é Ж", 9}};
  for (const auto& [text, characters] : cases) {
    EXPECT_NEAR(Draw(text).size.width, characters * 40 * 1233 / 2048, 4) << text;
  }
}

TEST(Captions, FaceSizeAndStyleShow) {
  const Drawn plain = Draw("Title");
  EXPECT_NEAR(Draw("Title", 80).size.height, 2 * plain.size.height, 4);
  EXPECT_NE(Draw("Title", 40, "DejaVu Serif").size.width, plain.size.width);
  for (const char* style : {"Bold", "underline", "strikeout"}) {
    EXPECT_GT(Draw("Title", 40, "DejaVu Sans Mono", style).inked, plain.inked) << style;
  }
  // Slanting may add or remove ink, so the pixels are compared rather than their count.
  EXPECT_FALSE(Draw("Title", 40, "DejaVu Sans Mono", "italic").bytes == plain.bytes);
}

TEST(Captions, OddRequestsStillGiveAFrame) {
  const Drawn empty = Draw("");
  EXPECT_FALSE(empty.size.Empty());
  EXPECT_EQ(empty.inked, 0);
  for (const char* face : {"", "No such face", "O'Neil \xff"})
    EXPECT_GT(Draw("a", 40, face).inked, 0) << face;
  for (const int32_t size : {0, -5, INT32_MAX}) EXPECT_GT(Draw("a", size).inked, 0) << size;
  EXPECT_GT(Draw("bad \xc3 byte").inked, 0);
  // On one line at size 40 this would be about 2.4 million pixels wide.
  EXPECT_GT(Draw(std::string(100000, 'w')).inked, 0);
}

}  // namespace
}  // namespace Zolvand::Host
