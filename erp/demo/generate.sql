-- Demo plant: two companies with a slaughter day in progress, ready for the pH capture station.
--
--   psql -v animals=N -f erp/demo/generate.sql     (N animals, default 300, at most 16000)
--
-- Loaded once into a fresh clone of the ERP template (erp/db demo N). Everything is inserted set
-- by set (generate_series), so 5,000 animals load in well under a second. Keys of tables with an
-- identity are taken from that identity, so the plant keeps working after the demo rows.
--
-- The station is "ESTACAO-DEMO": run the module with ClientName=ESTACAO-DEMO (the station name is
-- the ClientName variable, else the host name upper-cased). See erp/demo/README.md.

\set ON_ERROR_STOP on
\if :{?animals}
\else
\set animals 300
\endif

begin;

select set_config('demo.animals', :'animals', true);

do $$
begin
    if current_setting('demo.animals') !~ '^[0-9]+$'
       or current_setting('demo.animals')::int not between 1 and 16000 then
        raise exception 'demo: animals must be a whole number from 1 to 16000 (got "%")', current_setting('demo.animals');
    end if;
end $$;

-- The slaughter day is today on the database clock, so the station's list shows it at once.
create temp table demo_dia on commit drop as
    select date_trunc('day', localtimestamp(0))::timestamp(0) as data_abate;

----------------------------------------------------------------------------------------------------
-- Companies, people, rights
----------------------------------------------------------------------------------------------------

insert into zorla_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, sif, logotipo) values
    (1, 'FRIGORÍFICO ZORLA S.A. - MATRIZ', 'ZORLA MATRIZ', '12.345.678/0001-90', '1234',
     decode('89504e470d0a1a0a0000000d49484452000000600000002808020000008ef1686e000000614944415478daedd6310d00200c45c16ae9847e0c8203364a13ee050537fc124bc702012040654033f3ea0304081020408000010204081020401d8046cb000102f40b9091060408909176c50001f20f32d280000102040810a0974002040850711b281ec911920f4d5f0000000049454e44ae426082', 'hex')),
    (2, 'FRIGORÍFICO ZORLA S.A. - FILIAL NORTE', 'ZORLA NORTE', '12.345.678/0002-71', '4321',
     decode('89504e470d0a1a0a0000000d49484452000000600000002808020000008ef1686e000000634944415478daedd6410d00200c04c1dac0019a50875370c08fd284d9a0601e5762e958200004280da88d79f50102040810204080000102040810a00a40bd64800001fa05c848030204c848bb628000f907196940800001020408d04b2001020428b90d87913d20bec895a60000000049454e44ae426082', 'hex'));

-- Quality inspectors (employees without a login) and the cattle suppliers of the day.
insert into zorla_ven.entidade (codigo_entidade, nome) values
    (501, 'MARIA APARECIDA SOUZA'),
    (502, 'JOSÉ CARLOS PEREIRA'),
    (801, 'AGROPECUÁRIA BOA VISTA LTDA'),
    (802, 'FAZENDA SANTA LUZIA'),
    (803, 'PECUÁRIA RIO VERDE S.A.');
insert into zorla_rh.funcionario (id_entidade, codigo_empresa, username)
    select id_entidade, case codigo_entidade when 501 then 1 else 2 end, null
      from zorla_ven.entidade where codigo_entidade in (501, 502);

-- The operators zorla_supervisor (every permission) and zorla_operador (no write-off, no second
-- copies) are loaded before this file (erp/db operators, erp/demo/operators.sql); the role that
-- loads the demo works for every company too.
insert into zorla.usuario_empresa (usuario, codigo_empresa)
    values (session_user, 0)
    on conflict do nothing;

----------------------------------------------------------------------------------------------------
-- Chambers, storage addresses, lines, orders
----------------------------------------------------------------------------------------------------

-- Company 1 hangs its day in three chambers, company 2 in two; 20 rails per chamber.
insert into zorla_mat.camara (codigo_camara, descricao, codigo_empresa) values
    (101, 'CÂMARA 01 - RESFRIAMENTO', 1),
    (102, 'CÂMARA 02 - RESFRIAMENTO', 1),
    (103, 'CÂMARA 03 - MATURAÇÃO', 1),
    (201, 'CÂMARA 01 - RESFRIAMENTO', 2),
    (202, 'CÂMARA 02 - RESFRIAMENTO', 2);
insert into zorla_mat.endereco_almoxarifado (id_camara, codigo_almoxarifado, descricao)
    select c.id_camara, c.codigo_empresa * 10, 'CÂMARA ' || c.codigo_camara || ' - TRILHO ' || lpad(t::text, 2, '0')
      from zorla_mat.camara c cross join generate_series(1, 20) t
     order by c.codigo_camara, t;
-- Expedition dock, where the tendal lines put the weighed quarters.
insert into zorla_mat.endereco_almoxarifado (codigo_almoxarifado, descricao) values
    (10, 'EXPEDIÇÃO MATRIZ - DOCA 1'), (20, 'EXPEDIÇÃO NORTE - DOCA 1');

