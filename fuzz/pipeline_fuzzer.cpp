// A whole run of the main command on a well-data document built from the
// input: a complete skeleton well whose values and structure the input bends
// (missing members, nulls, values of the wrong kind, extreme numbers, layer,
// section and string counts, well type, legend switches, report key). The
// run must end with status 0 or 1, never a crash, a hang or a leak.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <streambuf>
#include <string>

#include "common/json_document.h"
#include "run/pipeline.h"

namespace {

namespace fs = std::filesystem;

const std::string kReportKey = "fuzz-detailed-key";

// Swallows the console log; a run prints a few hundred lines.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

class DocumentBuilder {
 public:
  explicit DocumentBuilder(FuzzedDataProvider& input) : in_(input) {}

  well::Json build() {
    const std::size_t layer_count = in_.ConsumeIntegralInRange<std::size_t>(0, 3) == 0
                                        ? in_.ConsumeIntegralInRange<std::size_t>(0, 24)
                                        : in_.ConsumeIntegralInRange<std::size_t>(1, 8);
    well::Json layers = well::Json::array();
    double top = 0.0;
    for (std::size_t i = 0; i < layer_count; ++i) {
      const double bottom = top + thickness();
      well::Json layer = well::Json::object();
      set(layer, "name", well::Json("地层" + std::to_string(i + 1)));
      set_plain(layer, "topDepth_m", whole_or_real(top));
      set_plain(layer, "bottomDepth_m", whole_or_real(bottom));
      layers.push_back(element(std::move(layer)));
      top = bottom;
    }
    // Every other depth is a share of the column, so the diagram stays a few
    // tens of centimetres and one run well under a second; only the extreme
    // numbers reach the size limits.
    column_m_ = std::max(top, 1.0);

    well::Json document = well::Json::object();
    set(document, "wellName", text_value());
    set(document, "wellType", well_type());
    set(document, "totalDepth_m", depth(0.95));
    set(document, "stratigraphy", std::move(layers));

    well::Json fluid = well::Json::array();
    const std::size_t fluid_count = in_.ConsumeIntegralInRange<std::size_t>(0, 5);
    double fluid_top = 0.0;
    for (std::size_t i = 0; i < fluid_count; ++i) {
      const double fluid_bottom = fluid_top + share();
      well::Json section = well::Json::object();
      set(section, "topDepth_m", depth(fluid_top));
      set(section, "bottomDepth_m", depth(fluid_bottom));
      set(section, "porePressure_gcm3", density(1.1));
      well::Json window = well::Json::object();
      set(window, "min", density(1.15));
      set(window, "max", density(1.3));
      set(section, "pressureWindow_gcm3", std::move(window));
      fluid.push_back(element(std::move(section)));
      fluid_top = fluid_bottom;
    }
    set(document, "drillingFluidAndPressure", std::move(fluid));

    well::Json deviation = well::Json::object();
    set(deviation, "kickoffPoint_m", depth(0.5));
    set(deviation, "deviationAngle_deg", angle());
    set(deviation, "targetPointA_m", depth(0.7));
    set(deviation, "targetPointB_m", depth(0.95));
    set(deviation, "targetPointA_verticalDepth_m", depth(0.65));
    set(deviation, "REAL_kickoffPoint_m", depth(0.5));
    set(deviation, "DistanceAB_m", depth(0.25));
    set(document, "deviationData", std::move(deviation));

    well::Json structure = well::Json::object();
    set(structure, "holeSections", sections("diameter_mm", 444.5, "井眼"));
    set(structure, "casingSections", sections("od_mm", 339.7, "套管"));
    if (in_.ConsumeBool()) {
      well::Json guide = well::Json::object();
      set(guide, "display", switch_value());
      set(guide, "highlight", switch_value());
      set(guide, "topDepth_m", depth(0.5));
      set(guide, "bottomDepth_m", depth(0.9));
      set(guide, "diameter_mm", diameter(215.9));
      set(guide, "side_tracking", switch_value());
      set(structure, "pilotHoleGuideLine", std::move(guide));
    }
    set(document, "wellboreStructure", std::move(structure));

    well::Json legend = well::Json::object();
    set(legend, "Key", in_.ConsumeBool() ? well::Json(kReportKey) : well::Json(""));
    for (const char* name : {"casingLegend", "holeLegend", "kickoffLegend", "targetPointsLegend"}) {
      set(legend, name, switch_value());
    }
    set(document, "legendConfig", std::move(legend));
    return document;
  }

