"""Holds schema/well_data.schema.json to what the tool does with a document.

Every valid document (the bundled examples, the complete test fixture and
tests/schema/valid/) passes the schema, and a pipeline run on it ends with
status 0, writes the diagram and prints no failure or warning line. Every
invalid document fails the schema at its one fault (path of the value,
keyword, part of the message) and nowhere else, and a run on it prints a
failure or warning. A misspelt key in an item is one fault the schema says
twice: the key it does not know, and the key it misses; such a document is
listed once for each. The schema itself must be a valid 2020-12 schema.

Usage: validate_documents.py PIPELINE_EXECUTABLE
"""
import json
import pathlib
import subprocess
import sys
import tempfile

try:
    from jsonschema import Draft202012Validator
except ImportError:
    sys.exit("python3-jsonschema is missing: scripts/install-deps installs it")

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
TESTS_DIR = SOURCE_DIR / "tests"
SCHEMA_PATH = SOURCE_DIR / "schema" / "well_data.schema.json"

VALID = [
    *sorted((SOURCE_DIR / "examples").glob("*.json")),
    TESTS_DIR / "fixtures" / "diagram_deviated_well.json",
    TESTS_DIR / "fixtures" / "s_shaped_well.json",
    TESTS_DIR / "fixtures" / "five_section_horizontal_well.json",
    *sorted((TESTS_DIR / "schema" / "valid").glob("*.json")),
]
# Findings of the document check a valid document is known to draw, by a
# part of their line: the diagram fixture's A vertical depth does not lie
# on the arc through its kickoff point, angle and A.
KNOWN_WARNINGS = {
    TESTS_DIR / "fixtures" / "diagram_deviated_well.json": ["deviationData.targetPointA_verticalDepth_m: A点垂深"],
    # Paths no build and hold can draw: the check says where each survey
    # leaves the parameters the structure diagram draws.
    TESTS_DIR / "fixtures" / "s_shaped_well.json": ["deviationData.survey: 测点末端"],
    TESTS_DIR / "fixtures" / "five_section_horizontal_well.json": [
        "deviationData.targetPointA_m: A 点", "deviationData.targetPointB_m: B 点"],
}

# Document (under tests/), path of the failing value, keyword, part of the message.
INVALID = [
    ("schema/invalid/stratigraphy_not_a_list.json", "stratigraphy", "type", "is not of type 'array'"),
    ("schema/invalid/survey_station_without_md.json", "deviationData/survey/1", "required",
     "'md_m' is a required property"),
    ("schema/invalid/stratigraphy_empty.json", "stratigraphy", "minItems", "[] is too short"),
    ("schema/invalid/layer_without_name.json", "stratigraphy/0", "required", "'name' is a required property"),
    ("schema/invalid/layer_depth_not_a_number.json", "stratigraphy/0/bottomDepth_m", "pattern", "'1000m' does not match"),
    ("schema/invalid/fluid_top_null_among_several.json", "drillingFluidAndPressure/1/topDepth_m", "type",
     "None is not of type 'number', 'string'"),
    ("schema/invalid/layer_unknown_key.json", "stratigraphy/0", "additionalProperties",
     "('lithology' was unexpected)"),
    ("schema/invalid/well_type_not_a_text.json", "wellType", "type", "1 is not of type 'string'"),
    ("schema/invalid/well_type_unknown.json", "wellType", "anyOf", "'vertical well' is not valid under any"),
    ("schema/invalid/total_depth_as_text.json", "totalDepth_m", "type", "'1000' is not of type 'number'"),
    ("schema/invalid/legend_config_not_an_object.json", "legendConfig", "type", "None is not of type 'object'"),
    ("schema/invalid/pressure_window_min_null.json", "drillingFluidAndPressure/0/pressureWindow_gcm3/min", "type",
     "None is not of type 'number', 'string'"),
    ("schema/invalid/casing_section_without_bottom.json", "wellboreStructure/casingSections/0", "required",
     "'bottomDepth_m' is a required property"),
    ("schema/invalid/casing_string_misspelt_key.json", "wellboreStructure/casingSections/1", "additionalProperties",
     "('OD_mm' was unexpected)"),
    ("schema/invalid/casing_string_misspelt_key.json", "wellboreStructure/casingSections/1", "required",
     "'od_mm' is a required property"),
    ("schema/invalid/hole_section_diameter_null.json", "wellboreStructure/holeSections/0/diameter_mm", "type",
     "None is not of type 'number', 'string'"),
    ("schema/invalid/deviation_value_not_a_number.json", "deviationData/targetPointA_verticalDepth_m", "anyOf",
     "True is not valid under any"),
    ("schema/invalid/deviated_well_without_angle_key.json", "deviationData", "required",
     "'deviationAngle_deg' is a required property"),
    ("schema/invalid/deviated_well_without_kickoff_and_target_a.json", "deviationData", "anyOf",
     "is not valid under any"),
    ("schema/invalid/pilot_hole_diameter_as_text.json", "wellboreStructure/pilotHoleGuideLine/diameter_mm", "type",
     "'215.9' is not of type 'number', 'null'"),
    # Fixtures that leave out part of a well for the tests of one data set.
    ("fixtures/data_sets_well.json", "", "required", "'deviationData' is a required property"),
    ("fixtures/deviation_well.json", "", "required", "'drillingFluidAndPressure' is a required property"),
    ("fixtures/diagram_incomplete_well.json", "deviationData/targetPointB_m", "type",
     "None is not of type 'number', 'string'"),
]


