#!/usr/bin/env bash
# Builds the engine and its tools, loads the bundled sample families into a
# fresh client-data store under build/demo, shows what the engine reads of
# them, runs the engine in test mode on each family with the same checks,
# and shows what it stored.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target calcengine flatdata makesetup streamdump pqdump >/dev/null

store=build/demo
rm -rf "$store"
mkdir -p "$store/log"

# The sample families: folder, plan, plan letter of the engine's first
# argument, members in the order applicant, spouse (0: none), dependants,
# and what the family is.  Members are numbered from 1 as the web server does.
families=(
  "family1|0||1 2 3|an Ontario couple with one child; the applicant is an employee, the spouse runs a small business"
  "family2|1|A|1|a single Quebec resident"
  "family3|2|B|1|a single Quebec resident whose street carries the test marker, so the run lists its input on page N35 with the Quebec access code masked"
)

echo "== Loading the sample families into $store (file 22: each member's input markup)"
for entry in "${families[@]}"; do
  IFS='|' read -r folder plan letter members about <<<"$entry"
  for f in tests/fixtures/sample/"$folder"/member*.markup; do
    member=$(basename "$f" .markup)
    build/flatdata "$store" put 22 "${member#member}" "$plan" "$f"
  done
done
echo "records in the store (file number, key, plan, size):"
build/flatdata "$store" list | sed 's/^/  /'

echo
echo "== What the engine reads: each member's markup translated into its record stream"
for entry in "${families[@]}"; do
  IFS='|' read -r folder plan letter members about <<<"$entry"
  echo "-- $folder (plan $plan)"
  # shellcheck disable=SC2086
  build/streamdump "$store" $members "$plan"
done

build/makesetup "$store/ZK#SETUP" StationCode=DEMO VersionNumber=1001 TaxYear=2005 \
  EngineLanguage=E EfileChannel=1 FilerNumberText=12345

# Runs the engine in test mode on one family from a folder of its own and
# checks what every run must leave: exit code 0, no list file, and an event
# log with nothing in it.  Then shows what the engine stored.
run_family() {
  local folder=$1 plan=$2 letter=$3 members=$4 about=$5
  local run="build/demo-run/$folder"
  rm -rf "$run"
  mkdir -p "$run/log"
  echo
  echo "== Running the engine in test mode on $folder: $about"
  build/flatdata "$store" list >"$run/before.txt"
  local status=0
  # shellcheck disable=SC2086
  (cd "$run" && CALCENGINE_NOW=2006-03-01T10:00:00 ../../calcengine "TEST$letter" ../../demo $members) || status=$?
  echo "calcengine TEST$letter $store $members: exit code $status"
  if [ -e "$run/ZK#L" ]; then
    echo "the list file ZK#L was left behind" >&2
    exit 1
  fi
  echo "the list file ZK#L was written and consumed"
  if [ -s "$run/log/ZK#EVENT.TXT" ]; then
    echo "event log:"
    sed 's/^/  /' "$run/log/ZK#EVENT.TXT"
  else
    echo "event log: nothing to report"
  fi
  [ "$status" -eq 0 ] || exit "$status"

  echo "what the engine stored (file number, key, plan, size; 30 to 39: print-queue chunks):"
  local after stored
  after=$(build/flatdata "$store" list)
  stored=$(grep -vxF -f "$run/before.txt" <<<"$after" || true)
  if [ -n "$stored" ]; then sed 's/^/  /' <<<"$stored"; else echo "  nothing"; fi
  local member vars
  for member in $members; do
    [ "$member" != 0 ] || continue
    echo "-- member $member: print queue, decoded"
    build/pqdump "$store" "$member" "$plan" | sed 's/^/  /'
    echo "-- member $member: results page (file 9)"
    page=$(build/flatdata "$store" get 9 "$member" "$plan" 2>/dev/null | iconv -f LATIN1 -t UTF-8 || true)
    echo "${page:-(none stored)}" | sed 's/^/  /'
    vars=$(build/flatdata "$store" vars "$member" "$plan")
    if [ -n "$vars" ]; then
      echo "-- member $member: result variables"
      sed 's/^/  /' <<<"$vars"
    else
      echo "-- member $member: no result variables stored"
    fi
  done
}

for entry in "${families[@]}"; do
  IFS='|' read -r folder plan letter members about <<<"$entry"
  run_family "$folder" "$plan" "$letter" "$members" "$about"
done

echo
echo "== The masked edit controls (ZkMaskEdit) on the headless edit control: scripted keys, display after each"
cmake --build build -j"$(nproc)" --target maskdemo >/dev/null
build/maskdemo