insert into zorla_pcp.linha_producao (codigo_empresa, descricao, ativa, tipo_processo, codigo_fabrica,
                                      codigo_almoxarifado_producao, id_endereco_almoxarifado)
    select e.codigo_empresa, l.descricao || ' - ' || e.nome_fantasia, l.ativa, l.tipo, e.codigo_empresa::text,
           e.codigo_empresa * 10,
           case when l.tipo = 'T' then (select a.id_endereco_almoxarifado from zorla_mat.endereco_almoxarifado a
                                         where a.id_camara is null and a.codigo_almoxarifado = e.codigo_empresa * 10) end
      from zorla_fis.empresa e
     cross join (values (1, 'ABATE BOVINOS', 'M', 1), (2, 'TENDAL QUARTEIO', 'T', 1), (3, 'DESOSSA', 'D', 1),
                        (4, 'TENDAL ANTIGO (DESATIVADO)', 'T', 0)) l(ordem, descricao, tipo, ativa)
     order by e.codigo_empresa, l.ordem;

-- Who may weigh on the tendal lines (the pH sheet lists only the lines of the session's user).
insert into zorla_pcp.usuario_linha_producao (id_linha_producao, usuario)
    select l.id_linha_producao, u.usuario
      from zorla_pcp.linha_producao l
     cross join (select distinct unnest(array['zorla_supervisor', 'zorla_operador', session_user::text]) usuario) u
     where l.tipo_processo = 'T';

insert into zorla_ven.produto (codigo_produto, descricao, descricao_reduzida, codigo_unidade_medida, codigo_almoxarifado, tipo_peca)
    values (1001, 'MEIA CARCAÇA BOVINA RESFRIADA', 'MEIA CARCAÇA', 'KG', 10, 'MC'),
           (1002, 'TRASEIRO BOVINO RESFRIADO', 'TRASEIRO', 'KG', 10, 'TR'),
           (1003, 'DIANTEIRO BOVINO RESFRIADO', 'DIANTEIRO', 'KG', 10, 'DI'),
           (1004, 'PONTA DE AGULHA BOVINA RESFRIADA', 'PONTA AGULHA', 'KG', 10, 'PA');

-- The running tendal order of each company (the station weighs under it), with its item.
insert into zorla_pcp.tabela_pcp (codigo_empresa, id_linha_producao, origem, data_producao, descricao)
    select l.codigo_empresa, l.id_linha_producao, 'T', d.data_abate, 'OP TENDAL ' || to_char(d.data_abate, 'DD/MM/YYYY')
      from zorla_pcp.linha_producao l cross join demo_dia d
     where l.tipo_processo = 'T' and l.ativa = 1
     order by l.codigo_empresa;
insert into zorla_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, data_fim, usuario)
    select t.id_tabela_pcp, 'A', d.data_abate + interval '5 hours', null, 'zorla_supervisor'
      from zorla_pcp.tabela_pcp t cross join demo_dia d;
insert into zorla_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto, situacao, quantidade_produzir, tolerancia)
    select t.id_tabela_pcp, p.sequencial_produto, 'A', 150000, 5
      from zorla_pcp.tabela_pcp t cross join zorla_ven.produto p
     where p.codigo_produto = 1001;

insert into zorla_pcp.parametro_lote (id_parametro_lote, numero_lote, codigo_empresa, descricao, data_inicio)
    select e.codigo_empresa, 1, e.codigo_empresa, 'LOTE ' || to_char(d.data_abate, 'DDMMYY'), d.data_abate
      from zorla_fis.empresa e cross join demo_dia d;
insert into zorla_pcp.parametro_numero_etiqueta (codigo_empresa, formato_numero_caixa, imprime_empresa)
    values (1, '00000000', 0), (2, '000000', 1);

----------------------------------------------------------------------------------------------------
-- Slaughter and quality reference data
----------------------------------------------------------------------------------------------------

-- pH limits: the markets that buy by pH disqualify above their own limit.
insert into zorla_pec.destino_abate (sigla, descricao, desclassifica_ph, limite_ph, modelo_rastreabilidade) values
    ('UE', 'UNIÃO EUROPEIA', 1, 5.80, 'S'),
    ('HIL', 'COTA HILTON', 1, 5.80, 'B'),
    ('CHI', 'CHINA', 1, 6.00, 'S'),
    ('MI', 'MERCADO INTERNO', 0, null, 'N');

insert into zorla_pec.motivo_desclassificacao (sigla, descricao, ativo, visib_camara, visib_ph) values
    ('HEM', 'HEMATOMA', 1, 1, 0),
    ('CON', 'CONTUSÃO', 1, 1, 0),
    ('ABS', 'ABSCESSO', 1, 1, 0),
    ('FRA', 'FRATURA', 1, 1, 0),
    ('CAR', 'CARNE ESCURA (DFD)', 1, 1, 1),
    ('PHA', 'PH ACIMA DO LIMITE', 1, 0, 1),
    ('PHM', 'PH NÃO MEDIDO', 1, 0, 1),
    ('CAL', 'CALO DE CASQUEIRO (FORA DE USO)', 0, 1, 1);

