#include "video_effects/geometry/CTensileVideoImageEffect.h"

#include <algorithm>
#include <numeric>

#include "framework/arithmetic.h"
#include "framework/imaging/gather.h"
#include "framework/imaging/luma_driven.h"
#include "zolvand/platform.h"

namespace Zolvand {
namespace {

using Band = CTensileVideoImageEffect::Band;
using Maps = CTensileVideoImageEffect::Maps;
using Map = std::vector<int32_t>;

bool Fits(const Band& band, uint32_t length) {
  return band.begin < band.end && band.end <= length && band.scale >= 1.0;
}

// By how many rows or columns the band grows.
int64_t Growth(const Band& band) {
  const int64_t size = band.end - band.begin;
  return Trunc(static_cast<double>(size) * band.scale) - size;
}

// Spreads the band over start..end, which may reach beyond the picture, and squeezes what lies on either side
// into what is left. Steps are in 256ths.
void BuildMap(Map& map, int32_t length, const Band& band, int64_t start, int64_t end) {
  map.clear();
  const auto extendTo = [&](int64_t limit, int64_t from, int64_t step) {
    const int64_t count = std::min<int64_t>(limit, length) - std::ssize(map);
    for (int64_t i = 0; i < count; ++i) {
      map.push_back(static_cast<int32_t>(std::min<int64_t>(from + (i * step >> 8), length - 1)));
    }
  };
  const int64_t step = Trunc(256 / band.scale);
  const int64_t cutOff = std::max<int64_t>(-start, 0) * step >> 8;
  if (start > 0) extendTo(start, 0, (int64_t{band.begin} << 8) / start);
  extendTo(end, band.begin + cutOff, step);
  if (end < length) extendTo(length, band.end, ((int64_t{length} - band.end) << 8) / (length - end));
}

// Turns a map of the picture into one of a plane with `length` samples. A sample follows the last position of
// its block that the map covers.
void Subsample(Map& map, int32_t length, int32_t shift) {
  int64_t count = 0;
  for (; count < length && (count << shift) < std::ssize(map); ++count) {
    const int64_t last = std::min<int64_t>((count + 1) << shift, std::ssize(map)) - 1;
    map[count] = std::min(map[last] >> shift, length - 1);
  }
  map.resize(count);
}

template <class T>
void Remap(View<T> picture, const Maps& maps, Scratch<uint8_t>& scratch) {
  const auto rows = static_cast<int32_t>(maps.rows.size());
  const Plane bytes = ViewAs<uint8_t>(picture);
  if (maps.columns.empty()) {
    // Rows that only move take their padding with them.
    const Plane padded = WithPadding(bytes);
    const Plane source = scratch.CopyOf(padded.Part(Size{padded.width, rows}));
    for (int32_t y = 0; y < rows; ++y) {
      ZolvandMemCopy(padded.Row(y).data(), source.Row(maps.rows[y]).data(), padded.width);
    }
  } else {
    const View<T> source = ViewAs<T>(scratch.CopyOf(bytes));
    for (int32_t y = 0; y < rows; ++y) {
      GatherRow(picture.Row(y).data(), source.Row(maps.rows[y]).data(), maps.columns.data(),
                static_cast<int32_t>(maps.columns.size()));
    }
  }
}

}  // namespace

CTensileVideoImageEffect::CTensileVideoImageEffect() : CBasedVideoImageEffect("tensile") {
  BindBand("tensile_vertical", "_y", rows_);
  BindBand("tensile_horizontal", "_x", columns_);
}

void CTensileVideoImageEffect::BindBand(const std::string& name, const std::string& axis, Band& band) {
  BindInt(name, "0", [&band](int32_t value) { band.enabled = value == 1; });
  Bind(name + axis + "1", "0", band.begin);
  Bind(name + axis + "2", "0", band.end);
  Bind(name + "_scale", "0", band.scale);
}

// False when the picture is to stay as it is.
bool CTensileVideoImageEffect::BuildMaps(Size size) {
  if (!rows_.enabled && !columns_.enabled) return false;
  if (rows_.enabled && !Fits(rows_, size.height)) return false;
  if (columns_.enabled && !Fits(columns_, size.width)) return false;

  // Rows grow upwards from the band's lower edge, columns to both sides.
  if (rows_.enabled) {
    BuildMap(maps_.rows, size.height, rows_, rows_.begin - Growth(rows_), rows_.end);
  } else {
    maps_.rows.resize(size.height);
    std::iota(maps_.rows.begin(), maps_.rows.end(), 0);
  }
  if (columns_.enabled) {
    const int64_t reach = Growth(columns_) / 2;
    BuildMap(maps_.columns, size.width, columns_, columns_.begin - reach, columns_.end + reach);
  } else {
    maps_.columns.clear();
    maps_.rows.resize(rows_.end);
  }
  return true;
}

void CTensileVideoImageEffect::Process(void*, int32_t, IRawVideoFrame* frame) {
  ForEachColorPlane(*frame, [&](auto plane) {
    if (!BuildMaps(plane.picture)) return;
    Subsample(maps_.rows, plane.samples.rows, plane.shift.v);
    Subsample(maps_.columns, plane.samples.width, plane.shift.h);
    Remap(plane.samples, maps_, source_);
  });
}

}  // namespace Zolvand
