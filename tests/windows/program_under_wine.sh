#!/usr/bin/env bash
# The Windows program from its deployed folder, under Wine on the (Xvfb) display, started from an
# unrelated folder. Screenshot of its window; R, G, B typed as 70, 130, 180 with real key events;
# the first built-in card (a Chinese file name) chosen from the selector; "确定" pressed: the nine
# result cells (the ΔE row's too) must be painted in the colours that card-match.exe --measures
# names for that card. Then the
# eyedropper: the window minimises, the capture shows full-screen with the loupe, which must
# magnify a one-pixel stripe under the pointer, and a click on the stripe must bring its colour
# into the swatch. The credit line in the
# window's bottom right corner must show its whole text. With HOLD_CARD_EXE, the card is then
# held open by another program: without sharing, "确定" ends in the failure box and the reason
# "in use by another program"; with read sharing, as spreadsheet programs hold it, the cells are
# painted again. Then, the X clipboard being Wine's: the first cell's "复制名称" read back with
# xclip, with its note by the cell; the cells dimmed after a colour change and after a card
# change, and as the run painted them once both are back; "#C86432" pasted into R setting the
# swatch; the red frame of a field holding 300; the card view from F3, its swatches painted in
# the card's colours, a click on one making it the current colour; 图片取色 on a PNG and on a
# JPEG turned by its EXIF (Windows' own decoder) opened by Ctrl+O, a click there picking its
# colour; Ctrl+Alt+C starting the eyedropper; the record from F5 with the runs above. Then F1:
# the guide's page beside velquor.exe asked for (Wine has no browser for it, and says so in the
# box "错误"). Last, closing with the record never saved asks first, and 取消 keeps the program.
# Screenshots are kept. Each step waits for what it expects to see, not for a fixed time.
#   program_under_wine.sh DEPLOY_FOLDER CARD_MATCH_EXE SCREEN_PROBE STRIPE_WINDOW ARTIFACTS_FOLDER
#                         [HOLD_CARD_EXE]
set -uo pipefail
deploy=$(realpath "$1") card_match=$(realpath "$2") probe=$(realpath "$3")
stripe_window=$(realpath "$4")
mkdir -p "$5"
artifacts=$(realpath "$5")
HOLD_CARD_EXE=${6:+$(realpath "$6")}
WINE_BUILD=$(dirname "$deploy")
source "$(cd "$(dirname "$0")/../../scripts/windows" && pwd)/wine-env"
wine_prefix_ready || exit 1
r=70 g=130 b=180 colour="#4682B4"

workdir=$(mktemp -d)
scratch=$workdir
source "$(cd "$(dirname "$0")" && pwd)/holding_a_card.sh"
source "$(cd "$(dirname "$0")/.." && pwd)/x11_desktop.sh"
cd "$workdir" || exit 1
pid=""
stripe_pid=""
xclip_pid=""
trap '[ -n "$holder" ] && kill $holder 2>/dev/null; kill $pid $stripe_pid $xclip_pid 2>/dev/null; wait $pid 2>/dev/null; /usr/lib/wine/wineserver -k; rm -rf "$workdir"' EXIT

# start_program: starts the program and sets `window` once its window is visible (within a minute).
start_program() {
    wine "$deploy/velquor.exe" >"$workdir/stdout" 2>"$workdir/stderr" &
    pid=$!
    window=""
    for _ in $(seq 600); do
        window=$(xdotool search --onlyvisible --name '^Velquor V1\.0$' 2>/dev/null | head -n1)
        [ -n "$window" ] && return 0
        kill -0 $pid 2>/dev/null || { echo "the program ended at start-up"; cat "$workdir/stderr"; return 1; }
        sleep 0.1
    done
    echo "no window titled 'Velquor V1.0' appeared within a minute"
    echo "windows of that name, visible or not: $(xdotool search --name Velquor 2>/dev/null | xargs)"
    cat "$workdir/stderr"
    return 1
}
# A Wine server left running by an earlier step without a screen (the installer's) would keep
# its desktop off this one and the window unmapped: the program starts on a fresh server. Should
# the first start still map no window, a second one tells that apart from a program that cannot
# start.
/usr/lib/wine/wineserver -k 2>/dev/null
if ! start_program; then
    echo "second start, with a fresh Wine server"
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
    /usr/lib/wine/wineserver -k
    start_program || { echo "FAIL the program showed no window"; exit 1; }
