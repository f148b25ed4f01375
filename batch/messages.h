#pragma once
// The wording of a batch run: the end of it on the console, and its overview page (index.html).
#include <cstddef>
#include <string>

// The end of a batch run on the console, and its overview page (index.html).
namespace well::batch_messages {

std::string summary_saved(const std::string& path);
std::string summary_not_saved(const std::string& detail);
std::string overview_page_saved(const std::string& path);
std::string overview_page_not_saved(const std::string& detail);

// "共 5 口井:", before the count of each status.
std::string well_count(std::size_t wells);

inline constexpr const char* kPageTitle = "批量运行总览";
// A well with no PNG to show: the thumbnail's place.
inline constexpr const char* kNoThumbnail = "无图";
// The links to a well's files.
inline constexpr const char* kReportLink = "报告";
inline constexpr const char* kPngLink = "PNG 图";
inline constexpr const char* kSvgLink = "SVG 图";
inline constexpr const char* kPdfLink = "PDF 图";
inline constexpr const char* kRunLogLink = "运行日志";
// "2 口井" after a status group's heading.
std::string group_size(std::size_t wells);
// "0.75 秒", a well's time.
std::string seconds(const std::string& value);
// "错误 2，警告 0": what the document check found.
std::string findings(int errors, int warnings);
// "more/a.json → a/": where a well came from and where it went.
std::string source(const std::string& document, const std::string& folder);
// The thumbnail's text for a reader that shows no images.
std::string thumbnail_text(const std::string& well_name);

}  // namespace well::batch_messages