-- Species and their hook tares per company; buffaloes of company 2 have no tare of their own and
-- take the company's default carcass tare.
insert into zorla_pec.especie_gado (descricao, id_grupo_especie, sequencial_produto)
    select v.descricao, v.grupo, p.sequencial_produto
      from (values ('BOVINO MACHO', 1), ('BOVINO FÊMEA', 1), ('BUBALINO', 2)) v(descricao, grupo)
     cross join zorla_ven.produto p
     where p.codigo_produto = 1001;
insert into zorla_pec.tara_grupo_especie (id_grupo_especie, codigo_empresa, tara) values
    (1, 1, 1.200), (2, 1, 1.800), (1, 2, 1.350);

insert into zorla_pec.parametros (codigo_empresa, tara_pesagem_carcaca, utiliza_desclassificacao_banda, digita_ph_coletor,
                                  utiliza_liberacao_camara, layout_etiqueta_classificacao, quantidade_etiquetas,
                                  local_imp_etq_rastreabilidade)
    values (1, 1.500, 1, 0, 1, null, 1, 0),
           (2, 1.500, 0, 0, 0, null, 2, 0);
insert into zorla_pcp.parametros (codigo_empresa, bloqueia_quarteio_pesagem_conf)
    values (1, 2), (2, 0);
-- The pH check procedure each company prints on its pH record map.
update zorla_pec.parametros
   set observacao_checagem_ph = 'Medir o pH de 100% das meias carcaças após a abertura da câmara e antes do corte, '
                                || 'no músculo Longissimus dorsi, com o pHmetro calibrado no início do turno.';
-- Half-pair checks of the demo company: halves of one animal more than 5 % apart in chilled
-- weight, or 0.40 apart in pH, ask the operator to look at the pair (company 2 keeps them off).
update zorla_pec.parametros set diferenca_peso_bandas = 5, diferenca_ph_bandas = 0.40 where codigo_empresa = 1;

----------------------------------------------------------------------------------------------------
-- Label layouts of the carcass hock label ("Etiqueta Garrão")
----------------------------------------------------------------------------------------------------

-- Both layouts read the labels of one animal (badge, slaughter date, company): one row per half
-- and piece (ORIGEM 1 Traseiro, 2 Ponta De Agulha, 3 Dianteiro), with the carcass barcode.
-- Column names are lower case, as the database returns them; ZPL markers and field contents use
-- the same names.
create temp table demo_layout (chave text primary key, id_layout_exp bigint) on commit drop;

with novo as (
    insert into zorla_ven.layout_exp (descricao, prefixo, extensao, tipo, id_idioma, sql, ativo, novo_layout,
                                      layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi)
    values ('ETIQUETA GARRÃO - ZPL', 'GAR', 'zpl', 'E', 1,
$sql$select 'R' || lpad(r.id_registro_abate::text, 13, '0') || b.banda::text || o.origem::text as codigo_barras,
       case b.banda when 1 then 'A' else 'B' end as banda,
       o.origem,
       o.peca,
       e.nome_fantasia as empresa,
       e.sif,
       to_char(r.data_abate, 'DD/MM/YYYY') as data_abate,
       to_char(l.sequencia, 'FM00') as lote,
       to_char(r.sequencia_abate, 'FM0000') as sequencia,
       coalesce(dt.sigla, '') as destino,
       to_char(case b.banda when 1 then cp.peso1 else cp.peso2 end, 'FM9990.0') as peso
  from zorla_pec.registro_abate r
  join zorla_fis.empresa e on e.codigo_empresa = r.codigo_empresa
  join zorla_pec.lote_abate l on l.id_lote_abate = r.id_lote_abate
  left join zorla_pec.carcaca_pesagem cp on cp.id_carcaca_pesagem = r.id_carcaca_pesagem
  cross join (values (1), (2)) b(banda)
  left join zorla_pec.destino_abate dt
    on dt.id_destino_abate = case b.banda when 1 then r.procedencia_final
                                          else coalesce(r.procedencia_final_b, r.procedencia_final) end
  cross join (values (1, 'TRASEIRO'), (2, 'PONTA DE AGULHA'), (3, 'DIANTEIRO')) o(origem, peca)
 where substr(r.cracha, 1, 4) = substr(cast(:CRACHA as varchar), 1, 4)
   and r.data_abate = cast(:DATA_ABATE as timestamp)
   and r.codigo_empresa = cast(:EMPRESA as integer)
 order by b.banda, o.origem$sql$, 1, 1,
$zpl$^XA
^CI28
^PW609
^LL406
^FO20,15^A0N,30,30^FD<<empresa>>^FS
^FO20,50^A0N,22,22^FDSIF <<sif>>   ABATE <<data_abate>>^FS
^FO20,80^A0N,44,44^FD<<peca>>^FS
^FO20,130^A0N,24,24^FDLOTE <<lote>>  SEQ. <<sequencia>>  <<destino>>  <<peso>> KG^FS
^FO20,170^BY2^BCN,120,Y,N,N^FD<<codigo_barras>>^FS
^FO470,170^A0N,30,30^FDBANDA^FS
^FO470,205^A0N,110,110^FD<<banda>>^FS
^XZ$zpl$,
$zpl$^XA
^CI28
^PW900
^LL600
^FO30,22^A0N,45,45^FD<<empresa>>^FS
^FO30,75^A0N,33,33^FDSIF <<sif>>   ABATE <<data_abate>>^FS
^FO30,120^A0N,66,66^FD<<peca>>^FS
^FO30,195^A0N,36,36^FDLOTE <<lote>>  SEQ. <<sequencia>>  <<destino>>  <<peso>> KG^FS
^FO30,255^BY3^BCN,180,Y,N,N^FD<<codigo_barras>>^FS
^FO700,255^A0N,45,45^FDBANDA^FS
^FO700,308^A0N,165,165^FD<<banda>>^FS
^XZ$zpl$,
$zpl$^XA
^CI28
^PW1800
^LL1200
^FO60,45^A0N,90,90^FD<<empresa>>^FS
^FO60,150^A0N,66,66^FDSIF <<sif>>   ABATE <<data_abate>>^FS
^FO60,240^A0N,130,130^FD<<peca>>^FS
^FO60,385^A0N,72,72^FDLOTE <<lote>>  SEQ. <<sequencia>>  <<destino>>  <<peso>> KG^FS
^FO60,500^BY6^BCN,355,Y,N,N^FD<<codigo_barras>>^FS
^FO1400,500^A0N,90,90^FDBANDA^FS
^FO1400,605^A0N,330,330^FD<<banda>>^FS
^XZ$zpl$)
    returning id_layout_exp
)
insert into demo_layout select 'novo', id_layout_exp from novo;

