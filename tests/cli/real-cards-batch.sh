#!/usr/bin/env bash
# `batch` against three exFAT cards at once: three images on loop devices mounted through
# exfat-fuse under /media (as a desktop mounts cards), written in one pass by three `card`
# lines (the lines in the order of the cards' devices), logged with three distinct volume
# serials and all three ejected; then `--copies 3` with one line, which ends by itself after
# the third card. Only loop devices made here from image files are touched; everything is
# unmounted and detached on any exit. Runs as root in a mount namespace of its own (a private
# /media); skipped with the reason (exit 77) where that, a loop device or FUSE is not allowed.
# Usage: real-cards-batch.sh CLI
set -uo pipefail
cli_binary=$1
# Every step is bounded on its own, so that a hang fails here with the clean-up below.
step_timeout=30
cli() { timeout "$step_timeout" "$cli_binary" "$@"; }
skip() { echo "SKIP: $*"; exit 77; }
[[ $(id -u) == 0 ]] || skip "needs root for loop devices and mounts"
for tool in losetup mkfs.exfat mount.exfat-fuse unshare; do
    command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps.sh installs it)"
done
[[ -e /dev/fuse ]] || skip "no /dev/fuse"
if [[ -z ${TOV_CARD_NS:-} ]]; then
    unshare -m true 2>/dev/null || skip "cannot make a mount namespace"
    TOV_CARD_NS=1 exec unshare -m --propagation private "$0" "$@"
fi

work=$(mktemp -d)
loops=() mounts=()
cleanup() {
    for m in "${mounts[@]}"; do
        mountpoint -q "$m" && { umount "$m" 2>/dev/null || umount -l "$m"; }
    done
    sleep 0.2  # the FUSE drivers let go of their devices after the unmount returns
    for l in "${loops[@]}"; do losetup -d "$l" 2>/dev/null; done
    mountpoint -q /media && umount -l /media
    rm -rf "$work"
}
trap cleanup EXIT
mount -t tmpfs -o size=1m tmpfs /media 2>/dev/null || skip "cannot mount a private /media"

failures=0
check() {  # check NAME COMMAND...: the command must succeed
    local name=$1
    shift
    if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failures=$((failures + 1)); fi
}

export TOVBRENN_PREFERENCES=$work/prefs.ini TOVBRENN_BACKUPS=$work/backups
export XDG_DATA_HOME=$work/data
clock=(--clock "2026-12-01 12:00:00")

# Three cards: an image each on a loop device of its own (never an existing device).
names=(TOVA TOVB TOVC)
declare -A device_of
for name in "${names[@]}"; do
    truncate -s 32M "$work/$name.img"
    loop=$(losetup --find --show "$work/$name.img" 2>/dev/null) || skip "cannot set up three loop devices"
    loops+=("$loop")
    [[ $(losetup -n -O BACK-FILE "$loop") == "$work/$name.img" ]] || skip "$loop is not our image"
    timeout "$step_timeout" mkfs.exfat -n "$name" "$loop" >/dev/null || skip "mkfs.exfat failed"
    device_of[$name]=$loop
    mkdir "/media/$name"
    mounts+=("/media/$name")
done
mount_all() {
    sleep 0.2  # after an unmount, the FUSE driver lets go of its device a little later
    for name in "${names[@]}"; do
        timeout "$step_timeout" mount.exfat-fuse "${device_of[$name]}" "/media/$name" 2>/dev/null ||
            return 1
    done
}
mount_all || skip "cannot mount through FUSE"
mounted() { grep -c " /media/TOV[ABC] " /proc/self/mountinfo; }

printf '{"format": 1, "model": "Tov 9030MG", "menu": {"videoLength": 30}}' >"$work/p.json"
printf 'destination,serialOn,serialChars\ncard,On,B001\ncard,On,B002\ncard,On,B003\n' \
    >"$work/cards.csv"
check "batch writes the three card lines" cli batch --settings "$work/p.json" \
    --cards "$work/cards.csv" --log "$work/log.csv" "${clock[@]}"
check "three log rows, all written" test "$(grep -c '^card,.*,menu.dat,written,ejected' "$work/log.csv")" -eq 3
check "three distinct volume serials in the log" \
    test "$(grep -o 'serial [0-9A-F]\{4\}-[0-9A-F]\{4\}' "$work/log.csv" | sort -u | wc -l)" -eq 3
check "all three ejected" test "$(mounted)" -eq 0

# The lines went to the cards in the order of their devices.
mkdir "$work/expected"
n=0
for loop in $(printf '%s\n' "${loops[@]}" | sort); do
    n=$((n + 1))
    for name in "${names[@]}"; do [[ ${device_of[$name]} == "$loop" ]] && card=$name; done
    cli write --settings "$work/p.json" --set serialOn=On --set "serialChars=B00$n" \
        --out "$work/expected" "${clock[@]}" >/dev/null
    mv "$work/expected/menu.dat" "$work/expected/$card.dat"
done
mount_all || skip "cannot mount the cards again"
for name in "${names[@]}"; do
    check "$name holds its line's values" cmp -s "$work/expected/$name.dat" "/media/$name/menu.dat"
done

# One line, three copies: the batch ends by itself after the third card.
printf 'destination,serialChars\ncard,C777\n' >"$work/one.csv"
check "--copies 3 writes three cards and ends" cli batch --settings "$work/p.json" \
    --cards "$work/one.csv" --copies 3 --log "$work/copies.csv" "${clock[@]}"
check "three written rows" test "$(grep -c ',written,' "$work/copies.csv")" -eq 3
check "all three ejected again" test "$(mounted)" -eq 0

echo "$failures failed"
[[ $failures == 0 ]]
