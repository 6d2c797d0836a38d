-- Stored routines of the ERP that the pH capture station calls.
--
-- Numbers are taken as numeric so that a caller may bind them as untyped text ('12', '12.0') or
-- as any numeric type. Keys are compared as the columns keep them: a bigint column compared with a
-- numeric value is converted row by row and its index is not used, so a routine that takes a key
-- checks it and then works with a bigint (smallint for a half) copy of it; its cost then follows
-- the chamber opening or the animal, never the years of history in the tables.
-- Routines never commit: the calling program ends its transaction.
-- A routine refuses with RAISE EXCEPTION and a message meant for the operator, written in the
-- session's language (pkg_erro.texto, format's %s for the values); pkg_erro.mensagem_erro passes
-- such messages through unchanged.

------------------------------------------------------------------------------------------------
-- Argument checks shared by the routines the stations call
------------------------------------------------------------------------------------------------

-- Every routine checks its arguments before it writes, so that a bad value reaches the operator
-- as a refusal in the plant's words, never as the server's own text ("null value in column ...",
-- "numeric field overflow", "integer out of range"). p_campo names the argument as the operator
-- knows it, with its article, in the session's language ("o registro de abate"). Values are checked as the column stores
-- them: weights rounded to the gram first.

-- A number as the plant writes it in a message: "9.999.990,000"; on an English station
-- "9,999,990.000", where a decimal comma would read as thousands.
CREATE FUNCTION pkg_zorla.formata_numero(p_valor numeric, p_casas integer DEFAULT 3) RETURNS text
LANGUAGE sql STABLE
AS $$
  SELECT CASE
           WHEN p_valor IS NULL THEN pkg_erro.texto('nulo', 'nulo', 'null')
           WHEN p_valor = 'NaN' OR abs(p_valor) >= 1e15 THEN p_valor::text
           ELSE translate(to_char(p_valor, 'FM999,999,999,999,990' || CASE WHEN p_casas > 0 THEN '.' || repeat('0', p_casas) ELSE '' END),
                          ',.', CASE pkg_erro.idioma() WHEN 'en' THEN ',.' ELSE '.,' END)
         END
$$;

-- A whole number from p_minimo to p_maximo (a key, a code, a count); null is refused when the
-- argument is required and passed through otherwise. Returns the value.
CREATE FUNCTION pkg_zorla.valida_inteiro(
  p_valor numeric, p_campo text, p_obrigatorio boolean,
  p_minimo numeric DEFAULT 1, p_maximo numeric DEFAULT 9223372036854775807)
RETURNS numeric
LANGUAGE plpgsql STABLE
AS $$
BEGIN
  IF p_valor IS NULL THEN
    IF p_obrigatorio THEN
      RAISE EXCEPTION '%', format(pkg_erro.texto(
        'É necessário informar %s.',
        'Es necesario informar %s.',
        'Please give %s.'), p_campo);
    END IF;
    RETURN NULL;
  END IF;
  IF p_valor = 'NaN' OR p_valor < p_minimo OR p_valor > p_maximo OR p_valor <> trunc(p_valor) THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Valor inválido para %s: %s.',
      'Valor no válido para %s: %s.',
      'Invalid value for %s: %s.'), p_campo, p_valor);
  END IF;
  RETURN p_valor;
END
$$;

-- A weight or quantity as a column of scale p_casas stores it (rounded), neither negative nor
-- above p_maximo; null as in valida_inteiro. p_unidade follows the numbers in the message
-- (' kg'). Returns the rounded value.
CREATE FUNCTION pkg_zorla.valida_peso(
  p_valor numeric, p_campo text, p_obrigatorio boolean, p_maximo numeric, p_unidade text DEFAULT '',
  p_casas integer DEFAULT 3)
RETURNS numeric
LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v numeric;
BEGIN
  IF p_valor IS NULL THEN
    IF p_obrigatorio THEN
      RAISE EXCEPTION '%', format(pkg_erro.texto(
        'É necessário informar %s.',
        'Es necesario informar %s.',
        'Please give %s.'), p_campo);
    END IF;
    RETURN NULL;
  END IF;
  IF p_valor = 'NaN' THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Valor inválido para %s: %s.',
      'Valor no válido para %s: %s.',
      'Invalid value for %s: %s.'), p_campo, p_valor);
  END IF;
  v := round(p_valor, p_casas);
  IF v < 0 THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Valor inválido para %s: %s (não pode ser negativo).',
      'Valor no válido para %s: %s (no puede ser negativo).',
      'Invalid value for %s: %s (cannot be negative).'), p_campo, pkg_zorla.formata_numero(v, p_casas) || p_unidade);
  END IF;
  IF v > p_maximo THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Valor inválido para %s: %s (máximo %s).',
      'Valor no válido para %s: %s (máximo %s).',
      'Invalid value for %s: %s (maximum %s).'), p_campo, pkg_zorla.formata_numero(v, p_casas) || p_unidade,
      pkg_zorla.formata_numero(p_maximo, p_casas) || p_unidade);
  END IF;
  RETURN v;
END
$$;

-- A text that fits a column of p_tamanho characters; returns it.
CREATE FUNCTION pkg_zorla.valida_texto(p_valor text, p_campo text, p_tamanho integer) RETURNS text
LANGUAGE plpgsql STABLE
AS $$
BEGIN
  IF length(p_valor) > p_tamanho THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'O campo %s aceita no máximo %s caracteres (informados %s).',
      'El campo %s acepta como máximo %s caracteres (informados %s).',
      'The field %s takes at most %s characters (%s given).'), p_campo, p_tamanho, length(p_valor));
  END IF;
  RETURN p_valor;
END
$$;

------------------------------------------------------------------------------------------------
-- pkg_zorla: session company, screen rights
------------------------------------------------------------------------------------------------

-- The session's current company (package variable pkg_zorla.v_empresa); null when never set.
CREATE FUNCTION pkg_zorla.get_empresa() RETURNS integer
LANGUAGE sql STABLE
AS $$ SELECT nullif(current_setting('pkg_zorla.v_empresa', true), '')::integer $$;

-- Null forgets the company; a company that does not exist is kept (it simply grants nothing).
CREATE PROCEDURE pkg_zorla.set_empresa(p_codigo_empresa numeric)
LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM pkg_zorla.valida_inteiro(p_codigo_empresa, pkg_erro.texto('o código da empresa', 'el código de la empresa', 'the company code'), false, 0, 2147483647);
  PERFORM set_config('pkg_zorla.v_empresa', coalesce(p_codigo_empresa::integer::text, ''), false);
END
$$;

