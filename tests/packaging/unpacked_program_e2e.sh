#!/usr/bin/env bash
# The Debian package unpacked into an empty root (dpkg -x, as no install script runs), and its
# program started from an unrelated folder on the (Xvfb) display: its window must appear and
# its selector must list the built-in cards of the unpacked resource folder. Each card in turn
# is chosen from the selector's list for the colour typed as 70, 130, 180, "确定" is pressed,
# and the six result cells must be painted in the colours card-match names for that card file
# of the unpacked package. Then F1 must hand the unpacked guide's page to the system's opener
# (xdg-open, here one that notes what it is given). The last screenshot is kept.
#   unpacked_program_e2e.sh PACKAGE_DIR SCREEN_PROBE CARD_MATCH SCREENSHOT.png
set -uo pipefail
package_dir=$1 probe=$2 card_match=$3 shot=$4
colour="#4682B4"

root=$(mktemp -d)
dpkg-deb -x "$(ls "$package_dir"/*.deb)" "$root" || { echo "FAIL dpkg -x"; exit 1; }
program="$root/usr/bin/velquor"
cards_dir="$root/usr/share/velquor/bin"
[ ! -e "$root/usr/bin/bin" ] || { echo "FAIL a resource folder beside the program"; exit 1; }

opener=$(mktemp -d)
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s/opened"\n' "$opener" >"$opener/xdg-open"
chmod +x "$opener/xdg-open"
export PATH="$opener:$PATH"

source "$(cd "$(dirname "$0")/../e2e" && pwd)/start_program.sh"
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$workdir" "$root" "$opener"' EXIT

windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }

wait_for "$(at 250 50)=#000000"  # the first paint: the black swatch
for field in "60 60 70" "133 60 130" "203 60 180"; do
    read -r x y value <<<"$field"
    click "$x" "$y"
    xdotool key ctrl+a
    xdotool type "$value"
done
wait_for "$(at 250 50)=$colour"

# The selector lists the folder's cards in code-point order of their file names.
cards=()
while IFS= read -r name; do
    case $name in *.xlsx | *.xls) cards+=("$cards_dir/$name") ;; esac
done < <(ls -U "$cards_dir" | LC_ALL=C sort)
[ ${#cards[@]} -eq 3 ] || { echo "FAIL the package holds ${#cards[@]} cards, not 3"; exit 1; }

declare -A place=([rgb_output_1]="73 88" [rgb_output_2]="175 88" [rgb_output_3]="277 88"
                  [hsv_output_1]="73 136" [hsv_output_2]="175 136" [hsv_output_3]="277 136")
status=0
for index in "${!cards[@]}"; do
    card=${cards[$index]}
    echo "card $((index + 1)): $card"
    before=$(windows)
    click 226 20  # the selector's arrow
    for _ in $(seq 200); do [ "$(windows)" -gt "$before" ] && break; sleep 0.05; done
    [ "$(windows)" -gt "$before" ] || { echo "FAIL the selector's list did not open"; exit 1; }
    keys=(Home)
    for ((i = 0; i < index; i++)); do keys+=(Down); done
    xdotool key "${keys[@]}" Return
    for _ in $(seq 200); do [ "$(windows)" -le "$before" ] && break; sleep 0.05; done
    click 340 52  # "确定"

    expected=$("$card_match" "$card" "$colour") || { echo "FAIL card-match on $card"; exit 1; }
    checks=()
    while IFS= read -r line; do
        cell=$(sed -E 's/^\{"cell":"([a-z_0-9]+)".*/\1/' <<<"$line")
        bg=$(sed -E 's/.*"bg":"(#[0-9A-F]{6})".*/\1/' <<<"$line")
        read -r x y <<<"${place[$cell]}"
        checks+=("$(at "$x" "$y")=$bg")
    done <<<"$expected"
    [ ${#checks[@]} -eq 6 ] || { echo "FAIL card-match did not name six cells"; exit 1; }
    mkdir -p "$(dirname "$shot")"
    "$probe" --wait 10 "$shot" "${checks[@]}" || { echo "FAIL the cells for $card"; status=1; }
done
echo "screenshot: $shot"

xdotool key F1
for _ in $(seq 200); do [ -s "$opener/opened" ] && break; sleep 0.05; done
opened=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.unquote(urllib.parse.urlparse(sys.argv[1]).path))' \
         "$(head -n1 "$opener/opened" 2>/dev/null)")
if [ "$opened" = "$root/usr/share/doc/velquor/使用说明.html" ]; then
    echo "ok   F1 opened $opened"
else
    echo "FAIL F1 opened \"$opened\", not the package's guide"
    status=1
fi
exit $status