 private:
  enum class Bend { keep, drop, null, other_kind, extreme };

  Bend bend() {
    const auto roll = in_.ConsumeIntegral<std::uint8_t>();
    if (roll < 200) return Bend::keep;
    if (roll < 215) return Bend::drop;
    if (roll < 228) return Bend::null;
    if (roll < 240) return Bend::other_kind;
    return Bend::extreme;
  }

  // Puts the member as built, or leaves it out, or puts something odd instead.
  void set(well::Json& object, const std::string& key, well::Json value) {
    switch (bend()) {
      case Bend::keep: object[key] = std::move(value); break;
      case Bend::drop: break;
      case Bend::null: object[key] = nullptr; break;
      case Bend::other_kind: object[key] = other_kind(); break;
      case Bend::extreme: object[key] = extreme_number(); break;
    }
  }

  // The same without extreme numbers, for layer depths: a column whose layer
  // thicknesses nearly cancel out is drawn metres tall at 300 dpi, a correct
  // but slow diagram that would drown the fuzzer's time limit.
  void set_plain(well::Json& object, const std::string& key, well::Json value) {
    const Bend chosen = bend();
    if (chosen == Bend::extreme || chosen == Bend::keep) {
      object[key] = std::move(value);
    } else if (chosen == Bend::null) {
      object[key] = nullptr;
    } else if (chosen == Bend::other_kind) {
      object[key] = other_kind();
    }
  }

  // An array element that may be replaced by something that is no object.
  well::Json element(well::Json value) {
    const auto roll = in_.ConsumeIntegral<std::uint8_t>();
    if (roll < 245) return value;
    return roll < 250 ? well::Json(nullptr) : other_kind();
  }

  well::Json other_kind() {
    switch (in_.ConsumeIntegralInRange<int>(0, 7)) {
      case 0: return "0.5";
      case 1: return "";
      case 2: return true;
      case 3: return false;
      case 4: return well::Json::array();
      case 5: return well::Json::array({1, 2});
      case 6: return well::Json::object();
      default: return text_value();
    }
  }

  // Numbers at the edges of what a double or an integer holds; the size
  // limit of the diagram refuses the huge ones at once.
  well::Json extreme_number() {
    switch (in_.ConsumeIntegralInRange<int>(0, 11)) {
      case 0: return 0;
      case 1: return -1;
      case 2: return -0.0;
      case 3: return 1e308;
      case 4: return -1e308;
      case 5: return 1e-300;
      case 6: return 5e-324;
      case 7: return std::numeric_limits<std::int64_t>::max();
      case 8: return std::numeric_limits<std::int64_t>::min();
      case 9: return std::numeric_limits<std::uint64_t>::max();
      case 10: return 1e16;
      default: return -1e16;
    }
  }

  // The usual value as an integer or a real, or a value near it.
  well::Json number_like(double usual) {
    switch (in_.ConsumeIntegralInRange<int>(0, 3)) {
      case 0: return static_cast<std::int64_t>(usual);
      case 1: return usual;
      case 2: return usual * in_.ConsumeFloatingPointInRange<double>(0.5, 1.5);
      default: return usual + in_.ConsumeIntegralInRange<std::int64_t>(-10, 10);
    }
  }

  well::Json whole_or_real(double value) {
    if (in_.ConsumeBool() && value == static_cast<double>(static_cast<std::int64_t>(value))) {
      return static_cast<std::int64_t>(value);
    }
    return value;
  }

  // A depth at a share of the column (1.0 its deepest bottom).
  well::Json depth(double share_of_column) { return number_like(share_of_column * column_m_); }
  // A step down the column: up to a third of it.
  double share() { return in_.ConsumeFloatingPointInRange<double>(0.0, 0.35); }
  well::Json density(double usual) { return usual + in_.ConsumeFloatingPointInRange<double>(-0.5, 1.0); }
  well::Json diameter(double usual) { return number_like(usual); }

  // Never negative, for the reason given at set_plain.
  double thickness() {
    switch (in_.ConsumeIntegralInRange<int>(0, 3)) {
      case 0: return 0.0;
      case 1: return in_.ConsumeFloatingPointInRange<double>(0.0, 1.0);
      default: return static_cast<double>(in_.ConsumeIntegralInRange<int>(1, 1500));
    }
  }

