#!/usr/bin/env bash
# Runs two builds of the engine on the same families and compares every
# record and result variable they store, byte for byte.  A check for a change
# that must not change any output (a faster reader, a new store layer): run
# it with the engine built before the change and the one built after.
#
#   tools/compare_outputs.sh OLD_CALCENGINE NEW_CALCENGINE [FLATDATA] [MAKESETUP]
#
# The families are the bundled samples and every fixture folder of
# tests/fixtures holding member1.markup: each folder is run once with its
# applicant alone and, when it has more members, once with all of them in
# file order (applicant, spouse, dependants), in test mode on a fixed day.
# Prints one line per family that differs and a count at the end; exits 1
# when any differs.
set -euo pipefail
cd "$(dirname "$0")/.."
old=$(realpath "$1")
new=$(realpath "$2")
flatdata=$(realpath "${3:-build/flatdata}")
makesetup=$(realpath "${4:-build/makesetup}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Stores the members of folder in a new store at dir, with a setup of federal
# test transmissions on channel 1.
prepare() {
  local folder=$1 dir=$2
  mkdir -p "$dir/log"
  for f in "$folder"/member*.markup; do
    local member
    member=$(basename "$f" .markup)
    "$flatdata" "$dir" put 22 "${member#member}" 0 "$f"
  done
  "$makesetup" "$dir/ZK#SETUP" StationCode=CMPR VersionNumber=1001 TaxYear=2005 EngineLanguage=E \
    EfileChannel=1 FilerNumberText=12345 SetupFlags=1 TestTransmission=T FederalEfileSetUp=1 \
    DefaultFederalFiling=1 >/dev/null
}

# Everything a store holds: each record's bytes as hex and each member's
# result variables.  The cover page names the time the engine was built,
# which differs between any two builds: it is masked.
dump() {
  local dir=$1
  "$flatdata" "$dir" list | while read -r file key plan _; do
    echo "record $file $key $plan"
    "$flatdata" "$dir" get "$file" "$key" "$plan" |
      LC_ALL=C sed -E 's/compiled: [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}/compiled: (build time)/g' |
      od -An -tx1 -v
  done
  for key in $(seq 1 12); do "$flatdata" "$dir" vars "$key" 0 2>/dev/null || true; done
}

run() {
  local engine=$1 dir=$2
  shift 2
  (cd "$dir" && CALCENGINE_NOW=2006-03-01T10:00:07 "$engine" TEST "$dir" "$@" >/dev/null 2>&1) || true
}

compared=0
differing=0
while IFS= read -r folder; do
  members=()
  for f in "$folder"/member*.markup; do
    n=$(basename "$f" .markup)
    members+=("${n#member}")
  done
  mapfile -t members < <(printf '%s\n' "${members[@]}" | sort -n)
  families=("1")
  [ "${#members[@]}" -gt 1 ] && families+=("${members[*]}")
  for family in "${families[@]}"; do
    # Both engines run in the same folder: the pages show its path.
    for side in old new; do
      rm -rf "$work/store"
      prepare "$folder" "$work/store"
      engine=$old
      [ "$side" = new ] && engine=$new
      # shellcheck disable=SC2086
      run "$engine" "$work/store" $family
      dump "$work/store" >"$work/$side.dump"
    done
    compared=$((compared + 1))
    if ! cmp -s "$work/old.dump" "$work/new.dump"; then
      differing=$((differing + 1))
      echo "differs: ${folder#tests/fixtures/} (members $family)"
    fi
  done
done < <(find tests/fixtures -name member1.markup -printf '%h\n' | sort)

echo "families compared: $compared, differing: $differing"
[ "$differing" -eq 0 ]
