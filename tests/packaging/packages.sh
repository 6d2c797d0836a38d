#!/usr/bin/env bash
# cpack -G DEB, then: what each package holds (dpkg-deb -c), its dependencies (dpkg-shlibdeps),
# lintian without errors, and the packages unpacked with dpkg -x under a temporary root (the
# machine's own /usr is never touched): zorla-erp-load loads the ERP schema and a demo plant into
# a fresh database of the private cluster named by a connection string, the installed shell
# loads the installed module (not the build tree's) against it offscreen, and the installed
# scripted shift runs there.
set -euo pipefail
SRC=${ZORLA_SOURCE_DIR:?} BUILD=${ZORLA_BUILD_DIR:?}
: "${PGHOST:?run through ./test, which exports the private cluster environment}"
T=$(mktemp -d)
chmod 755 "$T"
DB=pkg_$$_$RANDOM
fail() { echo "FAIL: $*" >&2; exit 1; }
cleanup() {
  "$SRC/scripts/print-server" stop "$T/print" >/dev/null 2>&1 || true
  psql -X -q -d postgres -c "drop database if exists $DB with (force)" >/dev/null 2>&1 || true
  rm -rf "$T"
}
trap cleanup EXIT

(cd "$BUILD" && cpack -G DEB -B "$T/pkg") >"$T/cpack.log" 2>&1 || { cat "$T/cpack.log" >&2; fail "cpack"; }
MOD=$(ls "$T"/pkg/zorla-digitacaoph_*.deb) SHELLPKG=$(ls "$T"/pkg/zorla-erp-shell_*.deb)

holds() {
  local deb=$1 path
  shift
  for path in "$@"; do
    dpkg-deb -c "$deb" | awk '{print $6}' | grep -qx "./$path" || fail "$(basename "$deb") lacks $path"
  done
}
MODDIR=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || echo x86_64-linux-gnu)/zorla-digitacaoph
holds "$MOD" "$MODDIR/libdigitacaoph.so" \
  usr/share/zorla-digitacaoph/translations/zorla_es.qm usr/share/zorla-digitacaoph/translations/zorla_en.qm \
  usr/share/zorla-digitacaoph/sounds/Ok.wav usr/share/zorla-digitacaoph/sounds/chimes.wav \
  usr/share/zorla-digitacaoph/sounds/Erro.wav usr/share/doc/zorla-digitacaoph/copyright
holds "$SHELLPKG" usr/bin/zorla-host-shell usr/libexec/zorla-erp-shell/host-shell \
  usr/bin/zorla-station-sim usr/bin/zorla-station-panel usr/bin/zorla-walkthrough \
  usr/bin/zpl-render usr/bin/evidence-check usr/bin/zorla-erp-load \
  usr/share/applications/zorla-host-shell.desktop \
  usr/share/zorla-erp-shell/sql/00_roles_schemas.sql usr/share/zorla-erp-shell/sql/50_routines.sql \
  usr/share/zorla-erp-shell/demo/generate.sql usr/share/doc/zorla-erp-shell/copyright