  well::Json angle() {
    switch (in_.ConsumeIntegralInRange<int>(0, 3)) {
      case 0: return 30;
      case 1: return 90;
      case 2: return in_.ConsumeIntegralInRange<int>(-10, 100);
      default: return in_.ConsumeFloatingPointInRange<double>(-1.0, 181.0);
    }
  }

  well::Json well_type() {
    switch (in_.ConsumeIntegralInRange<int>(0, 6)) {
      case 0: return "straight well";
      case 1: return "deviated well";
      case 2: return "horizontal well";
      case 3: return "  Deviated Well ";
      case 4: return "HORIZONTAL WELL";
      case 5: return "unknown well";
      default: return text_value();
    }
  }

  well::Json switch_value() {
    switch (in_.ConsumeIntegralInRange<int>(0, 5)) {
      case 0: return true;
      case 1: return false;
      case 2: return 0;
      case 3: return "";
      case 4: return "no";
      default: return well::Json::array();
    }
  }

  // Section rows of hole sections or casing strings, notes included.
  well::Json sections(const char* width_key, double usual_width_mm, const char* note) {
    well::Json list = well::Json::array();
    const std::size_t count = in_.ConsumeIntegralInRange<std::size_t>(0, 5);
    double top = 0.0;
    double width_mm = usual_width_mm;
    for (std::size_t i = 0; i < count; ++i) {
      const double bottom = top + share();
      well::Json section = well::Json::object();
      set(section, "topDepth_m", depth(in_.ConsumeBool() ? top : 0.0));
      set(section, "bottomDepth_m", depth(bottom));
      set(section, width_key, diameter(width_mm));
      set(section, "note_in", well::Json(std::to_string(i + 1) + note));
      list.push_back(element(std::move(section)));
      top = bottom;
      width_mm *= 0.7;
    }
    return list;
  }

  // Short texts in both scripts, with the characters CSV and JSON quote.
  well::Json text_value() {
    static const char* const kPieces[] = {"井", "A", ",", "\"", "\r\n", " ", "null", "1e5", "地层", "\t", "é"};
    std::string text;
    const std::size_t count = in_.ConsumeIntegralInRange<std::size_t>(0, 6);
    for (std::size_t i = 0; i < count; ++i) {
      text += kPieces[in_.ConsumeIntegralInRange<std::size_t>(0, std::size(kPieces) - 1)];
    }
    return text;
  }

  FuzzedDataProvider& in_;
  double column_m_ = 1.0;
};

fs::path g_run_directory;

// The runs' messages go nowhere, unless a run is being looked into.
well::Console& quiet_console() {
  static NullBuffer null_buffer;
  static std::ostream null_stream(&null_buffer);
  static well::Console console(null_stream, null_stream);
  return console;
}

well::Console* g_console = &well::Console::standard();

}  // namespace

// Runs happen in a fresh temporary folder, removed at exit. To look into one
// input, set WELL_FUZZ_RUN_DIR: the run happens there, with its console log,
// and the document and every output stay.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* kept = std::getenv("WELL_FUZZ_RUN_DIR")) {
    g_run_directory = fs::absolute(kept);
    fs::create_directories(g_run_directory);
    return 0;
  }
  g_run_directory = fs::temp_directory_path() / ("well_pipeline_fuzz_" + std::to_string(getpid()));
  fs::create_directories(g_run_directory);
  g_console = &quiet_console();
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(g_run_directory, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const well::Json document = DocumentBuilder(input).build();
  // The run writes into its folder, which it is handed; the fuzzer's own
  // relative paths (corpus, artifacts) keep meaning what they meant.
  const well::OutputFolder folder{g_run_directory.string()};
  const std::string document_path = folder.file(well::kDefaultDocumentFile);
  {
    std::ofstream out(document_path, std::ios::binary | std::ios::trunc);
    out << document.dump(2, ' ', false, well::Json::error_handler_t::replace);
  }
  well::WellStructurePlotPipeline pipeline(document_path, folder, kReportKey, *g_console);
  const int status = pipeline.run();
  if (status != 0 && status != 1) std::abort();
  return 0;
}
