#!/bin/sh
# The full soak runs (make soak): SOAK_KILLS kills during store writes and
# play, SOAK_SIGNALS more ended by SIGTERM, SIGINT, SIGHUP or SIGKILL, the
# whole analytics fault matrix with SOAK_RESTARTS restarts each, every
# packaged file damaged three ways, hostile store files (timed), and the disk
# faults (SOAK_FAULTS: the fault library). Prints each driver's figures and
# exits 1 when any of them found a fault.
#   usage: run-soak.sh PROGRAM
set -u
program=${1:?usage: run-soak.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
status=0
python3 "$here/soak_kills.py" --program "$program" --kills "${SOAK_KILLS:-1000}" || status=1
python3 "$here/soak_kills.py" --program "$program" --kills "${SOAK_SIGNALS:-400}" --signals TERM,INT,HUP,KILL || status=1
python3 "$here/soak_analytics.py" --program "$program" --restarts "${SOAK_RESTARTS:-3}" || status=1
python3 "$here/soak_assets.py" --program "$program" || status=1
python3 "$here/soak_files.py" --program "$program" || status=1
python3 "$here/soak_clock.py" --program "$program" || status=1
python3 "$here/soak_disk.py" --program "$program" --faults "${SOAK_FAULTS:?the fault library (libmwfaults.so)}" || status=1
exit $status