-- The old-format layout prints fixed lines of printer commands (EPL2) built from fields.
with antigo as (
    insert into zorla_ven.layout_exp (descricao, prefixo, extensao, tipo, id_idioma, sql, ativo, novo_layout)
    values ('ETIQUETA GARRÃO - LINHAS EPL', 'GAR', 'txt', 'E', 1,
$sql$select 'R' || lpad(r.id_registro_abate::text, 13, '0') || b.banda::text || o.origem::text as codigo_barras,
       b.banda,
       o.origem,
       o.peca,
       e.nome_fantasia as empresa,
       r.data_abate,
       r.sequencia_abate,
       case b.banda when 1 then cp.peso1 else cp.peso2 end as peso
  from zorla_pec.registro_abate r
  join zorla_fis.empresa e on e.codigo_empresa = r.codigo_empresa
  left join zorla_pec.carcaca_pesagem cp on cp.id_carcaca_pesagem = r.id_carcaca_pesagem
  cross join (values (1), (2)) b(banda)
  cross join (values (1, 'TRASEIRO'), (2, 'PONTA DE AGULHA'), (3, 'DIANTEIRO')) o(origem, peca)
 where substr(r.cracha, 1, 4) = substr(cast(:CRACHA as varchar), 1, 4)
   and r.data_abate = cast(:DATA_ABATE as timestamp)
   and r.codigo_empresa = cast(:EMPRESA as integer)
 order by b.banda, o.origem$sql$, 1, 0)
    returning id_layout_exp
)
insert into demo_layout select 'antigo', id_layout_exp from antigo;

-- Records (lines) of the old layout and their fields: tipo C constant, V column value;
-- elimina_espaco_vazio 1 trims instead of padding. The pH sheet's own second copy pads every field
-- to its width (it knows no trimming): so each constant's width is its length (a command cut at
-- its width loses its data), and a value of varying length stands last in its quotes, where the
-- padding blanks print as nothing.
with registro(ordem, fixo) as (values (1, 0), (2, 0), (3, 0), (4, 0), (5, 0), (6, 1)),
ins as (
    insert into zorla_ven.layout_exp_registro (id_layout_exp, ordem, fixo, descricao)
    select l.id_layout_exp, r.ordem, r.fixo, 'LINHA ' || r.ordem
      from registro r cross join demo_layout l where l.chave = 'antigo'
    returning id_layout_exp_registro, ordem
)
insert into zorla_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, formato, tamanho, conteudo, nome, elimina_espaco_vazio)
select i.id_layout_exp_registro, c.ordem, c.tipo, c.formato, c.tamanho, c.conteudo, c.nome, c.elimina
  from ins i
  join (values
      (1, 1, 'C', null, 1, 'N', 'LIMPA', 1),
      (2, 1, 'C', null, 18, 'A20,10,0,4,1,1,N,"', 'EMPRESA_INICIO', 1),
      (2, 2, 'V', null, 30, 'empresa', 'EMPRESA', 1),
      (2, 3, 'C', null, 1, '"', 'EMPRESA_FIM', 1),
      (3, 1, 'C', null, 24, 'A20,50,0,4,1,1,N,"BANDA ', 'BANDA_INICIO', 0),
      (3, 2, 'V', 'FM0', 1, 'banda', 'BANDA', 1),
      (3, 3, 'C', null, 1, ' ', 'ESPACO', 0),
      (3, 4, 'V', null, 15, 'peca', 'PECA', 1),
      (3, 5, 'C', null, 1, '"', 'PECA_FIM', 1),
      (4, 1, 'C', null, 18, 'A20,90,0,3,1,1,N,"', 'ABATE_INICIO', 1),
      (4, 2, 'V', 'DD/MM/YYYY', 10, 'data_abate', 'DATA_ABATE', 1),
      (4, 3, 'C', null, 6, ' SEQ. ', 'SEQ_TEXTO', 0),
      (4, 4, 'V', 'FM0000', 4, 'sequencia_abate', 'SEQUENCIA', 1),
      (4, 5, 'C', null, 1, ' ', 'ESPACO', 0),
      (4, 6, 'V', 'FM990D0', 5, 'peso', 'PESO', 1),
      (4, 7, 'C', null, 4, ' KG"', 'PESO_FIM', 0),
      (5, 1, 'C', null, 22, 'B20,130,0,1,2,4,90,B,"', 'BARRAS_INICIO', 1),
      (5, 2, 'V', null, 16, 'codigo_barras', 'CODIGO_BARRAS', 1),
      (5, 3, 'C', null, 1, '"', 'BARRAS_FIM', 1),
      (6, 1, 'C', null, 2, 'P1', 'COPIAS', 0)
  ) c(registro, ordem, tipo, formato, tamanho, conteudo, nome, elimina) on c.registro = i.ordem;