-- The screen the session is working on (package variable pkg_zorla.v_tela): the program sets it
-- to the screen's form name (for example 'TF_DigitacaoPH') before it reads the screen's rights.
CREATE FUNCTION pkg_zorla.get_tela() RETURNS text
LANGUAGE sql STABLE
AS $$ SELECT nullif(current_setting('pkg_zorla.v_tela', true), '') $$;

CREATE PROCEDURE pkg_zorla.set_tela(p_tela text)
LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM set_config('pkg_zorla.v_tela', coalesce(trim(p_tela), ''), false);
END
$$;

-- The rights row that applies to the session user on the current screen: the screen's own row,
-- else the user's '*' row; none when the user has neither (everything allowed).
CREATE FUNCTION pkg_zorla.permissao_tela_atual() RETURNS zorla.permissao_tela
LANGUAGE sql STABLE
AS $$
  SELECT p.*
    FROM zorla.permissao_tela p
   WHERE lower(p.usuario) = lower(session_user::text)
     AND p.tela IN (coalesce(pkg_zorla.get_tela(), '*'), '*')
   ORDER BY (p.tela = '*')
   LIMIT 1
$$;

CREATE FUNCTION pkg_zorla.get_no_insert() RETURNS integer
LANGUAGE sql STABLE
AS $$ SELECT coalesce((pkg_zorla.permissao_tela_atual()).no_insert, 0)::integer $$;

CREATE FUNCTION pkg_zorla.get_no_update() RETURNS integer
LANGUAGE sql STABLE
AS $$ SELECT coalesce((pkg_zorla.permissao_tela_atual()).no_update, 0)::integer $$;

CREATE FUNCTION pkg_zorla.get_no_delete() RETURNS integer
LANGUAGE sql STABLE
AS $$ SELECT coalesce((pkg_zorla.permissao_tela_atual()).no_delete, 0)::integer $$;

-- Session formats of the plant: day-first dates (the stations hand dates over as dd/mm/yyyy
-- text), output stays ISO so programs read it without guessing.
CREATE PROCEDURE zorla.set_nls_parameters()
LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM set_config('datestyle', 'ISO, DMY', false);
  PERFORM set_config('intervalstyle', 'postgres', false);
END
$$;

-- 1 when the session user may work for the company: a row of zorla.usuario_empresa for that
-- company or for company 0 (all companies); database superusers may use every company.
-- 0 for a company that does not exist.
CREATE FUNCTION zorla.permissao_empresa(p_codigo_empresa numeric) RETURNS integer
LANGUAGE sql STABLE
AS $$
  SELECT CASE
           WHEN NOT EXISTS (SELECT 1 FROM zorla_fis.empresa e WHERE e.codigo_empresa = p_codigo_empresa) THEN 0
           WHEN EXISTS (SELECT 1 FROM zorla.usuario_empresa u
                         WHERE lower(u.usuario) = lower(session_user::text)
                           AND u.codigo_empresa IN (p_codigo_empresa, 0)) THEN 1
           WHEN (SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = session_user) THEN 1
           ELSE 0
         END
$$;

-- Deletes the session rows of sessions that have ended (a housekeeping job may run it at any
-- time; live sessions keep theirs). Runs with the owner's rights: only the server's superuser
-- sees the start time of other users' sessions.
CREATE PROCEDURE zorla.limpa_sessoes_encerradas()
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog
AS $$
BEGIN
  CREATE TEMP TABLE IF NOT EXISTS pg_temp.sessoes_vivas (sessao text PRIMARY KEY) ON COMMIT DROP;
  DELETE FROM pg_temp.sessoes_vivas;
  INSERT INTO pg_temp.sessoes_vivas
  SELECT DISTINCT zorla.id_sessao_de(a.pid, a.backend_start)
    FROM pg_stat_get_activity(NULL) a WHERE a.backend_start IS NOT NULL;
  DELETE FROM zorla.zorla_session_dados d WHERE NOT EXISTS (SELECT 1 FROM pg_temp.sessoes_vivas v WHERE v.sessao = d.sessao);
  DELETE FROM zorla.clausula_in_dados d WHERE NOT EXISTS (SELECT 1 FROM pg_temp.sessoes_vivas v WHERE v.sessao = d.sessao);
  DELETE FROM zorla_fis.inconsistencia_contabilizacao_dados d
   WHERE NOT EXISTS (SELECT 1 FROM pg_temp.sessoes_vivas v WHERE v.sessao = d.sessao);
END
$$;

------------------------------------------------------------------------------------------------
-- pkg_registro_abate: classification of carcass halves
------------------------------------------------------------------------------------------------

-- 1 when the pH of a half disqualifies it, else 0.
--   - no pH yet, or a destination that does not judge pH (desclassifica_ph = 0): 0;
--   - limits of the company of the opening's line (zorla_pcp.parametros): ph_minimo and ph_maximo,
--     the destination's limite_ph replacing ph_maximo when set; a company without parameters
--     does not judge pH;
--   - chamber under maturation: the pH counts only once the chamber has been closed for
--     horas_maturacao hours (closing to opening, or to now while it is still closed);
--     before that nothing is disqualified by pH;
--   - chamber without maturation: ph_maximo_nao_maturado is added to the upper limit.
CREATE FUNCTION pkg_registro_abate.desclassifica_por_ph(
  p_valor_ph numeric, p_id_destino_abate numeric, p_id_historico_abertura_camara numeric)
RETURNS smallint
LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_dest  zorla_pec.destino_abate%ROWTYPE;
  v_hac   zorla_pec.historico_abertura_camara%ROWTYPE;
  v_par   zorla_pcp.parametros%ROWTYPE;
  v_max   numeric;
  v_horas numeric;
BEGIN
  IF p_valor_ph IS NULL THEN
    RETURN 0;
  END IF;
  SELECT * INTO v_dest FROM zorla_pec.destino_abate WHERE id_destino_abate = p_id_destino_abate::bigint;
  IF FOUND AND v_dest.desclassifica_ph = 0 THEN
    RETURN 0;
  END IF;
  SELECT * INTO v_hac FROM zorla_pec.historico_abertura_camara WHERE id_historico_abertura_camara = p_id_historico_abertura_camara::bigint;
  IF NOT FOUND THEN
    RETURN 0;
  END IF;
  SELECT p.* INTO v_par
    FROM zorla_pcp.parametros p
    JOIN zorla_pcp.linha_producao l ON l.codigo_empresa = p.codigo_empresa
   WHERE l.id_linha_producao = v_hac.id_linha_producao;
  IF NOT FOUND THEN
    RETURN 0;
  END IF;

  v_max := coalesce(v_dest.limite_ph, v_par.ph_maximo);
  IF v_hac.maturacao = 1 THEN
    IF v_hac.data_fechamento_camara IS NULL THEN
      RETURN 0;
    END IF;
    v_horas := extract(epoch FROM coalesce(v_hac.data_abertura_camara, LOCALTIMESTAMP(0)) - v_hac.data_fechamento_camara) / 3600;
    IF v_horas < v_par.horas_maturacao THEN
      RETURN 0;
    END IF;
  ELSE
    v_max := v_max + v_par.ph_maximo_nao_maturado;
  END IF;

  RETURN CASE WHEN p_valor_ph < v_par.ph_minimo OR p_valor_ph > v_max THEN 1 ELSE 0 END;
