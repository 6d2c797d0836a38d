#pragma once

// The small plant the chamber list tests stand on.
namespace {

// Two companies: 1 without chamber release (line 10), 2 with it (line 20). Chambers 100 and 200
// of company 1 and 300 of company 2 have storage addresses (300 two of them); 400 holds nothing.
// Animals 1 and 2 (line 10, today) hang in chambers 100 and 200, animal 3 (line 20, three days
// ago) in chamber 300.
const char *kPlanta = R"SQL(
insert into zorla_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorifico Um'), (2, 'Frigorifico Dois');
insert into zorla_pec.parametros (codigo_empresa, utiliza_liberacao_camara) values (1, 0), (2, 1);
insert into zorla_pcp.parametros (codigo_empresa) values (1), (2);
insert into zorla_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)
  values (10, 1, 'Abate Um', 'M'), (20, 2, 'Abate Dois', 'M'), (30, 1, 'Tendal Um', 'T');
insert into zorla_mat.camara (id_camara, codigo_camara, descricao, codigo_empresa)
  values (100, 1, 'Camara 01', 1), (200, 2, 'Camara 02', 1), (300, 3, 'Camara 03', 2), (400, 4, 'Camara 04', 1);
insert into zorla_mat.endereco_almoxarifado (id_endereco_almoxarifado, id_camara)
  values (1000, 100), (2000, 200), (3000, 300), (3001, 300);
insert into zorla_ven.entidade (id_entidade, codigo_entidade, nome) values (70, 77, 'Inspetor Sete');
insert into zorla_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate)
  values (1, 1, 10, current_date), (2, 2, 20, current_date);
insert into zorla_pec.lote_abate (id_lote_abate, codigo_empresa, data_abate, sequencia)
  values (1, 1, current_date, 1), (2, 2, current_date, 1);
insert into zorla_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, id_ordem_compra_gado,
    id_lote_abate, sequencia_abate, id_endereco_almoxarifado, id_endereco_almoxarifado_b)
  values (1, 1, current_date, 1, 1, 1, 1000, 1000),
         (2, 1, current_date, 1, 1, 2, 2000, 2000),
         (3, 2, current_date - 3, 2, 2, 1, 3000, 3000);
)SQL";

} // namespace
