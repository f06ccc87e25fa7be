/*
 * Runs a libavfilter graph as a job that can be timed like an effect. The two Make functions copy
 * a picture or a sound into an AVFrame, describe it in the options of a buffer source and pass
 * both to Rival. Its constructor gives each open input of the graph a source, joins the output to
 * a sink and sends two rounds through, which brings the time stamps half-way through a fade. From
 * then on Prepare must come before each Run: it refills the inputs and lends them out, and Run
 * pushes the loans and pulls one result.
 */
#include "bench/rival.h"

#include <algorithm>
#include <vector>

#include "framework/imaging/frame_views.h"
#include "host/av.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

namespace Zolvand::Bench {
namespace {

using FFmpeg::FramePtr;
using Host::Allocated;

// Time stamps are in microseconds, so that they can rise with every frame and still stay half-way through a
// fade.
constexpr char kTimeBase[] = "time_base=1/1000000";
constexpr int64_t kMidway = int64_t{kMidwayMs} * 1000;

void Check(int result) { Host::Check(result, "the rival failed"); }

// A frame with memory of its own in the shape of `model`.
FramePtr AllocateLike(const AVFrame& model) {
  FramePtr frame = FFmpeg::AllocateFrame();
  frame->format = model.format;
  frame->width = model.width;
  frame->height = model.height;
  frame->nb_samples = model.nb_samples;
  frame->sample_rate = model.sample_rate;
  // A plain assignment is enough for layouts without a custom channel map, such as those from
  // av_channel_layout_default.
  frame->ch_layout = model.ch_layout;
  Check(av_frame_get_buffer(frame.get(), 0));
  return frame;
}

// A reference to the memory of `frame` that counts as its only one, and frees nothing.
FramePtr Lend(const AVFrame& frame) {
  // A filter may write to a frame only if its buffers have a single reference; otherwise it copies
  // first, and that copy would be timed. So each reference is replaced by a new buffer over the
  // same bytes, with a count of one and a free callback that does nothing. The loan does not keep
  // the memory alive: its owner must outlast it.
  FramePtr loan = FFmpeg::AllocateFrame();
  Check(av_frame_ref(loan.get(), &frame));
  for (AVBufferRef*& buffer : loan->buf) {
    if (!buffer) continue;
    AVBufferRef* sole = Allocated(av_buffer_create(
        buffer->data, buffer->size, [](void*, uint8_t*) {}, nullptr, 0));
    av_buffer_unref(&buffer);
    buffer = sole;
  }
  return loan;
}

class Rival final : public Job {
 public:
  Rival(const std::string& filters, FramePtr original, const char* source, const std::string& sourceOptions,
        const char* sink)
      : original_(std::move(original)), graph_(Allocated(avfilter_graph_alloc())) {
    // Has to be set before filters are added to the graph.
    graph_->nb_threads = 1;
    // A format that a filter does not take now fails the configuration instead of adding a
    // conversion to the measured time.
    avfilter_graph_set_auto_convert(graph_.get(), AVFILTER_AUTO_CONVERT_NONE);
    AVFilterInOut* firstInput = nullptr;
    AVFilterInOut* firstOutput = nullptr;
    Check(avfilter_graph_parse2(graph_.get(), filters.c_str(), &firstInput, &firstOutput));
    const FFmpeg::Handle<AVFilterInOut, avfilter_inout_free> inputs(firstInput), output(firstOutput);
    for (const AVFilterInOut* pad = inputs.get(); pad; pad = pad->next) {
      // Each input has memory of its own, so a filter that works in place on one does not spoil
      // another.
      inputs_.push_back({AddFilter(source, sourceOptions), AllocateLike(*original_)});
      Check(avfilter_link(inputs_.back().source, 0, pad->filter_ctx, pad->pad_idx));
    }
    sink_ = AddFilter(sink, "");
    Check(avfilter_link(output->filter_ctx, output->pad_idx, sink_, 0));
    Check(avfilter_graph_config(graph_.get(), nullptr));

    Repeat(1);  // fades start at the first frame
    // The first round had time stamp 0 and the next gets 1,000,000. Prepare then adds one
    // microsecond a call, so even 1,000 calls move a fade by just one millisecond.
    time_ = kMidway;
    Repeat(1);
  }

