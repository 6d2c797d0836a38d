-- Login roles of the demo plant's operators (the demo and test cluster only; a real plant creates
-- its own operators).
--
--   zorla_supervisor  every permission (manual write-off, second label copies)
--   zorla_operador    weighs and types pH only
--
-- Roles belong to the cluster, not to a database: run this in any database of the cluster, as
-- often as wanted. The passwords come from the session settings zorla_demo.senha_<role>, which
-- the loader sets from erp/demo/operators.env before it runs this file (erp/db operators, the
-- test fixture). Needs the application role zorla_user of erp/sql/00_roles_schemas.sql.

BEGIN;
-- Test runs and demo loads may run this at the same moment in different databases; CREATE ROLE
-- or ALTER ROLE of one role in two sessions then fails ("tuple concurrently updated"). The lock
-- on the shared role catalog queues them across every database of the cluster; logins only read
-- the catalog and are not held up.
LOCK TABLE pg_catalog.pg_authid IN SHARE ROW EXCLUSIVE MODE;
SET LOCAL password_encryption = 'scram-sha-256';

DO $roles$
DECLARE
  v_role  text;
  v_senha text;
BEGIN
  FOREACH v_role IN ARRAY ARRAY['zorla_supervisor', 'zorla_operador'] LOOP
    v_senha := nullif(current_setting('zorla_demo.senha_' || v_role, true), '');
    IF v_senha IS NULL THEN
      RAISE EXCEPTION 'demo: no password for % (set zorla_demo.senha_% from erp/demo/operators.env)', v_role, v_role;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = v_role) THEN
      EXECUTE format('CREATE ROLE %I LOGIN', v_role);
    END IF;
    -- Re-stated on every load, so the demo passwords stay known even if someone changed them.
    EXECUTE format('ALTER ROLE %I WITH LOGIN PASSWORD %L', v_role, v_senha);
    IF NOT pg_has_role(v_role, 'zorla_user', 'MEMBER') THEN
      EXECUTE format('GRANT zorla_user TO %I', v_role);
    END IF;
    -- The plant's stations run with day-first dates; an operator's session starts that way even
    -- before the shell calls zorla.set_nls_parameters.
    EXECUTE format('ALTER ROLE %I SET datestyle = %L', v_role, 'ISO, DMY');
  END LOOP;
END
$roles$;

COMMIT;
