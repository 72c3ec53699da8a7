#!/usr/bin/env python3
"""Pairs the rows the benchmarks declare in their labels and prints one table (see scripts/bench).

Usage: bench-table.py REPORT.md RESULT.json...
"""
import json
import sys

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def parse_label(label):
    keys = {}
    for part in (label or "").split(";"):
        if "=" in part:
            key, value = part.split("=", 1)
            keys[key.strip()] = value.strip()
    return keys


def seconds(run):
    return float(run["real_time"]) * UNITS.get(run.get("time_unit", "ns"), 1e-9)


def show_time(s):
    if s is None:
        return "-"
    if s >= 1.0:
        return "%.2f s" % s
    if s >= 1e-3:
        return "%.2f ms" % (s * 1e3)
    return "%.1f us" % (s * 1e6)


# A benchmark run several times reports aggregates of its repetitions: the one its label names
# (aggregate=<name>) stands for its rows, else the first of these that it reports (the fastest
# repetition, else the median).
PREFERRED_AGGREGATES = ("min", "median")


def preferred_aggregates(run):
    for part in (run.get("label") or "").split("|"):
        wanted = parse_label(part).get("aggregate")
        if wanted:
            return (wanted,) + PREFERRED_AGGREGATES
    return PREFERRED_AGGREGATES


def representative_runs(runs):
    """One run per benchmark: its preferred aggregate, else the fastest of its repetitions."""
    chosen, order = {}, []
    for run in runs:
        if run.get("error_occurred"):
            continue
        name = run.get("run_name", run["name"])
        kind = run.get("run_type", "iteration")
        preferred = preferred_aggregates(run)
        if kind == "aggregate":
            if run.get("aggregate_name") not in preferred:
                continue
            rank = preferred.index(run["aggregate_name"])
        elif kind == "iteration":
            rank = len(preferred)
        else:
            continue
        if name not in chosen:
            order.append(name)
        best = chosen.get(name)
        if best is None or rank < best[0] or (rank == best[0] and seconds(run) < seconds(best[1])):
            chosen[name] = (rank, run)
    # Repetitions shuffled among benchmarks end in any order: the table keeps the order the
    # benchmarks were registered in.
    runs = [chosen[name][1] for name in order]
    return sorted(runs, key=lambda run: (run.get("family_index", 0), run.get("per_family_instance_index", 0)))


def failed_runs(runs):
    """The benchmarks whose own check failed (SkipWithError), once each, with their message."""
    failed, seen = [], set()
    for run in runs:
        name = run.get("run_name", run["name"])
        if run.get("error_occurred") and name not in seen:
            seen.add(name)
            failed.append(run)
    return failed


def failed_rows(program, run):
    """The rows a failed benchmark declared, or its name when it failed before declaring them."""
    message = "failed: " + (run.get("error_message") or "no message").replace("|", "/")
    declared = [parse_label(part) for part in (run.get("label") or "").split("|")]
    declared = [keys for keys in declared if "row" in keys]
    if not declared:
        return [(program + ", " + run.get("run_name", run["name"]), "", message)]
    return [
        (keys["row"] + (" (its reference, " + keys.get("name", program) + ")" if keys.get("role") == "ref" else ""),
         keys.get("size", ""), message)
        for keys in declared
    ]


def main(argv):
    report = argv[1]
    ours, refs, bases = [], {}, []
    undeclared = []
    failures = []
    for path in argv[2:]:
        # "crashed=PROGRAM" names a program that failed (a crash, an abort): its rows may be missing.
        if path.startswith("crashed="):
            failures.append((path.split("=", 1)[1], "", "failed: the program did not end well; rows of it may be missing"))
            continue
        program = path.rsplit("/", 1)[-1].rsplit(".", 1)[0]
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError) as error:
            sys.stderr.write("bench-table: %s unreadable: %s\n" % (path, error))
            failures.append((program, "", "failed: its results are unreadable"))
            continue
        failed = failed_runs(data.get("benchmarks", []))
        for run in failed:
            failures.extend(failed_rows(program, run))
        # A benchmark that failed in any repetition stands for no time.
        failed_names = {run.get("run_name", run["name"]) for run in failed}
        runs = [run for run in data.get("benchmarks", []) if run.get("run_name", run["name"]) not in failed_names]
        for run in representative_runs(runs):
            # One run may declare several rows, separated by '|'.
            declared = [parse_label(part) for part in (run.get("label") or "").split("|")]
            declared = [keys for keys in declared if "row" in keys]
            if not declared:
                undeclared.append((program, run.get("run_name", run["name"]), seconds(run)))
            for keys in declared:
                keys["program"] = program
                keys["seconds"] = seconds(run)
                keys["run"] = run
                key = (keys["row"], keys.get("size", ""))
                if keys.get("role") == "ref":
                    refs[key] = keys
                elif keys.get("role") == "base":
                    bases.append(keys)
                else:
                    ours.append(keys)
    own = {(o["row"], o.get("size", "")): o for o in bases + ours}

    lines = [
        "| operation | size | ours | reference | reference's time | ratio | goal | met |",
        "| --- | --- | ---: | --- | ---: | ---: | ---: | --- |",
    ]
    for o in ours:
        size = o.get("size", "")
        ref_name, ref_s = "none declared", None
        if "refcounter" in o:
            value = o["run"].get(o["refcounter"])
            ref_name = o.get("name", o["refcounter"])
            ref_s = float(value) if value is not None and float(value) > 0 else None
        elif "budget" in o:
            ref_name = "time budget"
            ref_s = float(o["budget"])
            o.setdefault("goal", "1")
        elif "vs" in o:
            twin = own.get((o["vs"], o.get("vssize", size)))
            ref_name = "ours, " + o["vs"]
            ref_s = twin["seconds"] if twin else None
        elif (o["row"], size) in refs:
            ref = refs[(o["row"], size)]
            ref_name = ref.get("name", ref["program"])
            ref_s = ref["seconds"]
        ratio = o["seconds"] / ref_s if ref_s else None
        goal = float(o["goal"]) if "goal" in o else None
        if ratio is None:
            met = "no reference" if ref_name == "none declared" else "reference missing"
        elif goal is None:
            met = "no goal"
        elif ratio <= goal:
            met = "met"
        else:
            met = "short by %.0f%%" % max(1, round((ratio / goal - 1) * 100))
        lines.append(
            "| %s | %s | %s | %s | %s | %s | %s | %s |"
            % (
                o["row"],
                size,
                show_time(o["seconds"]),
                ref_name,
                show_time(ref_s),
                "%.2f" % ratio if ratio is not None else "-",
                "%gx" % goal if goal is not None else "-",
                met,
            )
        )
    # A failed check is a row of its own, never a row left out: the table says what failed.
    for row, size, message in failures:
        lines.append("| %s | %s | - | - | - | - | - | %s |" % (row, size, message))
    if undeclared:
        lines.append("")
        lines.append("Measured without a declared row (no reference):")
        lines.append("")
        lines.append("| program | benchmark | time |")
        lines.append("| --- | --- | ---: |")
        for program, name, s in undeclared:
            lines.append("| %s | %s | %s |" % (program, name, show_time(s)))
    text = "\n".join(lines) + "\n"
    with open(report, "w") as f:
        f.write(text)
    sys.stdout.write(text)
    for row, size, message in failures:
        sys.stderr.write("bench-table: %s%s %s\n" % (row, " (" + size + ")" if size else "", message))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