END
$$;

-- Worst result of two: NE (not fit) over NR (restricted) over EX (fit for every market).
CREATE FUNCTION pkg_registro_abate.pior_resultado(a text, b text) RETURNS text
LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN 'NE' IN (a, b) THEN 'NE'
              WHEN 'NR' IN (a, b) THEN 'NR'
              WHEN 'EX' IN (a, b) THEN 'EX'
              ELSE coalesce(a, b) END
$$;

-- Result of a half: the worst of its anomalies (those of its letter, A for half 1, B for half 2,
-- and those of the whole animal, AB) and of its pH (NR when the pH disqualifies it, else EX).
CREATE FUNCTION pkg_registro_abate.resultado_banda(
  p_id_registro_abate numeric, p_banda numeric, p_desclassificado_ph numeric)
RETURNS text
LANGUAGE sql STABLE
AS $$
  SELECT pkg_registro_abate.pior_resultado(
           (SELECT CASE WHEN bool_or(a.resultado_classificacao = 'NE') THEN 'NE'
                        WHEN bool_or(a.resultado_classificacao = 'NR') THEN 'NR'
                        WHEN bool_or(a.resultado_classificacao = 'EX') THEN 'EX' END
              FROM zorla_pec.historico_anomalia a
             WHERE a.id_registro_abate = p_id_registro_abate::bigint
               AND a.banda IN (CASE WHEN p_banda = 1 THEN 'A' ELSE 'B' END, 'AB')),
           CASE WHEN p_desclassificado_ph = 1 THEN 'NR' ELSE 'EX' END)
$$;

-- Keeps a half row's pH disqualification and result in step with its pH, on every insert and
-- on every change of its pH (the pH sheet reloads its rows after a pH change for this reason).
CREATE FUNCTION pkg_registro_abate.tg_classifica_item() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
  NEW.desclassificado_ph := pkg_registro_abate.desclassifica_por_ph(NEW.valor_ph, NEW.id_destino_abate, NEW.id_historico_abertura_camara);
  NEW.resultado_classificacao := pkg_registro_abate.resultado_banda(NEW.id_registro_abate, NEW.banda, NEW.desclassificado_ph);
  RETURN NEW;
END
$$;

CREATE TRIGGER tg_hist_abertura_camara_item_insert
  BEFORE INSERT ON zorla_pec.historico_abertura_camara_item
  FOR EACH ROW EXECUTE FUNCTION pkg_registro_abate.tg_classifica_item();
CREATE TRIGGER tg_hist_abertura_camara_item_ph
  BEFORE UPDATE OF valor_ph ON zorla_pec.historico_abertura_camara_item
  FOR EACH ROW WHEN (OLD.valor_ph IS DISTINCT FROM NEW.valor_ph)
  EXECUTE FUNCTION pkg_registro_abate.tg_classifica_item();

-- Reclassifies the half rows of one animal (p_banda 1 or 2; 0 = both halves) from their pH and
-- anomalies; rows are locked in key order so that concurrent reclassifications queue instead of
-- deadlocking.
CREATE PROCEDURE pkg_registro_abate.classifica_ph(p_id_registro_abate numeric, p_banda numeric)
LANGUAGE plpgsql
AS $$
DECLARE
  v_id    bigint;
  v_banda smallint;
BEGIN
  PERFORM pkg_zorla.valida_inteiro(p_id_registro_abate, pkg_erro.texto('o registro de abate', 'el registro de faena', 'the slaughter record'), true);
  IF p_banda IS NULL OR p_banda NOT IN (0, 1, 2) THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Banda %s inválida para a classificação do pH.',
      'Media canal %s no válida para la clasificación del pH.',
      'Invalid half %s for the pH classification.'), coalesce(p_banda::text, pkg_erro.texto('nula', 'nula', 'null')));
  END IF;
  v_id := p_id_registro_abate;
  v_banda := p_banda;
  IF NOT EXISTS (SELECT 1 FROM zorla_pec.registro_abate WHERE id_registro_abate = v_id) THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Registro de abate %s não encontrado.',
      'Registro de faena %s no encontrado.',
      'Slaughter record %s not found.'), p_id_registro_abate);
  END IF;
  PERFORM 1 FROM zorla_pec.historico_abertura_camara_item i
   WHERE i.id_registro_abate = v_id AND (v_banda = 0 OR i.banda = v_banda)
   ORDER BY i.id_hist_abertura_camara_item
   FOR UPDATE;
  UPDATE zorla_pec.historico_abertura_camara_item i
     SET desclassificado_ph = c.desclassificado_ph,
         resultado_classificacao = pkg_registro_abate.resultado_banda(i.id_registro_abate, i.banda, c.desclassificado_ph)
    FROM (SELECT x.id_hist_abertura_camara_item,
                 pkg_registro_abate.desclassifica_por_ph(x.valor_ph, x.id_destino_abate, x.id_historico_abertura_camara) AS desclassificado_ph
            FROM zorla_pec.historico_abertura_camara_item x
           WHERE x.id_registro_abate = v_id AND (v_banda = 0 OR x.banda = v_banda)) c
   WHERE i.id_hist_abertura_camara_item = c.id_hist_abertura_camara_item
     AND (i.desclassificado_ph IS DISTINCT FROM c.desclassificado_ph
          OR i.resultado_classificacao IS DISTINCT FROM pkg_registro_abate.resultado_banda(i.id_registro_abate, i.banda, c.desclassificado_ph));
END
$$;

------------------------------------------------------------------------------------------------
-- pkg_historico_abertura_camara: chamber openings and their half rows
------------------------------------------------------------------------------------------------

-- Where a half hangs: half 1 at the animal's address, half 2 at its B address (or, when the
-- B address was never recorded, with half 1).
CREATE FUNCTION pkg_historico_abertura_camara.endereco_banda(r zorla_pec.registro_abate, p_banda integer)
RETURNS bigint
LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN p_banda = 1 THEN r.id_endereco_almoxarifado
              ELSE coalesce(r.id_endereco_almoxarifado_b, r.id_endereco_almoxarifado) END
