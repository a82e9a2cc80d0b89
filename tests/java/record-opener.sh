#!/bin/sh
# Stands in for xdg-open in tests (MIRTHWICK_OPENER): opens nothing; when
# MIRTHWICK_OPENED names a file, appends the argument count and each argument
# on a line of its own, then "--". The record is appended in one write, so
# openers that run side by side do not mix their lines.
[ -n "$MIRTHWICK_OPENED" ] || exit 0
record=$(printf 'argc=%s\n' "$#"; for a in "$@"; do printf '%s\n' "$a"; done; printf -- '--')
printf '%s\n' "$record" >> "$MIRTHWICK_OPENED"