for f in "$SRC"/erp/sql/*.sql; do holds "$SHELLPKG" "usr/share/zorla-erp-shell/sql/$(basename "$f")"; done
dpkg-deb -c "$MOD" "$SHELLPKG" | grep -q '/usr/local/' && fail "a package installs under /usr/local"

# Dependencies found by dpkg-shlibdeps, and the shell's on the module of the same version.
grep -q 'libqt6widgets6' <<<"$(dpkg-deb -f "$MOD" Depends)" || fail "module Depends without Qt: $(dpkg-deb -f "$MOD" Depends)"
grep -q 'libpq5' <<<"$(dpkg-deb -f "$MOD" Depends)" || fail "module Depends without libpq"
want="zorla-digitacaoph (= $(dpkg-deb -f "$MOD" Version)"
grep -qF "$want)" <<<"$(dpkg-deb -f "$SHELLPKG" Depends)" \
  || fail "the shell does not depend on its module: $(dpkg-deb -f "$SHELLPKG" Depends)"

command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps installs it)"
lintian --fail-on error "$MOD" "$SHELLPKG" >"$T/lintian.log" 2>&1 || { cat "$T/lintian.log" >&2; fail "lintian errors"; }

R=$T/root
mkdir -p "$R"
dpkg -x "$MOD" "$R"
dpkg -x "$SHELLPKG" "$R"
exec_line=$(grep -m1 '^Exec=' "$R/usr/share/applications/zorla-host-shell.desktop")
[ -x "$R/usr/bin/${exec_line#Exec=}" ] || fail "the desktop entry runs ${exec_line#Exec=}, which the package does not install"

# The ERP into a fresh database, named by a connection string (the password from PGPASSFILE).
CONN="host=$PGHOST port=$PGPORT user=$PGUSER dbname=$DB"
psql -X -q -d postgres -c "create database $DB" >/dev/null
"$R/usr/bin/zorla-erp-load" --demo 200 "$CONN" 2>"$T/load.log" || { cat "$T/load.log" >&2; fail "zorla-erp-load"; }
[ "$(psql -X -qtA -d "$CONN" -c "select count(*) from pg_proc p join pg_namespace n on n.oid = p.pronamespace where n.nspname = 'pkg_quarteio'")" -gt 0 ] \
  || fail "the loaded database has no weighing routines"
# Loading the schema again is refused as a whole, with the loader's own words.
"$R/usr/bin/zorla-erp-load" "$CONN" >"$T/reload.log" 2>&1 && fail "a second schema load succeeded"
grep -q 'nothing of it was kept' "$T/reload.log" || { cat "$T/reload.log" >&2; fail "the refused load does not say so"; }

PW=$(grep -m1 '^zorla_supervisor=' "$SRC/erp/demo/operators.env" | cut -d= -f2-)
# The shell takes no password from its settings: the supervisor's is in a password file they name.
(umask 077; printf '*:*:%s:zorla_supervisor:%s\n' "$DB" "$PW" > "$T/pgpass"
  printf '[session]\nhosts=%s\nport=%s\ndatabase=%s\nuser=zorla_supervisor\npassfile=%s\n[module]\nlanguage=1\ncompany=1\n' \
  "$PGHOST" "$PGPORT" "$DB" "$T/pgpass" > "$T/shell.ini")
export ClientName=ESTACAO-DEMO TZ=America/Sao_Paulo LC_CTYPE=C.UTF-8 QT_QPA_PLATFORM=offscreen
export HOME=$T/home ZORLA_WORK_DIR=$T/work
mkdir -p "$HOME" "$ZORLA_WORK_DIR"

# The installed shell, with no module named anywhere, loads the installed module: the dynamic
# loader's trace names the file it opened.
LD_DEBUG=files LD_DEBUG_OUTPUT=$T/ld timeout 60 "$R/usr/bin/zorla-host-shell" --settings "$T/shell.ini" \
  --open-ph nonmodal --quit-after-ph >"$T/shell.log" 2>&1 || { cat "$T/shell.log" >&2; fail "the installed shell"; }
loaded=$(cat "$T"/ld.* | grep 'generating link map' | grep -o 'file=[^ ]*libdigitacaoph\.so' | sed 's/^file=//' | sort -u)
[ "$loaded" = "$R/$MODDIR/libdigitacaoph.so" ] || fail "the installed shell loaded: ${loaded:-no module}"

# The installed scripted shift, printing to a private print server.
"$SRC/scripts/print-server" start "$T/print" >/dev/null
eval "$("$SRC/scripts/print-server" env "$T/print")"
timeout 180 "$R/usr/bin/zorla-walkthrough" --settings "$T/shell.ini" --saida "$T/planilhas" >"$T/walk.log" 2>&1 \
  || { tail -n 40 "$T/walk.log" >&2; fail "the installed scripted shift"; }
grep -q 'Turno concluído.' "$T/walk.log" || { tail -n 40 "$T/walk.log" >&2; fail "the shift did not finish"; }
ls "$T"/planilhas/*.pdf >/dev/null 2>&1 || fail "the shift printed no sheet"
echo "ok: $(basename "$MOD") $(basename "$SHELLPKG")"
