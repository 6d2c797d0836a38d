-- Failure texts and the online accounting's inconsistencies: the routines the error window of
-- the station calls. Routines never commit.

------------------------------------------------------------------------------------------------
-- pkg_erro: failure texts in the plant's words
------------------------------------------------------------------------------------------------

-- The language of the station on this session: the module tells it when it takes the session
-- (set_config('zorla.idioma', 'pt' | 'es' | 'en', false)) and again after the session was
-- re-established. 'es' and 'en' (also with a region, 'es_AR', 'en-US') give Spanish and English;
-- anything else, and a session never told, Portuguese.
CREATE FUNCTION pkg_erro.idioma() RETURNS text
LANGUAGE sql STABLE
AS $$
  SELECT CASE
           WHEN v ~ '^es([_-].*)?$' THEN 'es'
           WHEN v ~ '^en([_-].*)?$' THEN 'en'
           ELSE 'pt'
         END
    FROM (SELECT lower(btrim(coalesce(current_setting('zorla.idioma', true), ''))) AS v) s
$$;

-- One text of the plant in the session's language, given in all three.
CREATE FUNCTION pkg_erro.texto(p_pt text, p_es text, p_en text) RETURNS text
LANGUAGE sql STABLE
AS $$
  SELECT CASE pkg_erro.idioma() WHEN 'es' THEN p_es WHEN 'en' THEN p_en ELSE p_pt END
$$;

-- The plant's sentence for a named constraint in the session's language; NULL when it has none.
CREATE FUNCTION pkg_erro.mensagem_restricao(p_nome text) RETURNS text
LANGUAGE sql STABLE
AS $$
  SELECT pkg_erro.texto(m.mensagem, m.mensagem_es, m.mensagem_en)
    FROM zorla.mensagem_restricao m
   WHERE m.nome_restricao = p_nome
$$;