-- A fixed-width old-format layout for a plain text printer (the printer's text device, "TSPRN"):
-- every field padded to its column, so the lines of all labels line up. Not assigned to a company;
-- a plant switches to it in the cattle parameters.
with fixo as (
    insert into zorla_ven.layout_exp (descricao, prefixo, extensao, tipo, id_idioma, sql, ativo, novo_layout)
    select 'ETIQUETA GARRÃO - TEXTO FIXO', 'GAR', 'txt', 'E', 1, l.sql, 1, 0
      from zorla_ven.layout_exp l join demo_layout d on d.id_layout_exp = l.id_layout_exp and d.chave = 'antigo'
    returning id_layout_exp
)
insert into demo_layout select 'fixo', id_layout_exp from fixo;

with registro(ordem, fixo) as (values (1, 1), (2, 1), (3, 1)),
ins as (
    insert into zorla_ven.layout_exp_registro (id_layout_exp, ordem, fixo, descricao)
    select l.id_layout_exp, r.ordem, r.fixo, 'LINHA ' || r.ordem
      from registro r cross join demo_layout l where l.chave = 'fixo'
    returning id_layout_exp_registro, ordem
)
insert into zorla_ven.layout_exp_campo (id_layout_exp_registro, ordem, tipo, formato, tamanho, conteudo, nome, elimina_espaco_vazio)
select i.id_layout_exp_registro, c.ordem, c.tipo, c.formato, c.tamanho, c.conteudo, c.nome, 0
  from ins i
  join (values
      (1, 1, 'V', null, 30, 'empresa', 'EMPRESA'),
      (1, 2, 'C', null, 8, 'ABATE', 'ABATE_TEXTO'),
      (1, 3, 'V', 'DD/MM/YYYY', 10, 'data_abate', 'DATA_ABATE'),
      (2, 1, 'V', null, 18, 'peca', 'PECA'),
      (2, 2, 'C', null, 7, 'BANDA', 'BANDA_TEXTO'),
      (2, 3, 'V', 'FM0', 3, 'banda', 'BANDA'),
      (2, 4, 'C', null, 6, 'SEQ.', 'SEQ_TEXTO'),
      (2, 5, 'V', 'FM0000', 6, 'sequencia_abate', 'SEQUENCIA'),
      (2, 6, 'V', 'FM9G990D0', 9, 'peso', 'PESO'),
      (2, 7, 'C', null, 3, 'KG', 'KG'),
      (3, 1, 'V', null, 16, 'codigo_barras', 'CODIGO_BARRAS')
  ) c(registro, ordem, tipo, formato, tamanho, conteudo, nome) on c.registro = i.ordem;

-- Company 1 prints the ZPL layout, company 2 the old one.
update zorla_pec.parametros p
   set layout_etiqueta_classificacao = l.id_layout_exp
  from demo_layout l
 where l.chave = case p.codigo_empresa when 1 then 'novo' else 'antigo' end;

----------------------------------------------------------------------------------------------------
-- The station
----------------------------------------------------------------------------------------------------

insert into zorla_pcp.balanca (nome_modelo_balanca, rotina, forma_envio_peso, posicao_inicio_seq_pesagem, tamanho_seq_pesagem)
    values ('INDICADOR SERIAL POSICIONAL', 'G', 0, null, null),
           ('INDICADOR TCP COLCHETES', 'G', 0, null, null);

-- Barcode reader on COM1 and pH meter on COM2 (packets end in CR LF; a pH packet "pH 5.72"
-- carries the reading in positions 4 to 7 with two implied decimals once the point is removed).
-- Label printer on LPT1 at 203 dpi. The same station works for both companies.
insert into zorla_pcp.parametro_balanca (
        codigo_empresa, estacao, balanca,
        bits_dados, bits_parada, bits_segundos, paridade, controle_fluxo, sleep,
        porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor,
        bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor,
        enviar_feedback_leitor_serial, ativa_leitor_2,
        porta_leitor_ph, tipo_leitor_ph, bits_segundos_leitor_ph, bits_dados_leitor_ph, bits_parada_leitor_ph,
        paridade_leitor_ph, controle_fluxo_leitor_ph, utiliza_leitor_ph, string_inicio_leitor_ph, string_fim_leitor_ph,
        tamanho_string_leitor_ph, tamanho_medicao_ph, posicao_inicio_medicao_ph, numero_decimais_medicao_ph,
        usa_spool_impressao_etiqueta, terminal_sem_porta_serial, utiliza_rfid, trocar_prod_balanca_zerada,
        porta_impressora_1, porta_impressora_2, resolucao_impressora_zebra, terminal_dif, equip_clas_utiliza,
        utiliza_estabilizacao_balancao)
    select e.codigo_empresa, 'ESTACAO-DEMO', 'INDICADOR SERIAL POSICIONAL',
           8, 1, 9600, 'NENHUM', 'NENHUM', 0,
           'COM1', 'S', '', chr(13) || chr(10),
           9600, 8, 1, 'NENHUM', 'NENHUM',
           0, 0,
           'COM2', 'S', 9600, 8, 1,
           'NENHUM', 'NENHUM', 1, '', chr(13) || chr(10),
           7, 4, 4, 2,
           0, 0, 0, 0,
           'LPT1', 'COM4', 1, 0, 0,
           1
      from zorla_fis.empresa e;

-- Two scales per station:
--  item 1 (default): serial on COM3, positional frames STX "E 001255" CR (125.5 kg). The frame
--    keeps its STX, so "E" (stable; "I" while the load swings) is at position 2 and the weight is
--    the six digits from position 4, with one implied decimal;
--  item 2: TCP client to 127.0.0.1:4001, bracketed frames "[0125.50]" CR LF, "[U0125.50]" while
--    the load swings; each frame arrives as one chunk. Screens that speak the bracketed protocol
--    (2) take the U as the swing; the pH sheet reads every scale positionally, so the item also
--    says where the weight is (seven characters from position 2, two decimals) and that it is
--    stable after three repeated readings.
insert into zorla_pcp.parametro_balanca_item (
        id_parametro_balanca, id_balanca, padrao, comunicacao, porta, ip, ip_porta,
        bits_dados, bits_parada, bits_segundos, paridade, controle_fluxo,
        inicio_string, fim_string, posicoes_peso, tamanho_string, numero_decimais,
        posicoes_estab, caracter_estab, caracter_zerada, utiliza_estabilizacao_balanca,
        quantidade_verificacao_peso, variacao_verificacao_peso, sleep,
        tamanho_buffer, forma_envio_peso, protocolo_captura_peso, comando_leitura_balanca, detectar_porta_serial)
    select p.id_parametro_balanca, b.id_balanca, s.padrao, s.comunicacao, s.porta, s.ip, s.ip_porta,
           8, 1, 9600, 'NENHUM', 'NENHUM',
           s.inicio, s.fim, s.pos_peso, s.tam_peso, s.decimais,
           s.pos_estab, s.car_estab, s.car_zerada, s.estab,
           s.verificacoes, 0, 0,
           0, 0, s.protocolo, 0, 0
      from zorla_pcp.parametro_balanca p
     cross join (values
         (1, 'INDICADOR SERIAL POSICIONAL', 'S', 'COM3', null, null, 2, 13, 4, 6, 1, 2, 'E', 'Z', 1, 0, 0),
         (0, 'INDICADOR TCP COLCHETES', 'I', null, '127.0.0.1', 4001, 0, 0, 2, 7, 2, 0, null, null, 0, 3, 2)
     ) s(padrao, modelo, comunicacao, porta, ip, ip_porta, inicio, fim, pos_peso, tam_peso, decimais,
         pos_estab, car_estab, car_zerada, estab, verificacoes, protocolo)
      join zorla_pcp.balanca b on b.nome_modelo_balanca = s.modelo
     where p.estacao = 'ESTACAO-DEMO'
     order by p.codigo_empresa, s.padrao desc;

-- RFID, left switched off (utiliza_rfid 0): an antenna reader on COM7 (serial, 9600 8N1, each tag
-- ends in CR LF) and the signal light's HTTP service on 127.0.0.1:4002 with red 1, green 2 and
-- off 3, what the simulator panel plays for the station (station-sim: --rfid COM7 --light 4002).
insert into zorla_pcp.antena_rfid (descricao, porta) values ('ANTENA TRILHO DEMO', 'COM7');
insert into zorla_pcp.parametro_balanca_rfid (id_parametro_balanca, id_antena_rfid, padrao)
    select p.id_parametro_balanca, a.id_antena_rfid, 1
      from zorla_pcp.parametro_balanca p
      join zorla_pcp.antena_rfid a on a.descricao = 'ANTENA TRILHO DEMO'
     where p.estacao = 'ESTACAO-DEMO';
update zorla_pcp.parametro_balanca
   set utiliza_semaforo = 1, ip_semaforo = '127.0.0.1', porta_semaforo = 4002,
       cmd_vermelho = 1, cmd_verde = 2, cmd_apagar = 3
 where estacao = 'ESTACAO-DEMO';

----------------------------------------------------------------------------------------------------
-- The slaughter day
----------------------------------------------------------------------------------------------------

-- One row per animal: 60 % of the day for company 1, the rest for company 2; k is the animal's
-- slaughter sequence within its company, lots of 40 animals, chambers filled one after the other.
create temp table demo_animal on commit drop as
with n as (select current_setting('demo.animals')::int as total),
base as (
    select i,
           case when i <= ceil(n.total * 0.6) then 1 else 2 end as codigo_empresa,
           n.total
      from n cross join generate_series(1, n.total) i
)
select i,
       codigo_empresa,
       row_number() over (partition by codigo_empresa order by i)::int as k,
       count(*) over (partition by codigo_empresa)::int as n_empresa
  from base;

-- No badge may repeat its first four characters within a company and day.
do $$
begin
    if exists (select 1 from demo_animal where k > 9999) then
        raise exception 'demo: more than 9999 animals for one company';
    end if;
end $$;

alter table demo_animal
    add column id_registro_abate bigint,
    add column id_carcaca_pesagem bigint,
    add column id_dia bigint,
    add column lote int,
    add column camara_ordem int,
    add column camara_ordem_b int,
    add column trilho int;

-- Keys in the order of slaughter: a block of each identity is reserved at once.
create function pg_temp.reservar_chaves(p_tabela text, p_coluna text, p_quantidade int) returns bigint
language plpgsql as $$
declare
    v_seq text := pg_get_serial_sequence(p_tabela, p_coluna);
    v_primeira bigint := nextval(v_seq);
begin
    perform setval(v_seq, v_primeira + p_quantidade - 1);
    return v_primeira;
end $$;

update demo_animal a
   set id_registro_abate = r.primeira + a.i - 1,
       id_carcaca_pesagem = cp.primeira + a.i - 1,
       id_dia = dia.primeira + a.i - 1,
       lote = (a.k - 1) / 40 + 1,
       camara_ordem = ((a.k - 1) * c.camaras) / a.n_empresa + 1,
       trilho = (a.k - 1) % 20 + 1
  from (select codigo_empresa, count(*)::int camaras from zorla_mat.camara group by codigo_empresa) c,
       (select pg_temp.reservar_chaves('zorla_pec.registro_abate', 'id_registro_abate', current_setting('demo.animals')::int) primeira) r,
       (select pg_temp.reservar_chaves('zorla_pec.carcaca_pesagem', 'id_carcaca_pesagem', current_setting('demo.animals')::int) primeira) cp,
       (select pg_temp.reservar_chaves('zorla_pec.dia', 'id_dia', current_setting('demo.animals')::int) primeira) dia
 where c.codigo_empresa = a.codigo_empresa;
-- Now and then the B half of an animal was hung in the next chamber.
update demo_animal a
   set camara_ordem_b = case when a.k % 37 = 0
                             then a.camara_ordem % c.camaras + 1
                             else a.camara_ordem end
  from (select codigo_empresa, count(*)::int camaras from zorla_mat.camara group by codigo_empresa) c
 where c.codigo_empresa = a.codigo_empresa;
-- Rails: half A at rail t, half B at the next rail (of the same or the next chamber).
alter table demo_animal add column id_endereco bigint, add column id_endereco_b bigint;
create temp table demo_endereco on commit drop as
    select c.codigo_empresa, row_number() over (partition by c.codigo_empresa, e.trilho order by c.codigo_camara)::int as ordem,
           e.trilho, e.id_endereco_almoxarifado
      from zorla_mat.camara c
      join (select id_camara, id_endereco_almoxarifado, right(descricao, 2)::int as trilho
              from zorla_mat.endereco_almoxarifado where id_camara is not null) e on e.id_camara = c.id_camara;
update demo_animal a
   set id_endereco = ea.id_endereco_almoxarifado,
       id_endereco_b = eb.id_endereco_almoxarifado
  from demo_endereco ea, demo_endereco eb
 where ea.codigo_empresa = a.codigo_empresa and ea.ordem = a.camara_ordem and ea.trilho = a.trilho
   and eb.codigo_empresa = a.codigo_empresa and eb.ordem = a.camara_ordem_b and eb.trilho = a.trilho % 20 + 1;
create index on demo_animal (codigo_empresa, lote);
analyze demo_animal;

-- One purchase order and slaughter lot per 40 animals, on the company's slaughter line.
create temp table demo_lote on commit drop as
    select codigo_empresa, lote, row_number() over (order by codigo_empresa, lote)::int as n,
           0::bigint as id_ordem_compra_gado, 0::bigint as id_lote_abate
      from (select distinct codigo_empresa, lote from demo_animal) x;
update demo_lote dl
   set id_ordem_compra_gado = o.primeira + dl.n - 1,
       id_lote_abate = l.primeira + dl.n - 1
  from (select pg_temp.reservar_chaves('zorla_pec.ordem_compra_gado', 'id_ordem_compra_gado', (select count(*)::int from demo_lote)) primeira) o,
       (select pg_temp.reservar_chaves('zorla_pec.lote_abate', 'id_lote_abate', (select count(*)::int from demo_lote)) primeira) l;

insert into zorla_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate, id_entidade_fornecedor)
    select dl.id_ordem_compra_gado, dl.codigo_empresa, l.id_linha_producao, d.data_abate,
           (select f.id_entidade from zorla_ven.entidade f where f.codigo_entidade = 801 + dl.lote % 3)
      from demo_lote dl
      join zorla_pcp.linha_producao l on l.codigo_empresa = dl.codigo_empresa and l.tipo_processo = 'M'
     cross join demo_dia d;
