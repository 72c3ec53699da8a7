#!/usr/bin/env python3
"""Writes the index by subsystem at the top of docs/decisions.md, made from its section headings
("## ..."), so that a newcomer finds a decision without reading the file whole. The index lies
between the two marker lines; everything else is left as it is. Run it again after adding a
section. Usage: scripts/decisions-index.py [--check]  (--check: fail when the index is stale)."""
import re
import sys
from pathlib import Path

BEGIN = "<!-- index by subsystem: written by scripts/decisions-index.py from the headings -->"
END = "<!-- end of the index -->"

# The subsystems, in the order the index lists them.
SUITE = "The suite as a whole: build, tests, packaging, shared platform code"
APP3D = "3D program (Jovalen3D): windows, views, dialogs, exports"
LIB3D = "3D side libraries: geometry, entity model, topology, design files"
FILES2D = "2D program (JovGEOM): drawing files, import and export"
INPUT2D = "2D program: interactive input, tools and editing"
PROD2D = "2D program: production (poses, imposition, profiles, hatches, statistics)"
SHELL2D = "2D program: shell, main window, commands and dialogs"
KERNEL2D = "2D program: drawing kernel, database, output engine, texts, dimensions, parametric designs"
GROUPS = [SUITE, APP3D, LIB3D, FILES2D, INPUT2D, PROD2D, SHELL2D, KERNEL2D]

# A heading goes to the group of the first rule whose pattern it matches (case aside) and whose
# exception it does not.
TWO_D = r"2d program|jovgeom|\(2d"
RULES = [
    (SUITE, r"build and layout|build hygiene|^tests$|installed tree|both programs|one home|outside parsers|"
            r"guarded reads|random sessions|random-session|program to program|^programs$|shipped data|"
            r"^pixels$|xml dom|run-length|core in layers", None),
    (APP3D, r"jovalen3d|3d program|3d view|3d document|3d window|3d pick|export console|shape sheet|"
            r"solid step|pdf export dialog|export format pages|import solids|model tree|shape creation|"
            r"asset import|document templates|solid names|step count|a clear tells|3d converters", TWO_D),
    (LIB3D, r"types and geometry|entity model|jobs, listeners|^files$|topology|segment graph|arrangement|"
            r"straight chains|graph passes|solid deletion|design file|bounded splitting|foldable state",
     TWO_D),
    (SHELL2D, r"\bdialogs?\b(?! preview)", None),
    (PROD2D, r"\bposes?\b(?! rows)|imposition|profile|hatch|bridge|statistic|board format|die-board", None),
    (FILES2D, r"dxf|cf2|v8|ddes2|hpgl|import|export|metafile|xml|iges|structure file|save|reader|"
              r"outputs|batch|plotter port|sub-drawing loading|work folder|block", None),
    (INPUT2D, r"input|tablet|digiti|tool|snap|selection|pick|move and copy|construction|fillet|"
              r"edit commands|explosion|explode|clipping|stretch|scale|rotation|cut at intersections|"
              r"clean-up|cleaning|connect ends|curve|bezier|singular point|entity ends|pose rows|"
              r"deleting, retyping|joining overlapping|mirror|component editor", None),
    (SHELL2D, r"shell|document|application|main frame|command table|command bar|sheet|options|window|"
              r"view|catalogue|questionnaire|question order|page set-up|combo|panel|attribute|splash|"
              r"screen list|frames of a large|rough edges", None),
    (KERNEL2D, r"kernel|output engine|drawing|database|text|dimension|parametric|formula|parameter|undo|"
               r"sub-drawing|pictures", None),
]


def anchor(heading, seen):
    """The anchor a Markdown renderer gives the heading: lower case, punctuation dropped, blanks as
    hyphens; a repeated one gets -1, -2, ..."""
    text = re.sub(r"[^\w\- ]", "", heading.lower()).replace(" ", "-")
    count = seen.get(text, 0)
    seen[text] = count + 1
    return text if count == 0 else f"{text}-{count}"


def split(lines):
    """The file without its index, and where the index goes (after the opening paragraphs)."""
    if BEGIN in lines:
        start = lines.index(BEGIN)
        end = lines.index(END, start)
        body = lines[:start] + lines[end + 1:]
        while start < len(body) and body[start] == "":
            del body[start]
        return body, start
    first = next(i for i, line in enumerate(lines) if line.startswith("## "))
    return lines, first


def index(body):
    seen = {}
    groups = {name: [] for name in GROUPS}
    other = []
    for line in body:
        if not line.startswith("## "):
            continue
        heading = line[3:].strip()
        link = f"[{heading}](#{anchor(heading, seen)})"
        plain = heading.replace("`", "")
        for group, pattern, unless in RULES:
            if re.search(pattern, plain, re.IGNORECASE) and not (unless and re.search(unless, plain, re.IGNORECASE)):
                groups[group].append(link)
                break
        else:
            other.append(link)
    out = [BEGIN, "## Index by subsystem", "",
           "Made from the section headings by `scripts/decisions-index.py`; run it again after adding a "
           "section (scripts/test checks that it is current).", ""]
    for name, links in list(groups.items()) + [("Other", other)]:
        if links:
            out.append(f"**{name}**")
            out.append("")
            out.extend(f"- {link}" for link in links)
            out.append("")
    out.append(END)
    out.append("")
    return out


def main():
    path = Path(__file__).resolve().parent.parent / "docs" / "decisions.md"
    text = path.read_text(encoding="utf-8")
    body, at = split(text.split("\n"))
    made = "\n".join(body[:at] + index(body) + body[at:])
    if "--check" in sys.argv[1:]:
        if made != text:
            print("docs/decisions.md: the index is not that of the headings; run scripts/decisions-index.py")
            return 1
        return 0
    if made != text:
        path.write_text(made, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
