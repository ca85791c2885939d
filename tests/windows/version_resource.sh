#!/usr/bin/env bash
# The version information that Explorer shows for velquor.exe, made by CMake from the project's
# version: the numeric file and product versions and the texts "Velquor V<version>",
# "<version>" and "<major>.<minor>.0.0".
#   version_resource.sh VELQUOR_EXE
set -uo pipefail
version=$("$(cd "$(dirname "$0")/../.." && pwd)/scripts/project-version") || exit 1
/usr/bin/python3 - "$1" "$version" <<'PY'
import struct, sys
exe, version = sys.argv[1], sys.argv[2]
data = open(exe, "rb").read()
parts = [int(p) for p in version.split(".")] + [0, 0, 0]
major, minor, patch, tweak = parts[:4]
failures = []
# VS_FIXEDFILEINFO: its signature, the structure version, then file and product versions.
at = data.find(struct.pack("<I", 0xFEEF04BD))
if at < 0:
    failures.append("no VS_FIXEDFILEINFO")
else:
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<4I", data, at + 8)
    wanted = ((major << 16) | minor, (patch << 16) | tweak)
    if (file_ms, file_ls) != wanted:
        failures.append(f"FILEVERSION {file_ms:#x},{file_ls:#x}, not {wanted[0]:#x},{wanted[1]:#x}")
    if (product_ms, product_ls) != wanted:
        failures.append(f"PRODUCTVERSION {product_ms:#x},{product_ls:#x}")
# The string table holds UTF-16 texts, each ended by a zero unit.
for key, value in [("FileDescription", "Velquor V" + version),
                   ("ProductName", "Velquor V" + version),
                   ("ProductVersion", version),
                   ("FileVersion", f"{major}.{minor}.{patch}.{tweak}")]:
    key16 = (key + "\0").encode("utf-16le")
    at = data.find(key16)
    if at < 0:
        failures.append(f"no {key}")
        continue
    at += len(key16)
    at = (at + 3) & ~3  # the value starts on a 32-bit boundary
    end = data.find(b"\0\0", at)
    while end >= 0 and (end - at) % 2:
        end = data.find(b"\0\0", end + 1)
    found = data[at:end].decode("utf-16le", "replace")
    if found != value:
        failures.append(f"{key} is {found!r}, not {value!r}")
for failure in failures:
    print("FAIL version information:", failure)
print("version information of", exe, "FAILED" if failures else "as the project's version " + version)
sys.exit(1 if failures else 0)
PY