$$;

-- Creates the missing chamber openings of a slaughter line and day: one for each chamber where a
-- half of an animal slaughtered that day on that line (through its cattle purchase order) hangs.
-- Openings that exist are left as they are.
-- The line is looked up animal by animal from the day's animals (the purchase order by its key):
-- a filter on the orders' line would read every order the line ever had.
CREATE PROCEDURE pkg_historico_abertura_camara.gera_historico_abertura_camara(
  p_id_linha_producao numeric, p_data_abate timestamp)
LANGUAGE plpgsql
AS $$
DECLARE
  v_linha bigint;
  v_dia timestamp(0) := date_trunc('day', p_data_abate);
BEGIN
  IF p_id_linha_producao IS NULL OR p_data_abate IS NULL THEN
    RAISE EXCEPTION '%', pkg_erro.texto(
      'Informe a linha de produção e a data de abate para gerar as aberturas de câmara.',
      'Informe la línea de producción y la fecha de faena para generar las aperturas de cámara.',
      'Give the production line and the slaughter date to create the chamber openings.');
  END IF;
  PERFORM pkg_zorla.valida_inteiro(p_id_linha_producao, pkg_erro.texto('a linha de produção', 'la línea de producción', 'the production line'), true);
  IF NOT isfinite(p_data_abate) THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Data de abate inválida: %s.',
      'Fecha de faena no válida: %s.',
      'Invalid slaughter date: %s.'), p_data_abate);
  END IF;
  v_linha := p_id_linha_producao;
  INSERT INTO zorla_pec.historico_abertura_camara (id_linha_producao, id_camara, data_abate)
  SELECT DISTINCT v_linha, e.id_camara, v_dia
    FROM zorla_pec.registro_abate r
    CROSS JOIN (VALUES (1), (2)) b(banda)
    JOIN zorla_mat.endereco_almoxarifado e
      ON e.id_endereco_almoxarifado = pkg_historico_abertura_camara.endereco_banda(r, b.banda)
   WHERE r.data_abate >= v_dia AND r.data_abate < v_dia + interval '1 day'
     AND (SELECT o.id_linha_producao FROM zorla_pec.ordem_compra_gado o WHERE o.id_ordem_compra_gado = r.id_ordem_compra_gado) = v_linha
     AND e.id_camara IS NOT NULL
   ORDER BY e.id_camara
  ON CONFLICT (id_linha_producao, data_abate, id_camara) DO NOTHING;
END
$$;

-- Creates the missing half rows of a chamber opening: one per half of the line's animals of that
-- slaughter day that hangs in the opening's chamber, with the half's destination. Rows that
-- exist are left as they are.
CREATE PROCEDURE pkg_historico_abertura_camara.gera_hist_abertura_camara_item(
  p_id_historico_abertura_camara numeric)
LANGUAGE plpgsql
AS $$
DECLARE
  v_hac zorla_pec.historico_abertura_camara%ROWTYPE;
BEGIN
  PERFORM pkg_zorla.valida_inteiro(p_id_historico_abertura_camara, pkg_erro.texto('a abertura de câmara', 'la apertura de cámara', 'the chamber opening'), true);
  SELECT * INTO v_hac FROM zorla_pec.historico_abertura_camara
   WHERE id_historico_abertura_camara = p_id_historico_abertura_camara::bigint;
  IF NOT FOUND THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Abertura de câmara %s não encontrada.',
      'Apertura de cámara %s no encontrada.',
      'Chamber opening %s not found.'), p_id_historico_abertura_camara);
  END IF;
  INSERT INTO zorla_pec.historico_abertura_camara_item
         (id_historico_abertura_camara, id_registro_abate, banda, id_destino_abate)
  SELECT v_hac.id_historico_abertura_camara, r.id_registro_abate, b.banda,
         CASE WHEN b.banda = 1 THEN r.procedencia_final ELSE coalesce(r.procedencia_final_b, r.procedencia_final) END
    FROM zorla_pec.registro_abate r
    CROSS JOIN (VALUES (1), (2)) b(banda)
    JOIN zorla_mat.endereco_almoxarifado e
      ON e.id_endereco_almoxarifado = pkg_historico_abertura_camara.endereco_banda(r, b.banda)
   WHERE r.data_abate >= v_hac.data_abate AND r.data_abate < v_hac.data_abate + interval '1 day'
     AND (SELECT o.id_linha_producao FROM zorla_pec.ordem_compra_gado o WHERE o.id_ordem_compra_gado = r.id_ordem_compra_gado)
         = v_hac.id_linha_producao
     AND e.id_camara = v_hac.id_camara
   ORDER BY r.id_registro_abate, b.banda
  ON CONFLICT (id_historico_abertura_camara, id_registro_abate, banda) DO NOTHING;
END
$$;

-- Redoes the pH disqualification of every half of a chamber opening, after its maturation flag
-- or its closing and opening times changed (see desclassifica_por_ph for the rule).
CREATE PROCEDURE pkg_historico_abertura_camara.desclass_ph_tempo_maturacao(
  p_id_historico_abertura_camara numeric)
LANGUAGE plpgsql
AS $$
DECLARE
  v_id bigint;
BEGIN
  PERFORM pkg_zorla.valida_inteiro(p_id_historico_abertura_camara, pkg_erro.texto('a abertura de câmara', 'la apertura de cámara', 'the chamber opening'), true);
  v_id := p_id_historico_abertura_camara;
  IF NOT EXISTS (SELECT 1 FROM zorla_pec.historico_abertura_camara
                  WHERE id_historico_abertura_camara = v_id) THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Abertura de câmara %s não encontrada.',
      'Apertura de cámara %s no encontrada.',
      'Chamber opening %s not found.'), p_id_historico_abertura_camara);
  END IF;
  PERFORM 1 FROM zorla_pec.historico_abertura_camara_item i
   WHERE i.id_historico_abertura_camara = v_id
   ORDER BY i.id_hist_abertura_camara_item
   FOR UPDATE;
  UPDATE zorla_pec.historico_abertura_camara_item i
     SET desclassificado_ph = c.desclassificado_ph,
         resultado_classificacao = pkg_registro_abate.resultado_banda(i.id_registro_abate, i.banda, c.desclassificado_ph)
    FROM (SELECT x.id_hist_abertura_camara_item,
                 pkg_registro_abate.desclassifica_por_ph(x.valor_ph, x.id_destino_abate, x.id_historico_abertura_camara) AS desclassificado_ph
            FROM zorla_pec.historico_abertura_camara_item x
           WHERE x.id_historico_abertura_camara = v_id) c
   WHERE i.id_hist_abertura_camara_item = c.id_hist_abertura_camara_item
     AND (i.desclassificado_ph IS DISTINCT FROM c.desclassificado_ph
          OR i.resultado_classificacao IS DISTINCT FROM pkg_registro_abate.resultado_banda(i.id_registro_abate, i.banda, c.desclassificado_ph));
