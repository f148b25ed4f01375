#include "extractors/extractor_support.h"

namespace well {

const Json& load_document_for_extraction(const WellDocument& document) {
  try {
    return document.json();
  } catch (const DocumentSyntaxError& error) {
    throw WellError(std::string("JSON文件格式错误: ") + error.what());
  }
}

CsvTable read_raw_table(const std::string& path) {
  try {
    return read_csv_file(path);
  } catch (const TableMissingError&) {
    throw WellError("原始数据文件 " + path + " 不存在");
  } catch (const std::exception& error) {
    throw WellError("读取原始CSV文件失败: " + error_text(error));
  }
}

void run_stage(int stage, Console& console, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& error) {
    const std::string message = error_text(error);
    console << (stage == 1 ? "❌ 第一步失败: " : "❌ 第二步失败: ") << message << '\n';
    throw WellError(message);
  }
}

void with_error_prefix(const std::string& prefix, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& error) {
    throw WellError(prefix + error_text(error));
  }
}

}  // namespace well
