/*
 * Tests mirroring and band stretching against slow formulas that work out which input position an
 * output position shows. SourceColumn and SourceRow answer that for a stretched band in 8-bit
 * fixed point, and PlainStretch and PlainStretchRows apply the answer to a frame. StretchSettings
 * turns the same Band into the effect's settings, so effect and formula start from equal values.
 * The last three tests do without these formulas and check literal source positions.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/effect_test.h"
#include "tests/support/plain.h"

namespace Zolvand::Testing {
namespace {

using Geometry = EffectTest;
using std::to_string;

TEST_F(Geometry, ReverseFlipsOnlyForOne) {
  // Just the exact value 1 turns a flip on; 2 and -1 have to behave like 0.
  for (const auto& flags : {std::pair{1, 0}, {0, 1}, {1, 1}, {2, -1}}) {
    const Settings settings{{"mirror", to_string(flags.first)}, {"vertical", to_string(flags.second)}};
    ExpectMatches("reverse", settings, [&](TestFrame& frame) {
      TestFrame input = frame;
      for (int plane = 0; plane < frame.GetPlaneCount(); ++plane) {
        // The samples of a BGRA plane are bytes, four to a pixel, so mirroring them singly would
        // reorder the colour channels. Whole pixels move there, while planar formats mirror each
        // plane within its own extent.
        const Size size = IsBgra(frame) ? SizeOf(frame) : frame.Samples(plane).Extent();
        ForEachPosition(size, [&](int x, int y) {
          const int column = flags.first == 1 ? size.width - 1 - x : x;
          const int row = flags.second == 1 ? size.height - 1 - y : y;
          if (IsBgra(frame)) {
            frame.PixelAt(x, y) = input.PixelAt(column, row);
          } else {
            frame.At(plane, x, y) = input.At(plane, column, row);
          }
        });
      }
    });
  }
}

struct Band {
  int from, to;
  double scale;

  // The band runs from `from` up to, but not including, `to`. An empty band such as {3, 3, 2}, a
  // negative start or a scale below 1 fails, and PlainStretch then leaves the frame as it was.
  bool Fits(int length) const { return from >= 0 && from < to && to <= length && scale >= 1; }
  int Grown() const { return static_cast<int>((to - from) * scale); }
  // The input distance for one output position, in 1/256 and rounded down: scale 2 gives 128, 1.5
  // gives 170, and 300 gives 0, so that the whole grown band shows its first line.
  int Step() const { return static_cast<int>(256 / scale); }
};

Settings StretchSettings(std::optional<Band> rows, std::optional<Band> columns) {
  Settings settings;
  const auto add = [&](const std::string& name, const std::string& axis, Band band) {
    settings.push_back({name, "1"});
    settings.push_back({name + axis + "1", to_string(band.from)});
    settings.push_back({name + axis + "2", to_string(band.to)});
    settings.push_back({name + "_scale", to_string(band.scale)});
  };
  if (rows) add("tensile_vertical", "_y", *rows);
  if (columns) add("tensile_horizontal", "_x", *columns);
  return settings;
}

int SourceColumn(Band band, int width, int x) {
  // Columns grow by the same amount on both sides. {300, 400, 2} grows to 200 columns, so `grow`
  // is 50 and the band covers columns 250 to 449.
  const int grow = (band.Grown() - (band.to - band.from)) >> 1;
  const int start = band.from - grow;
  const int end = band.to + grow;
  // Squeezes what lies right of the band into the columns left over. The divisor is positive
  // because x is below the width here. With {300, 400, 2} in 720 columns, column 719 shows 400 +
  // (269 * 303 >> 8) = 718.
  if (x >= end) return band.to + ((x - end) * (((width - band.to) << 8) / (width - end)) >> 8);
  // Has to come before the next line, which divides by `start`. The two products are rounded down
  // separately, which can give one less than shifting their sum. For {2, 19, 2}, `grow` is 8 and
  // column 0 shows 2 + (6 * 128 >> 8) = 5.
  if (start <= 0) return band.from + ((grow - band.from) * band.Step() >> 8) + (x * band.Step() >> 8);
  if (x < start) return x * ((band.from << 8) / start) >> 8;
  return band.from + ((x - start) * band.Step() >> 8);
}

int SourceRow(Band band, int y) {
  // Unlike columns, rows grow in one direction: the lower edge stays put, and the rows from there
  // down keep their content.
  const int start = band.to - band.Grown();
  if (y >= band.to) return y;
  if (start <= 0) return band.from + (-start * band.Step() >> 8) + (y * band.Step() >> 8);
  if (y < start) return y * ((band.from << 8) / start) >> 8;
  return band.from + ((y - start) * band.Step() >> 8);
}

void PlainStretchRows(TestFrame& frame, Band rows) {
  TestFrame input = frame;
  for (int index = 0; index < std::min(frame.GetPlaneCount(), 3); ++index) {
    // Rows move with their padding, whereas the path with columns writes visible pixels alone.
    const Plane to = WithPadding(frame.Samples(index));
    const Plane from = WithPadding(input.Samples(index));
    const int factor = frame.PlaneAt(index).verticalFactor;
    // `y` counts picture rows. With a vertical factor of 2, rows 0 and 1 both write chroma row 0,
    // and the source of row 1 is the one that stays.
    for (int y = 0; y < rows.to && y / factor < to.rows; ++y) {
      const int source = std::min(SourceRow(rows, y) / factor, to.rows - 1);
      std::ranges::copy(from.Row(source), to.Row(y / factor).begin());
    }
  }
}

void PlainStretch(TestFrame& frame, std::optional<Band> rows, std::optional<Band> columns) {
  const Size size = SizeOf(frame);
  if ((rows && !rows->Fits(size.height)) || (columns && !columns->Fits(size.width))) return;
  // At least one of the two bands has to be given, since `rows` is dereferenced here without a
  // test.
  if (!columns) return PlainStretchRows(frame, *rows);
  TestFrame input = frame;
  ForEachPosition(size, [&](int x, int y) {
    const int column = std::min(SourceColumn(*columns, size.width, x), size.width - 1);
    const int row = rows ? SourceRow(*rows, y) : y;
    if (IsBgra(frame)) {
      frame.PixelAt(x, y) = input.PixelAt(column, row);
      return;
    }
    frame.At(0, x, y) = input.At(0, column, row);
    for (const int plane : {1, 2}) {
      if (uint8_t* chroma = ChromaAt(frame, plane, x, y)) *chroma = *NearestChroma(input, plane, column, row);
    }
  });
}

TEST_F(Geometry, TensileStretchesRowsColumnsOrBoth) {
  const Band bands[] = {{0, 1, 3},    {1, 3, 1},     {3, 8, 1.4}, {5, 7, 2.5}, {9, 15, 1.9}, {2, 19, 2},
                        {8, 16, 300}, {60, 71, 1.7}, {3, 3, 2},   {-1, 3, 2},  {1, 3, 0.5}};
  const auto expect = [&](std::optional<Band> rows, std::optional<Band> columns) {
    ExpectMatches("tensile", StretchSettings(rows, columns),
                  [&](TestFrame& frame) { PlainStretch(frame, rows, columns); });
  };
  for (const Band band : bands) {
    expect(band, {});
    expect({}, band);
    expect(band, Band{2, 5, 2});
    expect(Band{1, 3, 1.5}, band);
  }
}

TEST_F(Geometry, TensileSqueezesBothSidesOfTheBand) {
  TestFrame frame({PixelFormatBGRA, {720, 1}});
  for (uint32_t x = 0; x < 720; ++x) frame.PixelAt(x, 0) = {x};
  TestFrame result = Processed(*Video("tensile", StretchSettings({}, Band{300, 400, 2})), frame);
  // Columns 249 and 250 lie on either side of the band's left edge, 449 and 450 on either side of
  // its right edge. The 300 columns before the band shrink to 250, the 320 after it to 270.
  for (const auto& [x, source] : {std::pair{249, 298u}, {250, 300}, {449, 399}, {450, 400}, {719, 718}}) {
    EXPECT_EQ(result.PixelAt(x, 0).word, source) << "column " << x;
  }
}

// Each row holds its own number, so the result shows where every row came from.
TEST_F(Geometry, TensileGrowsRowsUpwardsFromTheBandsLowerEdge) {
  TestFrame frame({PixelFormatBGRA, {1, 576}});
  for (uint32_t y = 0; y < 576; ++y) frame.PixelAt(0, y) = {y};
  const struct {
    double scale;
    std::vector<std::pair<int, uint32_t>> sources;  // of rows
  } cases[] = {
      // The band grows to 200 rows and reaches the top: row r shows 100 + r / 2.
      {2, {{0, 100}, {1, 100}, {99, 149}, {199, 199}, {200, 200}, {575, 575}}},
      // It grows to 150 rows from row 50; above it, rows 0 to 99 are squeezed into 50.
      {1.5, {{0, 0}, {1, 2}, {49, 98}, {50, 100}, {51, 100}, {52, 101}, {199, 198}, {200, 200}, {575, 575}}},
  };
  for (const auto& [scale, sources] : cases) {
    TestFrame result = Processed(*Video("tensile", StretchSettings(Band{100, 200, scale}, {})), frame);
    for (const auto& [row, source] : sources) {
      EXPECT_EQ(result.PixelAt(0, row).word, source) << "scale " << scale << ", row " << row;
    }
  }
}

TEST_F(Geometry, TensileScalesBeyondTheArithmetic) {
  // Three columns times 1e300 fit no int, so Band::Grown cannot supply the expectation. The step
  // is 0 at such a scale, hence column 2, the band's first, everywhere.
  const auto stretch = Video("tensile", StretchSettings({}, Band{2, 5, 1e300}));
  TestFrame frame = TestFrame::Random({PixelFormatBGRA, {8, 1}});
  TestFrame result = Processed(*stretch, frame);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(result.PixelAt(x, 0), frame.PixelAt(2, 0));
}

}  // namespace
}  // namespace Zolvand::Testing