fi
# Without a window manager Wine's X window is the client area.
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window at $X,$Y, ${WIDTH}x$HEIGHT"
at() { echo "$((X + $1)),$((Y + $2))"; }
status=0
# Wine paints a moment after mapping: the probe waits for the painted window.
"$probe" --wait 20 "$artifacts/wine-main-window.png" "$(at 250 50)=#000000" \
    "$(at 73 88)=#FFFFFF" "$(at 72 87),96,28!=#FFFFFF" || status=1
echo "screenshot: $artifacts/wine-main-window.png"

# The credit line ends inside the window, nothing of it cut at the right edge, and its text
# reaches the corner where it is anchored: the last column is the window's ground, the few before
# it hold the end of the text.
ground=$("$probe" /dev/null "$(at 399 261)=#000000" | sed -nE 's/.*got (#[0-9A-F]{6}).*/\1/p')
corner=(--area "$(at 300 246),100,20" "$artifacts/wine-credit-line.png")
"$probe" "${corner[@]}" "$(at 399 252),1,14=$ground" "$(at 392 252),7,14!=$ground" ||
    { echo "FAIL the credit line is cut at the window's edge"; status=1; }
echo "screenshot: $artifacts/wine-credit-line.png (ground $ground)"

# The program's visible windows: the main window, and the selector's list or the eyedropper's
# overlay while they are open.
program_windows() { xdotool search --onlyvisible --class '^velquor\.exe$' 2>/dev/null | wc -l; }
more_windows_than() { [ "$(program_windows)" -gt "$1" ]; }
not_more_windows_than() { ! more_windows_than "$1"; }
# wait_for WHAT COMMAND...: runs COMMAND until it succeeds, for up to 30 seconds.
wait_for() {
    local what=$1
    shift
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    echo "FAIL waiting for $what"
    return 1
}

click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; }
# Types into the field at (x, y); the swatch repaints from the fields with each key, so the text
# has arrived once it shows `swatch`.
type_into() {
    click "$1" "$2"
    xdotool key --delay 80 ctrl+a
    xdotool type --delay 80 "$3"
    "$probe" --wait 20 /dev/null "$(at 250 50)=$4" >/dev/null ||
        { echo "FAIL typing $3 did not paint the swatch $4"; status=1; }
}
type_into 60 60 $r "#460000"
type_into 133 60 $g "#468200"
type_into 203 60 $b "$colour"

# The selector lists the resource folder's .xlsx cards first, by name in code-point order, which
# is the byte order of their UTF-8 names.
bin="$deploy/bin"
first_card=$(cd "$bin" && printf '%s\n' *.xlsx | LC_ALL=C sort | head -n1)
[ -n "$first_card" ] || { echo "FAIL no built-in card in $bin"; exit 1; }
echo "card: $first_card"
"$probe" "$artifacts/wine-typed.png" "$(at 250 50)=$colour" || status=1
# The selector (editable: a click lands in its text) opens its list with Alt+Down; the list is a
# window of its own where Wine puts it, so its first row is chosen with the keyboard.
windows_before=$(program_windows)
click 150 20
xdotool key alt+Down
wait_for "the selector's list" more_windows_than "$windows_before" || status=1
xdotool key Home Return
wait_for "the selector's list to close" not_more_windows_than "$windows_before" || status=1
"$probe" "$artifacts/wine-card-chosen.png" >/dev/null
click 340 52

expected=$(wine "$card_match" --measures rgb,hsv,de2000 "$(windows_path "$bin/$first_card")" "$colour" |
           tr -d '\r') ||
    { echo "FAIL card-match.exe failed"; exit 1; }
echo "$expected"
declare -A place=([rgb_output_1]="73 88" [rgb_output_2]="175 88" [rgb_output_3]="277 88"
                  [hsv_output_1]="73 136" [hsv_output_2]="175 136" [hsv_output_3]="277 136"
                  [de2000_output_1]="73 184" [de2000_output_2]="175 184" [de2000_output_3]="277 184")