END
$$;

------------------------------------------------------------------------------------------------
-- pkg_quarteio: chilled weighing of a half and its reversal
------------------------------------------------------------------------------------------------

-- The heaviest half carcass a weighing may store, in kg. A half of the heaviest bull weighs
-- about half of that; a larger figure comes from a scale or a frame layout that is set up wrong
-- (a misplaced decimal point), never from a carcass.
CREATE FUNCTION pkg_quarteio.peso_maximo_banda() RETURNS numeric
LANGUAGE sql IMMUTABLE
AS $$ SELECT 1000.000::numeric $$;

-- Stores the weights on the half row and creates the half's quartering record, in one step.
-- Only a weighing a scale can give is stored: gross = tare + net (to the gram, as the columns
-- keep them), net above zero, tare not negative, nothing above peso_maximo_banda().
-- A half has at most one active quartering record:
--   - a half with an active record is refused (it must be reversed first), whatever the two
--     weighings are, except that a half written off by hand (type 'M') may be written off again:
--     the old write-off record is reversed and the new one takes its place;
--   - the kind of this weighing is the half row's TIPO_PESAGEM as the caller left it in the same
--     transaction ('M' for a write-off, anything else is a scale weighing 'B');
--   - every row of the half is locked first, so two stations weighing the same half queue: the
--     second one sees the first one's record once it is committed and is refused.
CREATE PROCEDURE pkg_quarteio.gera_quarteio_aut_abert_camara(
  p_id_hist_abertura_camara_item numeric, p_peso_bruto numeric, p_peso_liquido numeric,
  p_tara numeric, p_id_registro_abate numeric, p_banda numeric)
LANGUAGE plpgsql
AS $$
DECLARE
  v_id_item     bigint;
  v_id_registro bigint;
  v_banda       smallint;
  v_item    zorla_pec.historico_abertura_camara_item%ROWTYPE;
  v_ativo   zorla_pcp.quarteio%ROWTYPE;
  v_tipo    varchar(1);
  v_maximo  numeric := pkg_quarteio.peso_maximo_banda();
  v_bruto   numeric;
  v_liquido numeric;
  v_tara    numeric;
BEGIN
  IF p_banda IS NULL OR p_banda NOT IN (1, 2) THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Banda %s inválida! A banda deve ser 1 ou 2.',
      '¡Media canal %s no válida! La media canal debe ser 1 o 2.',
      'Invalid half %s! The half must be 1 or 2.'), coalesce(p_banda::text, pkg_erro.texto('nula', 'nula', 'null')));
  END IF;
  PERFORM pkg_zorla.valida_inteiro(p_id_hist_abertura_camara_item, pkg_erro.texto('o item da abertura de câmara', 'el ítem de la apertura de cámara', 'the chamber opening item'), true);
  PERFORM pkg_zorla.valida_inteiro(p_id_registro_abate, pkg_erro.texto('o registro de abate', 'el registro de faena', 'the slaughter record'), true);
  v_id_item := p_id_hist_abertura_camara_item;
  v_id_registro := p_id_registro_abate;
  v_banda := p_banda;

  -- Weights as the numeric(10,3) columns keep them.
  IF p_peso_liquido IS NULL OR p_peso_liquido = 'NaN' OR round(p_peso_liquido, 3) <= 0 THEN
    RAISE EXCEPTION '%', pkg_erro.texto(
      'É necessário informar o peso líquido da carcaça (maior que zero).',
      'Es necesario informar el peso neto de la canal (mayor que cero).',
      'Please give the net weight of the carcass (greater than zero).');
  END IF;
  IF p_tara IS NOT NULL AND p_tara <> 'NaN' AND round(p_tara, 3) < 0 THEN
    RAISE EXCEPTION '%', pkg_erro.texto(
      'A tara não pode ser negativa.',
      'La tara no puede ser negativa.',
      'The tare cannot be negative.');
  END IF;
  v_liquido := pkg_zorla.valida_peso(p_peso_liquido, pkg_erro.texto('o peso líquido da carcaça', 'el peso neto de la canal', 'the net weight of the carcass'), true, v_maximo, ' kg');
  v_tara := pkg_zorla.valida_peso(p_tara, pkg_erro.texto('a tara da carcaça', 'la tara de la canal', 'the tare of the carcass'), true, v_maximo, ' kg');
  IF p_peso_bruto IS NOT NULL AND p_peso_bruto <> 'NaN' AND round(p_peso_bruto, 3) <= 0 THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'O peso bruto da carcaça deve ser maior que zero (informado %s kg).',
      'El peso bruto de la canal debe ser mayor que cero (informado %s kg).',
      'The gross weight of the carcass must be greater than zero (%s kg given).'), pkg_zorla.formata_numero(round(p_peso_bruto, 3)));
  END IF;
  v_bruto := pkg_zorla.valida_peso(p_peso_bruto, pkg_erro.texto('o peso bruto da carcaça', 'el peso bruto de la canal', 'the gross weight of the carcass'), true, v_maximo, ' kg');
  IF v_bruto < v_liquido THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Peso bruto (%s kg) menor que o peso líquido (%s kg)! Verifique a balança.',
      '¡Peso bruto (%s kg) menor que el peso neto (%s kg)! Verifique la balanza.',
      'Gross weight (%s kg) less than the net weight (%s kg)! Check the scale.'),
      pkg_zorla.formata_numero(v_bruto), pkg_zorla.formata_numero(v_liquido));
  END IF;
  -- One gram of slack: the three values may each have been rounded on the way.
  IF abs(v_bruto - (v_tara + v_liquido)) > 0.001 THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Pesos inconsistentes! O peso bruto (%s kg) deve ser a tara (%s kg) mais o peso líquido (%s kg).',
      '¡Pesos inconsistentes! El peso bruto (%s kg) debe ser la tara (%s kg) más el peso neto (%s kg).',
      'Inconsistent weights! The gross weight (%s kg) must be the tare (%s kg) plus the net weight (%s kg).'),
      pkg_zorla.formata_numero(v_bruto), pkg_zorla.formata_numero(v_tara), pkg_zorla.formata_numero(v_liquido));
  END IF;

  PERFORM 1 FROM zorla_pec.historico_abertura_camara_item i
   WHERE i.id_registro_abate = v_id_registro AND i.banda = v_banda
   ORDER BY i.id_hist_abertura_camara_item
   FOR UPDATE;

  SELECT * INTO v_item FROM zorla_pec.historico_abertura_camara_item
   WHERE id_hist_abertura_camara_item = v_id_item;
  IF NOT FOUND THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Item %s da abertura de câmara não encontrado.',
      'Ítem %s de la apertura de cámara no encontrado.',
      'Chamber opening item %s not found.'), p_id_hist_abertura_camara_item);
  END IF;
  IF v_item.id_registro_abate <> v_id_registro OR v_item.banda <> v_banda THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'O item %s da abertura de câmara não pertence ao registro de abate %s banda %s.',
      'El ítem %s de la apertura de cámara no pertenece al registro de faena %s media canal %s.',
      'Chamber opening item %s does not belong to slaughter record %s half %s.'),
      p_id_hist_abertura_camara_item, p_id_registro_abate, p_banda);
  END IF;
  v_tipo := CASE WHEN v_item.tipo_pesagem = 'M' THEN 'M' ELSE 'B' END;

  SELECT * INTO v_ativo FROM zorla_pcp.quarteio
   WHERE id_registro_abate = v_id_registro AND banda = v_banda AND data_estorno IS NULL;
  IF FOUND THEN
    IF v_ativo.tipo_pesagem = 'M' AND v_tipo = 'M' THEN
      UPDATE zorla_pcp.quarteio
         SET data_estorno = LOCALTIMESTAMP(0), usuario_estorno = session_user
       WHERE id_quarteio = v_ativo.id_quarteio;
    ELSE
      RAISE EXCEPTION '%', format(pkg_erro.texto(
        'Carcaça já pesada! O registro de abate %s banda %s já possui quarteio ativo (%s); é necessário fazer o estorno antes de pesar novamente.',
        '¡Canal ya pesada! El registro de faena %s media canal %s ya tiene un cuarteo activo (%s); es necesario anular el pesaje antes de pesarla de nuevo.',
        'Carcass already weighed! Slaughter record %s half %s already has an active quartering record (%s); the weighing must be reversed before weighing it again.'),
        p_id_registro_abate, p_banda, v_ativo.id_quarteio);
    END IF;
  END IF;

  UPDATE zorla_pec.historico_abertura_camara_item
     SET peso_bruto = v_bruto,
         peso_liquido = v_liquido,
         tara = v_tara,
         tipo_pesagem = v_tipo,
         data_pesagem = LOCALTIMESTAMP(0),
         usuario_pesagem = CASE WHEN v_tipo = 'B' THEN coalesce(usuario_pesagem, session_user) ELSE usuario_pesagem END
   WHERE id_hist_abertura_camara_item = v_id_item;

  INSERT INTO zorla_pcp.quarteio
         (id_registro_abate, banda, id_hist_abertura_camara_item, id_tabela_pcp, origem, tipo_pesagem,
          peso_bruto, peso_liquido, tara, nome_terminal)
  VALUES (v_id_registro, v_banda, v_id_item, v_item.id_tabela_pcp_tendal, 'H', v_tipo,
          v_bruto, v_liquido, v_tara, v_item.nome_terminal);
