#!/usr/bin/env bash
# Debian's own check of the package in PACKAGE_DIR: no error and no warning (pedantic and
# information tags are printed, and fail nothing).
#   lintian_check.sh PACKAGE_DIR
set -uo pipefail
deb=$(ls "$1"/*.deb)
lintian --version
lintian --pedantic --display-info --fail-on error,warning "$deb"
