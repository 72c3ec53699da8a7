#!/bin/sh
# The bitmap resource of the image store tests: 3 x 2 white pixels, compiled in as ":/bitmaps/101".
set -e
cd "$(dirname "$0")"
mkdir -p bitmaps
convert -size 3x2 xc:white bitmaps/101.png
