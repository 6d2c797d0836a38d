-- Failure texts and the online accounting's inconsistencies: the routines the error window of
-- the station calls. Routines never commit.

------------------------------------------------------------------------------------------------
-- pkg_erro: failure texts in the plant's words
------------------------------------------------------------------------------------------------

-- Takes the raw text of a failure (the server's primary message, or the whole libpq text with
-- "ERROR:" and CONTEXT lines) and gives the text to show:
--   - constraint, lock and concurrency failures of the server: a Portuguese sentence (a named
--     constraint listed in zorla.mensagem_restricao gets its own sentence);
--   - a message raised by an ERP routine: the message alone, without the server's framing;
--   - anything else: the text as it came.
CREATE FUNCTION pkg_erro.mensagem_erro(p_erro text) RETURNS text
LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_texto     text := coalesce(p_erro, '');
  v_primeira  text;
  v_enquadrado boolean;
  v_nome      text;
  v_msg       text;
BEGIN
  IF btrim(v_texto) = '' THEN
    RETURN v_texto;
  END IF;

  -- The primary message: first line, without libpq's severity and an optional SQLSTATE.
  v_primeira := split_part(ltrim(v_texto, E' \n\r\t'), E'\n', 1);
  v_enquadrado := v_primeira ~ '^(ERROR|ERRO|FATAL|PANIC):\s';
  IF v_enquadrado THEN
    v_primeira := regexp_replace(v_primeira, '^(ERROR|ERRO|FATAL|PANIC):\s+', '');
    v_primeira := regexp_replace(v_primeira, '^[0-9A-Z]{5}:\s+', '');
  END IF;
  v_primeira := btrim(v_primeira);

  -- Unique keys.
  v_nome := substring(v_primeira FROM 'duplicate key value violates unique constraint "([^"]+)"');
  IF v_nome IS NOT NULL THEN
    SELECT m.mensagem INTO v_msg FROM zorla.mensagem_restricao m WHERE m.nome_restricao = v_nome;
    RETURN coalesce(v_msg, format('Registro já cadastrado (restrição %s).', v_nome));
  END IF;

  -- References: a row still referenced, or a reference to a row that does not exist.
  v_nome := substring(v_primeira FROM 'violates foreign key constraint "([^"]+)"');
  IF v_nome IS NOT NULL THEN
    SELECT m.mensagem INTO v_msg FROM zorla.mensagem_restricao m WHERE m.nome_restricao = v_nome;
    IF v_msg IS NOT NULL THEN
      RETURN v_msg;
    ELSIF v_primeira ~ '^update or delete on table' THEN
      RETURN format('Registro não pode ser excluído ou alterado, pois existem registros dependentes (restrição %s).', v_nome);
    ELSE
      RETURN format('Registro relacionado não encontrado (restrição %s).', v_nome);
    END IF;
  END IF;

  v_nome := substring(v_primeira FROM 'null value in column "([^"]+)".* violates not-null constraint');
  IF v_nome IS NOT NULL THEN
    RETURN format('É necessário informar o campo %s.', upper(v_nome));
  END IF;

  v_nome := substring(v_primeira FROM 'violates check constraint "([^"]+)"');
  IF v_nome IS NOT NULL THEN
    SELECT m.mensagem INTO v_msg FROM zorla.mensagem_restricao m WHERE m.nome_restricao = v_nome;
    RETURN coalesce(v_msg, format('Valor inválido (restrição %s).', v_nome));
  END IF;

  IF v_primeira ~ '^value too long for type' THEN
    RETURN 'Valor maior que o tamanho permitido para o campo.';
  END IF;

  IF v_primeira ~ '(could not obtain lock on row|canceling statement due to lock timeout|could not obtain lock on relation)' THEN
    RETURN 'Registro em uso por outro usuário. Aguarde alguns instantes e tente novamente.';
  END IF;

  IF v_primeira ~ '^deadlock detected' THEN
    RETURN 'A operação conflitou com a de outro usuário e foi cancelada. Tente novamente.';
  END IF;

  IF v_primeira ~ '^could not serialize access' THEN
    RETURN 'O registro foi alterado por outro usuário. Repita a operação.';
  END IF;

  -- A refusal raised by an ERP routine: its message, without the server's CONTEXT lines.
  IF v_enquadrado AND v_texto ~ 'PL/pgSQL function (pkg_[a-z0-9_]+|zorla[a-z_]*)\.[a-z0-9_]+\(.*\) line [0-9]+ at RAISE' THEN
    RETURN v_primeira;
  END IF;

  RETURN p_erro;
END
$$;

------------------------------------------------------------------------------------------------
-- pkg_inconsistencia_contabil: inconsistencies of the online accounting
------------------------------------------------------------------------------------------------

-- The accounting routines note each inconsistency they find with registra_inconsistencia (kept in
-- the package variable pkg_inconsistencia_contabil.v_pendentes, a JSON list) before they fail
-- with a text containing "CTB_ONLINE"; grava_inconsistencia moves the noted list into the
-- session's rows of zorla_fis.inconsistencia_contabilizacao; zera_inconsistencia forgets it.
CREATE PROCEDURE pkg_inconsistencia_contabil.registra_inconsistencia(
  p_codigo_empresa numeric, p_data timestamp, p_chave numeric, p_especie text, p_documento text,
  p_descricao_erro text)
LANGUAGE plpgsql
AS $$
DECLARE
  v_lista jsonb := coalesce(nullif(current_setting('pkg_inconsistencia_contabil.v_pendentes', true), '')::jsonb, '[]'::jsonb);
BEGIN
  v_lista := v_lista || jsonb_build_array(jsonb_build_object(
    'codigo_empresa', p_codigo_empresa, 'data', p_data, 'chave', p_chave, 'especie', p_especie,
    'documento', p_documento, 'descricao_erro', p_descricao_erro));
  PERFORM set_config('pkg_inconsistencia_contabil.v_pendentes', v_lista::text, false);
END
$$;

CREATE PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia()
LANGUAGE plpgsql
AS $$
DECLARE
  v_lista jsonb := coalesce(nullif(current_setting('pkg_inconsistencia_contabil.v_pendentes', true), '')::jsonb, '[]'::jsonb);
BEGIN
  INSERT INTO zorla_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT (e->>'codigo_empresa')::integer, (e->>'data')::timestamp(0), (e->>'chave')::numeric,
         e->>'especie', e->>'documento', e->>'descricao_erro'
    FROM jsonb_array_elements(v_lista) e;
  PERFORM set_config('pkg_inconsistencia_contabil.v_pendentes', '', false);
END
$$;

CREATE PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia()
LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM set_config('pkg_inconsistencia_contabil.v_pendentes', '', false);
END
$$;

