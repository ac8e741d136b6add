#!/usr/bin/env bash
# Prints through a real CUPS queue: starts a cupsd of its own (configuration, spool, logs and
# socket in a temporary folder, so the machine's CUPS is left alone), adds a cups-pdf queue
# that writes into that folder, runs the test program given as $1, and stops that cupsd by its
# PID however the test ends. Exit code 77 means skipped, with the reason on the output.
set -uo pipefail

program="$1"
skip() {
  echo "SKIP: $*"
  exit 77
}

[ "$(id -u)" -eq 0 ] || skip "cupsd needs root to run its backends; run the tests as root"
for tool in cupsd lpadmin lpstat pdftocairo; do
  command -v "$tool" >/dev/null || skip "$tool is missing (bash scripts/setup.sh installs it)"
done
[ -x /usr/lib/cups/backend/cups-pdf ] ||
  skip "the cups-pdf backend is missing (bash scripts/setup.sh installs printer-driver-cups-pdf)"
[ -f /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd ] || skip "the cups-pdf PPD is missing"

work="$(mktemp -d /tmp/meandrolith-cups.XXXXXX)"
# cups-pdf reads its settings from /etc/cups/cups-pdf-<instance>.conf, the instance being the
# device URI's path: a file of this run's own, removed at the end.
instance="meandrolith-$$-$RANDOM"
conf="/etc/cups/cups-pdf-$instance.conf"
queue="Meandrolith-PDF"
pid=""

cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
    wait "$pid" 2>/dev/null
  fi
  rm -f "$conf"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$work/etc/ppd" "$work/spool/tmp" "$work/cache" "$work/state" "$work/log" "$work/out" \
  "$work/cups-pdf-spool"
# The filters run as lp: they must reach the spool.
chmod 755 "$work" "$work"/*
chmod 1777 "$work/spool/tmp" "$work/out"

cat >"$work/etc/cups-files.conf" <<CONF
SystemGroup root
User lp
Group lp
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
FileDevice No
CONF
cat >"$work/etc/cupsd.conf" <<CONF
LogLevel info
Listen $work/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
cat >"$conf" <<CONF
Out $work/out
AnonDirName $work/out
Spool $work/cups-pdf-spool
Log $work/log
Grp root
UserUMask 0000
CONF

export CUPS_SERVER="$work/cups.sock"
# Under timeout as well, so that even a killed script cannot leave it running for long;
# timeout hands our TERM on to it.
timeout 280 cupsd -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf" &
pid=$!
for _ in $(seq 100); do
  [ -S "$CUPS_SERVER" ] && timeout 10 lpstat -r >/dev/null 2>&1 && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if ! timeout 10 lpstat -r >/dev/null 2>&1; then
  tail -n 20 "$work/log/error_log" 2>/dev/null
  skip "the private cupsd did not start (see its log above)"
fi
if ! timeout 30 lpadmin -p "$queue" -v "cups-pdf:/$instance" -m lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd -E \
  2> >(grep -v "deprecated" >&2); then
  tail -n 20 "$work/log/error_log"
  skip "could not add the cups-pdf queue"
fi
timeout 30 lpadmin -d "$queue"

MEANDROLITH_CUPS_QUEUE="$queue" MEANDROLITH_CUPS_OUT="$work/out" timeout 240 "$program"
status=$?
if [ "$status" -ne 0 ]; then
  echo "--- cupsd log"
  tail -n 30 "$work/log/error_log"
  for log in "$work"/log/cups-pdf*_log; do [ -f "$log" ] && tail -n 30 "$log"; done
fi
exit "$status"
