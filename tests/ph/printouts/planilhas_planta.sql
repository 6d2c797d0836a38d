-- The plant of the pH sheet printout tests: one company (SIF 1234, with a logo and its pH check
-- procedure), one slaughter line, today's animals in three chambers, and the chamber openings and
-- half rows made by the ERP routines, as the chamber list and the pH sheet make them.
--
--   chamber 10 "CAMARA 10 - RESFRIAMENTO", without maturation: animals 1 to 6, lots 01 (seq. 1-3)
--     and 02 (seq. 4-6). Captured pH: animal 1 both halves 5.60 (EX), animal 2 half A 6.50 with the
--     UE destination (NR: above the destination's limit), animal 3 half A 5.75; animal 6 is
--     classified NE on the floor and its halves carry no pH. Animal 5's B half hangs without a B
--     address (with its A half). Sanitary slaughter of animal 6, recorded for both halves.
--   chamber 20 "CAMARA 20 - MATURACAO", under maturation (closed 30 h before its opening): animals 7
--     and 8, lot 03; animal 7 half A 5.55 (EX), animal 8 half A 6.10 with the UE destination (NR).
--   chamber 30 "CAMARA 30 - RESFRIAMENTO", without maturation: animals 9 and 10, lot 04, internal
--     market (no pH judgement, so EX), half A 6.40 and 5.20: both outside the company's limits
--     (5.40 to 5.99 + 0.20).
--   chamber 40 "CAMARA 40 - RESFRIAMENTO": animals 11 and 12, lot 05, nothing captured.
insert into zorla_fis.empresa (codigo_empresa, razao_social, sif, logotipo)
values (1, 'FRIGORIFICO PLANILHA LTDA', '1234',
        decode('89504e470d0a1a0a0000000d49484452000000600000002808020000008ef1686e000000614944415478daedd6310d00200c45c16ae9847e0c8203364a13ee050537fc124bc702012040654033f3ea0304081020408000010204081020401d8046cb000102f40b9091060408909176c50001f20f32d280000102040810a0974002040850711b281ec911920f4d5f0000000049454e44ae426082', 'hex'));
insert into zorla.usuario_empresa (usuario, codigo_empresa) values ('zorla_operador', 1) on conflict do nothing;
insert into zorla_pec.parametros (codigo_empresa, observacao_checagem_ph)
values (1, 'Medir o pH de todas as meias carcaças na abertura da câmara, com o pHmetro calibrado no início do turno.');
insert into zorla_pcp.parametros (codigo_empresa, ph_minimo, ph_maximo, ph_maximo_nao_maturado) values (1, 5.40, 5.99, 0.20);
insert into zorla_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)
values (1, 1, 'ABATE BOVINOS', 'M');
insert into zorla_mat.camara (id_camara, codigo_camara, descricao, codigo_empresa)
values (10, 10, 'CAMARA 10 - RESFRIAMENTO', 1), (20, 20, 'CAMARA 20 - MATURACAO', 1),
       (30, 30, 'CAMARA 30 - RESFRIAMENTO', 1), (40, 40, 'CAMARA 40 - RESFRIAMENTO', 1);
insert into zorla_mat.endereco_almoxarifado (id_endereco_almoxarifado, id_camara, descricao)
values (10, 10, 'TRILHO 10'), (20, 20, 'TRILHO 20'), (30, 30, 'TRILHO 30'), (40, 40, 'TRILHO 40');
insert into zorla_ven.entidade (id_entidade, codigo_entidade, nome) values (70, 77, 'MARIA INSPETORA');
insert into zorla_pec.destino_abate (id_destino_abate, sigla, descricao, desclassifica_ph, limite_ph)
values (1, 'MI', 'MERCADO INTERNO', 0, null), (2, 'UE', 'UNIAO EUROPEIA', 1, 5.80);
insert into zorla_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate)
values (1, 1, 1, date_trunc('day', localtimestamp));
insert into zorla_pec.lote_abate (id_lote_abate, codigo_empresa, data_abate, sequencia, id_ordem_compra_gado)
select g, 1, date_trunc('day', localtimestamp), g, 1 from generate_series(1, 5) g;
insert into zorla_pec.dia (id_dia, numero_dia) select g, 'BR' || lpad((350000 + g)::text, 9, '0') from generate_series(1, 12) g;
insert into zorla_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, id_ordem_compra_gado,
       id_lote_abate, sequencia_abate, id_dia, procedencia_final, resultado_classificacao,
       id_endereco_almoxarifado, id_endereco_almoxarifado_b)
select g, 1, date_trunc('day', localtimestamp) + interval '6 hours' + g * interval '1 minute', 1,
       case when g <= 3 then 1 when g <= 6 then 2 when g <= 8 then 3 when g <= 10 then 4 else 5 end, g, g,
       case when g in (2, 8) then 2 else 1 end,
       case when g = 6 then 'NE' else 'EX' end,
       case when g <= 6 then 10 when g <= 8 then 20 when g <= 10 then 30 else 40 end,
       case when g = 5 then null when g <= 6 then 10 when g <= 8 then 20 when g <= 10 then 30 else 40 end
  from generate_series(1, 12) g;
insert into zorla_pec.abate_sanitario (codigo_empresa, id_linha_producao, data_abate, id_camara, id_registro_abate, banda)
values (1, 1, date_trunc('day', localtimestamp) + interval '7 hours', 10, 6, 1),
       (1, 1, date_trunc('day', localtimestamp) + interval '7 hours', 10, 6, 2);

call pkg_historico_abertura_camara.gera_historico_abertura_camara(1, date_trunc('day', localtimestamp));
update zorla_pec.historico_abertura_camara
   set data_fechamento_camara = date_trunc('day', localtimestamp) + interval '8 hours',
       sequencia_fechamento = id_camara / 10,
       data_abertura_camara = date_trunc('day', localtimestamp) + interval '8 hours' + interval '30 hours',
       sequencia_abertura = id_camara / 10,
       maturacao = case when id_camara = 20 then 1 else 0 end,
       id_entidade_funcionario = case when id_camara = 10 then 70 end;
do $$
declare v bigint;
begin
  for v in select id_historico_abertura_camara from zorla_pec.historico_abertura_camara order by 1 loop
    call pkg_historico_abertura_camara.gera_hist_abertura_camara_item(v);
  end loop;
end $$;
update zorla_pec.historico_abertura_camara_item i
   set valor_ph = v.ph
  from (values (1, 1, 5.60), (1, 2, 5.60), (2, 1, 6.50), (3, 1, 5.75),
               (7, 1, 5.55), (8, 1, 6.10), (9, 1, 6.40), (10, 1, 5.20)) v(animal, banda, ph)
 where i.id_registro_abate = v.animal and i.banda = v.banda;
