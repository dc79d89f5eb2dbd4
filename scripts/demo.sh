#!/usr/bin/env bash
# Builds the engine and its tools, loads the bundled sample families into a
# fresh client-data store under build/demo, shows what the engine reads of
# them and runs the engine in test mode on the store.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target calcengine flatdata makesetup streamdump pqdump >/dev/null

store=build/demo
rm -rf "$store"
mkdir -p "$store"

# Family 1 (plan 0): an Ontario couple with one child; the applicant is an
# employee, the spouse runs a small business.  Family 2 (plan 1): a single
# Quebec resident.  Members are numbered from 1 as the web server does.
echo "== Loading the sample families into $store (file 22: each member's input markup)"
load() {  # family folder, plan
  for f in "$1"/member*.markup; do
    member=$(basename "$f" .markup)
    member=${member#member}
    build/flatdata "$store" put 22 "$member" "$2" "$f"
  done
}
load tests/fixtures/sample/family1 0
load tests/fixtures/sample/family2 1
# Family 3 (plan 2): a single Quebec resident whose street carries the test
# marker, so the run is a test run and lists its input on page N35 (the
# Quebec access code masked).
load tests/fixtures/sample/family3 2
echo "records in the store (file number, key, plan, size):"
build/flatdata "$store" list | sed 's/^/  /'

echo
echo "== What the engine reads: each member's markup translated into its record stream"
echo "-- family 1 (plan 0)"
build/streamdump "$store" 0 1 2 3 | iconv -f LATIN1 -t UTF-8
echo "-- family 2 (plan 1)"
build/streamdump "$store" 1 1 | iconv -f LATIN1 -t UTF-8

echo
echo "== Running the engine in test mode on family 1 (applicant 1, spouse 2, child 3)"
build/makesetup "$store/ZK#SETUP" StationCode=DEMO VersionNumber=1001 TaxYear=2005 \
  EngineLanguage=E EfileChannel=1 FilerNumberText=12345
mkdir -p "$store/log"
run=build/demo-run
rm -rf "$run"
mkdir -p "$run/log"
status=0
(cd "$run" && CALCENGINE_NOW=2006-03-01T10:00:00 ../calcengine TEST ../demo 1 2 3) || status=$?
echo "calcengine TEST build/demo 1 2 3: exit code $status"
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

echo
echo "== Running the engine in test mode on family 2 (plan letter A: plan 1; applicant 1)"
status=0
(cd "$run" && CALCENGINE_NOW=2006-03-01T10:00:00 ../calcengine TESTA ../demo 1) || status=$?
echo "calcengine TESTA build/demo 1: exit code $status"
[ "$status" -eq 0 ] || exit "$status"


echo
echo "== Running the engine in test mode on family 3 (plan letter B: plan 2; applicant 1, test marker)"
status=0
(cd "$run" && CALCENGINE_NOW=2006-03-01T10:00:00 ../calcengine TESTB ../demo 1) || status=$?
echo "calcengine TESTB build/demo 1: exit code $status"
[ "$status" -eq 0 ] || exit "$status"

echo
echo "== What the engine stored (file number, key, plan, size; 30 to 39: print-queue chunks)"
build/flatdata "$store" list | sed 's/^/  /'
show() {  # member key, plan, label
  echo "-- $3, member $1: print queue, decoded"
  build/pqdump "$store" "$1" "$2" | iconv -f LATIN1 -t UTF-8 | sed 's/^/  /'
  echo "-- $3, member $1: results page (file 9)"
  page=$(build/flatdata "$store" get 9 "$1" "$2" 2>/dev/null | iconv -f LATIN1 -t UTF-8 || true)
  echo "${page:-(none stored)}" | sed 's/^/  /'
  echo "-- $3, member $1: result variables"
  vars=$(build/flatdata "$store" vars "$1" "$2")
  echo "${vars:-(none stored)}" | sed 's/^/  /'
}
for member in 1 2 3; do show "$member" 0 "family 1"; done
show 1 1 "family 2"
show 1 2 "family 3"
