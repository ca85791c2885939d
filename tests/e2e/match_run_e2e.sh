#!/usr/bin/env bash
# The main road on the real built program, started from an unrelated folder on the (Xvfb)
# display: R, G and B typed with real key events, the first built-in card chosen from the
# selector's list, "确定" pressed. The six result cells must then be painted in the colours that
# card-match names for the same card and colour. Then the X clipboard: "复制名称" from the first
# cell's menu must give card-match's name and show the note that says so for a moment, as must a
# double-click, the note staying once the button is up; "#C86432" pasted into R must set the
# swatch (and dim the cells). The screenshots are kept beside SCREENSHOT.png.
#   match_run_e2e.sh VELQUOR SCREEN_PROBE CARD_MATCH SCREENSHOT.png
set -uo pipefail
program=$1 probe=$2 card_match=$3 shot=$4
r=70 g=130 b=180 colour="#4682B4"

source "$(cd "$(dirname "$0")" && pwd)/start_program.sh"
source "$(cd "$(dirname "$0")/.." && pwd)/x11_desktop.sh"

type_into() {  # a field's client point, then the text
    click "$1" "$2"
    xdotool key ctrl+a
    xdotool type "$3"
}

wait_for "$(at 250 50)=#000000"  # the first paint: the black swatch
type_into 60 60 $r   # input_R at (42, 50)
type_into 133 60 $g  # input_G at (115, 50)
type_into 203 60 $b  # input_B at (185, 50)
wait_for "$(at 250 50)=$colour"  # the swatch follows the fields

# The shipped cards are all .xlsx, so the list's first entry is the first .xlsx file by name
# in code-point order (byte order of UTF-8 names).
bin="$(dirname "$program")/bin"
first_card=""
while IFS= read -r name; do
    case $name in *.xlsx) first_card="$bin/$name"; break ;; esac
done < <(ls -U "$bin" | LC_ALL=C sort)
[ -n "$first_card" ] || { echo "no built-in card in $bin"; exit 1; }
echo "card: $first_card"

# The selector's arrow: the cards are listed, then the list opens in a window of its own. Its
# first row is chosen from the keyboard, which the list takes at once (a click within a double
# click's time of its opening would be ignored).
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
before=$(windows)
click 226 20
for _ in $(seq 200); do [ "$(windows)" -gt "$before" ] && break; sleep 0.05; done
[ "$(windows)" -gt "$before" ] || { echo "FAIL the selector's list did not open"; exit 1; }
xdotool key Home Return
for _ in $(seq 200); do [ "$(windows)" -le "$before" ] && break; sleep 0.05; done
click 340 52  # "确定"

expected=$("$card_match" "$first_card" "$colour") || { echo "card-match failed"; exit 1; }
echo "$expected"
declare -A place=([rgb_output_1]="73 88" [rgb_output_2]="175 88" [rgb_output_3]="277 88"
                  [hsv_output_1]="73 136" [hsv_output_2]="175 136" [hsv_output_3]="277 136")
checks=("$(at 250 50)=$colour")  # the swatch shows the typed colour
while IFS= read -r line; do
    cell=$(sed -E 's/^\{"cell":"([a-z_0-9]+)".*/\1/' <<<"$line")
    bg=$(sed -E 's/.*"bg":"(#[0-9A-F]{6})".*/\1/' <<<"$line")
    read -r x y <<<"${place[$cell]}"
    checks+=("$(at "$x" "$y")=$bg"                        # painted in the colour
             "$(at $((x - 1)) $((y - 1))),96,28!=$bg")   # with its text on it
done <<<"$expected"
[ ${#checks[@]} -eq 13 ] || { echo "FAIL card-match did not name six cells"; exit 1; }

status=0
mkdir -p "$(dirname "$shot")"
"$probe" --wait 10 "$shot" "${checks[@]}" || status=1  # waits for the cells to be filled
echo "screenshot: $shot"

# Copy out: the first cell's menu from the right button, its first item "复制名称" from the
# keyboard, and the X clipboard read back.
name=$(head -n1 <<<"$expected" | sed -E 's/.*"text":"(.*)\\n\(.*/\1/')
before=$(windows)
point=$(at 120 105)
xdotool mousemove "${point%,*}" "${point#*,}" click 3
for _ in $(seq 200); do [ "$(windows)" -gt "$before" ] && break; sleep 0.05; done
xdotool key Down Return
copied=""
for _ in $(seq 100); do copied=$(clipboard); [ "$copied" = "$name" ] && break; sleep 0.05; done
if [ "$copied" = "$name" ]; then
    echo "ok   复制名称 gave \"$copied\""
else
    echo "FAIL 复制名称 gave \"$copied\", card-match names \"$name\""; status=1
fi
# The note "已复制：…" by the cell: a row of its dark ground over the cells, then gone again.
note_shown="$(at 20 80),380,110=#2F2F2F*30" note_gone="$(at 0 0),400,200!=#2F2F2F*30"
note_shot="$(dirname "$shot")/copy-note.png"
"$probe" --wait 10 "$note_shot" "$note_shown" || { echo "FAIL no note after 复制名称"; status=1; }
echo "screenshot: $note_shot"
"$probe" --wait 10 "$workdir/wait.png" "$note_gone" >/dev/null ||
    { echo "FAIL the note of 复制名称 stays"; status=1; }
# A double-click copies the name too; its note outlasts the button's release.
printf '%s' '(nothing)' | xclip -selection clipboard -i >/dev/null 2>&1
point=$(at 120 105)
xdotool mousemove "${point%,*}" "${point#*,}" click --repeat 2 --delay 40 1
for _ in $(seq 100); do copied=$(clipboard); [ "$copied" = "$name" ] && break; sleep 0.05; done
[ "$copied" = "$name" ] || { echo "FAIL a double-click gave \"$copied\""; status=1; }
"$probe" --wait 10 "$(dirname "$shot")/copy-note-double-click.png" "$note_shown" ||
    { echo "FAIL no note after the double-click's release"; status=1; }
"$probe" --wait 10 "$workdir/wait.png" "$note_gone" >/dev/null ||
    { echo "FAIL the note of the double-click stays"; status=1; }

# Paste in: a colour on the X clipboard, Ctrl+V in R. The cells, found for another colour,
# are dimmed.
offer_on_clipboard '#C86432'
click 60 60
xdotool key ctrl+v
first_bg=$(head -n1 <<<"$expected" | sed -E 's/.*"bg":"(#[0-9A-F]{6})".*/\1/')
pasted_shot="$(dirname "$shot")/cells-dimmed.png"
"$probe" --wait 10 "$pasted_shot" "$(at 250 50)=#C86432" "$(at 73 88),4,4!=$first_bg" \
    || status=1
echo "screenshot: $pasted_shot"
kill "$xclip_pid" 2>/dev/null

# A text that is no colour component: the field's red frame.
type_into 133 60 abc
"$probe" --wait 10 "$(dirname "$shot")/field-flagged.png" "$(at 115 60)=#D02121" || status=1
echo "screenshot: $(dirname "$shot")/field-flagged.png"

if [ -s "$workdir/stderr" ]; then echo "the program wrote:"; cat "$workdir/stderr"; fi
exit $status
