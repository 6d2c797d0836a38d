-- A small plant for the pH sheet tests: one company, a slaughter line and a tendal line with a
-- running tendal order, one chamber, eight animals slaughtered today hanging in it (both halves),
-- hook tare 12.5 for the species, company tare 10, and the station "ESTACAO-TESTE" with a
-- serial reader, a serial pH meter and one positional scale item. Chamber opening and half rows
-- are created by the ERP routines, as the chamber list does.
insert into zorla_fis.empresa (codigo_empresa, razao_social) values (1, 'FRIGORIFICO TESTE LTDA');
insert into zorla.usuario_empresa (usuario, codigo_empresa) values ('zorla_operador', 1) on conflict do nothing;
insert into zorla_mat.camara (id_camara, codigo_camara, descricao, codigo_empresa) values (1, 10, 'CAMARA 10', 1);
insert into zorla_mat.endereco_almoxarifado (id_endereco_almoxarifado, id_camara, descricao) values (1, 1, 'TRILHO 1');
insert into zorla_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)
values (1, 1, 'ABATE BOVINOS', 'M'), (2, 1, 'TENDAL BOVINOS', 'T'), (3, 1, 'TENDAL RESERVA', 'T');
insert into zorla_pcp.usuario_linha_producao (id_linha_producao, usuario)
values (2, 'zorla_operador'), (3, 'zorla_operador'), (2, 'zorla_supervisor');
insert into zorla_pcp.parametros (codigo_empresa, bloqueia_quarteio_pesagem_conf) values (1, 2);
insert into zorla_pec.parametros (codigo_empresa, tara_pesagem_carcaca) values (1, 10);
insert into zorla_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, origem, data_producao)
values (500, 1, 2, 'T', date_trunc('day', localtimestamp));
insert into zorla_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao) values (500, 'A');
insert into zorla_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate)
values (1, 1, 1, date_trunc('day', localtimestamp));
insert into zorla_pec.lote_abate (id_lote_abate, codigo_empresa, data_abate, sequencia, id_ordem_compra_gado)
values (1, 1, date_trunc('day', localtimestamp), 1, 1);
insert into zorla_pec.especie_gado (id_especie_gado, descricao, id_grupo_especie) values (1, 'BOVINO', 7), (2, 'BUBALINO', 8);
insert into zorla_pec.tara_grupo_especie (id_grupo_especie, codigo_empresa, tara) values (7, 1, 12.5);
insert into zorla_pec.destino_abate (id_destino_abate, sigla, descricao) values (1, 'MI', 'MERCADO INTERNO');
insert into zorla_pec.dia (id_dia, numero_dia) select 100 + g, 'DIA-' || g from generate_series(1, 8) g;
insert into zorla_pec.carcaca_pesagem (id_carcaca_pesagem, codigo_empresa, peso1, peso2)
select 100 + g, 1, 140 + g, 141 + g from generate_series(1, 8) g;
-- Animal 12345678 is the one of the barcode R000001234567812; the others are 12345679 on.
-- Animal 12345685 is of a species without a tare group (the company tare applies).
insert into zorla_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, id_ordem_compra_gado,
       id_lote_abate, sequencia_abate, id_dia, id_especie, id_carcaca_pesagem, cracha, procedencia_final,
       id_endereco_almoxarifado, id_endereco_almoxarifado_b)
select 12345677 + g, 1, date_trunc('day', localtimestamp) + interval '6 hours', 1, 1, g, 100 + g,
       case when g = 8 then 2 else 1 end, 100 + g, 'C' || g, 1, 1, 1
  from generate_series(1, 8) g;
-- Another day's animal: not in this chamber opening.
insert into zorla_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, id_lote_abate, sequencia_abate)
values (999, 1, date_trunc('day', localtimestamp) - interval '3 days', 1, 99);
call pkg_historico_abertura_camara.gera_historico_abertura_camara(1, date_trunc('day', localtimestamp));
do $$
declare v bigint;
begin
  select id_historico_abertura_camara into v from zorla_pec.historico_abertura_camara;
  call pkg_historico_abertura_camara.gera_hist_abertura_camara_item(v);
end $$;

-- The station.
insert into zorla_pcp.balanca (id_balanca, nome_modelo_balanca, rotina) values (1, 'TOLEDO 9091', 'G'), (2, 'ALFA 3102', 'G');
insert into zorla_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, tipo_leitor, porta_leitor,
       bits_segundos_leitor, tipo_leitor_ph, porta_leitor_ph, bits_segundos_leitor_ph, utiliza_leitor_ph,
       tamanho_medicao_ph, posicao_inicio_medicao_ph, numero_decimais_medicao_ph, terminal_sem_porta_serial)
values (1, 1, 'ESTACAO-TESTE', 'S', 'COM4', 9600, 'S', 'COM5', 9600, 1, 4, 4, 2, 0);
insert into zorla_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao,
       porta, bits_segundos, bits_dados, bits_parada, paridade, controle_fluxo, inicio_string, fim_string,
       posicoes_peso, tamanho_string, numero_decimais, posicoes_estab, caracter_estab,
       utiliza_estabilizacao_balanca, quantidade_verificacao_peso, sleep, comunicacao, detectar_porta_serial)
values (11, 1, 1, 1, 'COM3', 9600, 8, 1, 'NENHUM', 'NENHUM', 2, 3, 3, 7, 3, 2, 'E', 1, 0, 0, 'S', 0),
       (12, 1, 2, 0, 'COM6', 9600, 8, 1, 'NENHUM', 'NENHUM', 2, 3, 3, 7, 3, 2, 'E', 1, 0, 0, 'S', 0);
