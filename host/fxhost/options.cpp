/*
 * Turns the command line into Options with CLI11. Most values are written straight into the struct
 * or converted by callbacks while the parser runs. Settings are gathered afterwards, because
 * assignments and settings files are separate options whose relative order must be restored.
 * Mistakes leave as exceptions, and a request for help as an empty result.
 */
#include "host/fxhost/options.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <stdexcept>

#include "host/fxhost/output_kind.h"
#include "platform/ffmpeg.h"

extern "C" {
#include <libavutil/parseutils.h>
}

namespace Zolvand::Host {
namespace {

constexpr char kFooter[] =
    R"(Properties are set in the order given; "width" and "height" default to the frame's.
Of any other option that is given twice, the last one holds.

Examples:
  fxhost invert -i clip.mp4 -o negative.mp4
  fxhost brightness_contrast brightness=20 -i photo.jpg -o brighter.png
  fxhost colorfilter --properties)";

// FFmpeg's parser also takes size names, so "hd720" gives 1280x720. A size that parses but cannot
// be allocated is refused with the same message.
Size ParseSize(const std::string& text) {
  Size size;
  if (av_parse_video_size(&size.width, &size.height, text.c_str()) < 0 || !IsAllocatable(size)) {
    throw std::runtime_error("--size: \"" + text + "\" is not a usable WxH");
  }
  return size;
}

// A format must be known both to FFmpeg and to the mapping to PixelFormat.
PixelFormat ParseFormat(const std::string& name) {
  const std::optional<PixelFormat> format = FFmpeg::FromAVPixelFormat(av_get_pix_fmt(name.c_str()));
  if (!format) throw std::runtime_error("--format: unknown pixel format \"" + name + "\"");
  return *format;
}

// Merges the two sources of settings in the order in which they stood on the command line.
Settings CollectSettings(const CLI::App& app, const CLI::Option* assignments, const CLI::Option* files) {
  // Relies on parse_order naming an option once for each value it got, so that one iterator per
  // option keeps step. With "a=1 --settings f b=2" the result is a, then the contents of f, then
  // b.
  Settings settings;
  auto assignment = assignments->results().begin();
  auto file = files->results().begin();
  for (const CLI::Option* option : app.parse_order()) {
    if (option == files) {
      std::ranges::move(ReadSettings(*file++), std::back_inserter(settings));
    } else if (option == assignments) {
      const std::optional<Setting> setting = ParseSetting(*assignment);
      if (!setting) throw std::runtime_error("expected NAME=VALUE, not \"" + *assignment + "\"");
      settings.push_back(*setting);
      ++assignment;
    }
  }
  return settings;
}

// Binds the options to fields of `options`, which must therefore outlive the parsing. The
// callbacks throw plain std::runtime_error, which passes by the handler for CLI::ParseError and so
// gets no hint at --help.
void AddRunOptions(CLI::App& app, Options& options) {
  using Text = const std::string&;
  app.add_option("-i,--input", options.input,
                 "A clip, picture or sound; without one, black frames or silence")
      ->type_name("IN");
  app.add_option("-o,--output", options.output, OutputExtensions() + "; a .png holds the last frame")
      ->type_name("OUT");
  app.add_option_function<std::string>(
         "--size", [&](Text text) { options.size = ParseSize(text); },
         "The frames' size; by default the input's")
      ->type_name("WxH");
  // The empty description keeps the range out of the help text; 0 and negative counts are still
  // refused.
  app.add_option("--frames", options.frames, "Stop after N frames; a still lasts 125, or 1 for a .png")
      ->check(CLI::Range(1, INT32_MAX).description(""))
      ->type_name("N");
  app.add_option_function<std::string>(
         "--format", [&](Text name) { options.format = ParseFormat(name); },
         "What the effect is handed: yuv420p (the default), yuv422p, bgra ...")
      ->type_name("NAME");
  app.add_flag("--keep-alpha", options.keepAlpha, "Keep the alpha channel in a .png");
  app.add_flag("--allow-missing-media", options.allowMissingMedia,
               "Only warn of a file that the effect cannot open");
  app.add_flag("--properties", options.listProperties, "List the effect's properties instead of running it");
}

}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  CLI::App app("Applies one effect of Zolvand Effects to a media file.", "fxhost");
  app.footer(kFooter);
  // Applies to options added from here on, so it must come first. The two sources of settings
  // override it with take_all, or all but their last value would be lost.
  app.option_defaults()->take_last();
  // Positionals are filled in the order they are added, so the first bare word is the effect and
  // later ones are settings.
  app.add_option("EFFECT", options.effect, "The effect's name; examples/ has settings for each")
      ->required()
      ->type_name("");
  const CLI::Option* assignments = app.add_option("SETTING", "Sets a property")
                                       ->type_name("NAME=VALUE")
                                       ->expected(0, -1)
                                       ->allow_extra_args()
                                       ->take_all();
  const CLI::Option* files =
      app.add_option("--settings", "Sets properties from a file, one NAME=VALUE a line")
          ->type_name("FILE")
          ->take_all();
  AddRunOptions(app, options);
  try {
    // Help arrives as an exception too. Its type derives from ParseError, so it has to be caught
    // first.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return std::nullopt;
  } catch (const CLI::ParseError& error) {
    throw std::runtime_error(std::string(error.what()) + " (see --help)");
  }
  // Not marked as required in the parser, since listing the properties needs no output.
  if (options.output.empty() && !options.listProperties) {
    throw std::runtime_error("-o OUT is required (see --help)");
  }
  options.settings = CollectSettings(app, assignments, files);
  return options;
}

}  // namespace Zolvand::Host