checks=("$(at 250 50)=$colour")
while IFS= read -r line; do
    [[ $line == '{"cell":'* ]] || continue  # the verdict's line follows the cells
    cell=$(sed -E 's/^\{"cell":"([a-z_0-9]+)".*/\1/' <<<"$line")
    bg=$(sed -E 's/.*"bg":"(#[0-9A-F]{6})".*/\1/' <<<"$line")
    read -r x y <<<"${place[$cell]}"
    checks+=("$(at "$x" "$y")=$bg" "$(at $((x - 1)) $((y - 1))),96,28!=$bg")
done <<<"$expected"
[ ${#checks[@]} -eq 19 ] || { echo "FAIL card-match.exe did not name nine cells"; exit 1; }
grep -q '^{"verdict":"最接近：' <<<"$expected" ||
    { echo "FAIL card-match.exe gave no verdict of a close colour"; status=1; }
# The verdict's line under the rows holds its text.
checks+=("$(at 20 231),360,14!=$ground")
"$probe" --wait 20 "$artifacts/wine-match-run.png" "${checks[@]}" || status=1
echo "screenshot: $artifacts/wine-match-run.png"

# The card held open by another program. The failure box is a window of the program's own; it
# takes Return once a click has given it the keyboard.
if [ -n "$HOLD_CARD_EXE" ]; then
    card_path="$bin/$first_card"
    windows_before=$(program_windows)
    errors_before=$(grep -c "in use by another program" "$workdir/stderr")
    if hold no-sharing "$card_path"; then
        click 340 52
        if wait_for "the failure box of a card held without sharing" more_windows_than "$windows_before"; then
            box=$(xdotool search --onlyvisible --class '^velquor\.exe$' 2>/dev/null |
                  grep -vx "$window" | tail -n1)
            "$probe" "$artifacts/wine-card-held.png" >/dev/null
            echo "screenshot: $artifacts/wine-card-held.png"
            [ "$(grep -c "in use by another program" "$workdir/stderr")" -gt "$errors_before" ] ||
                { echo "FAIL a card held without sharing: the reason is not \"in use by another program\""; status=1; }
            eval "$(xdotool getwindowgeometry --shell "$box" | sed 's/^/BOX_/')"
            xdotool mousemove $((BOX_X + BOX_WIDTH / 2)) $((BOX_Y + 20)) click 1
            xdotool key Return
            wait_for "the failure box to close" not_more_windows_than "$windows_before" || status=1
        else
            status=1
        fi
        release
    else
        echo "FAIL hold_card.exe could not hold $card_path without sharing"
        status=1
    fi
    if hold share-read "$card_path"; then
        click 340 52
        "$probe" --wait 20 "$artifacts/wine-card-shared.png" "${checks[@]}" ||
            { echo "FAIL a card held with read sharing was not read"; status=1; }
        release
    else
        echo "FAIL hold_card.exe could not hold $card_path with read sharing"
        status=1
    fi
fi

# Copy out: "复制名称" from the first cell's menu, clicked where Wine puts the menu, read back
# from the X clipboard, which is Wine's; the note that says so shows by the cell.
name=$(head -n1 <<<"$expected" | sed -E 's/.*"text":"(.*)\\n\(.*/\1/')
first_bg=$(head -n1 <<<"$expected" | sed -E 's/.*"bg":"(#[0-9A-F]{6})".*/\1/')
windows_before=$(program_windows)
xdotool mousemove $((X + 120)) $((Y + 105)) click 3
if wait_for "the first cell's menu" more_windows_than "$windows_before"; then
    menu=$(xdotool search --onlyvisible --class '^velquor\.exe$' 2>/dev/null | grep -vx "$window" | tail -n1)
    eval "$(xdotool getwindowgeometry --shell "$menu" | sed 's/^/MENU_/')"
    xdotool mousemove $((MENU_X + 30)) $((MENU_Y + 12)) click 1  # its first item
    xdotool mousemove $((X + 200)) $((Y + 260))  # away, so that no tooltip opens over the cells
    wait_for "the menu to close" not_more_windows_than "$windows_before" || status=1
    copied=""
    for _ in $(seq 100); do copied=$(clipboard); [ "$copied" = "$name" ] && break; sleep 0.1; done
    if [ "$copied" = "$name" ]; then
        echo "ok   复制名称 gave \"$copied\""
    else
        echo "FAIL 复制名称 gave \"$copied\", card-match.exe names \"$name\""; status=1
    fi
    "$probe" --wait 10 "$artifacts/wine-copy-note.png" "$(at 20 80),380,110=#2F2F2F*30" ||
        { echo "FAIL no note after 复制名称"; status=1; }
    echo "screenshot: $artifacts/wine-copy-note.png"
    "$probe" --wait 10 /dev/null "$(at 0 0),400,266!=#2F2F2F*30" >/dev/null ||
        { echo "FAIL the note of 复制名称 stays"; status=1; }
else
    status=1
fi

# Stale results: the cells dim once the colour changes, and once the card does; back to the
# colour and the card they were found for, they are as painted by the run.
dimmed="$(at 73 88),4,4!=$first_bg" fresh="$(at 73 88)=$first_bg"
type_into 203 60 181 "#4682B5"
"$probe" --wait 10 "$artifacts/wine-dimmed-colour.png" "$dimmed" ||
    { echo "FAIL the cells are not dimmed after a colour change"; status=1; }
echo "screenshot: $artifacts/wine-dimmed-colour.png"
type_into 203 60 $b "$colour"
"$probe" --wait 10 /dev/null "${checks[@]}" >/dev/null ||
    { echo "FAIL the cells are not as the run painted them with its colour back"; status=1; }
choose_card() {  # the selector's entry at KEYS from the keyboard
    windows_before=$(program_windows)
    click 150 20
    xdotool key alt+Down
    wait_for "the selector's list" more_windows_than "$windows_before" || status=1
    xdotool key "$@" Return
    wait_for "the selector's list to close" not_more_windows_than "$windows_before" || status=1
}
choose_card Home Down
"$probe" --wait 10 "$artifacts/wine-dimmed-card.png" "$dimmed" "$(at 250 50)=$colour" ||
    { echo "FAIL the cells are not dimmed after a card change"; status=1; }
echo "screenshot: $artifacts/wine-dimmed-card.png"
choose_card Home
"$probe" --wait 10 /dev/null "$fresh" >/dev/null ||
    { echo "FAIL the cells are not as the run painted them with its card back"; status=1; }

# Paste in: "#C86432" on the X clipboard, Ctrl+V in R sets the swatch; then the typed colour
# again, so that the eyedropper below brings a colour of its own.
offer_on_clipboard '#C86432'
click 60 60
xdotool key ctrl+v
"$probe" --wait 10 "$artifacts/wine-pasted.png" "$(at 250 50)=#C86432" ||
    { echo "FAIL a pasted #C86432 did not set the swatch"; status=1; }
echo "screenshot: $artifacts/wine-pasted.png"
kill "$xclip_pid" 2>/dev/null

# A field holding 300: its red frame (the swatch wraps it to 2C).
type_into 60 60 300 "#2C6432"
"$probe" --wait 10 "$artifacts/wine-field-flagged.png" "$(at 42 60)=#D02121" ||
    { echo "FAIL a field holding 300 has no red frame"; status=1; }
echo "screenshot: $artifacts/wine-field-flagged.png"
type_into 60 60 $r "#466432"
type_into 133 60 $g "#468232"
type_into 203 60 $b "$colour"

# The card view: F3 opens "色卡一览" on the chosen card (the first built-in one), its swatches
# painted in the card's colours under their families' headings: four of the lightest, near its top
# in the family order, show as blocks of their exact colour. A double-click on one makes it the current colour; Esc closes the
# view, and the swatch then shows it.
card_view=""
card_view_shown() { card_view=$(xdotool search --onlyvisible --name '^色卡一览$' 2>/dev/null | head -n1); [ -n "$card_view" ]; }
card_view_gone() { ! card_view_shown; }
close_card_view() {  # Esc goes to it under the pointer
    xdotool mousemove $((VIEW_X + VIEW_WIDTH / 2)) $((VIEW_Y + 10)) key Escape
    wait_for "the card view to close" card_view_gone || status=1
}
xdotool mousemove $((X + 200)) $((Y + 150))  # without a window manager keys go where the pointer is
xdotool key F3
if wait_for "the card view" card_view_shown; then
    eval "$(xdotool getwindowgeometry --shell "$card_view" | sed 's/^/VIEW_/')"
    echo "card view at $VIEW_X,$VIEW_Y, ${VIEW_WIDTH}x$VIEW_HEIGHT"
    view_area="$VIEW_X,$VIEW_Y,$VIEW_WIDTH,$VIEW_HEIGHT"
    # 海参灰, 淡藤萝紫, 云峰白 and 鸥蓝, each a run of 60 pixels: a swatch, not text or a border.
    # Above them the greys' heading "灰 · 白" with its rule across the view, in Wine's shade of
    # the palette's mid grey: a run longer than any swatch's border.
    swatches=("$view_area=#FFFEFA*60" "$view_area=#F2E7E5*60" "$view_area=#D8E3E7*60"
              "$view_area=#C7D2D4*60" "$view_area=#A3A3A3*400")
    if shown=$("$probe" --wait 30 --area "$view_area" "$artifacts/wine-card-view.png" "${swatches[@]}"); then
        echo "$shown"
        # 云峰白 double-clicked a little inside its block.
        at_block=$(sed -nE 's/.*=#D8E3E7\*60: .*first at ([0-9]+),([0-9]+).*/\1 \2/p' <<<"$shown")
        read -r block_x block_y <<<"$at_block"
        xdotool mousemove $((block_x + 30)) $((block_y + 4)) click --repeat 2 --delay 60 1
        close_card_view
        "$probe" --wait 10 "$artifacts/wine-card-view-taken.png" "$(at 250 50)=#D8E3E7" ||
            { echo "FAIL a double-click on 云峰白 in the card view did not make it the current colour"; status=1; }
        echo "screenshot: $artifacts/wine-card-view-taken.png"
    else
        echo "$shown"
        echo "FAIL the card view does not show the card's swatches"
        status=1
        close_card_view
    fi
    echo "screenshot: $artifacts/wine-card-view.png"
    type_into 60 60 $r "#46E3E7"
    type_into 133 60 $g "#4682E7"
    type_into 203 60 $b "$colour"
else
    status=1
fi

# shown_titled PATTERN: a window whose title matches PATTERN is shown; its id in titled_window.
titled_window=""
shown_titled() { titled_window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1); [ -n "$titled_window" ]; }
gone_titled() { ! shown_titled "$1"; }
# opens_painted PATTERN KEY WHAT PNG COLOUR*COUNT FAILURE: KEY over the main window opens the
# window titled PATTERN, whose area the probe must find painted as COLOUR*COUNT says (saved as
# PNG among the artifacts); Esc closes it again.
opens_painted() {
    local pattern=$1 key=$2 what=$3 png=$4 painted=$5 failure=$6
    xdotool mousemove $((X + 200)) $((Y + 150))
    xdotool key "$key"
    if wait_for "$what" shown_titled "$pattern"; then
        eval "$(xdotool getwindowgeometry --shell "$titled_window" | sed 's/^/WIN_/')"
        local area="$WIN_X,$WIN_Y,$WIN_WIDTH,$WIN_HEIGHT"
        "$probe" --wait 30 --area "$area" "$artifacts/$png" "$area=$painted" ||
            { echo "FAIL $failure"; status=1; }
        echo "screenshot: $artifacts/$png"
        xdotool mousemove $((WIN_X + WIN_WIDTH / 2)) $((WIN_Y + 10)) key Escape
        wait_for "$what to close" gone_titled "$pattern" || status=1
    else
        status=1
    fi
}

# The comparison: F4 opens "色卡对比" for the current colour over the built-in cards; its first
# row's swatch is painted in the colour nearest to the eye over all of them, which the ΔE row of
# the first card (the nearest card for this colour) names first; Esc closes it.
nearest_de=$(grep '"cell":"de2000_output_1"' <<<"$expected" | sed -E 's/.*"bg":"(#[0-9A-F]{6})".*/\1/')
opens_painted '^色卡对比$' F4 "the comparison" wine-compare.png "$nearest_de*20" \
    "the comparison's first row is not painted in $nearest_de"

# The record: F5 opens "取色记录", which holds an entry for each "确定" above, each row's swatch
# painted in its colour (the first run's, 70, 130, 180, among them); Esc closes it.
opens_painted '^取色记录$' F5 "the record" wine-record.png "#4682B4*30" \
    "the record shows no entry of 70, 130, 180"

# The eyedropper on a stripe one pixel wide, left of the window, shown by a Linux program on the
# same X screen: the loupe must show it magnified (a run of 8 pixels of its colour, which the
# screen itself never has), and the click must pick its colour.
spot="#C86432" spot_x=$((X / 2)) spot_y=$((Y + 30))
"$stripe_window" $((spot_x - 100)) $((spot_y - 100)) 200 200 100 "$spot" &
stripe_pid=$!
"$probe" --wait 20 "$artifacts/wine-before-pick.png" "$spot_x,$spot_y=$spot" \
    "$((spot_x + 1)),$spot_y=#000000" >/dev/null || { echo "FAIL the stripe is not on the screen"; status=1; }
magnified="$((spot_x - 300 < 0 ? 0 : spot_x - 300)),$((spot_y - 300 < 0 ? 0 : spot_y - 300)),600,600=$spot*8"
main_window_shown() { xdotool search --onlyvisible --name '^Velquor V1\.0$' >/dev/null 2>&1; }
# The overlay: a window of the program as large as the screen.
overlay_shown() { full_screen_window_of '^velquor\.exe$'; }
# The eyedropper button (at 285, 45) pressed from the keyboard, Tab from B passing the swatch,
# and the pointer put on the stripe at once, while the window minimises: the overlay opens with
# the loupe there, and no pointer move has to reach Wine while the overlay takes over the screen.
# (Without a window manager the keys go to the window under the pointer.)
click 203 60
xdotool key Tab Tab space mousemove "$spot_x" "$spot_y"
# Without a window manager Wine may keep the minimised window mapped; the overlay, which the run
# shows only after minimising, pausing and capturing, is the condition to wait for.
wait_for "the eyedropper's overlay" overlay_shown || status=1
# A pointer move that reaches Wine before the overlay takes events is lost: should the loupe
# not stand on the stripe, it follows the next one.
loupe_seen=""
for _ in 1 2 3 4; do
    "$probe" --wait 5 "$artifacts/wine-loupe.png" "$magnified" && { loupe_seen=1; break; }
    xdotool mousemove $((spot_x + 1)) "$spot_y" mousemove "$spot_x" "$spot_y"
done
[ -n "$loupe_seen" ] || { echo "FAIL the loupe does not show the stripe magnified"; status=1; }
echo "screenshot: $artifacts/wine-loupe.png"
xdotool click 1
wait_for "the main window to come back" main_window_shown
kill $stripe_pid 2>/dev/null
window=$(xdotool search --onlyvisible --name '^Velquor V1\.0$' 2>/dev/null | head -n1)
if [ -z "$window" ]; then
    echo "FAIL eyedropper: the main window did not come back after the pick"
    status=1
else
    eval "$(xdotool getwindowgeometry --shell "$window")"
    "$probe" --wait 20 "$artifacts/wine-after-pick.png" "$(at 250 50)=$spot" || {
        echo "FAIL eyedropper: the swatch does not show the picked pixel $spot"; status=1; }
    echo "screenshot: $artifacts/wine-after-pick.png"
fi

# 图片取色: Ctrl+O and Wine's file dialog open a PNG of one colour in the photo window, and a
# click on the photo picks that colour into the swatch; Esc closes the window. A photo's colour
# comes through the program's own reading, not the screen's.
photo_colour="#3C8A5A"
python3 - "$workdir/cloth.png" <<'PNG'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = (b"\x00" + bytes((0x3C, 0x8A, 0x5A)) * 320) * 240
open(sys.argv[1], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 320, 240, 8, 2, 0, 0, 0)) +
                              chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PNG
