#!/usr/bin/env python3
"""Writes the 3D program's toolbar icons (icons/<command id>.svg): one line-art set on a 24 x 24
grid, dark strokes without fill, an accent colour for what the command adds or changes."""
import os

INK = "#27425e"
ACCENT = "#d2691e"

def svg(*parts):
    body = "".join(parts)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" '
            'fill="none" stroke="%s" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round">%s</svg>\n'
            % (INK, body))

def p(d, colour=None, width=None):
    extra = ' stroke="%s"' % colour if colour else ""
    extra += ' stroke-width="%s"' % width if width else ""
    return '<path d="%s"%s/>' % (d, extra)

def c(x, y, r, colour=None, fill=False):
    extra = ' stroke="%s"' % colour if colour else ""
    if fill:
        extra += ' fill="%s"' % (colour or INK)
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (x, y, r, extra)

def t(text, x=12, y=17, size=8, colour=INK):
    return ('<text x="%s" y="%s" font-family="sans-serif" font-size="%s" text-anchor="middle" '
            'fill="%s" stroke="none" font-weight="bold">%s</text>' % (x, y, size, colour, text))

# Shared pieces.
SHEET = p("M6 3h8l4 4v14H6z M14 3v4h4")
BOX = p("M4 8l8-4 8 4v9l-8 4-8-4z M4 8l8 4 8-4 M12 12v9")
FLAT = p("M3 9h6v6H3z M9 9h6v6H9z M15 9h6v6h-6z M9 3h6v6H9z M9 15h6v6H9z")
PLUS = p("M17 15v6 M14 18h6", ACCENT, 2)
ARROW_DOWN = p("M12 3v10 M8 9l4 4 4-4", ACCENT, 2)
EXPORT = p("M15 4h5v5 M20 4l-8 8", ACCENT, 2) + p("M18 14v6H4V6h6")