END
$$;

-- Reverses the active quartering record of a half and clears the half's weighing (weights,
-- weighing user, type, terminal, order and write-off data), so it can be weighed again.
CREATE PROCEDURE pkg_quarteio.estorna_quart_aut_abert_camara(p_id_registro_abate numeric, p_banda numeric)
LANGUAGE plpgsql
AS $$
DECLARE
  v_id_registro bigint;
  v_banda       smallint;
  v_ativo zorla_pcp.quarteio%ROWTYPE;
BEGIN
  PERFORM pkg_zorla.valida_inteiro(p_id_registro_abate, pkg_erro.texto('o registro de abate', 'el registro de faena', 'the slaughter record'), true);
  IF p_banda IS NULL OR p_banda NOT IN (1, 2) THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Banda %s inválida! A banda deve ser 1 ou 2.',
      '¡Media canal %s no válida! La media canal debe ser 1 o 2.',
      'Invalid half %s! The half must be 1 or 2.'), coalesce(p_banda::text, pkg_erro.texto('nula', 'nula', 'null')));
  END IF;
  v_id_registro := p_id_registro_abate;
  v_banda := p_banda;
  PERFORM 1 FROM zorla_pec.historico_abertura_camara_item i
   WHERE i.id_registro_abate = v_id_registro AND i.banda = v_banda
   ORDER BY i.id_hist_abertura_camara_item
   FOR UPDATE;

  SELECT * INTO v_ativo FROM zorla_pcp.quarteio
   WHERE id_registro_abate = v_id_registro AND banda = v_banda AND data_estorno IS NULL
   FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Não existe pesagem ativa para o registro de abate %s banda %s.',
      'No existe pesaje activo para el registro de faena %s media canal %s.',
      'There is no active weighing for slaughter record %s half %s.'), p_id_registro_abate, p_banda);
  END IF;

  UPDATE zorla_pcp.quarteio
     SET data_estorno = LOCALTIMESTAMP(0), usuario_estorno = session_user
   WHERE id_quarteio = v_ativo.id_quarteio;

  UPDATE zorla_pec.historico_abertura_camara_item
     SET peso_bruto = 0, peso_liquido = 0, tara = 0,
         usuario_pesagem = NULL, tipo_pesagem = NULL, data_pesagem = NULL, nome_terminal = NULL,
         id_tabela_pcp_tendal = NULL, quebra_manual = NULL, usuario_baixa = NULL, data_baixa = NULL
   WHERE id_registro_abate = v_id_registro AND banda = v_banda;
END
$$;

