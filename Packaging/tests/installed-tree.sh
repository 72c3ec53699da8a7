#!/usr/bin/env bash
# Installs the build into a scratch prefix, moves the installed tree elsewhere so that nothing
# can reach the build tree through a path written at install time, and runs the suite from
# there: every converter on the bundled sample, the job runner on a job, both GUI programs
# started offscreen and closed. Then builds the Debian package and checks its files and
# dependencies. Usage: installed-tree.sh <build-dir> <source-dir> <version>
set -euo pipefail
build="$1"
source="$2"
version="$3"
work="$(mktemp -d)"
# The programs started in the background, ended on every way out, a failure's too.
started=()
cleanup() {
  local pid
  for pid in "${started[@]}"; do
    kill -TERM "$pid" 2>/dev/null && { wait "$pid" 2>/dev/null || true; }
  done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/staged" >/dev/null
mv "$work/staged" "$work/prefix"
prefix="$work/prefix"
bin="$prefix/bin"

# Nothing in the installed tree may name the build tree: no RUNPATH, no library from there.
for program in "$bin"/*; do
  if readelf -d "$program" | grep -E 'R(UN)?PATH' | grep -q "$build"; then
    fail "$program keeps a RUNPATH into the build tree"
  fi
  if ldd "$program" | grep -q "not found"; then
    ldd "$program" | grep "not found" >&2
    fail "$program misses a library"
  fi
  if ldd "$program" | grep -q "$build"; then
    fail "$program loads a library from the build tree"
  fi
done

for data in JovGEOMENU.lang JovGEOMFRA.lang Jovalen3DENU.lang Jovalen3DFRA.lang Schemas/Jov3DExporter.xsd; do
  [ -f "$prefix/share/jov/$data" ] || fail "share/jov/$data is not installed"
done
# The 2D program's shipped data: the suite's pattern rule must take every one of its files.
for data in "$source"/JovGEOM/data/* Police.jov; do
  name="$(basename "$data")"
  [ "$name" = README.md ] && continue
  [ -f "$prefix/share/jov/$name" ] || fail "share/jov/$name is not installed"
done
for helper in SolidMesher MetafileReader AssetReader; do
  program="$prefix/libexec/jov/$helper/$helper"
  [ -x "$program" ] || fail "$helper is not installed"
  if ldd "$program" | grep -q "not found\|$build"; then
    ldd "$program" >&2
    fail "$program misses a library or loads one from the build tree"
  fi
done
# Plug-ins are code: with the suite's libraries, where the programs look for them beside
# themselves; no compiled file lies among the data.
[ -f "$prefix/lib/$(gcc -print-multiarch)/jov/plugins/9A6FA780-C745-41E9-ACA7-E558F09A5CD4.so" ] ||
  fail "the component generator is not installed in lib/<multiarch>/jov/plugins"
if find "$prefix/share" -type f -exec file {} + | grep -q ELF; then
  find "$prefix/share" -type f -exec file {} + | grep ELF >&2
  fail "compiled files are installed among the data"
fi
# The 3D program's solid library: the list, and every picture and model it names, each model one
# that assimp reads.
library="$prefix/share/jov/SolidLibrary"
[ -f "$library/SolidLibrary.xml" ] || fail "share/jov/SolidLibrary/SolidLibrary.xml is not installed"
xmllint --noout "$library/SolidLibrary.xml" || fail "the installed SolidLibrary.xml is no XML"
entries="$(xmllint --xpath 'count(/*/solid)' "$library/SolidLibrary.xml")"
[ "$entries" -ge 1 ] || fail "the installed solid library has no solid"
for index in $(seq 1 "$entries"); do
  image="$(xmllint --xpath "string(/*/solid[$index]/@imageFile)" "$library/SolidLibrary.xml")"
  asset="$(xmllint --xpath "string(/*/solid[$index]/@assetFile)" "$library/SolidLibrary.xml")"
  [ -s "$library/$image" ] || fail "the solid library's picture $image is not installed"
  [ -s "$library/$asset" ] || fail "the solid library's model $asset is not installed"
  assimp info "$library/$asset" >/dev/null || fail "assimp cannot read the solid library's $asset"
