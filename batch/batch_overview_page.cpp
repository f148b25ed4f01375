/*
 * Turns a batch's outcomes, and what lies in each well's folder, into one HTML page.
 * write_overview_page looks into the folders with files_to_link, gathering a list parallel to the
 * outcomes, and overview_page composes the whole page in memory before it is written. An outcome,
 * its summary_rows row and its files share one index, so the three lists must keep the same order
 * and length. problems_first supplies the order of the cards, and add_card appends one card per
 * well to the growing string.
 */
#include "batch/batch_overview_page.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/output_file.h"
#include "common/text.h"
#include "model/tables.h"
#include "batch/messages.h"
#include "command_line/command_line.h"

namespace well {
namespace {

namespace fs = std::filesystem;
namespace msg = batch_messages;

// A status's anchor and style class: ASCII, so that the fragment needs no encoding.
const char* status_id(WellStatus status) {
  // One id serves three places that must agree: the href of a count, the id of its section, and
  // the card's class, which kStyle colours. Renaming one here means renaming its selector in
  // kStyle too.
  switch (status) {
    case WellStatus::completed: return "completed";
    case WellStatus::with_errors: return "with-errors";
    case WellStatus::no_diagram: return "no-diagram";
    case WellStatus::failed: return "failed";
    case WellStatus::interrupted: return "interrupted";
    case WellStatus::abnormal_end: return "abnormal-end";
    case WellStatus::not_run: return "not-run";
  }
  return "abnormal-end";
}

// Whatever matches none of the four names is labelled as the run log. That holds for the names
// files_to_link offers; a further file added there needs its own branch here.
const char* link_label(const std::string& file) {
  if (file == kReportFile) return msg::kReportLink;
  if (file == kDiagramFile) return msg::kPngLink;
  if (file == kDiagramSvgFile) return msg::kSvgLink;
  if (file == kDiagramPdfFile) return msg::kPdfLink;
  return msg::kRunLogLink;
}

// Text from a document or a run as the page shows it: a control character
// (a right-to-left override would reorder the card) as a visible escape,
// then escaped for HTML.
std::string page_text(std::string_view text) { return html_escaped(shown_on_terminal(text)); }

// The link is relative to the page, so it works only while the page lies directly in the folder
// that holds the wells' folders. Each part is encoded on its own and the slash between them is
// written here.
std::string file_href(const std::string& folder, const std::string& file) {
  return percent_encoded(folder).append("/").append(percent_encoded(file));
}

// Self-contained: the page must look the same opened from any disk.
constexpr const char* kStyle = R"(body{margin:16px 24px;background:#f3f4f6;color:#1f2328;font-family:"Noto Sans CJK SC","Noto Sans CJK JP",sans-serif;font-size:14px}
h1{font-size:22px;margin:0 0 8px}
.counts{font-size:16px;margin:0 0 8px}
.counts a{margin-left:10px}
h2{font-size:18px;margin:22px 0 10px;padding-bottom:4px;border-bottom:2px solid #c8ccd1}
h2 small{font-weight:normal;color:#57606a;margin-left:8px}
.cards{display:flex;flex-wrap:wrap;gap:12px}
.card{width:256px;background:#fff;border:1px solid #c8ccd1;border-top:5px solid #8c959f;border-radius:6px;padding:8px;box-sizing:border-box}
.card h3{font-size:15px;margin:8px 0 4px;overflow-wrap:anywhere}
.card p{margin:3px 0;overflow-wrap:anywhere}
.frame{display:block;max-height:360px;overflow-y:auto;background:#fff}
.frame img{display:block}
.no-image{display:flex;align-items:center;justify-content:center;height:120px;background:#eaeef2;color:#57606a;font-size:18px}
.status{font-weight:bold}
.reason{color:#a40e26}
.source{color:#57606a;font-size:12px}
.links a{margin-right:10px}
.completed{border-top-color:#1a7f37}.with-errors,.no-diagram{border-top-color:#bf8700}
.failed,.abnormal-end{border-top-color:#cf222e}.interrupted,.not-run{border-top-color:#8c959f}
)";

// Appends one card to `page`. The texts come from the summary row, so that the card says what the
// table says; the status, the counts and whether the well ran come from the outcome, and `files`
// decides on the image and the links.
void add_card(std::string& page, const WellOutcome& outcome, const std::vector<std::string>& row,
              const WellFolderFiles& files) {
  // Finds a cell by its column's name, so the table's columns can be reordered without touching
  // the card. `row` must be in the order of the table's header, as summary_rows builds it.
  const auto cell = [&row](const char* column_name) {
    const std::vector<std::string> header = tables::kBatchSummary.header();
    return row[static_cast<std::size_t>(std::find(header.begin(), header.end(), column_name) - header.begin())];
  };
  const std::string name = page_text(cell(column::kWellName));
  const std::string folder = cell(column::kOutputFolder);
  page.append("<article class=\"card ").append(status_id(outcome.status)).append("\">\n");
  // Set only when the PNG's header gave a usable size, so thumbnail_size never gets a width of
  // zero from here. With width and height in the tag the browser can lay out the cards before the
  // images load.
  if (files.diagram) {
    const PixelSize thumbnail = thumbnail_size(*files.diagram);
    page.append("<a class=\"frame\" href=\"")
        .append(file_href(folder, kDiagramFile))
        .append("\"><img src=\"")
        .append(file_href(folder, kDiagramFile))
        .append("\" width=\"")
        .append(std::to_string(thumbnail.width))
        .append("\" height=\"")
        .append(std::to_string(thumbnail.height))
        .append("\" alt=\"")
        .append(page_text(msg::thumbnail_text(cell(column::kWellName))))
        .append("\"></a>\n");
  } else {
    page.append("<div class=\"no-image\">").append(msg::kNoThumbnail).append("</div>\n");
  }
  page.append("<h3>").append(name).append("</h3>\n");
  page.append("<p class=\"status\">").append(status_word(outcome.status));
  // Without an exit status there was no run to time or to count faults for, and summary_rows
  // leaves those cells empty; the line then ends after the status word.
  if (outcome.exit_status) {
    page.append(" · ").append(msg::seconds(cell(column::kSeconds)));
    page.append(" · ").append(msg::findings(outcome.errors, outcome.warnings));
  }
  page.append("</p>\n");
  // Empty for a completed well, whose card then has no reason line.
  if (const std::string reason = cell(column::kReason); !reason.empty()) {
    page.append("<p class=\"reason\">").append(page_text(reason)).append("</p>\n");
  }
  page.append("<p class=\"source\">").append(page_text(msg::source(cell(column::kDocumentFile), folder))).append("</p>\n");
  if (!files.files.empty()) {
    page.append("<p class=\"links\">");
    for (const std::string& file : files.files) {
      page.append("<a href=\"").append(file_href(folder, file)).append("\">").append(link_label(file)).append("</a>");
    }
    page.append("</p>\n");
  }
  page.append("</article>\n");
}

}  // namespace

// Gathers by fixed names, not by listing the folder, so other files there are never linked and the
// links keep the order of `candidates`. With exit status 1 only the log is a candidate, even if
// the run reported that it went to its end.
WellFolderFiles files_to_link(const std::string& folder, const WellOutcome& outcome) {
  WellFolderFiles found;
  if (!outcome.exit_status) return found;
  // A run that stopped half-way may have left an earlier run's report or
  // diagram: only its log is surely its own.
  const bool went_to_end = *outcome.exit_status == 0 || *outcome.exit_status == kExitFaultsFound;
  std::vector<std::string> candidates;
  if (went_to_end) candidates = {kReportFile, kDiagramFile, kDiagramSvgFile, kDiagramPdfFile};
  candidates.push_back(kBatchRunLog);
  for (const std::string& file : candidates) {
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link under one of these names is left out
    // even if it leads to a regular file. The error_code form does not throw for a missing file;
    // it is simply no regular file.
    if (!fs::is_regular_file(fs::symlink_status(fs::path(folder) / file, ec))) continue;
    found.files.push_back(file);
    // May come back empty for a PNG that cannot be parsed. The name is already in `files` by then,
    // so the link stays and the card shows the placeholder.
    if (file == kDiagramFile) found.diagram = read_png_size((fs::path(folder) / file).string());
  }
  // A PNG whose header cannot be read is linked but not shown.
  if (found.diagram && (found.diagram->width == 0 || found.diagram->height == 0)) found.diagram.reset();
  return found;
}

// The image's width must not be zero, since the scale divides by it; files_to_link drops such
// sizes. A 1200×3000 image has the scale 0.2 and becomes 240×600, of which the card's frame shows
// 360 pixels and scrolls the rest. A 4800×8 one would round 0.4 down to 0 and is given a height of
// 1. Images narrower than the thumbnail are enlarged.
PixelSize thumbnail_size(const PixelSize& image) {
  const double scale = static_cast<double>(kThumbnailWidth_px) / static_cast<double>(image.width);
  const double height = std::max(1.0, std::round(static_cast<double>(image.height) * scale));
  return {static_cast<std::uint32_t>(kThumbnailWidth_px), static_cast<std::uint32_t>(height)};
}

// Both kinds of quotes are replaced, so the result fits inside an attribute such as alt as well as
// between tags. Bytes of multi-byte UTF-8 characters match no case and pass unchanged. Escaping
// the result again would turn "&lt;" into "&amp;lt;", so it is done once, at the point of output.
std::string html_escaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string percent_encoded(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : path) {
    // Where char is signed, a byte above 0x7F is negative and would give a negative index into
    // kHex. As unsigned, 0xE4 splits into 14 and 4 and is written "%E4".
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      encoded += c;
    } else {
      encoded.append(1, '%').append(1, kHex[byte >> 4]).append(1, kHex[byte & 0x0F]);
    }
  }
  return encoded;
}

// `files` is indexed like `outcomes` and must be as long. Statuses completed, failed, completed
// give the order 1, 0, 2: a section for the failed well with one card, then one for the completed
// wells with two.
std::string overview_page(const std::vector<WellOutcome>& outcomes, const std::vector<WellFolderFiles>& files) {
  const std::vector<std::vector<std::string>> rows = summary_rows(outcomes);
  std::string page = "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n";
  page.append("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
  page.append("<title>").append(msg::kPageTitle).append("</title>\n<style>\n").append(kStyle).append("</style>\n");
  page.append("</head>\n<body>\n<h1>").append(msg::kPageTitle).append("</h1>\n");

  // The counts, each a link to its group below.
  page.append("<p class=\"counts\">").append(msg::well_count(outcomes.size()));
  // A status no well has is skipped, because it gets no section below and its link would lead
  // nowhere.
  for (const WellStatus status : kWellStatuses) {
    if (const std::size_t count = count_with_status(outcomes, status); count > 0) {
      page.append("<a href=\"#").append(status_id(status)).append("\">");
      page.append(status_word(status)).append(" ").append(std::to_string(count)).append("</a>");
    }
  }
  page.append("</p>\n");

  const std::vector<std::size_t> order = problems_first(outcomes);
  // The outer loop does not advance `at`; the inner one does, and it takes at least one card
  // because `status` was read from that same position. One section per status, and so a unique id,
  // relies on problems_first keeping equal statuses together.
  for (std::size_t at = 0; at < order.size();) {
    const WellStatus status = outcomes[order[at]].status;
    page.append("<section id=\"").append(status_id(status)).append("\">\n<h2>").append(status_word(status));
    page.append("<small>").append(msg::group_size(count_with_status(outcomes, status))).append("</small></h2>\n");
    page.append("<div class=\"cards\">\n");
    for (; at < order.size() && outcomes[order[at]].status == status; ++at) {
      add_card(page, outcomes[order[at]], rows[order[at]], files[order[at]]);
    }
    page.append("</div>\n</section>\n");
  }
  page.append("</body>\n</html>\n");
  return page;
}

// Must run after the wells have ended, since it links what it finds at that moment; the batch
// calls it once no child is left running. The folders are looked up by the outcome's own folder
// name, not by the text shown in the summary row.
void write_overview_page(const std::string& path, const std::string& output_dir,
                         const std::vector<WellOutcome>& outcomes) {
  std::vector<WellFolderFiles> files;
  for (const WellOutcome& outcome : outcomes) {
    files.push_back(files_to_link((fs::path(output_dir) / outcome.well.folder).string(), outcome));
  }
  OutputFile page(path);
  page.write(overview_page(outcomes, files));
  page.commit();
}

}  // namespace well
