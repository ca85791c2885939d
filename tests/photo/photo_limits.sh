#!/bin/bash
# Each hostile photo of tests/fixtures/photos read in a process of its own, held to 1 GB of
# memory and 5 s of CPU: refused or shown, the process ending normally either way.
# Usage: photo_limits.sh PHOTO_LIMITS FIXTURE_FOLDER
set -u
program=$1 folder=$2
status=0
for photo in "$folder"/*.png "$folder"/*.jpg "$folder"/*.gif "$folder"/*.tif; do
    out=$( (ulimit -v $((1024 * 1024)) -t 5; /usr/bin/time -f "%M KB, %U s user, %S s system" \
        "$program" "$photo") 2>&1)
    rc=$?
    echo "$out" | grep -v '^qt\.\|^libpng' | tr '\n' ' '
    echo
    if [ $rc -ne 0 ] || ! grep -qE '^(shown|refused)' <<<"$out"; then
        echo "FAIL $photo: exit status $rc"
        status=1
    fi
done
exit $status
