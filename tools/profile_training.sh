#!/usr/bin/env bash
# The training run of a build that counts what runs (CALCENGINE_PROFILE=
# generate): its engine computes every family of tests/fixtures (the bundled
# samples among them) once, all members in file order (applicant, spouse,
# dependants), in test mode on a fixed day, and leaves the counts in the
# build's profile folder.  The counts of an earlier training are removed
# first, so that they never add up over runs.
#
#   tools/profile_training.sh BUILD_DIR
#
# Exits 1 when the build is not one that counts, when no count was written,
# or when the engine crashed on a family (a family the engine refuses with
# an ordinary exit code is trained all the same).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:?build folder of CALCENGINE_PROFILE=generate}")
profile=$(sed -n 's/^CALCENGINE_PROFILE_DIR:PATH=//p' "$build/CMakeCache.txt")
if ! grep -q '^CALCENGINE_PROFILE:STRING=generate$' "$build/CMakeCache.txt" || [ -z "$profile" ]; then
  echo "$build is not a build with CALCENGINE_PROFILE=generate" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$profile"
mkdir -p "$profile"

# The tools that make each store are counted elsewhere: only the engine's
# runs make the profile.
tool() { GCOV_PREFIX="$work/tool-counts" "$@"; }

families=0
while IFS= read -r folder; do
  rm -rf "$work/store"
  mkdir -p "$work/store/log"
  members=()
  for f in "$folder"/member*.markup; do
    member=$(basename "$f" .markup)
    members+=("${member#member}")
    tool "$build/flatdata" "$work/store" put 22 "${member#member}" 0 "$f"
  done
  mapfile -t members < <(printf '%s\n' "${members[@]}" | sort -n)
  tool "$build/makesetup" "$work/store/ZK#SETUP" StationCode=PROF VersionNumber=1001 TaxYear=2005 \
    EngineLanguage=E EfileChannel=1 FilerNumberText=12345 SetupFlags=1 TestTransmission=T \
    FederalEfileSetUp=1 DefaultFederalFiling=1 >/dev/null
  status=0
  (cd "$work/store" && CALCENGINE_NOW=2006-03-01T10:00:07 "$build/calcengine" TEST "$work/store" "${members[@]}" \
    >/dev/null 2>&1) || status=$?
  if [ "$status" -ge 128 ]; then
    echo "the engine crashed on ${folder#tests/fixtures/} (exit code $status)" >&2
    exit 1
  fi
  families=$((families + 1))
done < <(find tests/fixtures -name member1.markup -printf '%h\n' | sort)

counts=$(find "$profile" -name '*.gcda' | wc -l)
if [ "$counts" -eq 0 ]; then
  echo "the training wrote no counts to $profile" >&2
  exit 1
fi
echo "profile training: $families families, counts of $counts objects in $profile"
