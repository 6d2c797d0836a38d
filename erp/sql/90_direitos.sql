-- Rights of the application role zorla_user (the operators' logins are its members), loaded after
-- every object exists.
--
-- An operator's session holds only what the pH station's own statements need: reads of the
-- tables it reads, the writes its statements make (column by column on the half rows and the
-- chamber openings), the sequences it numbers with, and the routines. Quartering records, the
-- weighing evidence and the lot account have no direct insert, update or delete at all: the
-- routines that write them run with their owner's rights (SECURITY DEFINER, fixed search_path),
-- and so do the ERP routines that create openings and half rows or classify them. A table added
-- later is closed to the role until a grant here opens it.
--
-- A half row's weighing (weights, kind, weighing user, terminal, order, write-off data) changes
-- only in a transaction that also wrote a quartering record of that half (its creation or its
-- reversal), and the half row then holds what its active record holds: the constraint trigger at
-- the end of this file checks it when the transaction commits, whoever the writer is.

-- Nothing of the ERP's tables, views or sequences is open by default.
REVOKE ALL ON ALL TABLES IN SCHEMA zorla, zorla_pcp, zorla_pec, zorla_ven, zorla_mat, zorla_fis, zorla_rh FROM zorla_user;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA zorla, zorla_pcp, zorla_pec, zorla_ven, zorla_mat, zorla_fis, zorla_rh FROM zorla_user;
ALTER DEFAULT PRIVILEGES REVOKE SELECT, INSERT, UPDATE, DELETE ON TABLES FROM zorla_user;
ALTER DEFAULT PRIVILEGES REVOKE USAGE, SELECT, UPDATE ON SEQUENCES FROM zorla_user;

-- Reads: the tables the station's statements, its label queries and the ERP routines it calls
-- with the caller's rights (company and screen rights, error texts) read.
GRANT SELECT ON
  zorla.config_zorla, zorla.usuario_empresa, zorla.permissao_tela, zorla.mensagem_restricao,
  zorla_fis.empresa,
  zorla_mat.almoxarifado, zorla_mat.camara, zorla_mat.endereco_almoxarifado, zorla_mat.material,
  zorla_mat.parametro_materiais,
  zorla_pcp.antena_rfid, zorla_pcp.balanca, zorla_pcp.conta_corrente_lote, zorla_pcp.etiqueta_interna,
  zorla_pcp.evidencia_pesagem, zorla_pcp.familia, zorla_pcp.familia_composicao_produto,
  zorla_pcp.familia_materia_prima, zorla_pcp.grupo, zorla_pcp.grupo_materia_prima,
  zorla_pcp.historico_horas_tabela_pcp, zorla_pcp.item_prateleira, zorla_pcp.item_tabela_pcp,
  zorla_pcp.linha_producao, zorla_pcp.lote_entrada, zorla_pcp.lote_entrada_lote_abate,
  zorla_pcp.ordem_producao, zorla_pcp.parametro_balanca, zorla_pcp.parametro_balanca_item,
  zorla_pcp.parametro_balanca_rfid, zorla_pcp.parametro_lote, zorla_pcp.parametro_numero_etiqueta,
  zorla_pcp.parametros, zorla_pcp.parametros_produto_retorno, zorla_pcp.producao_automatica,
  zorla_pcp.quarteio, zorla_pcp.recepcao_item_rastreado, zorla_pcp.segunda_via, zorla_pcp.tabela_pcp,
  zorla_pcp.tag_rfid, zorla_pcp.usuario_linha_producao, zorla_pcp.prateleira,
  zorla_pec.abate_sanitario, zorla_pec.carcaca_pesagem, zorla_pec.carcaca_pesagem_conferencia,
  zorla_pec.destino_abate, zorla_pec.dia, zorla_pec.entrada_desossa_retorno, zorla_pec.especie_gado,
  zorla_pec.historico_abertura_camara, zorla_pec.historico_abertura_camara_item,
  zorla_pec.historico_anomalia, zorla_pec.lote_abate, zorla_pec.motivo_desclassificacao,
  zorla_pec.ordem_compra_gado, zorla_pec.parametros, zorla_pec.pesagem_desossa,
  zorla_pec.registro_abate, zorla_pec.tara_grupo_especie,
  zorla_rh.funcionario,
  zorla_ven.entidade, zorla_ven.layout_exp, zorla_ven.layout_exp_campo, zorla_ven.layout_exp_registro,
  zorla_ven.ordem_venda, zorla_ven.produto, zorla_ven.produto_pcp, zorla_ven.recepcao_produto
TO zorla_user;

-- The session's own rows, through their views (each session sees and changes only its rows).
GRANT SELECT, INSERT, UPDATE, DELETE ON zorla.zorla_session, zorla.clausula_in,
  zorla_fis.inconsistencia_contabilizacao TO zorla_user;

-- pH sheet: the half row's pH, check flag and justification, and the weighing columns it posts
-- before the ERP's weighing routine runs (that routine writes the weights themselves).
GRANT UPDATE (valor_ph, conferir_pesagem, justificativa, id_tabela_pcp_tendal, usuario_pesagem, tipo_pesagem,
              quebra_manual, usuario_baixa, data_baixa, nome_terminal)
  ON zorla_pec.historico_abertura_camara_item TO zorla_user;
-- Chamber closing list: the opening's times, maturation and release.
GRANT UPDATE (id_linha_producao, id_camara, id_entidade_funcionario, data_abate, data_fechamento_camara,
              data_abertura_camara, sequencia_fechamento, sequencia_abertura, maturacao, data_inicio_coleta,
              data_fim_coleta, data_liberacao, usuario_liberacao, liberada)
  ON zorla_pec.historico_abertura_camara TO zorla_user;
-- Anomalies of a carcass.
GRANT INSERT, DELETE ON zorla_pec.historico_anomalia TO zorla_user;
-- Label jobs: the slaughter register's print marks, production boxes and what they link, second
-- copies of box labels, hook tags.
GRANT UPDATE (imprimiu, segunda_via, usuario_segunda_via) ON zorla_pec.registro_abate TO zorla_user;
GRANT INSERT, UPDATE, DELETE ON zorla_pcp.lote_entrada TO zorla_user;
GRANT INSERT, UPDATE ON zorla_pcp.lote_entrada_lote_abate, zorla_pcp.tag_rfid TO zorla_user;
GRANT INSERT ON zorla_pcp.producao_automatica, zorla_pcp.segunda_via TO zorla_user;
GRANT UPDATE ON zorla_pcp.item_tabela_pcp, zorla_pcp.item_prateleira, zorla_pcp.etiqueta_interna TO zorla_user;

-- Numbering (nextval only: USAGE gives no setval).
GRANT USAGE ON ALL SEQUENCES IN SCHEMA zorla_pcp, zorla_pec TO zorla_user;

-- Routines that write what the role may not write itself run as their owner. Every overload of
-- each name, whatever its argument types.
DO $definer$
DECLARE
  r record;
BEGIN
  FOR r IN
    SELECT p.oid::regprocedure AS rotina, p.prokind
      FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
     WHERE (n.nspname, p.proname) IN (
             ('pkg_quarteio', 'gera_quarteio_aut_abert_camara'),
             ('pkg_quarteio', 'estorna_quart_aut_abert_camara'),
             ('pkg_conta_corrente_lote', 'incluir'),
             ('pkg_conta_corrente_lote', 'exclui_movimento_reprocessamento'),
             ('pkg_historico_abertura_camara', 'gera_historico_abertura_camara'),
             ('pkg_historico_abertura_camara', 'gera_hist_abertura_camara_item'),
             ('pkg_historico_abertura_camara', 'desclass_ph_tempo_maturacao'),
             ('pkg_registro_abate', 'classifica_ph'),
             ('pkg_parametro_balanca_item', 'setar_porta_serial_balanca'),
             ('pkg_layout_exp', 'setar_data_utilizacao'),
             ('zorla_pcp', 'lote_entrada_bd_cancelamento'))
  LOOP
    EXECUTE format('ALTER %s %s SECURITY DEFINER SET search_path = pg_catalog, pg_temp',
                   CASE r.prokind WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END, r.rotina);
  END LOOP;
END
$definer$;

-- The evidence chain's inner steps are no entry points.
REVOKE EXECUTE ON FUNCTION pkg_evidencia_pesagem.encadear(zorla_pcp.evidencia_pesagem) FROM PUBLIC, zorla_user;

-- A half row's weighing goes with a quartering record of the same transaction (see the top).
CREATE OR REPLACE FUNCTION pkg_quarteio.tg_pesagem_com_quarteio() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  v_item  zorla_pec.historico_abertura_camara_item%ROWTYPE;
  v_ativo zorla_pcp.quarteio%ROWTYPE;
BEGIN
  SELECT * INTO v_item FROM zorla_pec.historico_abertura_camara_item
   WHERE id_hist_abertura_camara_item = NEW.id_hist_abertura_camara_item;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM zorla_pcp.quarteio q
                  WHERE q.id_registro_abate = v_item.id_registro_abate AND q.banda = v_item.banda
                    AND q.id_transacao = pkg_evidencia_pesagem.transacao_atual()) THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'A pesagem da banda %s do registro de abate %s só muda junto com o seu quarteio: pese, baixe ou estorne a carcaça pela estação.',
      'El pesaje de la media canal %s del registro de faena %s solo cambia junto con su cuarteo: pese, dé de baja o anule la canal desde la estación.',
      'The weighing of half %s of slaughter record %s only changes together with its quartering record: weigh, write off or reverse the carcass at the station.'),
      v_item.banda, v_item.id_registro_abate);
  END IF;
  SELECT * INTO v_ativo FROM zorla_pcp.quarteio q
   WHERE q.id_hist_abertura_camara_item = v_item.id_hist_abertura_camara_item AND q.data_estorno IS NULL
   ORDER BY q.id_quarteio DESC LIMIT 1;
  IF FOUND THEN
    IF (v_item.peso_bruto, v_item.peso_liquido, v_item.tara, v_item.tipo_pesagem)
       IS DISTINCT FROM (v_ativo.peso_bruto, v_ativo.peso_liquido, v_ativo.tara, v_ativo.tipo_pesagem) THEN
      RAISE EXCEPTION '%', format(pkg_erro.texto(
        'A pesagem da banda %s do registro de abate %s não confere com o seu quarteio %s.',
        'El pesaje de la media canal %s del registro de faena %s no coincide con su cuarteo %s.',
        'The weighing of half %s of slaughter record %s does not match its quartering record %s.'),
        v_item.banda, v_item.id_registro_abate, v_ativo.id_quarteio);
    END IF;
  ELSIF v_item.peso_bruto <> 0 OR v_item.peso_liquido <> 0 OR v_item.tara <> 0 THEN
    RAISE EXCEPTION '%', format(pkg_erro.texto(
      'A banda %s do registro de abate %s não tem quarteio ativo: seus pesos devem ficar zerados.',
      'La media canal %s del registro de faena %s no tiene cuarteo activo: sus pesos deben quedar en cero.',
      'Half %s of slaughter record %s has no active quartering record: its weights must stay at zero.'),
      v_item.banda, v_item.id_registro_abate);
  END IF;
  RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS tg_hist_abertura_camara_item_quarteio ON zorla_pec.historico_abertura_camara_item;
CREATE CONSTRAINT TRIGGER tg_hist_abertura_camara_item_quarteio
  AFTER UPDATE ON zorla_pec.historico_abertura_camara_item
  DEFERRABLE INITIALLY DEFERRED
  FOR EACH ROW
  WHEN ((OLD.peso_bruto, OLD.peso_liquido, OLD.tara, OLD.tipo_pesagem, OLD.usuario_pesagem, OLD.data_pesagem,
         OLD.nome_terminal, OLD.id_tabela_pcp_tendal, OLD.quebra_manual, OLD.usuario_baixa, OLD.data_baixa)
        IS DISTINCT FROM
        (NEW.peso_bruto, NEW.peso_liquido, NEW.tara, NEW.tipo_pesagem, NEW.usuario_pesagem, NEW.data_pesagem,
         NEW.nome_terminal, NEW.id_tabela_pcp_tendal, NEW.quebra_manual, NEW.usuario_baixa, NEW.data_baixa))
  EXECUTE FUNCTION pkg_quarteio.tg_pesagem_com_quarteio();
