/*
 * Turns measured depths into plot centimetres through the stratigraphy layers. depth_scale_of
 * reads the table rows into records, the DepthScale constructor indexes them by depth, and
 * calculate_mapped_depth asks the index for the layer and interpolates within it. The records keep
 * their file order, which decides both which of two overlapping layers wins and which ones count
 * as first and last outside the layers.
 */
#include "model/depth_mapping.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "common/csv.h"
#include "common/errors.h"
#include "model/messages.h"
#include "model/tables.h"

namespace well {
namespace {

// Marks a slot that no record covers, so record indices must stay below this value.
constexpr std::uint32_t kNoRecord = std::numeric_limits<std::uint32_t>::max();

}  // namespace

DepthScale::DepthScale(std::initializer_list<DepthScaleRecord> records) : records_(records) { build_index(); }

DepthScale::DepthScale(std::vector<DepthScaleRecord> records) : records_(std::move(records)) { build_index(); }

void DepthScale::build_index() {
  bounds_.clear();
  first_record_.clear();
  for (const DepthScaleRecord& record : records_) {
    // NaN bounds and reversed layers fail top <= bottom and never match.
    if (!(record.topDepth_m <= record.bottomDepth_m)) continue;
    bounds_.push_back(record.topDepth_m);
    bounds_.push_back(record.bottomDepth_m);
  }
  std::sort(bounds_.begin(), bounds_.end());
  // Duplicates must go so that each depth has exactly one even slot.
  bounds_.erase(std::unique(bounds_.begin(), bounds_.end()), bounds_.end());
  if (bounds_.empty()) return;

  // Records are laid on the slots in file order; each slot keeps the first
  // record that reaches it. next_open[s] leads past slots already taken, so
  // every slot is visited once and the build stays n log n (the sort).
  const std::size_t slot_count = 2 * bounds_.size() - 1;
  // Layers 0–100 and 100–250 give bounds 0, 100, 250 and five slots. The first layer takes slots 0
  // to 2 and the second finds only 3 and 4 open, so depth 100 belongs to the first.
  first_record_.assign(slot_count, kNoRecord);
  // The extra entry past the last slot is never taken. It ends the search once everything before
  // it is filled.
  std::vector<std::size_t> next_open(slot_count + 1);
  for (std::size_t slot = 0; slot <= slot_count; ++slot) next_open[slot] = slot;
  // Follows the links to the next open slot, then points every slot passed straight at it, which
  // keeps later searches short.
  auto find_open = [&](std::size_t slot) {
    std::size_t root = slot;
    while (next_open[root] != root) root = next_open[root];
    while (next_open[slot] != root) slot = std::exchange(next_open[slot], root);
    return root;
  };
  auto slot_of_bound = [&](double depth_m) {
    // Only called with depths that are in bounds_, so lower_bound lands on the exact entry.
    return 2 * static_cast<std::size_t>(std::lower_bound(bounds_.begin(), bounds_.end(), depth_m) - bounds_.begin());
  };
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const DepthScaleRecord& record = records_[i];
    if (!(record.topDepth_m <= record.bottomDepth_m)) continue;
    const std::size_t last = slot_of_bound(record.bottomDepth_m);
    for (std::size_t slot = find_open(slot_of_bound(record.topDepth_m)); slot <= last; slot = find_open(slot)) {
      first_record_[slot] = static_cast<std::uint32_t>(i);
      next_open[slot] = slot + 1;
    }
  }
}

const DepthScaleRecord* DepthScale::first_containing(double depth_m) const {
  // With bounds 0, 100, 250, depth 150 finds 250 at k = 2 and so uses slot 3, the stretch between
  // 100 and 250.
  const auto above = std::lower_bound(bounds_.begin(), bounds_.end(), depth_m);
  const auto k = static_cast<std::size_t>(above - bounds_.begin());
  std::size_t slot = 0;
  if (above != bounds_.end() && *above == depth_m) {
    slot = 2 * k;
  } else if (k == 0 || above == bounds_.end()) {
    return nullptr;  // above the shallowest bound, below the deepest, or NaN
  } else {
    slot = 2 * k - 1;
  }
  const std::uint32_t record = first_record_[slot];
  return record == kNoRecord ? nullptr : &records_[record];
}

DepthScale depth_scale_of(const CsvTable& stratigraphy) {
  std::vector<DepthScaleRecord> scale;
  try {
    const std::string columns[] = {column::kTopDepth_m, column::kBottomDepth_m, column::kMappedTop_cm,
                                   column::kMappedBottom_cm};
    // The results are dropped: this looks up the columns even when the table has no rows to read.
    for (const auto& name : columns) stratigraphy.column(name);
    scale.reserve(stratigraphy.rows.size());
    for (std::size_t row = 0; row < stratigraphy.rows.size(); ++row) {
      scale.push_back({stratigraphy.number(row, columns[0]), stratigraphy.number(row, columns[1]),
                       stratigraphy.number(row, columns[2]), stratigraphy.number(row, columns[3])});
    }
  } catch (const WellError& error) {
    throw WellError(model_messages::depth_scale_unreadable(error.what()));
  }
  return DepthScale(std::move(scale));
}

void print_depth_scale_taken(const DepthScale& scale, Console& console) {
  console << model_messages::depth_scale_taken(scale.size()) << '\n';
}

double calculate_mapped_depth(double depth_m, const DepthScale& scale) {
  if (const DepthScaleRecord* layer = scale.first_containing(depth_m)) {
    const double thickness = layer->bottomDepth_m - layer->topDepth_m;
    // A layer of no thickness would divide zero by zero below.
    if (thickness == 0.0) return layer->mapped_top_cm;
    // In a layer 100–250 m drawn from 4 to 10 cm, depth 150 gives 1/3 and so 6 cm.
    const double ratio = (depth_m - layer->topDepth_m) / thickness;
    return layer->mapped_top_cm + ratio * (layer->mapped_bottom_cm - layer->mapped_top_cm);
  }
  // Must come before front() and back(), which need at least one record.
  if (scale.empty()) throw WellError(model_messages::kEmptyDepthScale);
  if (depth_m < scale.front().topDepth_m) return scale.front().mapped_top_cm;
  const DepthScaleRecord& last = scale.back();
  if (last.bottomDepth_m == 0.0) throw WellError(model_messages::kLastLayerBottomAtZero);
  // With a last layer ending at 250 m and 10 cm, depth 300 gives 12 cm.
  return (last.mapped_bottom_cm * depth_m) / last.bottomDepth_m;
}

}  // namespace well
