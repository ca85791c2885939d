# Sourced by the Wine tests that read a card another program holds open, after wine-env, with
# HOLD_CARD_EXE set to hold_card.exe and `scratch` to a folder of the test's own.
#   hold MODE FILE   hold_card.exe keeps FILE open (share-read or no-sharing); returns once it
#                    holds it, or fails when it could not
#   release          lets the file go and waits for hold_card.exe to end
# `holder` is the process of hold_card.exe while it holds a file, for the test's exit trap.
holder=""
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
hold() {
    marker="$scratch/held"
    wine "$HOLD_CARD_EXE" "$1" "$(windows_path "$2")" "$(windows_path "$marker")" &
    holder=$!
    while [ ! -e "$marker" ]; do
        kill -0 $holder 2>/dev/null || { holder=""; return 1; }
        sleep 0.05
    done
}
release() {
    rm -f "$marker"
    wait $holder
    holder=""
}