insert into zorla_pec.lote_abate (id_lote_abate, codigo_empresa, data_abate, sequencia, id_ordem_compra_gado)
    select dl.id_lote_abate, dl.codigo_empresa, d.data_abate, dl.lote, dl.id_ordem_compra_gado
      from demo_lote dl cross join demo_dia d;

insert into zorla_pec.dia (id_dia, numero_dia)
    select a.id_dia, 'BR' || lpad((350000000 + a.i * 7)::text, 11, '0') from demo_animal a;

-- Hot weights of the two halves, 110 to 160 kg, spread the same way on every load.
insert into zorla_pec.carcaca_pesagem (id_carcaca_pesagem, codigo_empresa, data_pesagem, peso1, peso2, usuario)
    select a.id_carcaca_pesagem, a.codigo_empresa, d.data_abate + interval '6 hours' + a.k * interval '20 seconds',
           round(110 + ((a.i * 7919) % 5000) / 100.0, 1),
           round(110 + ((a.i * 7919) % 5000) / 100.0 + (((a.i * 104729) % 41) - 20) / 10.0, 1),
           'balanca.abate'
      from demo_animal a cross join demo_dia d;

insert into zorla_pec.registro_abate (
        id_registro_abate, codigo_empresa, data_abate, id_ordem_compra_gado, id_lote_abate, sequencia_abate,
        id_dia, id_especie, id_carcaca_pesagem, cracha, sexo, procedencia_final, procedencia_final_b,
        resultado_classificacao, id_endereco_almoxarifado, id_endereco_almoxarifado_b, imprimiu, segunda_via)
    select a.id_registro_abate, a.codigo_empresa, d.data_abate, dl.id_ordem_compra_gado, dl.id_lote_abate, a.k,
           a.id_dia, esp.id_especie_gado, a.id_carcaca_pesagem,
           lpad(a.k::text, 4, '0') || lpad(dl.lote::text, 2, '0'),
           case when esp.descricao = 'BOVINO FÊMEA' then 'F' else 'M' end,
           dest.id_destino_abate,
           case when a.i % 10 = 0 then dest_b.id_destino_abate end,
           case when a.i % 29 = 0 then 'NE' when a.i % 11 = 0 then 'NR' else 'EX' end,
           a.id_endereco, a.id_endereco_b,
           1, 0
      from demo_animal a
     cross join demo_dia d
      join demo_lote dl on dl.codigo_empresa = a.codigo_empresa and dl.lote = a.lote
      join zorla_pec.especie_gado esp
        on esp.descricao = case when a.i % 23 = 0 then 'BUBALINO' when a.i % 3 = 0 then 'BOVINO FÊMEA' else 'BOVINO MACHO' end
      join zorla_pec.destino_abate dest
        on dest.sigla = (array['UE', 'CHI', 'MI', 'UE', 'HIL', 'MI', 'CHI'])[a.i % 7 + 1]
      join zorla_pec.destino_abate dest_b on dest_b.sigla = 'MI';

