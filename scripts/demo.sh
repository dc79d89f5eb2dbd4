#!/usr/bin/env bash
# Builds the engine and its tools, loads the bundled sample family into a
# fresh client-data store under build/demo, shows what the store holds and
# runs the engine in test mode on it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target calcengine flatdata makesetup >/dev/null

store=build/demo
rm -rf "$store"
mkdir -p "$store"

echo "== Loading the sample family into $store (file 22: the client's input markup)"
for f in tests/fixtures/sample/family1/member*.markup; do
  member=$(basename "$f" .markup)
  member=${member#member}
  build/flatdata "$store" put 22 "$member" 0 "$f"
  echo "member $member: $(wc -c <"$f") bytes from $f"
done

echo
echo "== Records in the store (file number, key, plan, size)"
build/flatdata "$store" list

echo
echo "== Reading member 1's input back"
build/flatdata "$store" get 22 1 0 | iconv -f LATIN1 -t UTF-8 | tr '~' '\n' | sed -n '2,$p' | sed 's/^/  ~/'
echo
if build/flatdata "$store" get 22 1 0 | cmp -s - tests/fixtures/sample/family1/member1.markup; then
  echo "round trip: identical bytes"
else
  echo "round trip: DIFFERENT bytes" >&2
  exit 1
fi

echo
echo "== Running the engine in test mode on the store (applicant 1)"
build/makesetup "$store/ZK#SETUP" StationCode=DEMO VersionNumber=1001 TaxYear=2005 \
  EngineLanguage=E EfileChannel=1 FilerNumberText=12345
mkdir -p "$store/log"
run=build/demo-run
rm -rf "$run"
mkdir -p "$run/log"
status=0
(cd "$run" && CALCENGINE_NOW=2006-03-01T10:00:00 ../calcengine TEST ../demo 1) || status=$?
echo "calcengine TEST build/demo 1: exit code $status"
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
[ "$status" -eq 0 ]
