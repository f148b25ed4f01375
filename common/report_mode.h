#pragma once
// The report's modes: concise, detailed (with the trajectory's key
// coordinates and plotting details), and full (detailed, with the design's
// data in tables and the trajectory's points as a table of their own).

namespace well {

enum class ReportMode { concise, detailed, full };

}  // namespace well
