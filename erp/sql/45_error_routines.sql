-- Failure texts and the online accounting's inconsistencies: the routines the error window of
-- the station calls. Routines never commit.

------------------------------------------------------------------------------------------------
-- pkg_erro: failure texts in the plant's words
------------------------------------------------------------------------------------------------

-- Takes the raw text of a failure (the server's primary message, or the whole libpq text with
-- "ERROR:" and CONTEXT lines) and, when the caller knows it, the failure's SQLSTATE; gives the
-- text to show:
--   - failures of the server (constraints, bad or overflowing values, locks, lost connection,
--     faulty statements): a Portuguese sentence, recognised by the server's English text or,
--     failing that, by the SQLSTATE (a named constraint listed in zorla.mensagem_restricao gets
--     its own sentence); the operator never reads the server's own words;
--   - a message raised by an ERP routine: the message alone, without the server's framing;
--   - anything else (the module's own texts, "CTB_ONLINE" failures): the text as it came.
CREATE FUNCTION pkg_erro.mensagem_erro(p_erro text, p_sqlstate text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_texto     text := coalesce(p_erro, '');
  v_estado    text := upper(btrim(coalesce(p_sqlstate, '')));
  v_primeira  text;
  v_enquadrado boolean;
  v_nome      text;
  v_tipo      text;
  v_valor     text;
  v_msg       text;
  c_interno   constant text := 'Erro interno no comando enviado ao banco de dados. Copie as informações técnicas e informe o suporte.';
  c_conexao   constant text := 'A conexão com o banco de dados foi perdida. Feche a tela e entre novamente.';
  c_numero    constant text := 'Valor numérico fora do limite permitido para o campo.';
BEGIN
  IF btrim(v_texto) = '' AND v_estado = '' THEN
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

  v_nome := substring(v_primeira FROM 'violates exclusion constraint "([^"]+)"');
  IF v_nome IS NOT NULL THEN
    SELECT m.mensagem INTO v_msg FROM zorla.mensagem_restricao m WHERE m.nome_restricao = v_nome;
    RETURN coalesce(v_msg, format('Registro em conflito com outro já cadastrado (restrição %s).', v_nome));
  END IF;

  IF v_primeira ~ '^value too long for type' THEN
    RETURN 'Valor maior que o tamanho permitido para o campo.';
  END IF;

  -- Values the server cannot hold or read.
  IF v_primeira ~ '^(numeric field overflow|(smallint|integer|bigint) out of range|value out of range: (overflow|underflow))'
     OR v_primeira ~ '^value ".*" is out of range for type' THEN
    RETURN c_numero;
  END IF;

  IF v_primeira ~ '^division by zero' THEN
    RETURN 'Cálculo impossível: divisão por zero.';
  END IF;

  IF v_primeira ~ '^((date/time|date|time|timestamp)( field value)? out of range|time zone displacement out of range)' THEN
    RETURN 'Data ou hora fora do limite permitido.';
  END IF;

  v_tipo := substring(v_primeira FROM '^invalid input syntax for type ([a-z ]+?)(:|$)');
  IF v_tipo IS NOT NULL THEN
    v_valor := substring(v_primeira FROM ': "(.*)"$');
    IF v_tipo ~ '^(smallint|integer|bigint|numeric|real|double precision)$' THEN
      RETURN format('"%s" não é um número válido.', coalesce(v_valor, ''));
    ELSIF v_tipo ~ '^(date|time|timestamp|interval)' THEN
      RETURN format('"%s" não é uma data ou hora válida.', coalesce(v_valor, ''));
    END IF;
    RETURN format('Valor "%s" inválido para o campo.', coalesce(v_valor, ''));
  END IF;

  -- Data of the wrong shape reaching a routine (a JSON value, a hexadecimal code): the server
  -- says so in English only.
  IF v_primeira ~ '^cannot (extract elements?|get array length|deconstruct an? (array|object)|call [a-z_]+) (from|of|on|as) (an? )?(object|scalar|array|non-object|non-array)' THEN
    RETURN 'Os dados recebidos não estão no formato esperado. Copie as informações técnicas e informe o suporte.';
  END IF;

  IF v_primeira ~ '^invalid hexadecimal (digit|data)' THEN
    RETURN 'Valor inválido: o código tem um caractere que não é hexadecimal.';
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

  IF v_primeira ~ '^canceling statement due to statement timeout' THEN
    RETURN 'A operação demorou mais que o permitido e foi cancelada. Tente novamente.';
  END IF;

  IF v_primeira ~ '^canceling statement due to user request' THEN
    RETURN 'A operação foi cancelada.';
  END IF;

  IF v_primeira ~ '^current transaction is aborted' THEN
    RETURN 'A operação foi desfeita porque um comando anterior falhou. Repita a operação.';
  END IF;

  IF v_primeira ~ '^permission denied' THEN
    RETURN 'Usuário sem permissão para esta operação.';
  END IF;

  IF v_primeira ~ '(terminating connection|server closed the connection|no connection to the server|could not connect to server|connection to server .* failed)' THEN
    RETURN c_conexao;
  END IF;

  IF v_primeira ~ '^(relation|column|function|procedure|schema|type|operator) .* does not exist'
     OR v_primeira ~ '^syntax error at or near' THEN
    RETURN c_interno;
  END IF;

  -- Server errors whose text was not recognised (another server language, a rarer message):
  -- the state says what kind of failure it was. Raised refusals (class P0) and codes of the ERP's
  -- own go on to the rules below.
  IF v_estado <> '' THEN
    IF v_estado = '22003' THEN
      RETURN c_numero;
    ELSIF v_estado = '22012' THEN
      RETURN 'Cálculo impossível: divisão por zero.';
    ELSIF v_estado IN ('22007', '22008') THEN
      RETURN 'Data ou hora inválida.';
    ELSIF v_estado = '22001' THEN
      RETURN 'Valor maior que o tamanho permitido para o campo.';
    ELSIF v_estado LIKE '22%' THEN
      RETURN 'Valor inválido para o campo.';
    ELSIF v_estado = '23502' THEN
      RETURN 'É necessário informar um campo obrigatório.';
    ELSIF v_estado = '23505' THEN
      RETURN 'Registro já cadastrado.';
    ELSIF v_estado = '23503' THEN
      RETURN 'Registro relacionado não encontrado ou com registros dependentes.';
    ELSIF v_estado LIKE '23%' THEN
      RETURN 'Valor inválido: a operação fere uma regra dos dados.';
    ELSIF v_estado IN ('55P03', '55006') THEN
      RETURN 'Registro em uso por outro usuário. Aguarde alguns instantes e tente novamente.';
    ELSIF v_estado = '40P01' THEN
      RETURN 'A operação conflitou com a de outro usuário e foi cancelada. Tente novamente.';
    ELSIF v_estado LIKE '40%' THEN
      RETURN 'O registro foi alterado por outro usuário. Repita a operação.';
    ELSIF v_estado = '57014' THEN
      RETURN 'A operação demorou mais que o permitido e foi cancelada. Tente novamente.';
    ELSIF v_estado LIKE '08%' OR v_estado LIKE '57P%' THEN
      RETURN c_conexao;
    ELSIF v_estado = '42501' THEN
      RETURN 'Usuário sem permissão para esta operação.';
    ELSIF v_estado LIKE '42%' OR v_estado LIKE '0A%' OR v_estado LIKE '26%' OR v_estado LIKE '34%' THEN
      RETURN c_interno;
    ELSIF v_estado LIKE '53%' OR v_estado LIKE '54%' OR v_estado LIKE '58%' OR v_estado LIKE 'XX%' THEN
      RETURN 'Falha no servidor de banco de dados. Copie as informações técnicas e informe o suporte.';
    END IF;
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
-- the package variable pkg_inconsistencia_contabil.v_pendentes, a JSON list) and then fail
-- through falha_contabilizacao, whose text contains "CTB_ONLINE". The failure undoes the
-- statement it ends, the noted list with it (a session setting set inside the statement is rolled
-- back too), so the failure carries the list in its DETAIL: {"inconsistencias_contabeis": [...]}.
-- The station's error window hands that detail to grava_inconsistencia, which moves the list
-- into the session's rows of zorla_fis.inconsistencia_contabilizacao; without a detail holding
-- the list it records what the session still holds. zera_inconsistencia forgets the noted list.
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

-- Ends a failed accounting step: raises "CTB_ONLINE - " followed by the message, with the noted
-- list in the detail.
CREATE PROCEDURE pkg_inconsistencia_contabil.falha_contabilizacao(p_mensagem text)
LANGUAGE plpgsql
AS $$
DECLARE
  v_lista jsonb := coalesce(nullif(current_setting('pkg_inconsistencia_contabil.v_pendentes', true), '')::jsonb, '[]'::jsonb);
BEGIN
  RAISE EXCEPTION USING
    MESSAGE = 'CTB_ONLINE - ' || coalesce(p_mensagem, 'contabilização não realizada'),
    DETAIL = jsonb_build_object('inconsistencias_contabeis', v_lista)::text;
END
$$;

-- p_detalhe: the DETAIL of the failure (any text; only a detail holding the list is used).
CREATE PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia(p_detalhe text DEFAULT NULL)
LANGUAGE plpgsql
AS $$
DECLARE
  v_lista jsonb;
BEGIN
  IF p_detalhe IS NOT NULL THEN
    BEGIN
      v_lista := p_detalhe::jsonb -> 'inconsistencias_contabeis';
    EXCEPTION WHEN invalid_text_representation THEN
      v_lista := NULL; -- a detail written for people, not the list
    END;
    IF jsonb_typeof(v_lista) IS DISTINCT FROM 'array' THEN
      v_lista := NULL;
    END IF;
  END IF;
  IF v_lista IS NULL THEN
    v_lista := coalesce(nullif(current_setting('pkg_inconsistencia_contabil.v_pendentes', true), '')::jsonb, '[]'::jsonb);
  END IF;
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

------------------------------------------------------------------------------------------------
-- pkg_contabilizacao_online: the online accounting of a document
------------------------------------------------------------------------------------------------

-- Stand-in for the ERP's online accounting, which the plant's ledger belongs to and this
-- database does not hold: it checks a document as the accounting does before it posts, notes
-- every inconsistency found and, when there is any, fails the way the accounting fails
-- ("CTB_ONLINE", the list in the detail). A document without inconsistencies passes.
CREATE SCHEMA IF NOT EXISTS pkg_contabilizacao_online;

CREATE PROCEDURE pkg_contabilizacao_online.contabiliza_documento(
  p_codigo_empresa integer, p_data timestamp, p_chave numeric, p_especie text, p_documento text,
  p_valor numeric)
LANGUAGE plpgsql
AS $$
DECLARE
  v_achou boolean := false;
BEGIN
  IF p_codigo_empresa IS NULL OR NOT EXISTS (SELECT 1 FROM zorla_fis.empresa e WHERE e.codigo_empresa = p_codigo_empresa) THEN
    CALL pkg_inconsistencia_contabil.registra_inconsistencia(p_codigo_empresa, p_data, p_chave, p_especie, p_documento,
      format('Empresa %s não cadastrada.', coalesce(p_codigo_empresa::text, '(não informada)')));
    v_achou := true;
  END IF;
  IF p_data IS NULL THEN
    CALL pkg_inconsistencia_contabil.registra_inconsistencia(p_codigo_empresa, p_data, p_chave, p_especie, p_documento,
      'Data do documento não informada.');
    v_achou := true;
  END IF;
  IF coalesce(btrim(p_especie), '') = '' OR coalesce(btrim(p_documento), '') = '' THEN
    CALL pkg_inconsistencia_contabil.registra_inconsistencia(p_codigo_empresa, p_data, p_chave, p_especie, p_documento,
      'Espécie e número do documento são obrigatórios.');
    v_achou := true;
  END IF;
  IF p_valor IS NULL OR p_valor = 'NaN'::numeric OR p_valor <= 0 THEN
    CALL pkg_inconsistencia_contabil.registra_inconsistencia(p_codigo_empresa, p_data, p_chave, p_especie, p_documento,
      format('Valor do documento inválido: %s.', coalesce(p_valor::text, '(não informado)')));
    v_achou := true;
  END IF;
  IF v_achou THEN
    CALL pkg_inconsistencia_contabil.falha_contabilizacao(
      format('documento %s %s não contabilizado', coalesce(p_especie, ''), coalesce(p_documento, '')));
  END IF;
END
$$;
