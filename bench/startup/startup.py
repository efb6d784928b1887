#!/usr/bin/env python3
"""Whole-process start-up times of the editor, side by side in one run.

    bench/startup/startup.py [-n RUNS] [--build DIR] [--editor LABEL=PROGRAM ...]

Each round runs, one after the other (so a busy machine slows all alike):
  - a thumbnail run of a page and of a widget page (`PROGRAM ::Thumb::FILE`
    with PX15_THUMBNAIL_FILE set, the way the thumbnailer starts the editor);
  - `gdk-pixbuf-thumbnailer -s 256` on a PNG of the page's size (the editor's
    own picture of the page), the desktop's reference;
  - start to first paint of the main window: the editor on the offscreen
    platform with PX15_REPORT_FIRST_PAINT=1 prints the monotonic clock at the
    main window's first paint and ends; the time counts from just before the
    process is started.
Every editor of --editor (default: DIR/Pictaro15/Pictaro15, DIR = build) is
run in each round, so a before and an after build compare in one run. HOME and
the XDG folders point into a temporary folder: no settings of the user are
read or written. Prints min, median and max in milliseconds, and the medians
over gdk-pixbuf's.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE = os.path.join(TOP, "tests/corpus/pan/all_entities.pan")
WIDGETS = os.path.join(TOP, "tests/corpus/wgd/kinds_1.wgd")


def run(args, env, want_paint=False):
    """Wall milliseconds (to the first paint when asked) and the process's CPU milliseconds."""
    t0 = time.monotonic_ns()
    p = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL)
    out = p.stdout.read()
    _, status, usage = os.wait4(p.pid, 0)
    t1 = time.monotonic_ns()
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        sys.exit(f"{args[0]} ended with {p.returncode}")
    cpu = (usage.ru_utime + usage.ru_stime) * 1e3
    if want_paint:
        for line in out.decode(errors="replace").splitlines():
            if line.startswith("first-paint "):
                return (int(line.split()[1]) - t0) / 1e6, cpu
        sys.exit(f"{args[0]} printed no first-paint line (PX15_REPORT_FIRST_PAINT)")
    return (t1 - t0) / 1e6, cpu


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("-n", type=int, default=20, help="rounds (default 20)")
    ap.add_argument("--build", default=os.path.join(TOP, "build"))
    ap.add_argument("--editor", action="append", default=[], metavar="LABEL=PROGRAM")
    a = ap.parse_args()
    editors = [e.split("=", 1) for e in a.editor] or [["editor", os.path.join(a.build, "Pictaro15/Pictaro15")]]
    gdk = shutil.which("gdk-pixbuf-thumbnailer")

    tmp = tempfile.mkdtemp(prefix="px_startup")
    try:
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "XDG_", "PX15_")) and k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["HOME"] = os.path.join(tmp, "home")
        env["XDG_RUNTIME_DIR"] = os.path.join(tmp, "run")
        os.makedirs(env["HOME"])
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        picture = os.path.join(tmp, "page.png")
        thumb = dict(env, PX15_THUMBNAIL_FILE=os.path.join(tmp, "t.png"))
        paint = dict(env, QT_QPA_PLATFORM="offscreen", PX15_REPORT_FIRST_PAINT="1")
        # The page's own picture, for gdk-pixbuf.
        run([editors[0][1], "::Thumb::" + PAGE], dict(env, PX15_THUMBNAIL_FILE=picture))

        cases = []
        for label, prog in editors:
            cases.append((f"{label}: thumbnail run, page", [prog, "::Thumb::" + PAGE], thumb, False))
            cases.append((f"{label}: thumbnail run, widget page", [prog, "::Thumb::" + WIDGETS], thumb, False))
            cases.append((f"{label}: start to first paint", [prog], paint, True))
        if gdk:
            cases.append(("gdk-pixbuf-thumbnailer -s 256, page's PNG",
                          [gdk, "-s", "256", picture, os.path.join(tmp, "g.png")], env, False))
        for _, args, e, p in cases:  # warm the page cache
            run(args, e, p)
        times = {c[0]: [] for c in cases}
        for _ in range(a.n):
            for name, args, e, p in cases:
                times[name].append(run(args, e, p))

        def med(name, k):
            return statistics.median(t[k] for t in times[name])

        ref = cases[-1][0] if gdk else None
        print(f"{a.n} rounds; milliseconds: wall min / median / max, then the process's CPU time (user + system)"
              " median; the first paint's CPU time runs to the end of the process")
        print(f"| {'run':<46} | {'min':>7} | {'median':>7} | {'max':>7} | {'CPU':>7} |" + (" × gdk wall | × gdk CPU |" if ref else ""))
        print(f"|{'-' * 48}|{'-' * 9}|{'-' * 9}|{'-' * 9}|{'-' * 9}|" + ("------------|-----------|" if ref else ""))
        for name, _, _, _ in cases:
            v = [t[0] for t in times[name]]
            row = f"| {name:<46} | {min(v):7.1f} | {med(name, 0):7.1f} | {max(v):7.1f} | {med(name, 1):7.1f} |"
            if ref:
                row += f" {med(name, 0) / med(ref, 0):10.1f} | {med(name, 1) / med(ref, 1):9.1f} |"
            print(row)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