photo_window=""
photo_window_shown() { photo_window=$(xdotool search --onlyvisible --name '^图片取色 - cloth\.png$' 2>/dev/null | head -n1); [ -n "$photo_window" ]; }
photo_window_gone() { ! photo_window_shown; }
if [ -n "$window" ]; then
    windows_before=$(program_windows)
    click 40 18  # the keys go to the window under the pointer
    xdotool key ctrl+o
    if wait_for "the file dialog of Ctrl+O" more_windows_than "$windows_before"; then
        "$probe" "$artifacts/wine-photo-dialog.png" >/dev/null
        photo_path="Z:${workdir//\//\\}\\cloth.png"
        dialog=$(xdotool search --onlyvisible --class '^velquor\.exe$' 2>/dev/null | grep -vx "$window" | tail -n1)
        eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/DLG_/')"
        xdotool mousemove $((DLG_X + DLG_WIDTH / 2)) $((DLG_Y + DLG_HEIGHT / 2))
        xdotool type --delay 20 "$photo_path"
        xdotool key Return
    fi
    if wait_for "the photo window" photo_window_shown; then
        eval "$(xdotool getwindowgeometry --shell "$photo_window" | sed 's/^/PHOTO_/')"
        "$probe" --wait 20 "$artifacts/wine-photo-window.png" \
            "$PHOTO_X,$PHOTO_Y,$PHOTO_WIDTH,$PHOTO_HEIGHT=$photo_colour*100" ||
            { echo "FAIL the photo window does not show the photo"; status=1; }
        echo "screenshot: $artifacts/wine-photo-window.png"
        xdotool mousemove $((PHOTO_X + PHOTO_WIDTH / 2)) $((PHOTO_Y + PHOTO_HEIGHT / 2))
        sleep 0.2
        xdotool mousemove $((PHOTO_X + PHOTO_WIDTH / 2 + 1)) $((PHOTO_Y + PHOTO_HEIGHT / 2)) click 1
        "$probe" --wait 20 "$artifacts/wine-photo-pick.png" "$(at 250 50)=$photo_colour" && \
            echo "ok   the photo window opened cloth.png and a click picked $photo_colour" || {
            echo "FAIL a click in the photo window did not pick $photo_colour"; status=1; }
        xdotool key Escape
        wait_for "the photo window to close" photo_window_gone || status=1
    else
        status=1
    fi
