#!/usr/bin/env bash
# The editor program itself, on the offscreen platform with empty user
# folders: a normal run is still running after 5 seconds; a thumbnail run of a
# page ends with status 0 (within 30 seconds, room for slow sanitizer builds) and leaves every folder as it was
# (told to, it writes its picture as a PNG file and nothing else).
# Usage: programa.sh <program> <page file>
set -u
programa=$1
pagina=$2
tmp=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
mkdir -p "$tmp/config" "$tmp/data" "$tmp/run" "$tmp/arbol/prog" "$tmp/docs"
# A copy of the program, so that its data folder (its own folder) starts
# empty but for the libraries it loads; the build tree's other folders beside
# it, where its linked libraries are found relative to it.
construccion=$(cd "$(dirname "$programa")/.." && pwd)
for d in "$construccion"/*/; do
  n=$(basename "$d")
  [ "$n" = Pictaro15 ] || ln -s "$d" "$tmp/arbol/$n"
done
cp "$programa" "$tmp/arbol/prog/Pictaro15"
# The libraries the program loads by name, beside it as in an install.
for b in libpictaro15_editor.so libpictaro15_imagenes.so; do
  ln -s "$(dirname "$programa")/$b" "$tmp/arbol/prog/$b"
done
cp "$pagina" "$tmp/docs/001.PAN"
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=offscreen
falla() { echo "FAIL: $*" >&2; exit 1; }

estado() { (cd "$tmp" && find config data run arbol/prog docs | sort); }
antes=$(estado)
timeout 30 "$tmp/arbol/prog/Pictaro15" ::Thumb:: "$tmp/docs/001.PAN" >"$tmp/miniatura.log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || { cat "$tmp/miniatura.log" >&2; falla "thumbnail run ended with status $rc"; }
despues=$(estado)
[ "$antes" = "$despues" ] || { diff <(echo "$antes") <(echo "$despues") >&2; falla "the thumbnail run left a trace"; }

# Told where to put its picture, a thumbnail run writes it as a PNG file there.
mkdir -p "$tmp/miniatura"
PX15_THUMBNAIL_FILE="$tmp/miniatura/001.png" timeout 30 "$tmp/arbol/prog/Pictaro15" ::Thumb:: "$tmp/docs/001.PAN" \
  >"$tmp/miniatura.log" 2>&1 || { cat "$tmp/miniatura.log" >&2; falla "thumbnail run to a file failed"; }
[ "$(head -c 4 "$tmp/miniatura/001.png" | od -An -tx1 | tr -d ' \n')" = 89504e47 ] || falla "no PNG picture written"
[ "$antes" = "$(estado)" ] || falla "the thumbnail run to a file left a trace"

"$tmp/arbol/prog/Pictaro15" >"$tmp/normal.log" 2>&1 &
pid=$!
sleep 5
kill -0 "$pid" 2>/dev/null || { cat "$tmp/normal.log" >&2; falla "the editor ended within 5 seconds"; }
[ -e "$tmp/run/Mutex_PICTARO15" ] || falla "no lock file in the runtime folder"
echo "ok"
