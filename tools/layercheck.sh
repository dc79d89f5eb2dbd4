#!/usr/bin/env bash
# The layering check: a source file includes from its own layer and below.
# From the bottom: platform, common, the per-person state, the client data,
# the output writers, the calculation and its form subsystems, the output
# phase that calls the forms, the engine.  The masked edit controls are a
# library of their own over the platform.  tools/, tests/ and bench/ sit on
# top and may include anything.
#
# Usage: tools/layercheck.sh [source-root]
# Prints one line per include that runs up and exits 1 if there is any.
set -u
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2

# Bottom to top; folders on one line share a layer.
layers='
platform
common
person
clientdata
output
calc federal quebec provincial statements investments specialforms
outputphase
engine
tests tools bench
'
# The masked edit library may include only these folders.
maskedit_allowed='platform maskedit'

# Every folder but the top row, which may include anything, is checked.
folders="$(printf '%s\n' "$layers" | sed '/^[[:space:]]*$/d' | sed '$d') maskedit"
existing=""
for f in $folders; do [ -d "$f" ] && existing="$existing $f"; done
[ -n "$existing" ] || { echo "layercheck: no source folders under $root"; exit 2; }

find $existing -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
  xargs -0 grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' /dev/null |
  awk -v layers="$layers" -v allowed="$maskedit_allowed" '
    BEGIN {
      n = split(layers, rows, "\n"); level = 0
      for (i = 1; i <= n; i++) {
        if (rows[i] ~ /^[[:space:]]*$/) continue
        m = split(rows[i], names, " ")
        for (j = 1; j <= m; j++) layer[names[j]] = level
        level++
      }
      m = split(allowed, names, " ")
      for (j = 1; j <= m; j++) ok[names[j]] = 1
      bad = 0; checked = 0
    }
    {
      colon = index($0, ":")
      file = substr($0, 1, colon - 1)
      inc = substr($0, colon + 1)
      sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
      split(file, fp, "/"); from = fp[1]
      split(inc, ip, "/"); to = ip[1]
      checked++
      if (from == "maskedit") {
        if (!(to in ok)) {
          printf "%s: includes %s (maskedit may include only platform/ and maskedit/)\n", file, inc
          bad++
        }
        next
      }
      if (to == "maskedit") {
        printf "%s: includes %s (the engine does not include the masked edit library)\n", file, inc
        bad++
        next
      }
      if ((to in layer) && layer[to] > layer[from]) {
        printf "%s: includes %s (layer %s above layer %s)\n", file, inc, to, from
        bad++
      }
    }
    END {
      if (bad > 0) {
        printf "layercheck: %d include(s) run up the layers (%d checked)\n", bad, checked
        exit 1
      }
      printf "layercheck: %d includes checked, none runs up the layers\n", checked
    }'
