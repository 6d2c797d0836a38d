#!/usr/bin/env bash
# erp/db template with SQL that fails half-way: it says which file failed, keeps no template
# (neither the half-loaded one nor its build copy) and exits non-zero, so nothing goes on to clone
# from it; erp/db env fails too. Once the SQL is mended the template is built.
set -euo pipefail
SRC=${ZORLA_SOURCE_DIR:?}
T=$(mktemp -d)
chmod 755 "$T"
fail() { echo "FAIL: $*" >&2; exit 1; }
trap '"$T/erp/db" stop >/dev/null 2>&1 || true; rm -rf "$T"' EXIT

mkdir -p "$T/erp/sql"
cp "$SRC/erp/db" "$SRC/erp/load" "$T/erp/"
export ERP_PGPORT=$((20000 + RANDOM % 20000))
cat > "$T/erp/sql/00_tabela.sql" <<'SQL'
create table primeira (id int);
SQL
cat > "$T/erp/sql/10_rotinas.sql" <<'SQL'
create function zorla_dobro(x int) returns int language sql as 'select 2 * x';
select 1 / 0;
create function zorla_triplo(x int) returns int language sql as 'select 3 * x';
SQL
"$T/erp/db" start >/dev/null

templates() {
  PGHOST=$T/.erp/run PGPORT=$ERP_PGPORT PGUSER=erp_admin PGPASSFILE=$T/.erp/pgpass \
    psql -X -qtA -d postgres -c "select string_agg(datname, ' ') from pg_database where datname like 'erp_tpl_%'"
}

set +e
out=$("$T/erp/db" template 2>&1)
rc=$?
set -e
[ $rc -ne 0 ] || fail "erp/db template exited 0 on SQL that failed: $out"
grep -q '10_rotinas.sql' <<<"$out" || fail "the message does not name the failing file: $out"
grep -q 'division by zero' <<<"$out" || fail "the server's error is not shown: $out"
grep -q 'template .* loaded' <<<"$out" && fail "a template was reported loaded: $out"
[ -z "$(templates)" ] || fail "a template database was kept: $(templates)"
"$T/erp/db" env >/dev/null 2>&1 && fail "erp/db env succeeded without a template"
"$T/erp/db" clone copia >/dev/null 2>&1 && fail "erp/db clone succeeded without a template"

sed -i '/1 \/ 0/d' "$T/erp/sql/10_rotinas.sql"
out=$("$T/erp/db" template 2>&1) || fail "the mended SQL did not build: $out"
name=$(tail -n 1 <<<"$out")
[ "$(templates)" = "$name" ] || fail "expected template $name, found: $(templates)"
(eval "$("$T/erp/db" env)"; [ "$ERP_TEMPLATE" = "$name" ] || fail "erp/db env names $ERP_TEMPLATE"
  [ "$(psql -X -qtA -d "$name" -c 'select zorla_triplo(2)')" = 6 ] || fail "the template lacks the last routine")
echo "ok"
