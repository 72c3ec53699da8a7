#!/usr/bin/env bash
# Writes the metafile fixtures and fuzz seeds with outside writers: Inkscape (Debian's inkscape)
# exports picture.svg and text.svg as WMF and EMF, pstoedit (scripts/setup) turns picture.ps into
# EMF.
# Usage: Platform/MetafilePicture/tests/data/make_metafiles.sh   (run from anywhere)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fuzz="$here/../fuzz"
mkdir -p "$fuzz/Wmf" "$fuzz/Emf"
cd "$here"
inkscape picture.svg --export-filename=picture.wmf 2>/dev/null
inkscape picture.svg --export-filename=picture.emf 2>/dev/null
# A seed only: libemf2svg places this writer's drawing outside the picture's bounds.
pstoedit -q -f emf picture.ps pstoedit.emf
inkscape text.svg --export-filename=text.wmf 2>/dev/null
inkscape text.svg --export-filename=text.emf 2>/dev/null
cp picture.wmf "$fuzz/Wmf/picture.wmf"
cp text.wmf "$fuzz/Wmf/text.wmf"
cp picture.emf "$fuzz/Emf/picture.emf"
cp pstoedit.emf "$fuzz/Emf/pstoedit.emf"
cp text.emf "$fuzz/Emf/text.emf"
