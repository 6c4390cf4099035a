#!/usr/bin/env bash
# `batch` writing four exFAT cards (images on loop devices, mounted through exfat-fuse under a
# private /media) in parallel, against the same four written one after the other (a batch of
# one card line per card, the others not mounted). Each written, read back and ejected.
# Prints table rows: the medians over RUNS runs (default 5) of both, and of the slowest single
# card, which is what the parallel batch should take. Needs root; says why when it cannot run.
# Usage: bench/parallel-cards.sh CLI
set -uo pipefail
cli_binary=$1
runs="${RUNS:-5}"
step_timeout=60
note() { echo "| \`batch\`, four cards: not measured ($*) | – | – | – | – |"; exit 0; }
[[ $(id -u) == 0 ]] || note "needs root for loop devices and mounts"
for tool in losetup mkfs.exfat mount.exfat-fuse unshare; do
    command -v "$tool" >/dev/null || note "$tool is missing"
done
if [[ -z ${TOV_CARD_NS:-} ]]; then
    unshare -m true 2>/dev/null || note "cannot make a mount namespace"
    TOV_CARD_NS=1 exec unshare -m --propagation private "$0" "$@"
fi

# The images on the disk, not in memory, and the loop devices reading them directly where
# they can: a card's flush and read-back then reach a medium.
work=$(mktemp -d -p "${BENCH_IMAGES:-$PWD/build}" cards.XXXXXX)
loops=() mounts=()
cleanup() {
    for m in "${mounts[@]}"; do
        mountpoint -q "$m" && { umount "$m" 2>/dev/null || umount -l "$m"; }
    done
    sleep 0.2
    for l in "${loops[@]}"; do losetup -d "$l" 2>/dev/null; done
    mountpoint -q /media && umount -l /media
    rm -rf "$work"
}
trap cleanup EXIT
mount -t tmpfs -o size=1m tmpfs /media 2>/dev/null || note "cannot mount a private /media"
export TOVBRENN_PREFERENCES=$work/prefs.ini TOVBRENN_BACKUPS=$work/backups
export XDG_DATA_HOME=$work/data

names=(TOVA TOVB TOVC TOVD)
declare -A device_of
for name in "${names[@]}"; do
    truncate -s 64M "$work/$name.img"
    loop=$(losetup --find --show --direct-io=on "$work/$name.img" 2>/dev/null ||
        losetup --find --show "$work/$name.img" 2>/dev/null) || note "cannot set up four loop devices"
    loops+=("$loop")
    timeout "$step_timeout" mkfs.exfat -n "$name" "$loop" >/dev/null || note "mkfs.exfat failed"
    device_of[$name]=$loop
    mkdir "/media/$name"
    mounts+=("/media/$name")
done
mount_card() {
    timeout "$step_timeout" mount.exfat-fuse "${device_of[$1]}" "/media/$1" 2>/dev/null
}

# A camera and e-mail profile: menu.dat and smtp.dat on each card.
printf '{"format": 1, "model": "Tov 9030MG", "menu": {"videoLength": 30},
  "smtp": {"mode": "Manual", "apn": "internet", "smtpServer": "smtp.example.com",
           "port": "25", "senderEmail": "cam@example.com", "senderPassword": "pw-secret",
           "recipientEmail": "me@example.com"}}' >"$work/p.json"
printf 'destination,serialChars\ncard,B001\ncard,B002\ncard,B003\ncard,B004\n' >"$work/four.csv"
printf 'destination,serialChars\ncard,B001\n' >"$work/one.csv"
batch() {  # batch CARDS_FILE: milliseconds on standard output
    local start end
    start=$(date +%s%N)
    timeout "$step_timeout" "$cli_binary" batch --settings "$work/p.json" --cards "$1" \
        --clock "2026-12-01 12:00:00" >/dev/null 2>&1 || return 1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

parallel=() sequential=() slowest=()
for ((run = 0; run < runs; run++)); do
    sleep 0.2  # the FUSE drivers let go of their devices after the eject
    for name in "${names[@]}"; do mount_card "$name" || note "cannot mount through FUSE"; done
    ms=$(batch "$work/four.csv") || note "the parallel batch failed"
    parallel+=("$ms")
    total=0 most=0
    for name in "${names[@]}"; do
        sleep 0.2
        mount_card "$name" || note "cannot mount through FUSE"
        ms=$(batch "$work/one.csv") || note "a batch of one card failed"
        total=$((total + ms))
        ((ms > most)) && most=$ms
    done
    sequential+=("$total")
    slowest+=("$most")
done

p=$(printf '%s\n' "${parallel[@]}" | median)
s=$(printf '%s\n' "${sequential[@]}" | median)
w=$(printf '%s\n' "${slowest[@]}" | median)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "| \`batch\`, four cards in parallel (write, read-back, eject) | $p ms | $s ms (one after another) | $(ratio "$p" "$s") | – |"
echo "| \`batch\`, four cards in parallel, against the slowest card alone | $p ms | $w ms (slowest card) | $(ratio "$p" "$w") | ≈ 1 |"