fi

# A JPEG, which the Qt for Windows here does not read: Windows' own decoder opens it in the photo
# window. It is 64 x 32 pixels of white, its EXIF orientation 6 (the camera turned a quarter
# clockwise): shown upright it stands 32 wide and 64 high, so that fitted in the landscape
# window grey bars stand beside it; a click picks its white.
"$(dirname "$probe")/sample_photo" "$workdir/flat.jpg" 64 32 --plain "#FFFFFF" || status=1
python3 - "$workdir/flat.jpg" "$workdir/turned.jpg" <<'EXIF'
import struct, sys
jpeg = open(sys.argv[1], "rb").read()
exif = b"Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0"
open(sys.argv[2], "wb").write(jpeg[:2] + b"\xff\xe1" + struct.pack(">H", len(exif) + 2) + exif + jpeg[2:])
EXIF
turned_shown() { photo_window=$(xdotool search --onlyvisible --name '^图片取色 - turned\.jpg$' 2>/dev/null | head -n1); [ -n "$photo_window" ]; }
turned_gone() { ! turned_shown; }
if [ -n "$window" ]; then
    windows_before=$(program_windows)
    click 40 18
    xdotool key ctrl+o
    if wait_for "the file dialog of Ctrl+O" more_windows_than "$windows_before"; then
        dialog=$(xdotool search --onlyvisible --class '^velquor\.exe$' 2>/dev/null | grep -vx "$window" | tail -n1)
        eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/DLG_/')"
        xdotool mousemove $((DLG_X + DLG_WIDTH / 2)) $((DLG_Y + DLG_HEIGHT / 2))
        xdotool type --delay 20 "Z:${workdir//\//\\}\\turned.jpg"
        xdotool key Return
    fi
    if wait_for "the photo window with the JPEG" turned_shown; then
        eval "$(xdotool getwindowgeometry --shell "$photo_window" | sed 's/^/PHOTO_/')"
        middle_y=$((PHOTO_Y + PHOTO_HEIGHT / 2))
        "$probe" --wait 20 "$artifacts/wine-photo-jpeg.png" \
            "$((PHOTO_X + PHOTO_WIDTH / 2)),$middle_y=#FFFFFF" \
            "$((PHOTO_X + 20)),$middle_y=#606060" ||
            { echo "FAIL the JPEG is not shown upright, white between grey bars"; status=1; }
        echo "screenshot: $artifacts/wine-photo-jpeg.png"
        xdotool mousemove $((PHOTO_X + PHOTO_WIDTH / 2)) "$middle_y"
        sleep 0.2
        xdotool mousemove $((PHOTO_X + PHOTO_WIDTH / 2 + 1)) "$middle_y" click 1
        "$probe" --wait 20 /dev/null "$(at 250 50)=#FFFFFF" >/dev/null &&
            echo "ok   Windows' decoder opened turned.jpg upright and a click picked #FFFFFF" || {
            echo "FAIL a click on the JPEG did not pick #FFFFFF"; status=1; }
        xdotool key Escape
        wait_for "the photo window to close" turned_gone || status=1
    else
        status=1
    fi