done
for page in Jov3DToOBJ Jov3DToSTL Jov3DToCollada Jov3DToFBX Jov3DToPDF3D Jov3DExporter; do
  [ -s "$prefix/share/man/man1/$page.1.gz" ] || fail "the manual page of $page is not installed"
done
desktop-file-validate "$prefix/share/applications/jovgeom.desktop" "$prefix/share/applications/jovalen3d.desktop"
xmllint --noout "$prefix/share/mime/packages/jov-suite.xml"

# The file types, as a desktop sees them once the databases are refreshed.
update-mime-database "$prefix/share/mime" >/dev/null
update-desktop-database "$prefix/share/applications" >/dev/null
mkdir -p "$work/home"
for pair in "application/x-jov-des3 jovalen3d.desktop" "application/x-jov-des jovgeom.desktop" \
            "image/vnd.dxf jovgeom.desktop"; do
  set -- $pair
  handler="$(env -i HOME="$work/home" PATH=/usr/bin:/bin XDG_DATA_HOME="$work/home/.local/share" \
             XDG_DATA_DIRS="$prefix/share:/usr/share" xdg-mime query default "$1")"
  [ "$handler" = "$2" ] || fail "$1 opens with '$handler', not $2"
done
cp "$source/samples/carton.des3" "$work/type-check.des3"
type="$(env -i HOME="$work/home" PATH=/usr/bin:/bin XDG_DATA_DIRS="$prefix/share:/usr/share" \
        xdg-mime query filetype "$work/type-check.des3")"
[ "$type" = "application/x-jov-des3" ] || fail "a .des3 file is taken for $type"

# A clean environment: no build-tree library path, a home of its own. env replaces itself with
# the program, so a program started in the background is the process that $! names (a shell
# function there would be a subshell of its own, and a signal to it would not reach the program).
clean=(env -i HOME="$work/home" PATH="$bin:/usr/bin:/bin" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
       XDG_DATA_DIRS="$prefix/share:/usr/share")
run() {
  "${clean[@]}" "$@"
}
mkdir -p "$work/home" "$work/out"
cp "$source/samples/carton.des3" "$work/out/carton.des3"
cd "$work/out"

convert() {
  local program="$1"
  shift
  run "$program" "$@" >"$program.log" 2>&1 || { cat "$program.log" >&2; fail "$program failed"; }
}
for program in JovGEOM Jovalen3D Jov3DToCollada Jov3DToFBX Jov3DToOBJ Jov3DToSTL Jov3DToPDF3D Jov3DExporter \
               JovMaterialReplacer JovAutoGenerator; do
  [ "$(run "$program" --version)" = "$program (jov-suite) $version" ] || fail "$program --version"
done
convert Jov3DToOBJ -i carton.des3 -o carton.obj
convert Jov3DToSTL -i carton.des3 -o carton.stl
convert Jov3DToCollada -i carton.des3 -o carton.dae
convert Jov3DToFBX -i carton.des3 -o carton.fbx -v 1
convert Jov3DToFBX -i carton.des3 -o carton-binary.fbx -v 0
convert Jov3DToPDF3D --input carton.des3 --output carton.pdf --openFile 0
qpdf --check carton.pdf >/dev/null || fail "qpdf rejects carton.pdf"
for file in carton.obj carton.stl carton.dae carton.fbx carton-binary.fbx; do
  [ -s "$file" ] || fail "$file was not written"
  assimp info "$file" >/dev/null || fail "assimp cannot read $file"
done

cat > job.xml <<JOB
<?xml version="1.0" encoding="utf-8"?>
<Job xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns="http://jovsuite.example/Jov3DExporter">
  <Pathes>
    <PathItem pathID="FID-1" path="$work/out/carton.des3" type="FILE"/>
    <PathItem pathID="FID-2" path="$work/out/job.stl" type="FILE"/>
  </Pathes>
  <Tasks>
    <Task xsi:type="Task_DES3_TO_STL" id="TID-1" assemblyId="0" defaultTime="1">
      <Dependencies/>
      <Inputs><PathRef pathID="FID-1" role="input des3" deleteAfterUsing="false"/></Inputs>
      <Outputs><PathRef pathID="FID-2" role="output stl"/></Outputs>
    </Task>
  </Tasks>
