#!/usr/bin/env python3
"""The LV2 editor in jalv.gtk3 or jalv.qt5 (a GTK 3 and a Qt 5 host), on JACK's dummy driver.

Checks, for the host given with --ui:
  - the editor is embedded: a window of the editor's size, made by another X client (ours), lies
    inside the host's window, and jalv does not say "Failed to instantiate UI";
  - it draws: a screenshot of the host's window holds more than 500 colours;
  - a control set from the host's side moves the knob: a preset chosen in the host's Presets menu
    (written for the run: Rate) changes the knobs' pixels;
  - a drag on the knob reaches the host: dragging Volume down lowers the level of the plug-in's
    output in the host's JACK graph (a metronome in, a recording of the output);
  - the host closes without a crash: SIGTERM, jalv's own way out, ends it with status 0.
Every wait has a timeout; jackd, jalv and the helpers are killed on every way out. Screenshots and
logs go to --artefacts; --docs DIR also writes the final screenshot as DIR/jalv-<ui>.png.

  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" python3 tests/jalv/jalv_check.py --ui gtk3 \\
      --lv2-path build/LV2 --artefacts build/artefacts/jalv --docs docs

Exit status 77 (skipped) without an X display.
"""
import argparse
import array
import ctypes
import math
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import wave

PLUGIN = "https://www.velgrave-audio.com/plugins/BrindlewaveVThree"
EDITOR_SIZE = (741, 700)
# Editor pixels of the layout at 100 %: the panel of the Left page's knobs (x, y, width, height) and
# the Volume knob.
KNOB_PANEL = (190, 60, 355, 285)
VOLUME_KNOB = (447, 273)
PRESET_LABEL = "CI fast rate"
PRESET_TTL = """@prefix lv2: <http://lv2plug.in/ns/lv2core#> .
@prefix pset: <http://lv2plug.in/ns/ext/presets#> .
@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .

<urn:brindlewave:ci:fast-rate>
    a pset:Preset ;
    lv2:appliesTo <%s> ;
    rdfs:label "%s" ;
    lv2:port [ lv2:symbol "rate" ; pset:value 4.0 ] .
""" % (PLUGIN, PRESET_LABEL)


class Failure(Exception):
    pass


def die_with_parent():
    # A test killed by its runner takes its children along.
    try:
        ctypes.CDLL("libc.so.6").prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    except OSError:
        pass


class Run:
    def __init__(self, artefacts, env):
        self.artefacts = artefacts
        self.env = env
        self.processes = []

    def start(self, name, argv, stdin=None):
        log = open(os.path.join(self.artefacts, name + ".log"), "w")
        p = subprocess.Popen(argv, env=self.env, stdout=log, stderr=subprocess.STDOUT,
                             stdin=stdin or subprocess.DEVNULL, preexec_fn=die_with_parent)
        self.processes.append((name, p, log))
        return p

    def log(self, name):
        with open(os.path.join(self.artefacts, name + ".log"), errors="replace") as f:
            return f.read()

    def tool(self, argv, timeout=30):
        r = subprocess.run(argv, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           timeout=timeout, text=True, errors="replace")
        return r.returncode, r.stdout

    def stop_all(self):
        # Politely first: a JACK server killed outright keeps its entry in JACK's shared registry.
        for name, p, log in reversed(self.processes):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait(10)
            log.close()


def wait_for(what, condition, timeout):
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out after %d s waiting for %s" % (timeout, what))
        time.sleep(0.2)


def tree(run, window):
    """(id, width, height, absolute x, absolute y) of every window below `window`."""
    _, out = run.tool(["xwininfo", "-tree", "-id", window])
    found = []
    for m in re.finditer(r"^\s+(0x[0-9a-f]+) .*?\s(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+)\s*$", out,
                         re.M):
        found.append((int(m.group(1), 16), int(m.group(2)), int(m.group(3)), int(m.group(4)),
                      int(m.group(5))))
    return found


def host_windows(run, pid):
    code, out = run.tool(["xdotool", "search", "--onlyvisible", "--pid", str(pid)])
    return [int(w) for w in out.split()] if code == 0 else []


def find_editor(run, pid):
    """The host's top-level window and our editor's window inside it, or None."""
    for top in host_windows(run, pid):
        for window, w, h, x, y in tree(run, hex(top)):
            # X client resource bases: the editor's window belongs to another client (our own
            # connection), not to the host's.
            if (w, h) == EDITOR_SIZE and (window >> 21) != (top >> 21):
                return top, window, x, y
    return None


def screenshot(run, window, path):
    code, out = run.tool(["import", "-window", hex(window), path])
    if code != 0:
        raise Failure("import failed: " + out)
    return path