-- Sanitary slaughters: one animal in 53 was slaughtered apart by the inspection; both halves are
-- recorded, in the chambers where they hang.
insert into zorla_pec.abate_sanitario (codigo_empresa, id_linha_producao, data_abate, id_camara, id_registro_abate, banda)
    select a.codigo_empresa, l.id_linha_producao, d.data_abate, e.id_camara, a.id_registro_abate, b.banda
      from demo_animal a
     cross join demo_dia d
     cross join (values (1), (2)) b(banda)
      join zorla_pcp.linha_producao l on l.codigo_empresa = a.codigo_empresa and l.tipo_processo = 'M' and l.ativa = 1
      join zorla_mat.endereco_almoxarifado e
        on e.id_endereco_almoxarifado = case b.banda when 1 then a.id_endereco else a.id_endereco_b end
     where a.i % 53 = 0;

-- Findings of the slaughter floor for a few animals (not manual: the pH sheet shows only its own).
insert into zorla_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, motivo_desclassificacao,
                                          resultado_classificacao, ponto_controle, banda, manual, usuario_criacao)
    select nextval('zorla_pec.sq_historico_anomalia'), a.id_registro_abate,
           case when a.i % 2 = 0 then 'HEM' else 'CON' end, 'NR',
           case when a.i % 2 = 0 then 'CAL' else 'FIN' end,
           case when a.codigo_empresa = 1 then 'A' else 'AB' end, 0, 'inspecao.abate'
      from demo_animal a
     where a.i % 31 = 0;

commit;

analyze zorla_pec.registro_abate;
analyze zorla_pec.carcaca_pesagem;
analyze zorla_pec.dia;
