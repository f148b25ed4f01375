#pragma once
// A survey file as a directional contractor exports it: a CSV table (comma,
// tab or semicolon; UTF-8 or, from a Chinese Windows, GBK) with title lines
// above the header, perhaps a units line under it, and columns for measured
// depth, inclination and azimuth among others (TVD, N/S, DLS ...), in any
// order and in English or Chinese. Values are taken as written: the document
// check reports their order, range and repeats by line.
#include <string>
#include <vector>

#include "model/survey_station.h"

namespace well {

// Stations of a survey file as a directional contractor exports it, each
// with its 1-based line in the file as `row`. Throws WellError
// "无法读取文件 {path}: {reason}" and the errors of parse_survey_text.
std::vector<SurveyStation> read_survey_file(const std::string& path);

// The stations in a survey file's bytes. Throws WellError when the encoding
// is neither UTF-8 nor GBK, no line names both the measured-depth and the
// inclination column, a data line holds a cell that is no number, or no
// line holds a station.
std::vector<SurveyStation> parse_survey_text(const std::string& bytes, const std::string& path_for_messages);

}  // namespace well
