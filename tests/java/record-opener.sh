#!/bin/sh
# Stands in for xdg-open in tests (MIRTHWICK_OPENER): opens nothing; when
# MIRTHWICK_OPENED names a file, appends the argument count and each argument
# on a line of its own, then "--".
[ -n "$MIRTHWICK_OPENED" ] || exit 0
printf 'argc=%s\n' "$#" >> "$MIRTHWICK_OPENED"
for a in "$@"; do printf '%s\n' "$a" >> "$MIRTHWICK_OPENED"; done
printf -- '--\n' >> "$MIRTHWICK_OPENED"