-- Takes the raw text of a failure (the server's primary message, or the whole libpq text with
-- "ERROR:" and CONTEXT lines) and, when the caller knows it, the failure's SQLSTATE; gives the
-- text to show, in the session's language (pkg_erro.idioma):
--   - failures of the server (constraints, bad or overflowing values, locks, lost connection,
--     faulty statements): a sentence of the plant, recognised by the server's English text or,
--     failing that, by the SQLSTATE (a named constraint listed in zorla.mensagem_restricao gets
--     its own sentence); the operator never reads the server's own words;
--   - a message raised by an ERP routine: the message alone, without the server's framing;
--   - anything else (the module's own texts, already in the station's language, "CTB_ONLINE"
--     failures): the text as it came.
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
  c_interno   constant text := pkg_erro.texto(
    'Erro interno no comando enviado ao banco de dados. Copie as informações técnicas e informe o suporte.',
    'Error interno en el comando enviado a la base de datos. Copie la información técnica e informe al soporte.',
    'Internal error in the command sent to the database. Copy the technical information and inform support.');
  c_conexao   constant text := pkg_erro.texto(
    'A conexão com o banco de dados foi perdida. Feche a tela e entre novamente.',
    'Se perdió la conexión con la base de datos. Cierre la pantalla y vuelva a entrar.',
    'The connection to the database was lost. Close the screen and open it again.');
  c_numero    constant text := pkg_erro.texto(
    'Valor numérico fora do limite permitido para o campo.',
    'Valor numérico fuera del límite permitido para el campo.',
    'Numeric value outside the limit allowed for the field.');
  c_divisao   constant text := pkg_erro.texto(
    'Cálculo impossível: divisão por zero.',
    'Cálculo imposible: división por cero.',
    'Impossible calculation: division by zero.');
  c_tamanho   constant text := pkg_erro.texto(
    'Valor maior que o tamanho permitido para o campo.',
    'Valor mayor que el tamaño permitido para el campo.',
    'Value longer than the size allowed for the field.');
  c_bloqueio  constant text := pkg_erro.texto(
    'Registro em uso por outro usuário. Aguarde alguns instantes e tente novamente.',
    'Registro en uso por otro usuario. Espere unos instantes y vuelva a intentarlo.',
    'Record in use by another user. Wait a few moments and try again.');
  c_impasse   constant text := pkg_erro.texto(
    'A operação conflitou com a de outro usuário e foi cancelada. Tente novamente.',
    'La operación entró en conflicto con la de otro usuario y fue cancelada. Vuelva a intentarlo.',
    'The operation clashed with another user''s and was cancelled. Try again.');
  c_alterado  constant text := pkg_erro.texto(
    'O registro foi alterado por outro usuário. Repita a operação.',
    'El registro fue modificado por otro usuario. Repita la operación.',
    'The record was changed by another user. Repeat the operation.');
  c_demora    constant text := pkg_erro.texto(
    'A operação demorou mais que o permitido e foi cancelada. Tente novamente.',
    'La operación tardó más de lo permitido y fue cancelada. Vuelva a intentarlo.',
    'The operation took longer than allowed and was cancelled. Try again.');
  c_permissao constant text := pkg_erro.texto(
    'Usuário sem permissão para esta operação.',
    'Usuario sin permiso para esta operación.',
    'User without permission for this operation.');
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
    v_msg := pkg_erro.mensagem_restricao(v_nome);
    RETURN coalesce(v_msg, format(pkg_erro.texto(
      'Registro já cadastrado (restrição %s).',
      'Registro ya existente (restricción %s).',
      'Record already exists (constraint %s).'), v_nome));
  END IF;

  -- References: a row still referenced, or a reference to a row that does not exist.
  v_nome := substring(v_primeira FROM 'violates foreign key constraint "([^"]+)"');
  IF v_nome IS NOT NULL THEN
    v_msg := pkg_erro.mensagem_restricao(v_nome);
    IF v_msg IS NOT NULL THEN
      RETURN v_msg;
    ELSIF v_primeira ~ '^update or delete on table' THEN
      RETURN format(pkg_erro.texto(
        'Registro não pode ser excluído ou alterado, pois existem registros dependentes (restrição %s).',
        'El registro no puede eliminarse ni modificarse porque existen registros dependientes (restricción %s).',
        'The record cannot be deleted or changed because other records depend on it (constraint %s).'), v_nome);
    ELSE
      RETURN format(pkg_erro.texto(
        'Registro relacionado não encontrado (restrição %s).',
        'Registro relacionado no encontrado (restricción %s).',
        'Related record not found (constraint %s).'), v_nome);
    END IF;
  END IF;

  v_nome := substring(v_primeira FROM 'null value in column "([^"]+)".* violates not-null constraint');
  IF v_nome IS NOT NULL THEN
    RETURN format(pkg_erro.texto(
      'É necessário informar o campo %s.',
      'Es necesario informar el campo %s.',
      'The field %s must be filled in.'), upper(v_nome));
  END IF;

  v_nome := substring(v_primeira FROM 'violates check constraint "([^"]+)"');
  IF v_nome IS NOT NULL THEN
    v_msg := pkg_erro.mensagem_restricao(v_nome);
    RETURN coalesce(v_msg, format(pkg_erro.texto(
      'Valor inválido (restrição %s).',
      'Valor no válido (restricción %s).',
      'Invalid value (constraint %s).'), v_nome));
  END IF;

  v_nome := substring(v_primeira FROM 'violates exclusion constraint "([^"]+)"');
  IF v_nome IS NOT NULL THEN
    v_msg := pkg_erro.mensagem_restricao(v_nome);
    RETURN coalesce(v_msg, format(pkg_erro.texto(
      'Registro em conflito com outro já cadastrado (restrição %s).',
      'Registro en conflicto con otro ya existente (restricción %s).',
      'Record in conflict with another one already stored (constraint %s).'), v_nome));
  END IF;

  IF v_primeira ~ '^value too long for type' THEN
    RETURN c_tamanho;
  END IF;

  -- Values the server cannot hold or read.
  IF v_primeira ~ '^(numeric field overflow|(smallint|integer|bigint) out of range|value out of range: (overflow|underflow))'
     OR v_primeira ~ '^value ".*" is out of range for type' THEN
    RETURN c_numero;
  END IF;

  IF v_primeira ~ '^division by zero' THEN
    RETURN c_divisao;
  END IF;

  IF v_primeira ~ '^((date/time|date|time|timestamp)( field value)? out of range|time zone displacement out of range)' THEN
    RETURN pkg_erro.texto(
      'Data ou hora fora do limite permitido.',
      'Fecha u hora fuera del límite permitido.',
      'Date or time outside the allowed limit.');
  END IF;

  v_tipo := substring(v_primeira FROM '^invalid input syntax for type ([a-z ]+?)(:|$)');
  IF v_tipo IS NOT NULL THEN
    v_valor := coalesce(substring(v_primeira FROM ': "(.*)"$'), '');
    IF v_tipo ~ '^(smallint|integer|bigint|numeric|real|double precision)$' THEN
      RETURN format(pkg_erro.texto(
        '"%s" não é um número válido.',
        '"%s" no es un número válido.',
        '"%s" is not a valid number.'), v_valor);
    ELSIF v_tipo ~ '^(date|time|timestamp|interval)' THEN
      RETURN format(pkg_erro.texto(
        '"%s" não é uma data ou hora válida.',
        '"%s" no es una fecha u hora válida.',
        '"%s" is not a valid date or time.'), v_valor);
    END IF;
    RETURN format(pkg_erro.texto(
      'Valor "%s" inválido para o campo.',
      'Valor "%s" no válido para el campo.',
      'Value "%s" is not valid for the field.'), v_valor);
  END IF;

  -- Data of the wrong shape reaching a routine (a JSON value, a hexadecimal code): the server
  -- says so in English only.
  IF v_primeira ~ '^cannot (extract elements?|get array length|deconstruct an? (array|object)|call [a-z_]+) (from|of|on|as) (an? )?(object|scalar|array|non-object|non-array)' THEN
    RETURN pkg_erro.texto(
      'Os dados recebidos não estão no formato esperado. Copie as informações técnicas e informe o suporte.',
      'Los datos recibidos no están en el formato esperado. Copie la información técnica e informe al soporte.',
      'The data received are not in the expected format. Copy the technical information and inform support.');
  END IF;

  IF v_primeira ~ '^invalid hexadecimal (digit|data)' THEN
    RETURN pkg_erro.texto(
      'Valor inválido: o código tem um caractere que não é hexadecimal.',
      'Valor no válido: el código tiene un carácter que no es hexadecimal.',
      'Invalid value: the code has a character that is not hexadecimal.');
  END IF;

  IF v_primeira ~ '(could not obtain lock on row|canceling statement due to lock timeout|could not obtain lock on relation)' THEN
    RETURN c_bloqueio;
  END IF;

  IF v_primeira ~ '^deadlock detected' THEN
    RETURN c_impasse;
  END IF;

  IF v_primeira ~ '^could not serialize access' THEN
    RETURN c_alterado;
  END IF;

  IF v_primeira ~ '^canceling statement due to statement timeout' THEN
    RETURN c_demora;
  END IF;

  IF v_primeira ~ '^canceling statement due to user request' THEN
    RETURN pkg_erro.texto(
      'A operação foi cancelada.',
      'La operación fue cancelada.',
      'The operation was cancelled.');
  END IF;

  IF v_primeira ~ '^current transaction is aborted' THEN
    RETURN pkg_erro.texto(
      'A operação foi desfeita porque um comando anterior falhou. Repita a operação.',
      'La operación fue deshecha porque un comando anterior falló. Repita la operación.',
      'The operation was undone because an earlier command failed. Repeat the operation.');
  END IF;

  IF v_primeira ~ '^permission denied' THEN
    RETURN c_permissao;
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
      RETURN c_divisao;
    ELSIF v_estado IN ('22007', '22008') THEN
      RETURN pkg_erro.texto(
        'Data ou hora inválida.',
        'Fecha u hora no válida.',
        'Invalid date or time.');
    ELSIF v_estado = '22001' THEN
      RETURN c_tamanho;
    ELSIF v_estado LIKE '22%' THEN
      RETURN pkg_erro.texto(
        'Valor inválido para o campo.',
        'Valor no válido para el campo.',
        'Invalid value for the field.');
    ELSIF v_estado = '23502' THEN
      RETURN pkg_erro.texto(
        'É necessário informar um campo obrigatório.',
        'Es necesario informar un campo obligatorio.',
        'A mandatory field must be filled in.');
    ELSIF v_estado = '23505' THEN
      RETURN pkg_erro.texto(
        'Registro já cadastrado.',
        'Registro ya existente.',
        'Record already exists.');
    ELSIF v_estado = '23503' THEN
      RETURN pkg_erro.texto(
        'Registro relacionado não encontrado ou com registros dependentes.',
        'Registro relacionado no encontrado o con registros dependientes.',
        'Related record not found, or other records depend on it.');
    ELSIF v_estado LIKE '23%' THEN
      RETURN pkg_erro.texto(
        'Valor inválido: a operação fere uma regra dos dados.',
        'Valor no válido: la operación infringe una regla de los datos.',
        'Invalid value: the operation breaks a rule of the data.');
    ELSIF v_estado IN ('55P03', '55006') THEN
      RETURN c_bloqueio;
    ELSIF v_estado = '40P01' THEN
      RETURN c_impasse;
    ELSIF v_estado LIKE '40%' THEN
      RETURN c_alterado;
    ELSIF v_estado = '57014' THEN
      RETURN c_demora;
    ELSIF v_estado LIKE '08%' OR v_estado LIKE '57P%' THEN
      RETURN c_conexao;
    ELSIF v_estado = '42501' THEN
      RETURN c_permissao;
    ELSIF v_estado LIKE '42%' OR v_estado LIKE '0A%' OR v_estado LIKE '26%' OR v_estado LIKE '34%' THEN
      RETURN c_interno;
    ELSIF v_estado LIKE '53%' OR v_estado LIKE '54%' OR v_estado LIKE '58%' OR v_estado LIKE 'XX%' THEN
      RETURN pkg_erro.texto(
        'Falha no servidor de banco de dados. Copie as informações técnicas e informe o suporte.',
        'Falla en el servidor de base de datos. Copie la información técnica e informe al soporte.',
        'Database server failure. Copy the technical information and inform support.');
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
