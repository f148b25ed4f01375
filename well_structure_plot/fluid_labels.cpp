#include "well_structure_plot/fluid_labels.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "well_structure_plot/note_placement.h"

namespace well {
namespace {

// A label beside a line stands this far from it, as the pore pressure's does.
constexpr double kLineGapCm = 0.1;
// A label moves along its interval in steps of this.
constexpr double kStepCm = 0.1;
// Each point smaller costs as much as moving this far.
constexpr double kShrinkCostCm = 10.0;
// Each step along the interval costs as much as this many across.
constexpr double kAlongCostFactor = 2.0;
// Turning a label to the other side of its anchor costs this much.
constexpr double kTurnCostCm = 0.2;
// Obstacles farther than this above or below a label's interval are not asked.
constexpr double kReachCm = 2.0;

struct Anchor {
  double x = 0.0;
  HorizontalAlignment align = HorizontalAlignment::left;
};

struct Candidate {
  PlotPoint at;
  Anchor anchor;
  double size_pt = 0.0;
  double cost = 0.0;
};

bool crosses(const TextBox& box, const FluidLine& line, double room) {
  return line.x_cm > box.left - room && line.x_cm < box.right + room && line.top_cm < box.bottom + room &&
         line.bottom_cm > box.top - room;
}

class LabelPlacer {
 public:
  LabelPlacer(const std::vector<FluidLine>& lines, double left_cm, double right_cm, double height_cm)
      : lines_(lines), left_(left_cm), right_(right_cm), height_(height_cm) {}

  FluidLabel place(FluidLabel label) {
    near_lines_.clear();
    near_boxes_.clear();
    const double from = label.top_cm - kReachCm;
    const double to = label.bottom_cm + kReachCm;
    for (const FluidLine& line : lines_) {
      if (line.bottom_cm >= from && line.top_cm <= to) near_lines_.push_back(&line);
    }
    for (const TextBox& box : placed_) {
      if (box.bottom >= from && box.top <= to) near_boxes_.push_back(&box);
    }
    TextBox box = text_box_at(label.at, label.text, label.style);
    if (!is_clear(box, label.owner)) {
      label = moved(label);
      box = text_box_at(label.at, label.text, label.style);
    }
    placed_.push_back(box);
    return label;
  }

 private:
  bool is_clear(const TextBox& box, const FluidOwner& owner) const {
    const double room = kFluidLabelClearanceCm;
    if (box.left < left_ + room || box.right > right_ - room || box.top < 0.0 || box.bottom > height_) return false;
    for (const FluidLine* line : near_lines_) {
      if (!(line->owner == owner) && crosses(box, *line, room)) return false;
    }
    for (const TextBox* other : near_boxes_) {
      if (boxes_overlap(box, *other, room)) return false;
    }
    return true;
  }

  // Beside each line of its interval, on either side, and at either edge of the track.
  std::vector<Anchor> anchors(const FluidLabel& label) const {
    std::vector<Anchor> result{{label.at.x, label.style.h_align}};
    for (const FluidLine* line : near_lines_) {
      if (line->owner.interval != label.owner.interval) continue;
      result.push_back({line->x_cm + kLineGapCm, HorizontalAlignment::left});
      result.push_back({line->x_cm - kLineGapCm, HorizontalAlignment::right});
    }
    result.push_back({left_ + kFluidLabelClearanceCm, HorizontalAlignment::left});
    result.push_back({right_ - kFluidLabelClearanceCm, HorizontalAlignment::right});
    return result;
  }

