#!/usr/bin/env bash
# The eject against a real UDisks2: udisksd on a system bus of the test's own (a private
# dbus-daemon named by DBUS_SYSTEM_BUS_ADDRESS) with systemd-udevd, and an exFAT card that
# exfat-fuse mounted from a loop device under a private /media/TOVCARD (the kernel here has no
# exFAT driver, so UDisks2 cannot mount one itself, but it unmounts this one). Checks that the
# card may be removed, that UDisks2 did the unmount (its log), and that a card a program holds
# a file open on is refused with UDisks2's words and stays mounted.
# Runs as root in a mount namespace of its own; everything it started is stopped and its loop
# device detached on any exit; skipped with the reason (exit 77) where something cannot start.
# Usage: udisks-real.sh EJECT_PROBE
set -uo pipefail
probe=$1
step_timeout=30
skip() { echo "SKIP: $*"; exit 77; }
[[ $(id -u) == 0 ]] || skip "needs root for loop devices, mounts and udisksd"
udisksd=/usr/libexec/udisks2/udisksd
udevd=/lib/systemd/systemd-udevd
[[ -x $udisksd ]] || skip "udisksd is missing (package udisks2, scripts/install-deps.sh)"
[[ -x $udevd ]] || skip "systemd-udevd is missing (package udev)"
for tool in dbus-daemon dbus-send udevadm losetup mkfs.exfat mount.exfat-fuse unshare; do
    command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps.sh installs it)"
done
[[ -e /dev/fuse ]] || skip "no /dev/fuse"
if [[ -z ${TOV_UDISKS_NS:-} ]]; then
    unshare -m true 2>/dev/null || skip "cannot make a mount namespace"
    TOV_UDISKS_NS=1 exec unshare -m --propagation private "$0" "$@"
fi

work=$(mktemp -d)
loop="" holder="" bus_pid="" udevd_pid="" udisksd_pid=""
# udev's database is made here only where no udev ran before; then it goes with the test.
udev_ours=""
[[ -e /run/udev ]] || udev_ours=1
stop() {  # stop PID: ends a process the test started, by its id
    [[ -n $1 ]] || return 0
    kill "$1" 2>/dev/null
    timeout 5 tail --pid="$1" -f /dev/null 2>/dev/null || kill -9 "$1" 2>/dev/null
}
cleanup() {
    stop "$holder"
    mountpoint -q /media/TOVCARD && { umount /media/TOVCARD 2>/dev/null || umount -l /media/TOVCARD; }
    stop "$udisksd_pid"
    sleep 0.2  # the FUSE driver lets go of the device after the unmount returns
    [[ -n $loop ]] && losetup -d "$loop" 2>/dev/null
    [[ -n $udevd_pid ]] && timeout 10 udevadm settle 2>/dev/null
    stop "$udevd_pid"
    stop "$bus_pid"
    [[ -n $udev_ours ]] && rm -rf /run/udev
    mountpoint -q /media && umount -l /media
    rm -rf "$work"
}
trap cleanup EXIT
mount -t tmpfs -o size=1m tmpfs /media 2>/dev/null || skip "cannot mount a private /media"

# The system bus of our own: anyone on it may own and call anything (only this test is there).
cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/><allow own="*"/><allow send_destination="*"/><allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile 2>"$work/bus.log" &
bus_pid=$!
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system_bus_socket"
has_name() {
    dbus-send --system --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q "boolean true"
}
wait_for() {  # wait_for WHAT COMMAND...: up to the step timeout
    local n=0
    until "${@:2}"; do
        n=$((n + 1))
        ((n < step_timeout * 10)) || return 1
        sleep 0.1
    done
}
wait_for "the bus" test -S "$work/system_bus_socket" || skip "the private system bus did not start"

# udev, for the loop device's properties (UDisks2 knows a block device through them).
if [[ -n $udev_ours ]]; then
    "$udevd" --resolve-names=never >"$work/udevd.log" 2>&1 &
    udevd_pid=$!
fi
wait_for "udevd" test -S /run/udev/control || skip "systemd-udevd did not start here"

truncate -s 64M "$work/exfat.img"
loop=$(timeout "$step_timeout" losetup --find --show "$work/exfat.img" 2>/dev/null) ||
    skip "cannot set up a loop device"
[[ $(losetup -n -O BACK-FILE "$loop") == "$work/exfat.img" ]] || skip "the loop device is not ours"
timeout "$step_timeout" mkfs.exfat -n TOVCARD "$loop" >/dev/null || skip "mkfs.exfat failed"
timeout "$step_timeout" udevadm trigger --action=change "$loop"
timeout "$step_timeout" udevadm settle || skip "udev did not settle"

"$udisksd" --no-sigint >"$work/udisksd.log" 2>&1 &
udisksd_pid=$!
wait_for "udisksd" has_name org.freedesktop.UDisks2 || skip "udisksd did not come onto the bus"

mount_card() {
    mkdir -p /media/TOVCARD
    timeout "$step_timeout" mount.exfat-fuse "$loop" /media/TOVCARD 2>/dev/null
}
mount_card || skip "cannot mount through FUSE"

failures=0
check() {  # check NAME COMMAND...: the command must succeed
    local name=$1
    shift
    if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failures=$((failures + 1)); fi
}
mounted() { grep -q " /media/TOVCARD " /proc/self/mountinfo; }

# A program with a file open on the card: UDisks2 refuses, the card stays.
echo data >/media/TOVCARD/menu.dat
sleep 600 </media/TOVCARD/menu.dat &
holder=$!
busy=$(timeout "$step_timeout" "$probe" /media/TOVCARD "$loop" TOVCARD)
check "a card in use is not ejected (exit 1)" test $? -eq 1
check "the user is told it may not be removed, in UDisks2's words" \
    grep -q "may not be removed yet.*busy" <<<"$busy"
check "and it stays mounted" mounted
stop "$holder"
holder=""

message=$(timeout "$step_timeout" "$probe" /media/TOVCARD "$loop" TOVCARD)
check "the eject succeeds (exit 0)" test $? -eq 0
check "the card may be removed" grep -q "TOVCARD (/media/TOVCARD) may be removed now" <<<"$message"
check "the card is unmounted" bash -c '! grep -q " /media/TOVCARD " /proc/self/mountinfo'
check "UDisks2 unmounted it" grep -q "Unmounted $loop on behalf of uid 0" "$work/udisksd.log"
if ((failures)); then
    echo "--- udisksd log"
    cat "$work/udisksd.log"
fi
echo "$failures failed"
[[ $failures == 0 ]]
