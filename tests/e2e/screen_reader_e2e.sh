#!/usr/bin/env bash
# What a screen reader gets from the real program over the AT-SPI bus (run inside
# with_accessibility_bus.sh on an Xvfb screen): after "确定" the focus moves to the first RGB
# cell, named as card-match's first line names the colour, so that it is spoken at once; the
# instructions window holds its words as text beside the picture.
#   screen_reader_e2e.sh VELQUOR CARD_MATCH
set -uo pipefail
program=$1 card_match=$2
here="$(cd "$(dirname "$0")" && pwd)"
colour="#4682B4"

source "$here/start_program.sh"
click() {
    local point
    point=$(at "$1" "$2")
    xdotool mousemove "${point%,*}" "${point#*,}" click 1
}

/usr/bin/python3 "$here/atspi_focus_log.py" 20 >"$workdir/focus.log" 2>"$workdir/atspi.err" &
listener=$!
for _ in $(seq 200); do grep -q '^ready$' "$workdir/focus.log" && break; sleep 0.05; done
grep -q '^ready$' "$workdir/focus.log" || { echo "FAIL no AT-SPI listener"; cat "$workdir/atspi.err"; exit 1; }

click 60 60; xdotool key ctrl+a; xdotool type 70
click 133 60; xdotool key ctrl+a; xdotool type 130
click 203 60; xdotool key ctrl+a; xdotool type 180

bin="$(dirname "$program")/bin"
first_card=""
while IFS= read -r name; do
    case $name in *.xlsx) first_card="$bin/$name"; break ;; esac
done < <(ls -U "$bin" | LC_ALL=C sort)
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
before=$(windows)
click 226 20
for _ in $(seq 200); do [ "$(windows)" -gt "$before" ] && break; sleep 0.05; done
xdotool key Home Return
for _ in $(seq 200); do [ "$(windows)" -le "$before" ] && break; sleep 0.05; done
click 340 52  # "确定"

# card-match's first line: {"cell":"rgb_output_1","text":"NAME\n(R, G, B)",...}
line=$("$card_match" "$first_card" "$colour" | head -n1)
text=$(sed -E 's/.*"text":"(.*)","bg".*/\1/' <<<"$line")
expected="RGB 模式 第 1 近：${text/\\n/ }"
status=1
for _ in $(seq 200); do
    grep -qxF "$expected" "$workdir/focus.log" && { status=0; break; }
    sleep 0.05
done
kill $listener 2>/dev/null
echo "focus events:"; grep -v '^ready$' "$workdir/focus.log"
if [ $status = 0 ]; then echo "ok   the focus went to \"$expected\""
else echo "FAIL no focus event named \"$expected\""; fi

click 340 20  # "说明"
if words=$(/usr/bin/python3 "$here/atspi_focus_log.py" --find-description 使用说明 三、色卡格式); then
    echo "ok   the instructions window reads: ${words%%$'\n'*} …"
else
    echo "FAIL no text of the instructions in the instructions window"; status=1
fi
exit $status