icons = {
    # Standard
    57600: svg(SHEET, PLUS),
    57601: svg(p("M3 7h6l2 2h10v10H3z M3 11h18")),
    57603: svg(p("M4 4h13l3 3v13H4z M8 4v5h8V4 M8 20v-6h8v6")),
    # Solid creation
    33004: svg(p("M4 5h4v15H4z M9 5h4v15H9z"), p("M15 6l4-1 2 14-4 1z", ACCENT)),
    32802: svg(BOX, ARROW_DOWN),
    32803: svg(FLAT, p("M15 9l4-4", ACCENT)),
    32804: svg(p("M12 3v18", ACCENT), p("M8 5c-3 3-3 11 0 14 M16 5c3 3 3 11 0 14"), p("M9 5h6 M9 19h6")),
    32805: svg(p("M4 14h8v6H4z M4 14l5-5h8l-5 5 M12 20l5-5V9"), p("M17 4v4 M15 6h4", ACCENT, 2)),
    32867: svg(p("M3 6h5v5H3z M10 6h5v5h-5z M17 6h4v5h-4z M3 14h5v5H3z M10 14h5v5h-5z"), p("M17 14h4v5h-4z", ACCENT)),
    32870: svg(p("M3 7h7v10H3z"), p("M14 7h7v10h-7z", ACCENT), p("M12 4v16", ACCENT)),
    32843: svg(p("M3 5h7v14H3z M14 5h7v14h-7z"), p("M6 12h12 M15 9l3 3-3 3", ACCENT, 2)),
    # 2D tools
    32934: svg(p("M6 3l12 9-6 1-3 6z")),
    32968: svg(p("M3 3h18v14H3z", None, "1"), p("M14 12l6 5-3 .5-1.5 3z", ACCENT)),
    32935: svg(p("M5 7h14 M9 7V4h6v3 M7 7l1 13h8l1-13"), p("M10 11v6 M14 11v6", ACCENT)),
    32936: svg(p("M4 19L20 5"), c(4, 19, 1.5, ACCENT, True), c(20, 5, 1.5, ACCENT, True)),
    32937: svg(p("M3 18l5-10 5 7 8-11"), c(8, 8, 1.2, ACCENT, True), c(13, 15, 1.2, ACCENT, True)),
    32938: svg(p("M4 6h16v12H4z"), c(4, 6, 1.2, ACCENT, True), c(20, 18, 1.2, ACCENT, True)),
    32939: svg(c(12, 12, 8), c(12, 12, 1.2, ACCENT, True)),
    32940: svg(p("M4 16a8 8 0 0 1 16 0"), p("M12 16l5-6", ACCENT), c(12, 16, 1.2, ACCENT, True)),
    32941: svg(p("M4 17a8.5 8.5 0 0 1 16 0"), c(4, 17, 1.2, ACCENT, True), c(12, 8.5, 1.2, ACCENT, True),
               c(20, 17, 1.2, ACCENT, True)),
    32942: svg(p("M4 20V10l6-6h10"), p("M4 10l6-6", ACCENT, 2)),
    32943: svg(p("M4 20V12a8 8 0 0 1 8-8h8"), p("M4 12a8 8 0 0 1 8-8", ACCENT, 2)),
    32944: svg(p("M3 12h18"), p("M9 6l6 12 M15 6L9 18", ACCENT)),
    32945: svg(p("M3 8h8 M13 16h8"), p("M11 8c4 0 -2 8 2 8", ACCENT)),
    32949: svg(p("M3 4h7v7H3z M14 13h7v7h-7z"), p("M10 8h4v5 M12 11l2 2 2-2", ACCENT)),
    32950: svg(p("M3 8h18"), p("M3 16h3 M9 16h3 M15 16h3", ACCENT, 2)),
    32946: svg(p("M4 20l4-1 11-11-3-3L5 16z M14 7l3 3"), p("M4 20l4-1-3-3z", ACCENT)),
    32951: svg(p("M3 6h7v7H3z M8 11h7v7H8z"), PLUS),
    32952: svg(p("M12 4l9 4-9 4-9-4z M3 12l9 4 9-4"), PLUS),
    57643: svg(p("M9 14L4 9l5-5 M4 9h10a6 6 0 0 1 0 12h-3")),
    57644: svg(p("M15 14l5-5-5-5 M20 9H10a6 6 0 0 0 0 12h3")),
    32963: svg(p("M3 12h18", None, 2.5)),
    32964: svg(p("M3 6h7v7H3z M8 11h7v7H8z")),
    32966: svg(p("M12 4l9 4-9 4-9-4z M3 12l9 4 9-4 M3 16l9 4 9-4")),
    # 3D tools
    32828: svg(FLAT),
    32807: svg(BOX),
    32793: svg(p("M4 8l8-4 8 4v9l-8 4-8-4z M4 8l8 4 8-4 M12 12v9 M4 17l8-5 8 5", None, "1")),
    32799: svg('<path d="M4 8l8-4 8 4v9l-8 4-8-4z" fill="%s" stroke="%s"/>' % ("#9fb6cc", INK)),
    32921: svg('<path d="M4 8l8-4 8 4v9l-8 4-8-4z" fill="%s"/>' % "#9fb6cc", p("M4 8l8 4 8-4 M12 12v9")),
    32923: svg(p("M4 8l8-4 8 4v9l-8 4-8-4z M4 8l8 4 8-4 M12 12v9"), p("M4 17l8-5 8 5 M12 4v8", ACCENT, "1")),
    32995: svg(p("M3 6h6v12H3z M15 6h6v12h-6z"), p("M10 12h4 M12 10l2 2-2 2", ACCENT, 2)),
    32996: svg(p("M4 18V8 M20 18V8"), p("M4 12h16 M7 9l-3 3 3 3 M17 9l3 3-3 3", ACCENT)),
    32836: svg(FLAT, p("M9 9v6 M15 9v6", ACCENT, 2)),
    32837: svg(BOX, p("M2 2h20v20H2z", ACCENT, "1")),
    32796: svg(BOX, p("M3 14l18-6", ACCENT, 2)),
    32795: svg(BOX, p("M2 13h20l-3 3H5z", ACCENT)),
    32845: svg(BOX, p("M4 22h16", ACCENT, 2)),
    32931: svg(p("M20 8H6 M9 5L6 8l3 3 M4 16h14 M15 13l3 3-3 3")),
    32932: svg(p("M20 8H6 M9 5L6 8l3 3"), p("M4 16h14 M15 13l3 3-3 3", ACCENT)),
    32970: svg(p("M5 19V5 M5 19h14"), p("M5 19l9-9", ACCENT, 2), c(5, 19, 1.5, ACCENT, True)),
    32997: svg(BOX, c(19, 19, 3, ACCENT)),
    32998: svg(BOX, c(17, 19, 2.5, ACCENT), c(21, 16, 2, ACCENT)),
    # Export
    32787: svg(FLAT, EXPORT.replace("M18 14v6H4V6h6", "")),
    32885: svg(EXPORT, t("PDF", 11, 17, 6.5)),
    32872: svg(EXPORT, t("STL", 11, 17, 6.5)),
    32973: svg(EXPORT, t("DAE", 11, 17, 6.5)),
    32999: svg(EXPORT, t("FBX", 11, 17, 6.5)),
    33003: svg(EXPORT, t("OBJ", 11, 17, 6.5)),
    32969: svg(p("M7 2h10v20H7z M11 19h2"), p("M9 9l3-2 3 2v4l-3 2-3-2z M9 9l3 2 3-2 M12 11v4", ACCENT, "1")),
    33000: svg(p("M12 16V4 M8 8l4-4 4 4"), p("M4 14v6h16v-6", ACCENT)),
    33002: svg(p("M12 16V4 M8 8l4-4 4 4"), p("M4 18h16", ACCENT, 2)),
    32919: svg(p("M3 6h13v12H3z M16 10l5-3v10l-5-3")),
    32830: svg(p("M8 4h8v3H8z M6 5H4v16h16V5h-2"), p("M8 12h8 M8 16h5", ACCENT)),
    32822: svg(p("M3 5h18v14H3z"), p("M3 17l5-6 4 4 3-3 6 5", ACCENT), c(16, 9, 1.5)),
    32990: svg(c(9, 12, 5), c(15, 12, 5, ACCENT)),
    # View
    32808: svg(p("M3 8V3h5 M16 3h5v5 M21 16v5h-5 M8 21H3v-5"), p("M8 8h8v8H8z", ACCENT)),
    32810: svg(p("M5 19V5 M5 19h14"), t("XY", 14, 13, 7, ACCENT)),
    32811: svg(p("M5 19V5 M5 19h14"), t("YZ", 14, 13, 7, ACCENT)),
    32812: svg(p("M5 19V5 M5 19h14"), t("ZX", 14, 13, 7, ACCENT)),
    32813: svg(p("M12 12V3 M12 12l-8 5 M12 12l8 5"), p("M8 6l4-2 4 2v5l-4 2-4-2z", ACCENT, "1")),
    32956: svg(p("M4 7h10v10H4z M8 3h10v10 M4 7l4-4 M14 7l4-4 M14 17l4-4")),
    32954: svg(p("M3 6l10-2v16L3 18z M13 4l8 4v8l-8 4")),
    32989: svg(p("M3 4h18v16H3z M12 4v16")),
}

def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(folder, exist_ok=True)
    for command, text in sorted(icons.items()):
        with open(os.path.join(folder, "%d.svg" % command), "w", encoding="utf-8") as out:
            out.write(text)

if __name__ == "__main__":
    main()