</Job>
JOB
run Jov3DExporter -t job.xml >job.log 2>&1 || { cat job.log >&2; fail "the job runner failed"; }
assimp info job.stl >/dev/null || fail "the job's STL does not read"

# The GUI programs start, keep running, and end when asked to.
for program in JovGEOM Jovalen3D; do
  "${clean[@]}" "$program" >"$program.log" 2>&1 &
  pid=$!
  started+=("$pid")
  sleep 4
  kill -0 "$pid" 2>/dev/null || { cat "$program.log" >&2; fail "$program did not keep running"; }
  kill -TERM "$pid"
  wait "$pid" || true
  started=()
  if grep -qi "not found\|cannot\|could not" "$program.log"; then
    cat "$program.log" >&2
    fail "$program complained at start-up"
  fi
done

# The 3D program in French finds its language file and the exporter's schema in the data folder
# of the moved tree: it names each file it loads or misses in its log.
mkdir -p "$work/tmp3d"
env -i HOME="$work/home" PATH="$bin:/usr/bin:/bin" QT_QPA_PLATFORM=offscreen LC_ALL=fr_FR.UTF-8 LANGUAGE=fr \
    TMPDIR="$work/tmp3d" XDG_DATA_DIRS=/usr/share Jovalen3D >Jovalen3D-fr.log 2>&1 &
pid=$!
started+=("$pid")
sleep 4
kill -0 "$pid" 2>/dev/null || { cat Jovalen3D-fr.log >&2; fail "Jovalen3D did not keep running in French"; }
kill -TERM "$pid"
wait "$pid" || true
started=()
journal="$work/tmp3d/Jovalen3D.log"
[ -f "$journal" ] || fail "Jovalen3D wrote no log"
if grep -q "was not found" Jovalen3D-fr.log "$journal"; then
  cat Jovalen3D-fr.log "$journal" >&2
  fail "Jovalen3D misses a data file"
fi
grep -qF "Language file: $prefix/share/jov/Jovalen3DFRA.lang" "$journal" ||
  { cat "$journal" >&2; fail "Jovalen3D did not load its French language file from share/jov"; }

# The 2D program's metafile reader, as the program starts it: a picture with text (Qt's fonts on
# the offscreen platform) on its input, the memory limit its argument.
for picture in text.wmf text.emf; do
  run "$prefix/libexec/jov/MetafileReader/MetafileReader" 536870912 \
    <"$source/Platform/MetafilePicture/tests/data/$picture" >/dev/null || fail "the installed MetafileReader refuses $picture"
done

# The 3D program's asset reader, as the import starts it: a model named by its path.
run "$prefix/libexec/jov/AssetReader/AssetReader" 536870912 "$source/Jov3D/tests/data/SolidLibrary/assets/bottle.obj" ||
  fail "the installed AssetReader refuses bottle.obj"

# The Debian package: its files and what it depends on.
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb="$(ls "$work/package"/jov-suite_*.deb)"
files="$(dpkg-deb -c "$deb")"
for path in ./usr/bin/JovGEOM ./usr/bin/Jovalen3D ./usr/bin/Jov3DToOBJ ./usr/share/jov/JovGEOMENU.lang \
            ./usr/share/jov/SolidLibrary/SolidLibrary.xml ./usr/libexec/jov/MetafileReader/MetafileReader \
            ./usr/libexec/jov/AssetReader/AssetReader \
            ./usr/share/applications/jovalen3d.desktop ./usr/share/mime/packages/jov-suite.xml \
            ./usr/share/icons/hicolor/scalable/apps/jovgeom.svg ./usr/share/man/man1/Jov3DToOBJ.1.gz; do
  grep -q " $path\$" <<<"$files" || fail "the package lacks $path"
done
depends="$(dpkg-deb -f "$deb" Depends)"
for dependency in libqt6widgets6 libassimp5 libc6; do
  grep -q "$dependency" <<<"$depends" || fail "the package does not depend on $dependency: $depends"
done
echo "installed tree and package: ok ($(basename "$deb"))"
