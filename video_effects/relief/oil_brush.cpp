#include "video_effects/relief/oil_brush.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "framework/imaging/vectorized.h"

namespace Zolvand {
namespace {

// A level's rank is its count above a byte that holds 255 - level, so that one maximum finds the winner.
constexpr int32_t kCountShift = 8;

template <class Rank>
constexpr int64_t kMaxCount = std::numeric_limits<Rank>::max() >> kCountShift;

// Histograms are padded to whole vectors with levels that stay empty.
constexpr int32_t kLevelGroup = 16;

}  // namespace

// One picture's painting. `Rank` is an unsigned type that holds the rank of a full window.
template <class Rank>
class OilBrush::Pass {
 public:
  Pass(OilBrush& brush, Pixels source, int32_t radius, int32_t levels)
      : source_(source),
        radius_(radius),
        levels_(levels),
        groups_((levels + kLevelGroup - 1) / kLevelGroup),
        columnRanks_(ViewAs<Rank>(
            brush.ranks_.Take({groups_ * kLevelGroup * int32_t{sizeof(Rank)}, source.width + 1}))),
        columnTotals_(brush.columnTotals_.Take({source.width + 1, levels})),
        chosenLevels_(brush.chosenLevels_.TakeRow(source.width)),
        chosenTotals_(brush.chosenTotals_.Take({source.width, 1})),
        means_(brush.means_.Take({source.width, 1})) {}

  void Run(const RowSink& sink) const {
    Fill(columnRanks_, 0);
    Fill(columnTotals_, {});
    for (int32_t y = 0; y < std::min(radius_, source_.rows); ++y) CountRow<1>(y);
    for (int32_t y = 0; y < source_.rows; ++y) {
      Vectorized([pass = *this, y] { pass.SlideDownTo(y); });
      Transform(
          means_, [](Pixel, const Totals& totals) { return Mean(totals); }, chosenTotals_);
      sink(y, means_);
    }
  }

 private:
  template <int32_t sign>
  static void Add(Totals& to, Totals more) {
    to = {to.b + sign * more.b, to.g + sign * more.g, to.r + sign * more.r, to.count + sign * more.count};
  }

  // Division vectorises in doubles, and truncates to the same bytes.
  static Pixel Mean(const Totals& totals) {
    const auto mean = [&](double sum) { return static_cast<int32_t>(sum / totals.count); };
    return Pixel::Of(mean(totals.b), mean(totals.g), mean(totals.r), 0);
  }

  // The columns that come into and drop out of the window on its way to x. The one past the picture is empty.
  int32_t Entering(int32_t x) const { return std::min(x + radius_, source_.width); }
  int32_t Leaving(int32_t x) const { return x > radius_ ? x - radius_ - 1 : source_.width; }

  void SlideDownTo(int32_t y) const {
    if (y > radius_) CountRow<-1>(y - radius_ - 1);
    if (y + radius_ < source_.rows) CountRow<1>(y + radius_);
    ChooseLevels();
    TotalChosenLevels();
  }

  // Adds a row to the columns' histograms, or takes it out of them.
  template <int32_t sign>
  void CountRow(int32_t y) const {
    const auto row = source_.Row(y);
    for (int32_t x = 0; x < source_.width; ++x) {
      const Pixel pixel = row[x];
      const int32_t level = pixel.G() * levels_ >> 8;
      columnRanks_.Row(x)[level] += static_cast<Rank>(sign * (1 << kCountShift));
      Add<sign>(columnTotals_.Row(level)[x],
                {static_cast<uint32_t>(pixel.B()), static_cast<uint32_t>(pixel.G()),
                 static_cast<uint32_t>(pixel.R()), 1});
    }
  }

  void ChooseLevels() const {
    const int32_t count = groups_ * kLevelGroup;
    std::array<Rank, kMaxLevels> window;
    for (int32_t level = 0; level < count; ++level) window[level] = 255 - level;
    const auto slideTo = [&](int32_t x) {
      const Rank* entering = columnRanks_.Row(Entering(x)).data();
      const Rank* leaving = columnRanks_.Row(Leaving(x)).data();
      Rank best = 0;
      for (int32_t level = 0; level < count; ++level) {
        window[level] += entering[level] - leaving[level];
        best = std::max(best, window[level]);
      }
      return static_cast<uint8_t>(255 - best);
    };
    for (int32_t x = -radius_; x < 0; ++x) slideTo(x);
    for (int32_t x = 0; x < source_.width; ++x) chosenLevels_[x] = slideTo(x);
  }

  // Neighbours mostly choose the same level, whose totals then slide along too.
  void TotalChosenLevels() const {
    const auto chosen = chosenTotals_.Row(0);
    for (int32_t x = 0; x < source_.width;) {
      const uint8_t level = chosenLevels_[x];
      const auto columns = columnTotals_.Row(level);
      Totals totals{};
      for (int32_t i = std::max(x - radius_, 0); i <= Entering(x); ++i) Add<1>(totals, columns[i]);
      chosen[x] = totals;
      while (++x < source_.width && chosenLevels_[x] == level) {
        Add<1>(totals, columns[Entering(x)]);
        Add<-1>(totals, columns[Leaving(x)]);
        chosen[x] = totals;
      }
    }
  }

  Pixels source_;
  int32_t radius_;
  int32_t levels_;
  int32_t groups_;
  View<Rank> columnRanks_;     // a row of levels for each column
  View<Totals> columnTotals_;  // a row of columns for each level
  std::span<uint8_t> chosenLevels_;
  View<Totals> chosenTotals_;
  Pixels means_;
};

void OilBrush::Paint(Pixels source, int32_t radius, int32_t levels, const RowSink& sink) {
  radius = std::min(radius, std::max(source.width, source.rows));
  const int64_t side = 2 * int64_t{radius} + 1;
  const int64_t area = std::min<int64_t>(side, source.width) * std::min<int64_t>(side, source.rows);
  if (area <= kMaxCount<uint16_t>) {
    Pass<uint16_t>(*this, source, radius, levels).Run(sink);
  } else if (area <= kMaxCount<uint32_t>) {
    Pass<uint32_t>(*this, source, radius, levels).Run(sink);
  } else {
    Pass<uint64_t>(*this, source, radius, levels).Run(sink);
  }
}

}  // namespace Zolvand
