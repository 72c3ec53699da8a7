#!/usr/bin/env bash
# Writes the asset import target's seeds into tests/fuzz/AssetImport: a format byte (0 OBJ, 1 STL, 2 PLY,
# 3 COLLADA, 4 FBX), then the file. The converted ones are the small test design as our converters
# write it; the hand-made ones are the asset loader's fixtures (tests/data/assets/make_assets.py).
# nested-instances.dae is a finding kept as it is (nodes that each instance the one before twice:
# gigabytes for Assimp), which this script leaves in place.
# Usage: make_asset_seeds.sh <folder of the converters>
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")/../fuzz/AssetImport" && pwd)"
root="$(cd "$here/../../../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
design="$root/JovTools/tests/fuzz/DesLoader/design.des3"
"$bin/Jov3DToOBJ" -i "$design" -o "$work/design.obj" >/dev/null
"$bin/Jov3DToSTL" -i "$design" -o "$work/design.stl" >/dev/null
"$bin/Jov3DToCollada" -i "$design" -o "$work/design.dae" >/dev/null
"$bin/Jov3DToFBX" -i "$design" -o "$work/design-binary.fbx" -v 0 >/dev/null
"$bin/Jov3DToFBX" -i "$design" -o "$work/design-ascii.fbx" >/dev/null
/usr/bin/python3 "$root/Jov3D/tests/data/assets/make_assets.py" "$work/hand"
seed() { { printf "\\x$(printf %02x "$1")"; cat "$2"; } >"$here/$3"; }
seed 0 "$work/design.obj" converted.obj
seed 1 "$work/design.stl" converted.stl
seed 3 "$work/design.dae" converted.dae
seed 4 "$work/design-binary.fbx" converted-binary.fbx
seed 4 "$work/design-ascii.fbx" converted-ascii.fbx
seed 0 "$work/hand/models/box.obj" box.obj
seed 1 "$work/hand/models/tetra.stl" tetra.stl
seed 2 "$work/hand/models/mixed.ply" mixed.ply
seed 3 "$work/hand/models/pair.dae" pair.dae