def colours(run, path):
    _, out = run.tool(["convert", path, "-format", "%k", "info:"])
    return int(out.strip() or 0)


def region_signature(run, window, x, y, width, height, artefacts, name):
    path = screenshot(run, window, os.path.join(artefacts, name))
    _, out = run.tool(["convert", path, "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage", "-format",
                       "%#", "info:"])
    return out.strip()


def output_level(run, client, artefacts, name):
    path = os.path.join(artefacts, name)
    code, out = run.tool(["jack_rec", "-f", path, "-d", "1", client + ":out_l"], timeout=30)
    if code != 0 or not os.path.exists(path):
        raise Failure("jack_rec failed: " + out)
    with wave.open(path) as w:
        if w.getsampwidth() != 2:
            raise Failure("jack_rec wrote %d-byte samples" % w.getsampwidth())
        samples = array.array("h", w.readframes(w.getnframes()))
    return math.sqrt(sum(s * s for s in samples) / max(len(samples), 1))


def xdotool(run, *arguments):
    code, out = run.tool(["xdotool"] + [str(a) for a in arguments])
    if code != 0:
        raise Failure("xdotool %s: %s" % (" ".join(map(str, arguments)), out))


def check(ui, lv2_path, artefacts, docs):
    os.makedirs(artefacts, exist_ok=True)
    # One name per front end: a server left behind by a killed run is recognised as dead and its
    # entry in JACK's registry reused (the registry holds only a few names).
    server = "brindle-jalv-%s" % ui
    presets = tempfile.mkdtemp(prefix="brindle-jalv-presets-")
    os.makedirs(os.path.join(presets, "brindle-ci.lv2"))
    with open(os.path.join(presets, "brindle-ci.lv2", "manifest.ttl"), "w") as f:
        f.write(PRESET_TTL)
    env = dict(os.environ, JACK_DEFAULT_SERVER=server, JACK_NO_START_SERVER="1",
               JACK_NO_AUDIO_RESERVATION="1", LV2_PATH=lv2_path + ":" + presets,
               XDG_RUNTIME_DIR=tempfile.mkdtemp(prefix="brindle-jalv-xdg-"), HOME=presets)
    run = Run(artefacts, env)
    try:
        run.start("jackd-" + ui, ["jackd", "--no-realtime", "-n", server, "-d", "dummy", "-r", "48000",
                                  "-p", "512"])
        code, out = run.tool(["jack_wait", "-s", server, "-w", "-t", "30"], timeout=40)
        if code != 0:
            raise Failure("jackd did not start: " + out + run.log("jackd-" + ui))

        jalv = run.start("jalv-" + ui, ["jalv." + ui, PLUGIN])

        def embedded():
            if jalv.poll() is not None:
                raise Failure("jalv.%s ended (%s):\n%s" % (ui, jalv.returncode, run.log("jalv-" + ui)))
            if "Failed to instantiate UI" in run.log("jalv-" + ui):
                raise Failure("jalv could not instantiate the UI:\n" + run.log("jalv-" + ui))
            return find_editor(run, jalv.pid)

        top, editor, ex, ey = wait_for("the editor inside jalv's window", embedded, 60)
        print("embedded: editor window 0x%x inside 0x%x at %d,%d" % (editor, top, ex, ey))
        # jalv names its JACK client after the plug-in (the two front ends take different options to
        # name it): the client with the plug-in's output port.
        def jack_client():
            m = re.search(r"^(.+):out_l$", run.tool(["jack_lsp"])[1], re.M)
            return m.group(1) if m else None

        client = wait_for("jalv's JACK ports", jack_client, 20)
        # Qt 5's jalv opens its window smaller than the editor; a user makes it bigger. (It may size
        # its window once more after the editor is in: asked until the size holds.)
        def big_enough():
            _, geometry = run.tool(["xdotool", "getwindowgeometry", str(top)])
            m = re.search(r"Geometry: (\d+)x(\d+)", geometry)
            if m and int(m.group(1)) >= ex + EDITOR_SIZE[0] and int(m.group(2)) >= ey + EDITOR_SIZE[1]:
                return True
            xdotool(run, "windowsize", top, ex + EDITOR_SIZE[0], ey + EDITOR_SIZE[1])
            return False

        wait_for("the host's window to hold the editor", big_enough, 30)

        # Drawn.
        shot = os.path.join(artefacts, "jalv-%s.png" % ui)
        counted = wait_for("a drawn editor (over 500 colours)",
                           lambda: (lambda n: n if n > 500 else 0)(colours(run, screenshot(run, top, shot))), 30)
        print("drawn: %d colours" % counted)
        wait_for("the host's window to hold the editor", big_enough, 30)

        # A control set from the host's side: the preset from jalv's Presets menu moves Rate (and a
        # preset of the bundle's own, should the menu end with one, moves some knob of the panel).
        def knob_panel(name):
            x, y, w, h = KNOB_PANEL
            return region_signature(run, top, ex + x, ey + y, w, h, artefacts, name)

        before = knob_panel("jalv-%s-knobs-before.png" % ui)
        # The menu bar's second entry, "Presets"; its last item is the preset written for this run.
        # A loaded machine may show the menu before it takes keys: tried again after Escape.
        for attempt in range(1, 4):
            windows = len(host_windows(run, jalv.pid))
            xdotool(run, "mousemove", "--sync", 70 + attempt, max(ey // 2, 5), "click", 1)
            wait_for("the Presets menu", lambda: len(host_windows(run, jalv.pid)) > windows, 20)
            xdotool(run, "key", "Up")
            xdotool(run, "key", "Return")
            try:
                wait_for("the knobs to follow the host's preset",
                         lambda: knob_panel("jalv-%s-knobs-after.png" % ui) != before, 15)
                break
            except Failure:
                if attempt == 3:
                    raise
                xdotool(run, "key", "Escape")
                wait_for("the menu to close", lambda: len(host_windows(run, jalv.pid)) <= windows, 20)
        print("host control set: the knobs moved")

        # A drag on the knob reaches the host: Volume down, the output level falls.
        run.start("metro-" + ui, ["jack_metro", "-n", "metro_" + ui, "-f", "440", "-A", "0.5", "-D", "90",
                                  "-b", "600"])
        wait_for("the metronome's port", lambda: "metro_%s:600_bpm" % ui in run.tool(["jack_lsp"])[1], 20)
        for side in ("in_l", "in_r"):
            code, out = run.tool(["jack_connect", "metro_%s:600_bpm" % ui, "%s:%s" % (client, side)])
            if code != 0:
                raise Failure("jack_connect: " + out)
        level_before = output_level(run, client, artefacts, "jalv-%s-before.wav" % ui)
        vx, vy = ex + VOLUME_KNOB[0], ey + VOLUME_KNOB[1]
        xdotool(run, "mousemove", "--sync", vx, vy, "mousedown", 1)
        time.sleep(0.2)
        xdotool(run, "mousemove", "--sync", vx, vy + 40)
        time.sleep(0.2)
        xdotool(run, "mousemove", "--sync", vx, vy + 90)
        time.sleep(0.2)
        xdotool(run, "mouseup", 1)
        level_after = wait_for(
            "the output level to fall after the Volume drag",
            lambda: (lambda v: v if v < level_before * 0.7 else 0)(
                output_level(run, client, artefacts, "jalv-%s-after.wav" % ui)), 20)
        print("drag reached the host: output level %.0f -> %.0f" % (level_before, level_after))
        screenshot(run, top, shot)
        if docs:
            shutil.copyfile(shot, os.path.join(docs, "jalv-%s.png" % ui))

        # The host closes without a crash.
        jalv.send_signal(signal.SIGTERM)
        try:
            status = jalv.wait(30)
        except subprocess.TimeoutExpired:
            raise Failure("jalv did not close within 30 s of SIGTERM")
        if status != 0:
            raise Failure("jalv ended with status %d:\n%s" % (status, run.log("jalv-" + ui)))
        print("closed: status 0")
    finally:
        run.stop_all()
        shutil.rmtree(presets, ignore_errors=True)
        shutil.rmtree(env["XDG_RUNTIME_DIR"], ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--ui", choices=["gtk3", "qt5"], required=True)
    parser.add_argument("--lv2-path", required=True, help="the folder holding BrindlewaveVThree.lv2")
    parser.add_argument("--artefacts", required=True)
    parser.add_argument("--docs", help="also write the final screenshot here as jalv-<ui>.png")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        print("no X display: skipped")
        return 77
    for tool in ["jalv." + args.ui, "jackd", "jack_wait", "jack_metro", "jack_rec", "jack_connect", "jack_lsp",
                 "xdotool", "xwininfo", "import", "convert"]:
        if not shutil.which(tool):
            print("missing tool: %s (scripts/install-deps.sh installs it)" % tool)
            return 1
    try:
        check(args.ui, os.path.abspath(args.lv2_path), os.path.abspath(args.artefacts),
              os.path.abspath(args.docs) if args.docs else None)
    except (Failure, subprocess.TimeoutExpired) as e:
        print("FAILED: %s" % e)
        return 1
    print("jalv.%s: embedded, drawn, host control and drag both ways, closed cleanly" % args.ui)
    return 0


if __name__ == "__main__":
    sys.exit(main())
