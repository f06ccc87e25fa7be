/*
 * Runs the fxhost command line tool in a shell on clips made by ffmpeg, then judges its output by
 * decoding it with ffmpeg or reading its properties with ffprobe. Most tests compare the result
 * with the same clip sent through ffmpeg alone; the rest compare it with bytes or messages written
 * out here. The probe effect prints the properties and frames it receives, which shows what the
 * tool hands to an effect.
 */
#include <algorithm>

#include "tests/end_to_end/workshop.h"

namespace Zolvand::Host {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class Fxhost : public Workshop {
 protected:
  // The output options drop section marks and keys, so what returns is the bare values, one to a
  // line.
  static std::string Probe(const std::string& name, const std::string& stream, const std::string& entries) {
    return Shell("ffprobe -v error -of default=nw=1:nk=1 -select_streams " + stream + " -show_entries " +
                 entries + " " + name);
  }

  // Gives the decoded picture as one run of hex digits. Without -v, od would replace repeated
  // lines with an asterisk.
  static std::string Hex(const std::string& name, const std::string& format) {
    return Shell("ffmpeg -i " + name + " -pix_fmt " + format +
                 " -f rawvideo - | od -An -v -tx1 | tr -d ' \\n'");
  }
};

TEST_F(Fxhost, InvertEqualsNegate) {
  MakeClip("in.y4m");
  Shell("fxhost invert -i in.y4m -o out.y4m");
  const std::string expected = Pixels("in.y4m", "yuv420p", "-vf negate");
  // The size is 60 frames of 64x48 at one and a half bytes a pixel. Checking it first keeps two
  // empty results from passing as equal.
  ASSERT_EQ(expected.size(), 60u * 64 * 48 * 3 / 2);
  EXPECT_TRUE(Pixels("out.y4m", "yuv420p") == expected);
  EXPECT_EQ(Probe("out.y4m", "v", "stream=r_frame_rate"), "30000/1001\n");
}

TEST_F(Fxhost, ClipKeepsItsFramesTimingShapeAndSound) {
  // The select filter drops a frame when its expression is 0, here frames 3, 10, 17 and so on.
  // Variable frame rate keeps the gaps, so evenly spaced output times would be noticed.
  MakeClip("flat.mp4", R"(-vf 'select=mod(n\,7)-3,setsar=4/3' -fps_mode vfr -colorspace bt709)");
  Shell("ffmpeg -i flat.mp4 -c copy -metadata:s:v rotate=90 in.mp4 && fxhost gray -i in.mp4 -o out.mp4");
  for (const char* entries :
       {"frame=pts_time", "stream=sample_aspect_ratio,color_space", "stream_side_data=rotation"}) {
    EXPECT_EQ(Probe("out.mp4", "v", entries), Probe("in.mp4", "v", entries)) << entries;
  }
  EXPECT_EQ(Probe("out.mp4", "a", "frame=pts_time"), Probe("in.mp4", "a", "frame=pts_time"));
  EXPECT_TRUE(Samples("out.mp4") == Samples("in.mp4"));
}

TEST_F(Fxhost, WhatAClipHidesBeforeItsStartStaysHidden) {
  MakeClip("whole.mp4", "-r 25");
  // A stream copy has to begin at a key frame, so it may carry frames from before 1.2 s that the
  // file marks as hidden. Opus sound likewise starts with samples that a decoder must discard.
  Shell("ffmpeg -ss 1.2 -i whole.mp4 -c copy trimmed.mp4");
  MakeClip("delayed.mkv", "-r 25 -c:a libopus");
  for (const std::string name : {"trimmed.mp4", "delayed.mkv"}) {
    for (const char* effect : {"gray", "audio_volume"}) {
      SCOPED_TRACE(effect + (" on " + name));
      Shell("fxhost -i " + name + " -o out.mkv " + effect);
      EXPECT_EQ(Probe("out.mkv", "v", "frame=pts_time"), Probe(name, "v", "frame=pts_time"));
      EXPECT_TRUE(Samples("out.mkv") == Samples(name));
    }
  }
}

TEST_F(Fxhost, SoundThatCannotBeCopiedIsRecodedAndCutWithThePicture) {
  MakeClip("in.avi", "-r 25 -c:a pcm_s16le");
  // At 25 frames a second, 25 frames last one second, so the sound of the cut file must equal the
  // first second of the input.
  Shell("fxhost gray -i in.avi -o all.mkv && fxhost gray -i in.avi -o cut.mkv --frames 25");
  EXPECT_TRUE(Samples("all.mkv") == Samples("in.avi"));
  EXPECT_TRUE(Samples("cut.mkv") == Samples("in.avi", "-t 1"));
  EXPECT_EQ(Pixels("cut.mkv", "gray").size(), 25u * 64 * 48);

  // AAC has no rate of 37000 Hz; its neighbours are 32000 and 44100, and the nearer one is
  // expected.
  MakeClip("flac.mkv", "-c:a flac -ar 37000");
  Shell("fxhost gray -i flac.mkv -o out.mp4");
  EXPECT_EQ(Probe("out.mp4", "a", "stream=codec_name,sample_rate"), "aac\n32000\n");
}

TEST_F(Fxhost, AudioEffectChangesTheSoundAndCarriesThePicture) {
  MakeClip("in.mkv", "-c:a pcm_s16le");
  // The probe effect swaps left and right, and the pan filter makes the same change for
  // comparison.
  const std::string swapped = Samples("in.mkv", "-af 'pan=stereo|c0=c1|c1=c0'");
  for (const std::string name : {"out.wav", "out.flac", "out.mkv"}) {
    Shell("probe audio -i in.mkv -o " + name);
    EXPECT_TRUE(Samples(name) == swapped) << name;
  }
  Shell("probe audio -i in.mkv -o out.mp4");
  for (const std::string name : {"out.mkv", "out.mp4"}) {
    EXPECT_TRUE(Pixels(name, "yuv420p") == Pixels("in.mkv", "yuv420p")) << name;
  }
  Shell("probe audio --frames 5 -o silence.wav");
  // Without input, five frames of 40 ms make a fifth of a second: 9600 stereo samples of 4 bytes,
  // all zero.
  EXPECT_TRUE(Samples("silence.wav") == std::string(48000 / 5 * 4, '\0'));
}

TEST_F(Fxhost, EffectGetsItsPropertiesInOrderThenFramesAtTheirTimes) {
  MakeClip("in.mp4");
  // The settings begin with a UTF-8 byte order mark and a remark, and the line ends in CR LF. None
  // of these may reach the effect, and only the first equals sign separates name from value, which
  // leaves "b = c".
  Shell(R"(printf '\357\273\277# remark\nnote=b = c\r\n' >settings)");
  // Properties arrive in command-line order, with the settings file's in its place among them.
  // Width comes from the clip, but the height given by hand replaces the clip's 48 without
  // changing the frames. At 30000/1001 frames a second the times are 0, 33.4 and 66.7 ms, rounded
  // to the nearest.
  EXPECT_EQ(Shell("probe video note=a --settings settings note= -i in.mp4 height=7 --frames 3 -o out.y4m"),
            "width=64 note=a note=b = c note= height=7 0:64x48/0 33:64x48/0 67:64x48/0 ");
  // The later --frames wins, so two frames of 40 ms come out.
  EXPECT_EQ(Shell("probe video --size 9x5 --format bgra --frames 9 --frames 2 -o out.mp4"),
            "width=9 height=5 0:9x5/30 40:9x5/30 ");
  EXPECT_EQ(Probe("out.mp4", "v", "stream=width,height,duration"), "9\n5\n0.080000\n");
  EXPECT_EQ(Shell("probe video width=6 height=4 -o out.png"), "width=6 height=4 0:6x4/0 ");
  EXPECT_THAT(Shell("probe video --properties"), testing::ContainsRegex("\nfail_at +int32 +\"-1\"\n"));
}

TEST_F(Fxhost, OddSizesAreFilledToTheLastColumnAndRow) {
  Shell("fxhost invert --size 3x3 --frames 1 -o out.y4m");
  // A 3x3 picture has 9 luma bytes and two chroma planes of 2x2, as odd sizes round up. Inverting
  // black turns 16 into 239 (ef) and 128 into 127 (7f); a column or row left out would show other
  // values.
  EXPECT_EQ(Pixels("out.y4m", "yuv420p"), std::string(9, '\xef') + std::string(8, '\x7f'));
  Shell("fxhost gray --size 1x1 --frames 1 -o out.y4m");
  EXPECT_EQ(Hex("out.y4m", "yuv420p"), "108080");
}

TEST_F(Fxhost, PngHoldsTheLastFrameAndIsOpaqueUnlessAsked) {
  // The octal bytes are 10, 20, 30 and 40 in hex, the last being alpha. It becomes ff unless
  // --keep-alpha is given.
  Shell(R"(printf '\020\040\060\100' | ffmpeg -f rawvideo -pix_fmt rgba -s 1x1 -i - in.png)");
  Shell("fxhost transparency -i in.png --format bgra -o opaque.png");
  EXPECT_EQ(Hex("opaque.png", "rgba"), "102030ff");
  // Input and output are the same file here, so the input must be read before it is replaced.
  Shell("probe video -i in.png --format bgra --keep-alpha -o in.png");
  EXPECT_EQ(Hex("in.png", "rgba"), "10203040");

  // Frames are counted from 0, so the third alone is white, at 16 + 219 = 235. Any other frame in
  // the PNG would be black.
  Shell("ffmpeg -f lavfi -i 'color=s=2x2:d=1,geq=16+219*eq(N\\,2):128:128' flash.y4m");
  Shell("probe video -i flash.y4m --frames 3 -o third.png");
  EXPECT_EQ(Hex("third.png", "rgb24"), std::string(24, 'f'));
}

TEST_F(Fxhost, BadInputGetsOneLineAndLeavesTheOutputAlone) {
  MakeClip("in.mp4", "-movflags faststart");
  // With its index at the front, the cut MP4 still opens and fails only once its data runs out.
  // The playlist has no end mark, so a reader would take it for a live stream and wait for more;
  // the time limit in its case stops that.
  Shell(R"(for kind in mkv y4m wav ts; do ffmpeg -i in.mp4 in.$kind; done
           for kind in mp4 mkv y4m; do head -c $(($(wc -c <in.$kind) * 51 / 100)) in.$kind >cut.$kind; done
           ffmpeg -i in.mp4 -an -c copy -bsf:v noise=20 noisy.mp4
           printf '#EXTM3U\n#EXT-X-TARGETDURATION:9\n#EXTINF:2,\nin.ts\n' >live.m3u8
           printf 'ffconcat version 1.0\nfile in.mp4\n' >list.mp4
           echo nonsense >text.mp4; mkdir out out/folder.mp4; echo precious >out/a.y4m)");
  // The output option is appended to each command, so it belongs to the last program in a line.
  // Writing to /dev/full fails as on a full disk, and ulimit -f makes a write fail once the file
  // reaches a set size. Where timeout is used, it needs a real program to start, which FXHOST
  // names.
  const std::pair<const char*, const char*> cases[] = {
      {"fxhost nonesuch", "unknown effect \"nonesuch\""},
      {"fxhost gray level=1", "no property \"level\""},
      {"fxhost gray level", "expected NAME=VALUE"},
      {"fxhost gray --settings none", "cannot read none"},
      {"fxhost gray --properties >/dev/full", "cannot write"},
      {"fxhost gray --size 0x4", "--size"},
      {"fxhost gray --size 99999x99999", "--size"},
      {"fxhost gray --frames 0", "--frames"},
      {"fxhost gray --format nv12", "--format"},
      {"fxhost gray -i none.mp4", "cannot read none.mp4: No such file"},
      {"fxhost gray -i concat:in.y4m", "No such file"},
      {"timeout -s KILL 20 \"$FXHOST\" gray -i live.m3u8", "cannot read live.m3u8"},
      {"fxhost gray -i list.mp4", "cannot read list.mp4"},
      {"fxhost gray -i text.mp4", "cannot read text.mp4"},
      {"fxhost gray -i cut.mp4", "cannot read cut.mp4"},
      {"fxhost gray -i cut.mkv", "cannot read cut.mkv"},
      {"fxhost gray -i cut.y4m", "cannot read cut.y4m"},
      {"fxhost gray -i noisy.mp4", "cannot read noisy.mp4"},
      {"fxhost gray -i in.wav", "in.wav has no picture"},
      {"probe audio -i in.wav", "cannot hold the sound"},
      {"probe video --size 8x8 fail_at=80", "As asked (error 10021008"},
      {"probe video --size 8x8 clip=none.png", "cannot read none.png"},
      {"probe video --size 8x8 clip=cut.y4m --allow-missing-media", "cannot read cut.y4m"},
      {"ulimit -f 20; fxhost gray -i in.mp4", "cannot write out/a.y4m"},
      {"ulimit -f 1; fxhost gray -i in.mp4 --frames 1", "cannot write out/a.y4m"},
      {"timeout 2 \"$FXHOST\" gray --size 2x2 --frames 2000000000", "interrupted"},
  };
  for (const auto& [command, message] : cases) {
    SCOPED_TRACE(command);
    const Outcome outcome = Try(command + std::string(" -o out/a.y4m"));
    EXPECT_NE(outcome.status, 0);
    EXPECT_THAT(outcome.errors, AllOf(StartsWith("fxhost: "), HasSubstr(message)));
    EXPECT_EQ(std::ranges::count(outcome.errors, '\n'), 1);
    // Listing hidden files too would reveal a leftover temporary file, and the old content must
    // have survived the failure.
    EXPECT_EQ(Shell("ls -A out; cat out/a.y4m"), "a.y4m\nfolder.mp4\nprecious\n");
  }
  for (const std::string name : {"out/a.xyz", "out/folder.mp4", "none/a.mp4"}) {
    EXPECT_THAT(Try("fxhost gray -o " + name).errors, StartsWith("fxhost: cannot write " + name));
  }
}

TEST_F(Fxhost, ASignalRemovesTheUnfinishedOutputAndThenEndsTheProgram) {
  const Outcome outcome =
      Try("timeout --preserve-status -s TERM 2 \"$FXHOST\" gray --size 2x2 --frames 2000000000 -o out.y4m; "
          "echo $?;"
          "ls -A | grep -vx -e stdout -e stderr");
  EXPECT_EQ(outcome.out, "143\n");  // 128 + SIGTERM
  EXPECT_EQ(outcome.errors, "fxhost: interrupted\n");
}

TEST_F(Fxhost, MissingMediaCanBeAllowedAndAnEmptyPathAlwaysIs) {
  const Outcome outcome = Try("probe video clip=none.png --allow-missing-media --size 8x8 -o out.png");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.errors, AllOf(StartsWith("fxhost: warning: "), HasSubstr("none.png")));
  // No warning is expected here, although --allow-missing-media is not given.
  EXPECT_EQ(Try("probe video clip= --size 8x8 -o out.png").errors, "");
}

TEST_F(Fxhost, NamesAreNeverUrlsOrPatterns) {
  // FFmpeg would take pipe: and http: for protocols and %d for a frame number. The listing shows
  // that each name was used letter for letter, in writing and in reading.
  Shell("fxhost invert --size 8x8 -o 'pipe:%d.png' && fxhost invert -i 'pipe:%d.png' -o 'http:a b.png'");
  EXPECT_EQ(Shell("ls *.png"), "http:a b.png\npipe:%d.png\n");
}

}  // namespace
}  // namespace Zolvand::Host