-- The weighing of a half weighed on the scale changes only through these routines (reversal,
-- then a new weighing). A station whose weighing of the same half was refused posts its copy of
-- the row afterwards with the weighing user and terminal cleared; without this guard that post
-- would wipe the winning station's weighing data. Other columns (pH, check flag) still change.
CREATE FUNCTION pkg_quarteio.tg_preserva_pesagem() RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
  IF (NEW.peso_bruto, NEW.peso_liquido, NEW.tara, NEW.usuario_pesagem, NEW.tipo_pesagem, NEW.data_pesagem,
      NEW.nome_terminal, NEW.id_tabela_pcp_tendal, NEW.quebra_manual, NEW.usuario_baixa, NEW.data_baixa)
     IS DISTINCT FROM
     (OLD.peso_bruto, OLD.peso_liquido, OLD.tara, OLD.usuario_pesagem, OLD.tipo_pesagem, OLD.data_pesagem,
      OLD.nome_terminal, OLD.id_tabela_pcp_tendal, OLD.quebra_manual, OLD.usuario_baixa, OLD.data_baixa)
     AND EXISTS (SELECT 1 FROM zorla_pcp.quarteio q
                  WHERE q.id_registro_abate = OLD.id_registro_abate AND q.banda = OLD.banda
                    AND q.data_estorno IS NULL AND q.tipo_pesagem = 'B')
  THEN
    NEW.peso_bruto := OLD.peso_bruto;
    NEW.peso_liquido := OLD.peso_liquido;
    NEW.tara := OLD.tara;
    NEW.usuario_pesagem := OLD.usuario_pesagem;
    NEW.tipo_pesagem := OLD.tipo_pesagem;
    NEW.data_pesagem := OLD.data_pesagem;
    NEW.nome_terminal := OLD.nome_terminal;
    NEW.id_tabela_pcp_tendal := OLD.id_tabela_pcp_tendal;
    NEW.quebra_manual := OLD.quebra_manual;
    NEW.usuario_baixa := OLD.usuario_baixa;
    NEW.data_baixa := OLD.data_baixa;
  END IF;
  RETURN NEW;
END
$$;

CREATE TRIGGER tg_hist_abertura_camara_item_pesagem
  BEFORE UPDATE ON zorla_pec.historico_abertura_camara_item
  FOR EACH ROW EXECUTE FUNCTION pkg_quarteio.tg_preserva_pesagem();

------------------------------------------------------------------------------------------------
-- pkg_parametro_balanca_item, pkg_layout_exp, pkg_historico_horas_tabela_pcp
------------------------------------------------------------------------------------------------

-- Stores the serial port found for a station's scale (upper case, as port names are kept).
CREATE PROCEDURE pkg_parametro_balanca_item.setar_porta_serial_balanca(
  p_id_parametro_balanca_item numeric, p_porta text)
LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM pkg_zorla.valida_inteiro(p_id_parametro_balanca_item, pkg_erro.texto('a balança', 'la balanza', 'the scale'), true);
  IF p_porta IS NULL OR btrim(p_porta) = '' THEN
    RAISE EXCEPTION '%', pkg_erro.texto(
      'Informe a porta serial da balança.',
      'Informe el puerto serie de la balanza.',
      'Give the scales serial port.');
  END IF;
  PERFORM pkg_zorla.valida_texto(btrim(p_porta), pkg_erro.texto('porta serial da balança', 'puerto serie de la balanza', 'scale serial port'), 200);
  UPDATE zorla_pcp.parametro_balanca_item
     SET porta = upper(btrim(p_porta))
   WHERE id_parametro_balanca_item = p_id_parametro_balanca_item::bigint;
  IF NOT FOUND THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Balança %s não cadastrada nos parâmetros do terminal.',
      'Balanza %s no registrada en los parámetros del terminal.',
      'Scale %s is not registered in the terminals parameters.'), p_id_parametro_balanca_item);
  END IF;
END
$$;

-- Records when a label layout was last printed (the layouts are kept with the label tables).
CREATE PROCEDURE pkg_layout_exp.setar_data_utilizacao(p_id_layout_exp numeric)
LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM pkg_zorla.valida_inteiro(p_id_layout_exp, pkg_erro.texto('o layout de etiqueta', 'el layout de etiqueta', 'the label layout'), true);
  UPDATE zorla_ven.layout_exp
     SET data_utilizacao = LOCALTIMESTAMP(0)
   WHERE id_layout_exp = p_id_layout_exp::bigint;
  IF NOT FOUND THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Layout de etiqueta %s não cadastrado.',
      'Layout de etiqueta %s no registrado.',
      'Label layout %s is not registered.'), p_id_layout_exp);
  END IF;
END
$$;

-- State of a production order from its latest start/pause/end row:
-- 'Iniciada' running, 'Pausada' paused (or its last run ended without a new state),
-- 'Encerrada' closed, 'Não Iniciada' never started.
CREATE FUNCTION pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(p_id_tabela_pcp numeric)
RETURNS varchar
LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_id bigint;
  v_h zorla_pcp.historico_horas_tabela_pcp%ROWTYPE;
BEGIN
  PERFORM pkg_zorla.valida_inteiro(p_id_tabela_pcp, pkg_erro.texto('a ordem de produção', 'la orden de producción', 'the production order'), true);
  v_id := p_id_tabela_pcp;
  IF NOT EXISTS (SELECT 1 FROM zorla_pcp.tabela_pcp WHERE id_tabela_pcp = v_id) THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Ordem de Produção %s não cadastrada.',
      'Orden de producción %s no registrada.',
      'Production order %s is not registered.'), p_id_tabela_pcp);
  END IF;
  SELECT * INTO v_h FROM zorla_pcp.historico_horas_tabela_pcp
   WHERE id_tabela_pcp = v_id
   ORDER BY data_inicio DESC, id_historico_horas_tabela_pcp DESC
   LIMIT 1;
  IF NOT FOUND THEN
    RETURN 'Não Iniciada';
  END IF;
  RETURN CASE
           WHEN v_h.situacao = 'A' AND v_h.data_fim IS NULL THEN 'Iniciada'
           WHEN v_h.situacao = 'C' THEN 'Encerrada'
           ELSE 'Pausada'
         END;
END
$$;

------------------------------------------------------------------------------------------------
-- pkg_conta_corrente_lote: stock movements of production boxes
------------------------------------------------------------------------------------------------

-- Records one movement of a box in the lot account (zorla_pcp.conta_corrente_lote, kept with the
-- label tables): 'E' puts the box's weight into stock, 'S' takes it out. The document columns
-- (invoice, sales order, requisition) are empty for movements made by production. The box (and
-- the origin box, when given) must exist; weight and quantity are checked as the numeric(15,3)
-- columns keep them, never negative; keys and codes are whole numbers; texts fit their columns.
CREATE PROCEDURE pkg_conta_corrente_lote.incluir(
  p_id_lote_entrada numeric, p_id_nota_fiscal numeric, p_id_item_nota_fiscal numeric,
  p_id_ordem_venda numeric, p_id_item_ordem_venda numeric, p_id_requisicao numeric,
  p_sequencial_produto numeric, p_codigo_almoxarifado numeric, p_numero_caixa text,
  p_data_producao timestamp, p_peso numeric, p_id_lote_entrada_origem numeric,
  p_tipo_movimento numeric, p_especie_movimento text, p_observacao text,
  p_entrada_saida text, p_quantidade numeric)