  void Prepare() override {
    // After work in place the result may still lie in the lent memory, so it is let go before that
    // memory is refilled. The sink also expects an empty frame.
    av_frame_unref(result_.get());
    for (Input& input : inputs_) {
      Check(av_frame_copy(input.memory.get(), original_.get()));
      // The source takes over the loan's references and resets the frame, so each call needs a new
      // loan.
      input.loan = Lend(*input.memory);
      input.loan->pts = time_;
    }
    ++time_;
  }

  void Run() override {
    // All inputs are fed before the sink is asked, as a filter with two inputs needs a frame from
    // each. A rival must give a frame for each round.
    for (const Input& input : inputs_) Check(av_buffersrc_add_frame(input.source, input.loan.get()));
    Check(av_buffersink_get_frame(sink_, result_.get()));
  }

 private:
  struct Input {
    AVFilterContext* source;
    FramePtr memory;
    FramePtr loan;
  };

  AVFilterContext* AddFilter(const char* name, const std::string& options) {
    AVFilterContext* filter = nullptr;
    Check(avfilter_graph_create_filter(&filter, avfilter_get_by_name(name), name,
                                       options.empty() ? nullptr : options.c_str(), nullptr, graph_.get()));
    return filter;
  }

  FramePtr original_;
  std::vector<Input> inputs_;
  // Declared after inputs_ and so destroyed before it: the graph may still hold loans of that
  // memory.
  FFmpeg::Handle<AVFilterGraph, avfilter_graph_free> graph_;
  AVFilterContext* sink_ = nullptr;
  FramePtr result_ = FFmpeg::AllocateFrame();
  int64_t time_ = 0;
};

FramePtr ToAVFrame(IRawVideoFrame& picture) {
  const Size size = SizeOf(picture);
  FramePtr copy =
      Host::AllocatePicture(FFmpeg::ToAVPixelFormat(picture.GetPixelFormat()), size.width, size.height);
  for (int32_t index = 0; index < picture.GetPlaneCount(); ++index) {
    const Plane plane = PlaneOf(picture, index);
    Copy(Plane{copy->data[index], plane.width, plane.rows, copy->linesize[index]}, plane);
  }
  return copy;
}

FramePtr ToPlanarRgba(const AVFrame& frame) {
  const FFmpeg::ScalerPtr scaler(Allocated(
      sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width,
                     frame.height, AV_PIX_FMT_GBRAP, SWS_POINT, nullptr, nullptr, nullptr)));
  // Left empty on purpose: sws_scale_frame then sets its size and format and allocates it.
  FramePtr planar = FFmpeg::AllocateFrame();
  Check(sws_scale_frame(scaler.get(), planar.get(), &frame));
  return planar;
}

}  // namespace

std::unique_ptr<Job> MakeVideoRival(const std::string& filters, IRawVideoFrame& picture) {
  FramePtr frame = ToAVFrame(picture);
  // It takes no packed format; the conversion is not counted against it.
  if (filters.starts_with("xfade")) frame = ToPlanarRgba(*frame);
  // Built after any conversion, so that pix_fmt matches what is sent, and before the frame is
  // moved away.
  const std::string options =
      std::string(kTimeBase) + ":frame_rate=25:pix_fmt=" + std::to_string(frame->format) +
      ":width=" + std::to_string(frame->width) + ":height=" + std::to_string(frame->height);
  return std::make_unique<Rival>(filters, std::move(frame), "buffer", options, "buffersink");
}

std::unique_ptr<Job> MakeAudioRival(const std::string& filters, SampleBuffer& sound) {
  const AudioLayout& layout = sound.Layout();
  FramePtr frame = FFmpeg::AllocateFrame();
  frame->format = FFmpeg::ToSampleCoding(layout.format, layout.interleaved).format;
  frame->nb_samples = sound.GetSampleCount();
  frame->sample_rate = layout.rate;
  av_channel_layout_default(&frame->ch_layout, layout.channels);
  Check(av_frame_get_buffer(frame.get(), 0));
  for (int32_t index = 0; index < layout.PlaneCount(); ++index) {
    std::ranges::copy(sound.Plane(index), frame->data[index]);
  }
  // A count with "c", such as "2c", means the default layout for that many channels, the same one
  // the frame was given above.
  const std::string options = std::string(kTimeBase) + ":sample_fmt=" + std::to_string(frame->format) +
                              ":sample_rate=" + std::to_string(layout.rate) +
                              ":channel_layout=" + std::to_string(layout.channels) + "c";
  return std::make_unique<Rival>(filters, std::move(frame), "abuffer", options, "abuffersink");
}

}  // namespace Zolvand::Bench
