#!/usr/bin/env python3
"""Runs a command and counts the processes it leaves behind.

no-leftovers.py COMMAND [ARGUMENT...]

This process becomes the subreaper of everything the command starts: a process that outlives
its parent, detached or not, is handed to it instead of to init. Once the command has ended,
every process still handed to it was left running. Each one is named on standard error and
ended (TERM, then KILL for one that stays), and so are those it started. The exit status is the
command's when nothing was left behind, else 1; the last line says how many were left.
"""
import ctypes
import os
import signal
import subprocess
import sys
import time

PR_SET_CHILD_SUBREAPER = 36


def reap():
    """Collects the ended children, so that only running ones are counted."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def children():
    """The processes whose parent is this one, with their command lines."""
    found = []
    me = os.getpid()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                stat = f.read()
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:
            continue
        # The fields after the command name in parentheses: state, then the parent's id.
        fields = stat[stat.rindex(")") + 2:].split()
        if int(fields[1]) == me and fields[0] != "Z":
            found.append((int(entry), command))
    return found


def end(pid):
    """TERM, then KILL once it has had its chance; its own children come to us meanwhile."""
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    # Bounded by the number of polls, not by a clock: a slow machine only polls longer.
    for _ in range(100):
        reap()
        if pid not in [p for p, _ in children()]:
            reap()
            return
        time.sleep(0.05)
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    reap()


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        print("no-leftovers: cannot become a subreaper: %s" % os.strerror(ctypes.get_errno()), file=sys.stderr)
        return 2
    status = subprocess.call(argv[1:])
    reap()
    left = 0
    seen = set()
    while True:
        running = [(pid, command) for pid, command in children() if pid not in seen]
        if not running:
            break
        for pid, command in running:
            seen.add(pid)
            left += 1
            print("no-leftovers: left running: %d %s" % (pid, command), file=sys.stderr)
            end(pid)
    reap()
    print("no-leftovers: %d process%s left running" % (left, "" if left == 1 else "es"), file=sys.stderr)
    return 1 if left else status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