fi

# Ctrl+Alt+C, the program's hot key: the eyedropper's overlay opens as its button would, and
# Escape ends the run. Wine hands the program the keys of its own windows only: the pointer is
# over the main window, which without a window manager has them.
if [ -n "$window" ]; then
    click 40 18
    xdotool key ctrl+alt+c
    if wait_for "the eyedropper's overlay after Ctrl+Alt+C" overlay_shown; then
        echo "ok   Ctrl+Alt+C started the eyedropper"
        xdotool key Escape
        overlay_gone() { ! overlay_shown; }
        wait_for "the overlay to close" overlay_gone || status=1
        wait_for "the main window to come back" main_window_shown || status=1
        window=$(xdotool search --onlyvisible --name '^Velquor V1\.0$' 2>/dev/null | head -n1)
        [ -n "$window" ] && eval "$(xdotool getwindowgeometry --shell "$window")"
    else
        status=1
    fi
fi

# F1 asks the system's browser for the guide's page beside velquor.exe. Wine's shell has no
# browser for a page here, so the box "错误" comes up instead, naming that page (not a missing
# one), and Return closes it.
if [ -n "$window" ]; then
    windows_before=$(program_windows)
    click 40 18  # the label "颜色标准": the keys go to the window under the pointer
    xdotool key F1
    if wait_for "the box of F1 without a browser" more_windows_than "$windows_before"; then
        "$probe" "$artifacts/wine-guide-box.png" >/dev/null
        echo "screenshot: $artifacts/wine-guide-box.png"
        page="Z:${deploy//\//\\}\\使用说明.html"  # as Windows writes the path
        grep -qF "opened no browser for the user guide $page" "$workdir/stderr" ||
            { echo "FAIL F1 did not ask for the page beside velquor.exe"; status=1; }
        xdotool key Return
        wait_for "the box to close" not_more_windows_than "$windows_before" || status=1
    else
        status=1
    fi
fi
# Closing the program with entries in the record never saved asks first, in a box of its own;
# 取消 (Esc) keeps the program open.
if [ -n "$window" ]; then
    windows_before=$(program_windows)
    click 40 18
    xdotool key alt+F4
    if wait_for "the question on closing" more_windows_than "$windows_before"; then
        "$probe" "$artifacts/wine-close-question.png" >/dev/null
        echo "screenshot: $artifacts/wine-close-question.png"
        xdotool key Escape
        wait_for "the question to close" not_more_windows_than "$windows_before" || status=1
        xdotool search --onlyvisible --name '^Velquor V1\.0$' >/dev/null 2>&1 ||
            { echo "FAIL 取消 did not keep the program open"; status=1; }
    else
        echo "FAIL closing with a record never saved asked nothing"
        status=1
    fi
fi
if [ -s "$workdir/stderr" ]; then echo "the program wrote:"; cat "$workdir/stderr"; fi
exit $status
