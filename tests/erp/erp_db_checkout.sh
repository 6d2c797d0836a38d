#!/usr/bin/env bash
# erp/db in a copied and in a moved checkout: each copy runs a server of its own, with its socket
# in its own .erp/run, beside the original's still running one; a cluster copied together with
# the original's postmaster.pid (a checkout copied while its server ran) starts too.
set -euo pipefail
SRC=${ZORLA_SOURCE_DIR:?}
T=$(mktemp -d)
chmod 755 "$T"
fail() { echo "FAIL: $*" >&2; exit 1; }
cleanup() {
  for d in "$T"/*/; do [ -x "$d/erp/db" ] && "$d/erp/db" stop >/dev/null 2>&1 || true; done
  rm -rf "$T"
}
trap cleanup EXIT

mkdir -p "$T/a/erp/sql"
cp "$SRC/erp/db" "$SRC/erp/load" "$T/a/erp/"
printf 'create table marca (origem text);\n' > "$T/a/erp/sql/00_marca.sql"
# A port of its own, so the sockets cannot be told apart by port number alone.
export ERP_PGPORT=$((20000 + RANDOM % 20000))

psql_in() { (eval "$("$1/erp/db" env)"; psql -X -qtA -d postgres -c "$2"); }

"$T/a/erp/db" start >/dev/null || fail "the original did not start"
psql_in "$T/a" "create database marca" >/dev/null
(eval "$("$T/a/erp/db" env)"; psql -X -q -d marca -c "create table origem as select 'a' as quem") >/dev/null
"$T/a/erp/db" stop

cp -a "$T/a" "$T/b"
"$T/a/erp/db" start >/dev/null || fail "the original did not start again"
"$T/b/erp/db" start >/dev/null || fail "the copy did not start beside the running original"
[ -S "$T/b/.erp/run/.s.PGSQL.$ERP_PGPORT" ] || fail "the copy's socket is not in the copy's .erp/run"
[ "$("$T/a/erp/db" status)" = running ] || fail "the original stopped when the copy started"
# Each server answers from its own folder: a change in the copy is not seen by the original.
(eval "$("$T/b/erp/db" env)"; psql -X -q -d marca -c "update origem set quem = 'b'") >/dev/null
[ "$(eval "$("$T/a/erp/db" env)"; psql -X -qtA -d marca -c 'select quem from origem')" = a ] \
  || fail "the copy's server wrote into the original's cluster"
[ "$(eval "$("$T/b/erp/db" env)"; psql -X -qtA -d marca -c 'select quem from origem')" = b ] \
  || fail "the copy's server does not serve the copy"
grep -q "^unix_socket_directories = '/" "$T/b/.erp/cluster/postgresql.conf" \
  && fail "the copy's cluster keeps an absolute socket folder"

# Moved: a stopped copy moved elsewhere starts there.
"$T/b/erp/db" stop
mv "$T/b" "$T/c"
"$T/c/erp/db" start >/dev/null || fail "the moved checkout did not start"
[ -S "$T/c/.erp/run/.s.PGSQL.$ERP_PGPORT" ] || fail "the moved checkout's socket is not in its .erp/run"
"$T/c/erp/db" stop

# A cluster folder that still names the original's socket folder by its absolute path (made by
# an older erp/db) and carries the running original's postmaster.pid.
sed -i "s|^unix_socket_directories = .*|unix_socket_directories = '$T/a/.erp/run'|" "$T/c/.erp/cluster/postgresql.conf"
cp -p "$T/a/.erp/cluster/postmaster.pid" "$T/c/.erp/cluster/postmaster.pid"
[ "$("$T/c/erp/db" status 2>/dev/null || true)" = stopped ] || fail "the copied postmaster.pid reads as a running server"
"$T/c/erp/db" start >/dev/null || fail "a copy with the original's postmaster.pid and socket folder did not start"
[ -S "$T/c/.erp/run/.s.PGSQL.$ERP_PGPORT" ] || fail "the old absolute socket folder was not rewritten"
[ "$("$T/a/erp/db" status)" = running ] || fail "the original stopped"
echo "ok"
