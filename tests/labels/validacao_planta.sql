-- The production label checks' plant, on top of the label plant (company 1): a deboning line and
-- a slaughter line; order 100 started on the deboning line with its items, boxes, deboning
-- weighings, the day's carcasses and a raw-material return; order 101 never started; order 102,
-- a generic order with boxes already labelled; lot 500; a traced raw-material receipt.
--
-- Traced pieces of item 200 (product 1001 of group 10, factor 2):
--   heads in = 3 deboning weighings + 3 carcasses of the day (one home-market deboning
--              destination) = 6; the carcass of the day before does not count
--   out      = product 1001: 3; other products of group 10: 4 pieces / their item's factor 4 = 1,
--              times 2 = 2; composition: group 11 (largest product 2) + group 20 (composes
--              group 10: 1) = 3
--   left     = 6 x 2 - (3 + 2 + 3) = 4
-- Item 205 is made for sales order 700 (a destination that takes EX only): its two EX carcasses
-- give 5 heads, 2 pieces left.
-- Return balance of product 1001: weighings of piece kind TRA 3 x 10 kg, 12 kg returned: 18 kg.
-- Receipt item 810: boxes received 50 + 25.5 kg, produced 30 kg (the returned box does not
-- count): 45.5 kg left.

insert into zorla_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, codigo_fabrica)
values (11, 1, 'DESOSSA 1', 'D', '011'),
       (12, 1, 'ABATE 1', 'M', '012');

insert into zorla_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) values (5, 1, 'CAMARA DE PRODUTOS');
insert into zorla_mat.parametro_materiais (codigo_empresa, dias_futuros_estoque) values (1, 2);
insert into zorla_mat.material (codigo_material, descricao, codigo_almoxarifado) values (900, 'TRASEIRO', 5);

insert into zorla_pcp.familia (id_familia, descricao) values (1, 'CORTES DO TRASEIRO');
insert into zorla_pcp.grupo (id_grupo, id_familia, descricao)
values (10, 1, 'PICANHA'), (11, 1, 'ALCATRA'), (20, null, 'APARAS');
insert into zorla_pcp.familia_materia_prima (id_familia, codigo_material, rendimento) values (1, 900, 0.0450);
insert into zorla_pcp.familia_composicao_produto (id_familia_composicao_produto, id_grupo_produto, id_grupo)
values (1, 10, 11), (2, 20, 10);

insert into zorla_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida,
                               codigo_almoxarifado, codigo_material, id_grupo, tipo_peca)
values (501, 1001, 'PICANHA', 'KG', 5, null, 10, 'PIC'),
       (502, 1002, 'MAMINHA', 'KG', 5, null, 10, 'MAM'),
       (503, 1003, 'APARA', 'UN', 5, null, 20, 'APA'),
       (504, 1004, 'ALCATRA', 'KG', 5, null, 11, 'ALC'),
       (505, 1005, 'MIOLO DA ALCATRA', 'KG', 5, null, 11, 'MIO'),
       (601, 2001, 'TRASEIRO', 'KG', 5, 900, null, 'TRA'),
       (1000000, 1006, 'PICANHA ESPECIAL', 'KG', 5, null, 10, 'PIC');
insert into zorla_ven.produto_pcp (sequencial_produto, id_idioma, descricao)
values (501, 1, 'PICANHA'), (1000000, 1, 'PICANHA ESPECIAL');

insert into zorla_pcp.parametro_lote (id_parametro_lote, numero_lote, codigo_empresa, descricao)
values (1, 500, 1, 'LOTE 500');

insert into zorla_pec.destino_abate (id_destino_abate, sigla, descricao, modelo_rastreabilidade, mercado_interno, tipo_destino)
values (1, 'MI', 'MERCADO INTERNO', 'N', 1, 'D'),
       (2, 'UE', 'UNIÃO EUROPEIA', 'S', 0, 'E');
insert into zorla_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_destino_abate) values (700, 1, 2);

insert into zorla_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, origem, data_producao)
values (100, 1, 11, 'D', date_trunc('day', localtimestamp(0))),
       (101, 1, 11, 'D', date_trunc('day', localtimestamp(0))),
       (102, 1, 11, 'D', date_trunc('day', localtimestamp(0)));
insert into zorla_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio)
values (100, 'A', localtimestamp(0) - interval '1 hour'),
       (102, 'A', localtimestamp(0) - interval '1 hour');

insert into zorla_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, situacao,
                                       quantidade_produzir, quantidade_produzida, tolerancia,
                                       fator_rastreabilidade_desossa, id_ordem_venda)