  std::vector<Candidate> candidates(const FluidLabel& label) const {
    const double half_span = std::max(0.0, (label.bottom_cm - label.top_cm) / 2.0);
    const auto steps = static_cast<int>(std::floor(half_span / kStepCm));
    std::vector<Candidate> result;
    for (double size = label.style.size_pt; size >= kSmallestFluidLabelPt - 1e-9; size -= 1.0) {
      for (const Anchor& anchor : anchors(label)) {
        for (int k = 0; k <= 2 * steps; ++k) {
          const double dy = (k % 2 == 0 ? 1.0 : -1.0) * ((k + 1) / 2) * kStepCm;
          const double cost = (label.style.size_pt - size) * kShrinkCostCm + std::fabs(anchor.x - label.at.x) +
                              kAlongCostFactor * std::fabs(dy) + (anchor.align == label.style.h_align ? 0.0 : kTurnCostCm);
          result.push_back({{anchor.x, label.at.y + dy}, anchor, size, cost});
        }
      }
    }
    std::stable_sort(result.begin(), result.end(), [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
    return result;
  }

  // Above or below its interval at the smallest size, nearest first, with a
  // leader from the box's nearest side to its line at the interval's end.
  template <class BoxAt>
  std::optional<FluidLabel> beyond_the_interval(FluidLabel label, const BoxAt& box_at) const {
    const double size = kSmallestFluidLabelPt;
    for (double reach = kStepCm; reach <= kFluidLeaderReachCm + 1e-9; reach += kStepCm) {
      for (const double y : {label.top_cm - reach, label.bottom_cm + reach}) {
        for (const Anchor& anchor : anchors(label)) {
          const TextBox box = box_at({anchor.x, y}, size, anchor.align);
          if (!is_clear(box, label.owner)) continue;
          const double end_y = y < label.top_cm ? label.top_cm : label.bottom_cm;
          const double from_x = std::clamp(label.line_x_cm, box.left, box.right);
          const double from_y = y < label.top_cm ? box.bottom : box.top;
          if (!leader_clear({from_x, from_y}, {label.line_x_cm, end_y})) continue;
          label.at = {anchor.x, y};
          label.style.size_pt = size;
          label.style.h_align = anchor.align;
          label.leader = std::pair{PlotPoint{from_x, from_y}, PlotPoint{label.line_x_cm, end_y}};
          return label;
        }
      }
    }
    return std::nullopt;
  }

  // A leader crosses no other label's box (its own box, at no gap, taken whole).
  bool leader_clear(PlotPoint from, PlotPoint to) const {
    const TextBox span{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)};
    return std::none_of(near_boxes_.begin(), near_boxes_.end(),
                        [&](const TextBox* other) { return boxes_overlap(span, *other, 0.0); });
  }

  // The cheapest clear place; none clear, the usual place pulled inside the track.
  FluidLabel moved(FluidLabel label) const {
    // Each size and alignment measured once; a candidate's box is that box moved.
    std::map<std::pair<double, HorizontalAlignment>, TextBox> boxes;
    const auto box_at = [&](PlotPoint at, double size_pt, HorizontalAlignment align) {
      auto [it, fresh] = boxes.try_emplace({size_pt, align});
      if (fresh) {
        TextStyle style = label.style;
        style.size_pt = size_pt;
        style.h_align = align;
        it->second = text_box_at({0.0, 0.0}, label.text, style);
      }
      return shifted(it->second, at.x, at.y);
    };
    for (const Candidate& candidate : candidates(label)) {
      if (!is_clear(box_at(candidate.at, candidate.size_pt, candidate.anchor.align), label.owner)) continue;
      label.at = candidate.at;
      label.style.size_pt = candidate.size_pt;
      label.style.h_align = candidate.anchor.align;
      return label;
    }
    if (const auto beyond = beyond_the_interval(label, box_at)) return *beyond;
    const double room = kFluidLabelClearanceCm;
    const TextBox box = box_at(label.at, label.style.size_pt, label.style.h_align);
    if (box.right > right_ - room) label.at.x -= box.right - (right_ - room);
    const TextBox pulled = box_at(label.at, label.style.size_pt, label.style.h_align);
    if (pulled.left < left_ + room) label.at.x += left_ + room - pulled.left;
    return label;
  }

  const std::vector<FluidLine>& lines_;
  double left_;
  double right_;
  double height_;
  std::vector<TextBox> placed_;
  std::vector<const FluidLine*> near_lines_;
  std::vector<const TextBox*> near_boxes_;
};

}  // namespace

std::vector<FluidLabel> placed_fluid_labels(std::vector<FluidLabel> labels, const std::vector<FluidLine>& lines,
                                            double left_cm, double right_cm, double height_cm) {
  LabelPlacer placer(lines, left_cm, right_cm, height_cm);
  for (FluidLabel& label : labels) label = placer.place(std::move(label));
  return labels;
}

}  // namespace well
