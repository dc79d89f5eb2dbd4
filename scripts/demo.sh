#!/usr/bin/env bash
# Builds the engine and its tools, loads the bundled sample families into a
# fresh client-data store under build/demo, runs the engine in test mode on
# each family with the checks every run must pass, and shows first what
# each family owes or gets back, then where the results pages are as HTML,
# then the details: what the engine read of the families and what it
# stored, decoded.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh calcengine flatdata makesetup streamdump pqdump returnsummary webpage >/dev/null

store=build/demo
pages=build/demo/pages
rm -rf "$store" build/demo-run
mkdir -p "$store/log" "$pages" build/demo-run

# The sample families: folder, plan, plan letter of the engine's first
# argument, members in the order applicant, spouse (0: none), dependants,
# and what the family is.  Members are numbered from 1 as the web server does.
families=(
  "family1|0||1 2 3|an Ontario couple with one child; the applicant is an employee, the spouse runs a small business"
  "family2|1|A|1|a single Quebec resident"
  "family3|2|B|1|a single Quebec resident whose street carries the test marker, so the run lists its input on page N35 with the Quebec access code masked"
)

# Each member's input markup goes to file 22 of the store.
for entry in "${families[@]}"; do
  IFS='|' read -r folder plan letter members about <<<"$entry"
  for f in tests/fixtures/sample/"$folder"/member*.markup; do
    member=$(basename "$f" .markup)
    build/flatdata "$store" put 22 "${member#member}" "$plan" "$f"
  done
done
build/flatdata "$store" list >build/demo-run/loaded.txt

build/makesetup "$store/ZK#SETUP" StationCode=DEMO VersionNumber=1001 TaxYear=2005 \
  EngineLanguage=E EfileChannel=1 FilerNumberText=12345

# Runs the engine in test mode on one family from a folder of its own and
# checks what every run must leave: exit code 0, no list file, and an event
# log with nothing in it.  What it finds goes to the run's report.txt, shown
# with the details; a failed check shows it at once and ends the demo.
run_family() {
  local folder=$1 plan=$2 letter=$3 members=$4
  local run="build/demo-run/$folder"
  mkdir -p "$run/log"
  build/flatdata "$store" list >"$run/before.txt"
  local status=0
  # shellcheck disable=SC2086
  (cd "$run" && CALCENGINE_NOW=2006-03-01T10:00:00 ../../calcengine "TEST$letter" ../../demo $members) \
    >"$run/engine-output.txt" 2>&1 || status=$?
  {
    echo "calcengine TEST$letter $store $members: exit code $status"
    if [ -e "$run/ZK#L" ]; then
      echo "the list file ZK#L was left behind"
      status=1
    else
      echo "the list file ZK#L was written and consumed"
    fi
    if [ -s "$run/log/ZK#EVENT.TXT" ]; then
      echo "event log:"
      sed 's/^/  /' "$run/log/ZK#EVENT.TXT"
    else
      echo "event log: nothing to report"
    fi
    if [ -s "$run/engine-output.txt" ]; then
      echo "the engine's output:"
      sed 's/^/  /' "$run/engine-output.txt"
    fi
  } >"$run/report.txt"
  if [ "$status" -ne 0 ]; then
    echo "== The engine run on $folder failed" >&2
    cat "$run/report.txt" >&2
    exit 1
  fi
  build/flatdata "$store" list >"$run/after.txt"
}

for entry in "${families[@]}"; do
  IFS='|' read -r folder plan letter members about <<<"$entry"
  run_family "$folder" "$plan" "$letter" "$members"
done

echo "== What each family owes or gets back (from the returns the engine printed), and the e-filing state"
for entry in "${families[@]}"; do
  IFS='|' read -r folder plan letter members about <<<"$entry"
  echo
  echo "-- $folder: $about"
  for member in $members; do
    [ "$member" != 0 ] || continue
    build/returnsummary "$store" "$member" "$plan" | sed 's/^/  /'
  done
done

echo
echo "== The results pages as HTML: open them in a browser"
for entry in "${families[@]}"; do
  IFS='|' read -r folder plan letter members about <<<"$entry"
  for member in $members; do
    [ "$member" != 0 ] || continue
    out="$pages/$folder-member$member-results.html"
    if build/webpage "$store" 9 "$member" "$plan" "$out"; then
      echo "  $folder member $member, results page:    file://$PWD/$out"
    else
      echo "  $folder member $member: no results page stored"
    fi
  done
  out="$pages/$folder-errors-and-warnings.html"
  if build/webpage "$store" 10 1 "$plan" "$out"; then
    echo "  $folder, errors and warnings page:  file://$PWD/$out"
  else
    echo "  $folder: no errors and warnings page stored"
  fi
done

echo
echo "== Details: the records loaded into $store (file 22: each member's input markup; file number, key, plan, size)"
sed 's/^/  /' build/demo-run/loaded.txt

echo
echo "== What the engine reads: each member's markup translated into its record stream"
for entry in "${families[@]}"; do
  IFS='|' read -r folder plan letter members about <<<"$entry"
  echo "-- $folder (plan $plan)"
  # shellcheck disable=SC2086
  build/streamdump "$store" $members "$plan"
done

for entry in "${families[@]}"; do
  IFS='|' read -r folder plan letter members about <<<"$entry"
  run="build/demo-run/$folder"
  echo
  echo "== The engine's run in test mode on $folder: $about"
  cat "$run/report.txt"
  echo "what the engine stored (file number, key, plan, size; 30 to 39: print-queue chunks):"
  if ! grep -vxF -f "$run/before.txt" "$run/after.txt" | sed 's/^/  /'; then echo "  nothing"; fi
  for member in $members; do
    [ "$member" != 0 ] || continue
    echo "-- member $member: print queue, decoded"
    build/pqdump "$store" "$member" "$plan" | sed 's/^/  /'
    # The page is Latin-1 and ends with a NUL: it goes through a pipe,
    # without the NUL, never through a shell variable.
    echo "-- member $member: results page (file 9; as HTML in $pages)"
    if build/flatdata "$store" get 9 "$member" "$plan" >"$run/page9-$member.bin" 2>/dev/null &&
      [ -s "$run/page9-$member.bin" ]; then
      tr -d '\000' <"$run/page9-$member.bin" | iconv -f LATIN1 -t UTF-8 | sed 's/^/  /'
      echo
    else
      echo "  (none stored)"
    fi
    echo "-- member $member: result variables"
    build/flatdata "$store" vars "$member" "$plan" >"$run/vars-$member.txt"
    if [ -s "$run/vars-$member.txt" ]; then sed 's/^/  /' "$run/vars-$member.txt"; else echo "  none stored"; fi
  done
done

echo
echo "== The masked edit controls (ZkMaskEdit) on the headless edit control: scripted keys, display after each"
cmake --build build -j"$(nproc)" --target maskdemo >/dev/null
build/maskdemo
