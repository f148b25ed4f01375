#pragma once
// OUT/index.html: a batch's wells on one page, for a field seen at a glance.
// It opens from the disk with no server: no script, no style or font from
// elsewhere, and nothing loaded but the wells' own PNGs by relative path.
// The counts at the top link to each status's group of cards; the wells
// that are not 完成 come first.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_summary.h"

namespace well {

// The files of a well's folder its card links to, by name in the order
// shown, and the PNG's pixel size when the PNG is one of them.
struct WellFolderFiles {
  std::vector<std::string> files;
  std::optional<PixelSize> diagram;
};

// What this batch's run of the well left in `folder` as plain files: its
// run.log; and, for a run that went to its end (exit status 0 or 3), the
// report and the diagram files. A well the batch never ran links nothing:
// whatever its folder holds is older.
WellFolderFiles files_to_link(const std::string& folder, const WellOutcome& outcome);

// A thumbnail kThumbnailWidth_px wide, the image's proportions kept.
inline constexpr int kThumbnailWidth_px = 240;
PixelSize thumbnail_size(const PixelSize& image);

// Text as HTML shows it: & < > " ' as character references.
std::string html_escaped(std::string_view text);
// A path's bytes in a relative URL: every byte but letters, digits, "-._~"
// and "/" as "%XX", so no name reads as a scheme, a query or a fragment.
std::string percent_encoded(std::string_view path);

// The page for `outcomes`, with `files[i]` the files of outcomes[i]'s folder.
std::string overview_page(const std::vector<WellOutcome>& outcomes, const std::vector<WellFolderFiles>& files);

// Looks in each well's folder under `output_dir` and writes the page to
// `path`, whole or not at all. Throws WellError.
void write_overview_page(const std::string& path, const std::string& output_dir,
                         const std::vector<WellOutcome>& outcomes);

}  // namespace well