LANGUAGE plpgsql
AS $$
DECLARE
  -- Largest value of a numeric(15,3) column.
  v_maximo     constant numeric := 999999999999.999;
  v_peso       numeric;
  v_quantidade numeric;
BEGIN
  IF p_id_lote_entrada IS NULL THEN
    RAISE EXCEPTION '%', pkg_erro.texto(
      'Movimento de conta corrente de lote sem caixa informada.',
      'Movimiento de cuenta corriente de lote sin caja informada.',
      'Lot account movement without a box.');
  END IF;
  PERFORM pkg_zorla.valida_inteiro(p_id_lote_entrada, pkg_erro.texto('a caixa', 'la caja', 'the box'), true);
  IF NOT EXISTS (SELECT 1 FROM zorla_pcp.lote_entrada WHERE id_lote_entrada = p_id_lote_entrada::bigint) THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Caixa %s não encontrada: movimento de conta corrente de lote não registrado.',
      'Caja %s no encontrada: movimiento de cuenta corriente de lote no registrado.',
      'Box %s not found: lot account movement not recorded.'), p_id_lote_entrada);
  END IF;
  IF p_entrada_saida IS NULL OR upper(p_entrada_saida) NOT IN ('E', 'S') THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Movimento de conta corrente de lote inválido (%s): use E (entrada) ou S (saída).',
      'Movimiento de cuenta corriente de lote no válido (%s): use E (entrada) o S (salida).',
      'Invalid lot account movement (%s): use E (in) or S (out).'), coalesce(p_entrada_saida, pkg_erro.texto('nulo', 'nulo', 'null')));
  END IF;
  v_peso := pkg_zorla.valida_peso(p_peso, pkg_erro.texto('o peso do movimento', 'el peso del movimiento', 'the movements weight'), true, v_maximo, ' kg');
  v_quantidade := coalesce(pkg_zorla.valida_peso(p_quantidade, pkg_erro.texto('a quantidade do movimento', 'la cantidad del movimiento', 'the movements quantity'), false, v_maximo), 0);
  PERFORM pkg_zorla.valida_inteiro(p_id_nota_fiscal, pkg_erro.texto('a nota fiscal', 'la factura', 'the invoice'), false);
  PERFORM pkg_zorla.valida_inteiro(p_id_item_nota_fiscal, pkg_erro.texto('o item da nota fiscal', 'el ítem de la factura', 'the invoice item'), false);
  PERFORM pkg_zorla.valida_inteiro(p_id_ordem_venda, pkg_erro.texto('a ordem de venda', 'la orden de venta', 'the sales order'), false);
  PERFORM pkg_zorla.valida_inteiro(p_id_item_ordem_venda, pkg_erro.texto('o item da ordem de venda', 'el ítem de la orden de venta', 'the sales order item'), false);
  PERFORM pkg_zorla.valida_inteiro(p_id_requisicao, pkg_erro.texto('a requisição', 'la requisición', 'the requisition'), false);
  PERFORM pkg_zorla.valida_inteiro(p_sequencial_produto, pkg_erro.texto('o produto', 'el producto', 'the product'), false);
  PERFORM pkg_zorla.valida_inteiro(p_codigo_almoxarifado, pkg_erro.texto('o almoxarifado', 'el almacén', 'the warehouse'), false, 0, 2147483647);
  PERFORM pkg_zorla.valida_inteiro(p_tipo_movimento, pkg_erro.texto('o tipo de movimento', 'el tipo de movimiento', 'the movement type'), false, -9999999999, 9999999999);
  PERFORM pkg_zorla.valida_inteiro(p_id_lote_entrada_origem, pkg_erro.texto('a caixa de origem', 'la caja de origen', 'the source box'), false);
  IF p_id_lote_entrada_origem IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM zorla_pcp.lote_entrada WHERE id_lote_entrada = p_id_lote_entrada_origem::bigint) THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Caixa de origem %s não encontrada: movimento de conta corrente de lote não registrado.',
      'Caja de origen %s no encontrada: movimiento de cuenta corriente de lote no registrado.',
      'Source box %s not found: lot account movement not recorded.'), p_id_lote_entrada_origem);
  END IF;
  PERFORM pkg_zorla.valida_texto(p_numero_caixa, pkg_erro.texto('número da caixa', 'número de la caja', 'box number'), 30);
  PERFORM pkg_zorla.valida_texto(p_especie_movimento, pkg_erro.texto('espécie do movimento', 'especie del movimiento', 'movement kind'), 10);
  PERFORM pkg_zorla.valida_texto(p_observacao, pkg_erro.texto('observação', 'observación', 'remark'), 400);
  IF NOT isfinite(p_data_producao) THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'Data de produção inválida: %s.',
      'Fecha de producción no válida: %s.',
      'Invalid production date: %s.'), p_data_producao);
  END IF;

  INSERT INTO zorla_pcp.conta_corrente_lote
         (id_lote_entrada, id_nota_fiscal, id_item_nota_fiscal, id_ordem_venda, id_item_ordem_venda,
          id_requisicao, sequencial_produto, codigo_almoxarifado, numero_caixa, data_producao, peso,
          id_lote_entrada_origem, tipo_movimento, especie_movimento, observacao, entrada_saida, quantidade)
  VALUES (p_id_lote_entrada, p_id_nota_fiscal, p_id_item_nota_fiscal, p_id_ordem_venda, p_id_item_ordem_venda,
          p_id_requisicao, p_sequencial_produto, p_codigo_almoxarifado, p_numero_caixa, p_data_producao, v_peso,
          p_id_lote_entrada_origem, p_tipo_movimento, p_especie_movimento, p_observacao, upper(p_entrada_saida),
          v_quantidade);
END
$$;

-- Takes back the movement a box's reprocessing wrote today: the newest movement of that box
-- dated today (server day). The label engine calls it when it undoes a reprocessed box; the lot
-- account is written only through this package. A missing box key is refused; a box without
-- such a movement is left as it is.
CREATE PROCEDURE pkg_conta_corrente_lote.exclui_movimento_reprocessamento(p_id_lote_entrada numeric)
LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM pkg_zorla.valida_inteiro(p_id_lote_entrada, pkg_erro.texto('a caixa do reprocessamento', 'la caja del reproceso', 'the reprocessing box'), true);
  DELETE FROM zorla_pcp.conta_corrente_lote
   WHERE id_conta_corrente_lote =
         (SELECT max(id_conta_corrente_lote) FROM zorla_pcp.conta_corrente_lote
           WHERE id_lote_entrada = p_id_lote_entrada
             AND data_movimento BETWEEN date_trunc('day', localtimestamp(0))
                                    AND date_trunc('day', localtimestamp(0)) + interval '0.99999 day');
END
$$;
