"""make install into a temporary prefix, then the installed commands run from there.

Installs the build with `cmake --install BUILD --prefix TMP` and checks what
lands where: the two commands in bin/ (and no benchmark tool), the schema,
the bundled wells, the README and docs/ in share/well_structure_pipeline/,
byte for byte as in the source tree. Then, from a working folder outside the
source and build trees, the installed pipeline draws an installed example
(exit 0, the same PNG as the built command draws), the installed plot command
redraws it from the run's tables, a batch of the installed examples completes
(each well a child of the installed executable), and --help works. A DESTDIR
install lands under DESTDIR/prefix.

Usage: check_installed_commands.py CMAKE BUILD_DIR BUILT_PIPELINE
"""
import csv
import os
import pathlib
import struct
import subprocess
import sys
import tempfile

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
SHARE = pathlib.Path("share") / "well_structure_pipeline"
EXAMPLES = sorted(p.name for p in (SOURCE_DIR / "examples").glob("*.json"))
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def run(command, cwd):
    return subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=240)


def png_size(path):
    data = path.read_bytes()[:24]
    if not data.startswith(PNG_SIGNATURE):
        return None
    return struct.unpack(">II", data[16:24])


def install(cmake, build_dir, prefix, destdir=None):
    environment = dict(os.environ)
    environment.pop("DESTDIR", None)
    if destdir is not None:
        environment["DESTDIR"] = str(destdir)
    result = subprocess.run([cmake, "--install", build_dir, "--prefix", str(prefix)], env=environment,
                            capture_output=True, text=True, timeout=120)
    check(result.returncode == 0, f"cmake --install into {prefix} ended with {result.returncode}: {result.stderr}")


def check_installed_files(prefix):
    for command in ("well_structure_pipeline", "well_structure_plot"):
        path = prefix / "bin" / command
        check(path.is_file() and os.access(path, os.X_OK), f"{path} is not an installed executable")
    installed_bin = sorted(p.name for p in (prefix / "bin").iterdir()) if (prefix / "bin").is_dir() else []
    check(installed_bin == ["well_structure_pipeline", "well_structure_plot"],
          f"bin/ holds {installed_bin}, not the two commands alone")
    copies = [pathlib.Path("schema") / "well_data.schema.json", pathlib.Path("README.md")]
    copies += [pathlib.Path("examples") / name for name in EXAMPLES]
    copies += [p.relative_to(SOURCE_DIR) for p in (SOURCE_DIR / "docs").iterdir() if p.is_file()]
    for relative in copies:
        installed = prefix / SHARE / relative
        if check(installed.is_file(), f"{installed} is missing"):
            check(installed.read_bytes() == (SOURCE_DIR / relative).read_bytes(),
                  f"{installed} differs from {relative} in the source tree")


def check_installed_runs(prefix, work, built_pipeline):
    pipeline = str(prefix / "bin" / "well_structure_pipeline")
    plot = str(prefix / "bin" / "well_structure_plot")
    example = prefix / SHARE / "examples" / "deviated_well.json"

    for command, first_line in ((pipeline, "用法: well_structure_pipeline"), (plot, "用法: well_structure_plot")):
        result = run([command, "--help"], work)
        check(result.returncode == 0, f"{command} --help ended with {result.returncode}")
        check(result.stdout.startswith(first_line), f"{command} --help begins {result.stdout[:40]!r}")
        check("schema/well_data.schema.json" in result.stdout, f"{command} --help does not point to the schema")
        # The installed files by their installed paths, not bare names that are nowhere near the user.
        readme = str(prefix / SHARE / "README.md")
        check(readme in result.stdout, f"{command} --help does not name {readme}: {result.stdout[-300:]}")

    result = run([pipeline, "-o", "installed", str(example)], work)
    check(result.returncode == 0, f"the installed pipeline ended with {result.returncode}: {result.stdout[-500:]}")
    installed_png = work / "installed" / "well_structure_plot.png"
    check(png_size(installed_png) is not None, "the installed pipeline wrote no PNG")
    built = run([built_pipeline, "-o", "built", str(SOURCE_DIR / "examples" / "deviated_well.json")], work)
    check(built.returncode == 0, f"the built pipeline ended with {built.returncode}")
    built_png = work / "built" / "well_structure_plot.png"
    if installed_png.is_file() and built_png.is_file():
        check(installed_png.read_bytes() == built_png.read_bytes(), "the installed and the built command draw differently")

    redrawn_png = installed_png
    before = redrawn_png.read_bytes() if redrawn_png.is_file() else b""
    redrawn_png.unlink(missing_ok=True)
    result = run([plot, "-o", "installed"], work)
    check(result.returncode == 0, f"the installed plot command ended with {result.returncode}: {result.stdout[-500:]}")
    check(redrawn_png.is_file() and redrawn_png.read_bytes() == before, "the installed plot command redrew differently")

    result = run([pipeline, "--batch", "-j", "2", "-o", "batch", str(prefix / SHARE / "examples")], work)
    check(result.returncode == 0, f"a batch of the installed examples ended with {result.returncode}")
    summary = work / "batch" / "batch_summary.csv"
    if check(summary.is_file(), "the installed batch wrote no batch_summary.csv"):
        rows = list(csv.DictReader(summary.read_text(encoding="utf-8-sig").splitlines()))
        check([row["状态"] for row in rows] == ["完成"] * len(EXAMPLES), f"the installed batch's rows: {rows}")
        for name in EXAMPLES:
            check(png_size(work / "batch" / name[:-len(".json")] / "well_structure_plot.png") is not None,
                  f"the installed batch drew no PNG for {name}")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    cmake, build_dir, built_pipeline = sys.argv[1:]
    with tempfile.TemporaryDirectory(prefix="well-install-") as temporary:
        root = pathlib.Path(temporary)
        prefix = root / "prefix"
        install(cmake, build_dir, prefix)
        check_installed_files(prefix)
        work = root / "work"
        work.mkdir()
        check_installed_runs(prefix, work, built_pipeline)

        staged = root / "stage"
        install(cmake, build_dir, "/opt/well", destdir=staged)
        check((staged / "opt" / "well" / "bin" / "well_structure_pipeline").is_file(),
              "a DESTDIR install is not under DESTDIR/prefix")
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        sys.exit(1)
    print("the installed commands run from their prefix")


if __name__ == "__main__":
    main()
