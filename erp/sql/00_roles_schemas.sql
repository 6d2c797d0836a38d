-- Roles and schemas of the ERP database.
--
-- Roles live in the cluster, not in a database, and this file is loaded once for every new
-- version of the schema into the same cluster: every role statement must be safe to repeat.
--
-- zorla_user    application role (NOLOGIN); every privilege the plant's programs need is granted
--               to it, never to an operator directly.
-- operators     LOGIN roles with SCRAM passwords, members of zorla_user; the name of the role is
--               the USERNAME of the operator's row in zorla_rh.funcionario. The plant creates its
--               own; the schema creates none (the demo plant's are in erp/demo).

DO $roles$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zorla_user') THEN
    CREATE ROLE zorla_user NOLOGIN;
  END IF;
END
$roles$;

-- Owners of the ERP's tables.
CREATE SCHEMA IF NOT EXISTS zorla;
CREATE SCHEMA IF NOT EXISTS zorla_pcp;
CREATE SCHEMA IF NOT EXISTS zorla_pec;
CREATE SCHEMA IF NOT EXISTS zorla_ven;
CREATE SCHEMA IF NOT EXISTS zorla_mat;
CREATE SCHEMA IF NOT EXISTS zorla_fis;
CREATE SCHEMA IF NOT EXISTS zorla_rh;

-- One schema per ERP package; its routines keep their own names, its variables are the session
-- settings pkg_x.v_name.
CREATE SCHEMA IF NOT EXISTS pkg_zorla;
CREATE SCHEMA IF NOT EXISTS pkg_erro;
CREATE SCHEMA IF NOT EXISTS pkg_historico_abertura_camara;
CREATE SCHEMA IF NOT EXISTS pkg_quarteio;
CREATE SCHEMA IF NOT EXISTS pkg_registro_abate;
CREATE SCHEMA IF NOT EXISTS pkg_parametro_balanca_item;
CREATE SCHEMA IF NOT EXISTS pkg_layout_exp;
CREATE SCHEMA IF NOT EXISTS pkg_lote_entrada;
CREATE SCHEMA IF NOT EXISTS pkg_conta_corrente_lote;
CREATE SCHEMA IF NOT EXISTS pkg_historico_horas_tabela_pcp;
CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil;

-- What the loading role creates from here on (in this file and in every later file) is open to
-- the application role. Session-row tables take this back explicitly (they are reached through
-- their views only).
ALTER DEFAULT PRIVILEGES GRANT USAGE ON SCHEMAS TO zorla_user;
ALTER DEFAULT PRIVILEGES GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO zorla_user;
ALTER DEFAULT PRIVILEGES GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO zorla_user;
ALTER DEFAULT PRIVILEGES GRANT EXECUTE ON ROUTINES TO zorla_user;

GRANT USAGE ON SCHEMA zorla, zorla_pcp, zorla_pec, zorla_ven, zorla_mat, zorla_fis, zorla_rh,
  pkg_zorla, pkg_erro, pkg_historico_abertura_camara, pkg_quarteio, pkg_registro_abate,
  pkg_parametro_balanca_item, pkg_layout_exp, pkg_lote_entrada, pkg_conta_corrente_lote,
  pkg_historico_horas_tabela_pcp, pkg_inconsistencia_contabil TO zorla_user;

-- Nobody else gets into the ERP's data by accident.
REVOKE CREATE ON SCHEMA public FROM PUBLIC;