def path_of(error):
    return "/".join(map(str, error.absolute_path))


def describe(error):
    return f"{path_of(error) or '(document)'}: {error.validator}: {error.message}"


def run_pipeline(pipeline, document):
    """Console output, exit status and whether the diagram was written."""
    with tempfile.TemporaryDirectory() as work:
        result = subprocess.run([pipeline, str(document)], cwd=work, capture_output=True, encoding="utf-8",
                                errors="replace", timeout=300)
        return result.stdout, result.returncode, (pathlib.Path(work) / "well_structure_plot.png").exists()


def flagged_lines(console):
    return [line for line in console.splitlines() if line.startswith(("❌", "⚠️"))]


def check_valid(validator, pipeline, document):
    faults = [describe(error) for error in validator.iter_errors(json.loads(document.read_bytes()))]
    console, status, drawn = run_pipeline(pipeline, document)
    if status != 0 or not drawn:
        faults.append(f"run ended with status {status}, diagram written: {drawn}")
    known = KNOWN_WARNINGS.get(document, [])
    faults += [f"run printed: {line}" for line in flagged_lines(console)
               if not (line.startswith("⚠️") and any(part in line for part in known))]
    return faults


def matches(error, path, keyword, message_part):
    return (path_of(error), error.validator) == (path, keyword) and message_part in error.message


def check_invalid(validator, pipeline, document, expected):
    """expected: (path, keyword, part of the message) of each error, in any order."""
    errors = list(validator.iter_errors(json.loads(document.read_bytes())))
    faults = []
    unmatched = list(errors)
    for path, keyword, message_part in expected:
        found = next((e for e in unmatched if matches(e, path, keyword, message_part)), None)
        if found is None:
            faults.append(f"expected an error at '{path}' ({keyword}, '{message_part}')")
        else:
            unmatched.remove(found)
    faults += [f"unexpected error: {describe(e)}" for e in unmatched]
    if faults:
        faults.append("got: " + ("; ".join(describe(e) for e in errors) or "none"))
    console, _, _ = run_pipeline(pipeline, document)
    if not flagged_lines(console):
        faults.append("the run printed no failure or warning for it")
    return faults


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    pipeline = str(pathlib.Path(sys.argv[1]).resolve())
    schema = json.loads(SCHEMA_PATH.read_bytes())
    Draft202012Validator.check_schema(schema)
    validator = Draft202012Validator(schema)

    listed = {TESTS_DIR / name for name, *_ in INVALID}
    unlisted = [p.name for p in (TESTS_DIR / "schema" / "invalid").glob("*.json") if p not in listed]
    failures = [f"{name}: not in the table of invalid documents" for name in sorted(unlisted)]

    for document in VALID:
        failures += [f"{document.relative_to(SOURCE_DIR)}: {fault}"
                     for fault in check_valid(validator, pipeline, document)]
    expected = {}
    for name, *error in INVALID:
        expected.setdefault(name, []).append(tuple(error))
    for name, errors in expected.items():
        failures += [f"tests/{name}: {fault}" for fault in check_invalid(validator, pipeline, TESTS_DIR / name, errors)]

    for failure in failures:
        print(failure)
    print(f"{len(VALID)} valid and {len(expected)} invalid documents checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
