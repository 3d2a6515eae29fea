#!/usr/bin/env bash
# The same commit builds to the same bytes. Two copies of this tree as it stands, in two
# folders of other names and depths, build the Debian packages (`make package`) and the
# Windows ones (`make windows`) side by side: the first with the umask 022, the time of
# its commit taken from git and the clock in UTC; the second with the umask 077, its
# files dated years back, SOURCE_DATE_EPOCH given, another time zone and locale, and,
# when this runs as root, as another user. Every artefact of the one is then compared
# byte for byte with the other's: the Debian package and its debug package, the setup
# program, the zip, each Windows program, each unstripped Linux program, and the
# SHA256SUMS beside them, which must also hold for what they list. diffoscope, where it
# is installed, names what differs; cmp and a listing otherwise.
# Arguments: [jobs]
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd -P)
jobs=${1:-4}
work=$(mktemp -d "${TMPDIR:-/tmp}/teewise-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
started=$(date +%s)

first=$work/teewise
second=$work/elsewhere/a-longer-folder-name/tw
epoch=$("$source/tools/source-date-epoch" "$source")

# A copy of the files of the tree as they stand, tracked or not yet, the ignored ones
# (builds among them) left out; made under the umask given, so that it sets their modes.
# The first copy lies over a clone of the history, so that the last commit's time comes
# from git; the second has no history and is given the time.
tree_files() {
  if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
      xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh)
  else
    (cd "$source" && find . -path ./build -prune -o -type f -print0)
  fi
}
copy_tree() {
  local to=$1 umask=$2
  (umask "$umask" && mkdir -p "$to" && tree_files | (cd "$source" && tar --null -T - -cf -) |
    tar -C "$to" --no-same-permissions -xf -)
}
if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
  git clone --quiet --shared --no-checkout "$source" "$first"
  git -C "$first" update-ref --no-deref HEAD "$(git -C "$source" rev-parse HEAD)"
fi
copy_tree "$first" 022
copy_tree "$second" 077
(cd "$second" && find . -exec touch -h -d '2001-02-03 04:05:06' {} +)
[[ $("$first/tools/source-date-epoch" "$first") == "$epoch" ]] || fail "the first copy's last commit is not this tree's"

# Each copy's two builds run at once, sharing the jobs given.
share=$((jobs / 4 > 0 ? jobs / 4 : 1))
as_other_user=()
second_user=$(id -un)
if [[ $(id -u) -eq 0 ]] && id nobody >/dev/null 2>&1; then
  chmod 0711 "$work" "$work/elsewhere" "$work/elsewhere/a-longer-folder-name"
  chown -R nobody: "$second"
  as_other_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups env HOME="$second")
  second_user=nobody
  # A temporary folder that only its owner may enter leaves the second build to this user.
  if ! "${as_other_user[@]}" test -w "$second/CMakeLists.txt"; then
    chown -R "$(id -u):$(id -g)" "$second"
    as_other_user=()
    second_user=$(id -un)
    echo "note: nobody cannot reach $work; the second build runs as $(id -un) too" >&2
  fi
fi
build() {
  local tree=$1 target=$2
  shift 2
  (cd "$tree" && "$@" make "$target" SKIP_PACKAGES=1 JOBS="$share" >"$work/${tree##*/}-$target.log" 2>&1) ||
    fail "make $target in $tree: $(tail -n 30 "$work/${tree##*/}-$target.log")"
}
pids=()
for target in package windows; do
  (umask 022 && build "$first" "$target" env -u SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C) &
  pids+=($!)
  (umask 077 && build "$second" "$target" "${as_other_user[@]}" env SOURCE_DATE_EPOCH="$epoch" \
    TZ=Pacific/Auckland LC_ALL=C.UTF-8) &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
((failed == 0)) || fail "a build failed"

version=$(sed -n 's/^project(teewise VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
artefacts=(
  "build/packages/teewise_${version}_amd64.deb" "build/packages/teewise-dbgsym_${version}_amd64.deb"
  build/packages/SHA256SUMS
  "build/windows/teewise-${version}-windows-x64-setup.exe" "build/windows/teewise-${version}-windows-x64.zip"
  build/windows/SHA256SUMS
  build/windows/bin/MODS.exe build/windows/bin/MODC.exe build/windows/bin/MODD.exe
  build/bin/MODS build/bin/MODC build/bin/MODD build/bin/LPTPDF
)
for folder in build/packages build/windows; do
  for tree in "$first" "$second"; do
    (cd "$tree/$folder" && sha256sum --quiet -c SHA256SUMS) || fail "$tree/$folder/SHA256SUMS does not hold"
  done
done
differing=()
for artefact in "${artefacts[@]}"; do
  for tree in "$first" "$second"; do
    [[ -s $tree/$artefact ]] || fail "no $artefact in $tree"
  done
  cmp -s "$first/$artefact" "$second/$artefact" || differing+=("$artefact")
done
if ((${#differing[@]} > 0)); then
  for artefact in "${differing[@]}"; do
    echo "--- $artefact differs between the two builds:" >&2
    if command -v diffoscope >/dev/null; then
      diffoscope --no-progress --text - "$first/$artefact" "$second/$artefact" 2>&1 | head -n 120 >&2 || true
    else
      cmp "$first/$artefact" "$second/$artefact" >&2 || true
      cmp -l "$first/$artefact" "$second/$artefact" 2>/dev/null | wc -l | sed 's/$/ bytes differ/' >&2
    fi
  done
  fail "${#differing[@]} of ${#artefacts[@]} artefacts differ: ${differing[*]}"
fi
echo "ok: ${#artefacts[@]} artefacts the same in both builds, the second as $second_user ($(($(date +%s) - started)) s)"
