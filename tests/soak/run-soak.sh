#!/bin/sh
# The full soak runs (make soak): SOAK_KILLS kills during store writes and
# play, the whole analytics fault matrix with SOAK_RESTARTS restarts each, and
# every packaged file damaged three ways. Prints each driver's figures and
# exits 1 when any of them found a fault.
#   usage: run-soak.sh PROGRAM
set -u
program=${1:?usage: run-soak.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
status=0
python3 "$here/soak_kills.py" --program "$program" --kills "${SOAK_KILLS:-1000}" || status=1
python3 "$here/soak_analytics.py" --program "$program" --restarts "${SOAK_RESTARTS:-3}" || status=1
python3 "$here/soak_assets.py" --program "$program" || status=1
exit $status
