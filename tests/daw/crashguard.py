# gdb batch script for crashguard.sh: runs the program, and when it stops on a fatal signal writes
# the backtrace of every thread and the shared object of every frame, then lets the signal take its
# course. gdb quits with the status a shell would report (the exit code, or 128 + the signal).
# Environment: CRASHGUARD_OURS (colon-separated files or folders whose code counts as ours),
# CRASHGUARD_BACKTRACE (the backtrace file), CRASHGUARD_VERDICT (one line: "ours" or "foreign", the
# signal and where the signalled thread stopped).
import os

import gdb

OURS = [os.path.realpath(p) for p in os.environ.get("CRASHGUARD_OURS", "").split(":") if p]
SYSTEM = ("libc.so", "libstdc++.so", "libgcc_s.so", "ld-linux", "libpthread.so")


def owner(pc):
    name = gdb.solib_name(pc) or gdb.current_progspace().filename or "?"
    return os.path.realpath(name) if name != "?" else name


def is_ours(path):
    return any(path == o or path.startswith(o + "/") for o in OURS)


def frames(thread):
    thread.switch()
    try:
        frame = gdb.newest_frame()
    except gdb.error:
        return
    while frame is not None:
        yield frame
        try:
            frame = frame.older()
        except gdb.error:
            return


def describe(frame, path):
    return "%s (%s)" % (frame.name() or "0x%x" % frame.pc(), os.path.basename(path))


def record_stop():
    inferior = gdb.selected_inferior()
    signalled = gdb.selected_thread()
    try:
        signal = str(gdb.parse_and_eval("$_siginfo.si_signo"))
    except gdb.error:
        signal = "?"
    lines = [gdb.execute("thread apply all bt", to_string=True), "\nShared object of each frame:\n"]
    ours_on_stack, where = [], None
    for thread in sorted(inferior.threads(), key=lambda t: t.num):
        for level, frame in enumerate(frames(thread)):
            path = owner(frame.pc())
            lines.append("thread %d #%d %s\n" % (thread.num, level, path))
            if is_ours(path):
                ours_on_stack.append("thread %d #%d %s" % (thread.num, level, describe(frame, path)))
            if thread.num == signalled.num and where is None and not any(s in path for s in SYSTEM):
                where = describe(frame, path)
    signalled.switch()
    lines += ["\nShared objects loaded:\n", gdb.execute("info sharedlibrary", to_string=True)]
    with open(os.environ["CRASHGUARD_BACKTRACE"], "w") as out:
        out.writelines(lines)
    verdict = "ours" if ours_on_stack else "foreign"
    detail = "; ours: " + ", ".join(ours_on_stack[:4]) if ours_on_stack else ""
    with open(os.environ["CRASHGUARD_VERDICT"], "w") as out:
        out.write("%s signal %s in %s%s\n" % (verdict, signal, where or "?", detail))


# Separate debug files (/usr/lib/debug) are not read: a backtrace needs only the libraries' own
# symbols and unwind tables, and the debug files of a DAW's hundred libraries take longer to read
# than the session process runs.
for command in ("set pagination off", "set confirm off", "set print thread-events off",
                "set debug-file-directory",
                "set print inferior-events off", "set startup-with-shell off",
                "handle all nostop noprint pass",
                "handle SIGSEGV SIGBUS SIGFPE SIGILL SIGABRT SIGSYS stop print pass"):
    gdb.execute(command)
try:
    gdb.execute("set debuginfod enabled off")
except gdb.error:
    pass

gdb.execute("run")
while gdb.selected_inferior().pid != 0:
    record_stop()
    gdb.execute("continue")
exit_signal = gdb.convenience_variable("_exitsignal")
exit_code = gdb.convenience_variable("_exitcode")
if exit_signal is not None:
    status = 128 + int(exit_signal)
else:
    status = int(exit_code) if exit_code is not None else 1
gdb.execute("quit %d" % status)
