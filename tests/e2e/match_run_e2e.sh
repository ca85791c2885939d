#!/usr/bin/env bash
# The main road on the real built program, started from an unrelated folder on the (Xvfb)
# display: R, G and B typed with real key events, the first built-in card chosen from the
# selector's list, "确定" pressed. The six result cells must then be painted in the colours that
# card-match names for the same card and colour. The screenshot is kept.
#   match_run_e2e.sh VELQUOR SCREEN_PROBE CARD_MATCH SCREENSHOT.png
set -uo pipefail
program=$1 probe=$2 card_match=$3 shot=$4
r=70 g=130 b=180 colour="#4682B4"

source "$(cd "$(dirname "$0")" && pwd)/start_program.sh"
sleep 0.5

# Client point (x, y) lies at screen point (640 + x, 360 + y): Xvfb runs no window manager.
click() { xdotool mousemove $((640 + $1)) $((360 + $2)) click 1; sleep 0.2; }
type_into() {  # a field's client point, then the text
    click "$1" "$2"
    xdotool key --delay 50 ctrl+a
    xdotool type --delay 50 "$3"
}
type_into 60 60 $r   # input_R at (42, 50)
type_into 133 60 $g  # input_G at (115, 50)
type_into 203 60 $b  # input_B at (185, 50)

# The shipped cards are all .xlsx, so the list's first entry is the first .xlsx file by name
# in code-point order (byte order of UTF-8 names).
bin="$(dirname "$program")/bin"
first_card=""
while IFS= read -r name; do
    case $name in *.xlsx) first_card="$bin/$name"; break ;; esac
done < <(ls -U "$bin" | LC_ALL=C sort)
[ -n "$first_card" ] || { echo "no built-in card in $bin"; exit 1; }
echo "card: $first_card"

click 226 20          # the selector's arrow: the cards are listed, then the list opens
sleep 0.5             # the list ignores a click within a double click's time of its opening
click 150 42          # the first row, just under the selector
click 340 52          # "确定"
sleep 0.5

expected=$("$card_match" "$first_card" "$colour") || { echo "card-match failed"; exit 1; }
echo "$expected"
declare -A place=([rgb_output_1]="73 88" [rgb_output_2]="175 88" [rgb_output_3]="277 88"
                  [hsv_output_1]="73 136" [hsv_output_2]="175 136" [hsv_output_3]="277 136")
checks=("$((640 + 250)),$((360 + 50))=$colour")  # the swatch shows the typed colour
while IFS= read -r line; do
    cell=$(sed -E 's/^\{"cell":"([a-z_0-9]+)".*/\1/' <<<"$line")
    bg=$(sed -E 's/.*"bg":"(#[0-9A-F]{6})".*/\1/' <<<"$line")
    read -r x y <<<"${place[$cell]}"
    checks+=("$((640 + x)),$((360 + y))=$bg"                       # painted in the colour
             "$((640 + x - 1)),$((360 + y - 1)),96,28!=$bg")      # with its text on it
done <<<"$expected"
[ ${#checks[@]} -eq 13 ] || { echo "FAIL card-match did not name six cells"; exit 1; }

status=0
mkdir -p "$(dirname "$shot")"
"$probe" "$shot" "${checks[@]}" || status=1
if [ -s "$workdir/stderr" ]; then echo "the program wrote:"; cat "$workdir/stderr"; fi
echo "screenshot: $shot"
exit $status