values (200, 100, 501, 'A', 100, 0, null, 2, null),
       (201, 100, 501, 'P', 100, 0, null, 2, null),
       (202, 100, 501, 'C', 100, 0, null, 2, null),
       (203, 100, 501, 'A', 100, 5, null, 2, null),
       (204, 100, 502, 'A', 100, 0, null, 4, null),
       (205, 100, 501, 'A', 100, 0, null, 2, 700),
       (206, 100, 503, 'A', 100, 0, null, 1, null),
       (210, 102, 501, 'A', 20, 0, 10, null, null),
       (211, 102, 502, 'A', 12, 0, 0, null, null);

-- Boxes already labelled under order 100 (traced pieces) and order 102 (generic order).
insert into zorla_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, id_tabela_pcp,
                                    id_item_tabela_pcp, quantidade, peso)
values (1, 'C1', 501, 100, 200, 3, 6),
       (2, 'C2', 502, 100, 204, 4, 8),
       (3, 'C3', 504, 100, null, 1, 2),
       (4, 'C4', 504, 100, null, 1, 2),
       (5, 'C5', 505, 100, null, 1, 2),
       (6, 'C6', 503, 100, 206, 1, 2),
       (7, 'C7', 501, 102, 210, 1, 10),
       (8, 'C8', 501, 102, 210, 1, 10),
       (9, 'C9', 502, 102, 211, 1, 5),
       (10, 'C10', 502, 102, 211, 1, 5);

-- Deboning of order 100: three weighings of hindquarters, 12 kg of them already returned.
insert into zorla_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, id_linha_producao, codigo_empresa)
values (300, 100, 11, 1);
insert into zorla_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, peso)
values (300, 601, 10), (300, 601, 10), (300, 601, 10);
insert into zorla_pcp.parametros_produto_retorno (codigo_empresa, sequencial_produto, tipo_peca_retorno)
values (1, 501, 'TRA');
insert into zorla_pec.entrada_desossa_retorno (id_entrada_desossa_retorno, id_ordem_producao, peso_retorno)
values (1, 300, 12);

-- The day's slaughter on line 12: two EX carcasses and one NR; one more the day before.
insert into zorla_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate)
values (400, 1, 12, date_trunc('day', localtimestamp(0))),
       (401, 1, 12, date_trunc('day', localtimestamp(0)) - interval '1 day');
insert into zorla_pec.lote_abate (id_lote_abate, codigo_empresa, data_abate, sequencia, id_ordem_compra_gado)
values (410, 1, date_trunc('day', localtimestamp(0)), 1, 400),
       (411, 1, date_trunc('day', localtimestamp(0)) - interval '1 day', 1, 401);
insert into zorla_pec.carcaca_pesagem (id_carcaca_pesagem, codigo_empresa) values (420, 1), (421, 1), (422, 1), (423, 1);
insert into zorla_pec.registro_abate (codigo_empresa, data_abate, id_ordem_compra_gado, id_lote_abate,
                                      sequencia_abate, id_carcaca_pesagem, resultado_classificacao)
values (1, date_trunc('day', localtimestamp(0)), 400, 410, 1, 420, 'EX'),
       (1, date_trunc('day', localtimestamp(0)), 400, 410, 2, 421, 'EX'),
       (1, date_trunc('day', localtimestamp(0)), 400, 410, 3, 422, 'NR'),
       (1, date_trunc('day', localtimestamp(0)) - interval '1 day', 401, 411, 1, 423, 'EX');

-- Traced receipt 800 of hindquarters: item 810 weighed, item 811 left out of the balance, item
-- 812 received by the unit.
insert into zorla_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, data_recepcao, tipo_documento, numero_documento)
values (800, 1, '2026-12-10 08:30:00', 'NF', '4471');
insert into zorla_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, id_recepcao_produto, sequencial_produto,
                                               numero_inspecao, lote, ignorar_recepcao)
values (810, 800, 601, '1234', 'L1', 0),
       (811, 800, 601, '1234', 'L2', 1),
       (812, 800, 503, '1234', 'L3', 0);
insert into zorla_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, id_tabela_pcp, peso,
                                    id_rastreio_origem, id_item_recepcao_produto, id_item_lote_devolucao)
values (20, 'R20', 601, null, 50, 810, 810, null),
       (21, 'R21', 601, null, 25.5, 810, 810, null),
       (22, 'R22', 601, 100, 30, 810, null, null),
       (23, 'R23', 601, 100, 5, 810, null, 1),
       (24, 'R24', 601, null, 10, 811, 811, null),
       (25, 'R25', 503, null, 3, 812, 812, null);
