-- Years of history behind the demo plant: every working day before today, company 1 slaughtered
-- the same number of head on its slaughter line, hung them in its three chambers, opened the
-- chambers the next morning, and the station ESTACAO-DEMO weighed every half under that day's
-- tendal order. Benchmarks run the station's actions on it to see that each costs what it costs
-- on a plant without history.
--
--   psql -v dias=N -v cabecas=M -f erp/demo/history.sql
--       N working days (Monday to Friday) back from yesterday, default 2610 (ten years);
--       M head a day, default 300. The defaults make about 783,000 animals and 1.57 million half
--       rows, each weighed once (as many quartering records).
--
-- Loaded after erp/demo/generate.sql into the same database (erp/db demo --history). Rows are
-- inserted set by set and the per-row triggers are off while they go in (the references and the
-- classification are built right here, as the ERP would have left them), so ten years load in
-- about a minute. Keys come from each table's identity, after the demo's own rows.

\set ON_ERROR_STOP on
\if :{?dias}
\else
\set dias 2610
\endif
\if :{?cabecas}
\else
\set cabecas 300
\endif

begin;

select set_config('historico.dias', :'dias', true), set_config('historico.cabecas', :'cabecas', true);

do $$
begin
    if current_setting('historico.dias') !~ '^[0-9]+$' or current_setting('historico.dias')::int not between 1 and 10000 then
        raise exception 'history: dias must be a whole number from 1 to 10000 (got "%")', current_setting('historico.dias');
    end if;
    if current_setting('historico.cabecas') !~ '^[0-9]+$' or current_setting('historico.cabecas')::int not between 1 and 9999 then
        raise exception 'history: cabecas must be a whole number from 1 to 9999 (got "%")', current_setting('historico.cabecas');
    end if;
    if not exists (select 1 from zorla_pcp.linha_producao where codigo_empresa = 1 and tipo_processo = 'M' and ativa = 1) then
        raise exception 'history: load erp/demo/generate.sql first';
    end if;
end $$;

-- Foreign keys and the classification trigger are per-row triggers; the rows below are made
-- consistent by construction.
set local session_replication_role = replica;

create function pg_temp.reservar_chaves(p_tabela text, p_coluna text, p_quantidade bigint) returns bigint
language plpgsql as $$
declare
    v_seq text := pg_get_serial_sequence(p_tabela, p_coluna);
    v_primeira bigint := nextval(v_seq);
begin
    perform setval(v_seq, v_primeira + p_quantidade - 1);
    return v_primeira;
end $$;

-- The working days, oldest first (n = 1).
create temp table h_dia on commit drop as
with d as (
    select g::timestamp(0) as data_abate
      from generate_series(date_trunc('day', localtimestamp) - interval '1 day',
                           date_trunc('day', localtimestamp) - interval '50 years', interval '-1 day') g
     where extract(isodow from g) < 6
     limit current_setting('historico.dias')::int
)
select row_number() over (order by data_abate)::int as n, data_abate from d;

create temp table h_chave on commit drop as
select (select id_linha_producao from zorla_pcp.linha_producao
         where codigo_empresa = 1 and tipo_processo = 'M' and ativa = 1 order by id_linha_producao limit 1) as linha,
       (select id_linha_producao from zorla_pcp.linha_producao
         where codigo_empresa = 1 and tipo_processo = 'T' and ativa = 1 order by id_linha_producao limit 1) as tendal,
       current_setting('historico.cabecas')::int as cabecas,
       ((current_setting('historico.cabecas')::int + 39) / 40) as lotes,
       (select count(*) from h_dia)::int as dias;

-- Chambers of company 1 in their order, with their rails.
create temp table h_camara on commit drop as
select row_number() over (order by c.codigo_camara)::int as ordem, c.id_camara
  from zorla_mat.camara c where c.codigo_empresa = 1;
create temp table h_trilho on commit drop as
select hc.ordem, right(e.descricao, 2)::int as trilho, e.id_endereco_almoxarifado
  from h_camara hc join zorla_mat.endereco_almoxarifado e on e.id_camara = hc.id_camara;

-- One tendal order per day, started in the morning after the slaughter and closed that evening.
create temp table h_ordem on commit drop as
select d.n, d.data_abate, (select pg_temp.reservar_chaves('zorla_pcp.tabela_pcp', 'id_tabela_pcp', (select dias from h_chave))) + d.n - 1 as id_tabela_pcp
  from h_dia d;
insert into zorla_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, origem, data_producao, descricao)
select o.id_tabela_pcp, 1, k.tendal, 'T', o.data_abate + interval '1 day', 'OP TENDAL ' || to_char(o.data_abate + interval '1 day', 'DD/MM/YYYY')
  from h_ordem o cross join h_chave k;
insert into zorla_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, data_fim, usuario)
select o.id_tabela_pcp, 'C', o.data_abate + interval '1 day 5 hours', o.data_abate + interval '1 day 17 hours', 'zorla_supervisor'
  from h_ordem o;

-- Purchase orders and lots of 40 head.
create temp table h_lote on commit drop as
select d.n, d.data_abate, l.lote, ((d.n - 1) * k.lotes + l.lote)::bigint as i
  from h_dia d cross join h_chave k cross join lateral generate_series(1, k.lotes) l(lote);
alter table h_lote add column id_ordem_compra_gado bigint, add column id_lote_abate bigint;
update h_lote h
   set id_ordem_compra_gado = o.primeira + h.i - 1, id_lote_abate = l.primeira + h.i - 1
  from (select pg_temp.reservar_chaves('zorla_pec.ordem_compra_gado', 'id_ordem_compra_gado', (select count(*) from h_lote)) primeira) o,
       (select pg_temp.reservar_chaves('zorla_pec.lote_abate', 'id_lote_abate', (select count(*) from h_lote)) primeira) l;
create index on h_lote (n, lote);
analyze h_lote;
insert into zorla_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate, id_entidade_fornecedor)
select h.id_ordem_compra_gado, 1, k.linha, h.data_abate,
       (select f.id_entidade from zorla_ven.entidade f where f.codigo_entidade = 801 + h.lote % 3)
  from h_lote h cross join h_chave k;
insert into zorla_pec.lote_abate (id_lote_abate, codigo_empresa, data_abate, sequencia, id_ordem_compra_gado)
select h.id_lote_abate, 1, h.data_abate, h.lote, h.id_ordem_compra_gado from h_lote h;

-- The chamber openings: closed the evening of the slaughter, opened the next morning, released.
create temp table h_abertura on commit drop as
select d.n, c.ordem, d.data_abate,
       (select pg_temp.reservar_chaves('zorla_pec.historico_abertura_camara', 'id_historico_abertura_camara',
                                       (select count(*) from h_dia) * (select count(*) from h_camara)))
         + (d.n - 1) * (select count(*) from h_camara) + c.ordem - 1 as id_historico_abertura_camara,
       c.id_camara
  from h_dia d cross join h_camara c;
create index on h_abertura (n, ordem);
analyze h_abertura;
insert into zorla_pec.historico_abertura_camara (
        id_historico_abertura_camara, id_linha_producao, id_camara, id_entidade_funcionario, data_abate,
        data_fechamento_camara, sequencia_fechamento, data_abertura_camara, sequencia_abertura, maturacao,
        data_inicio_coleta, data_fim_coleta, liberada, data_liberacao, usuario_liberacao, data_criacao, usuario_criacao)
select a.id_historico_abertura_camara, k.linha, a.id_camara,
       (select e.id_entidade from zorla_ven.entidade e where e.codigo_entidade = 501),
       a.data_abate, a.data_abate + interval '20 hours', 1, a.data_abate + interval '1 day 6 hours', 1, 0,
       a.data_abate + interval '1 day 6 hours 10 minutes', a.data_abate + interval '1 day 9 hours', 1,
       a.data_abate + interval '1 day 10 hours', 'zorla_supervisor', a.data_abate + interval '1 day 5 hours', 'zorla_supervisor'
  from h_abertura a cross join h_chave k;

-- The animals: k is the slaughter sequence of the day; chambers fill one after the other, half A
-- at rail t and half B at the next rail of the same chamber.
create temp table h_animal on commit drop as
select ((d.n - 1) * k.cabecas + s)::bigint as i, d.n, d.data_abate, s as seq,
       (s - 1) / 40 + 1 as lote,
       ((s - 1) * (select count(*) from h_camara)) / k.cabecas + 1 as camara,
       (s - 1) % 20 + 1 as trilho
  from h_dia d cross join h_chave k cross join lateral generate_series(1, k.cabecas) s;
alter table h_animal add column id_registro_abate bigint, add column id_carcaca_pesagem bigint, add column id_dia bigint;
update h_animal a
   set id_registro_abate = r.primeira + a.i - 1, id_carcaca_pesagem = c.primeira + a.i - 1, id_dia = d.primeira + a.i - 1
  from (select pg_temp.reservar_chaves('zorla_pec.registro_abate', 'id_registro_abate', (select count(*) from h_animal)) primeira) r,
       (select pg_temp.reservar_chaves('zorla_pec.carcaca_pesagem', 'id_carcaca_pesagem', (select count(*) from h_animal)) primeira) c,
       (select pg_temp.reservar_chaves('zorla_pec.dia', 'id_dia', (select count(*) from h_animal)) primeira) d;

insert into zorla_pec.dia (id_dia, numero_dia)
select a.id_dia, 'BR' || lpad((100000000 + a.i * 7)::text, 11, '0') from h_animal a;
insert into zorla_pec.carcaca_pesagem (id_carcaca_pesagem, codigo_empresa, data_pesagem, peso1, peso2, usuario)
select a.id_carcaca_pesagem, 1, a.data_abate + interval '6 hours' + a.seq * interval '20 seconds',
       round(110 + ((a.i * 7919) % 5000) / 100.0, 1),
       round(110 + ((a.i * 7919) % 5000) / 100.0 + (((a.i * 104729) % 41) - 20) / 10.0, 1),
       'balanca.abate'
  from h_animal a;

create temp table h_ref on commit drop as
select (select id_especie_gado from zorla_pec.especie_gado where descricao = 'BOVINO MACHO') as macho,
       (select id_especie_gado from zorla_pec.especie_gado where descricao = 'BOVINO FÊMEA') as femea,
       array(select id_destino_abate from zorla_pec.destino_abate where sigla in ('UE', 'CHI', 'MI', 'HIL') order by sigla) as destinos;

insert into zorla_pec.registro_abate (
        id_registro_abate, codigo_empresa, data_abate, id_ordem_compra_gado, id_lote_abate, sequencia_abate,
        id_dia, id_especie, id_carcaca_pesagem, cracha, sexo, procedencia_final, procedencia_final_b,
        resultado_classificacao, id_endereco_almoxarifado, id_endereco_almoxarifado_b, imprimiu, segunda_via)
select a.id_registro_abate, 1, a.data_abate, l.id_ordem_compra_gado, l.id_lote_abate, a.seq,
       a.id_dia, case when a.i % 3 = 0 then r.femea else r.macho end, a.id_carcaca_pesagem,
       lpad(a.seq::text, 4, '0') || lpad(a.lote::text, 2, '0'),
       case when a.i % 3 = 0 then 'F' else 'M' end,
       r.destinos[a.i % 4 + 1], null,
       case when a.i % 31 = 0 then 'NR' else 'EX' end,
       ta.id_endereco_almoxarifado, tb.id_endereco_almoxarifado, 1, 0
  from h_animal a
 cross join h_ref r
  join h_lote l on l.n = a.n and l.lote = a.lote
  join h_trilho ta on ta.ordem = a.camara and ta.trilho = a.trilho
  join h_trilho tb on tb.ordem = a.camara and tb.trilho = a.trilho % 20 + 1;

-- Floor findings on one animal in 31 (half A), which make that half restricted.
insert into zorla_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, motivo_desclassificacao,
                                          resultado_classificacao, ponto_controle, banda, manual, data_criacao, usuario_criacao)
select nextval('zorla_pec.sq_historico_anomalia'), a.id_registro_abate, 'HEM', 'NR', 'CAL', 'A', 0,
       a.data_abate + interval '7 hours', 'inspecao.abate'
  from h_animal a where a.i % 31 = 0;

-- Both halves of every animal, with the pH read after the opening (within every market's limits)
-- and the weighing of the next morning under the day's tendal order.
create temp table h_meia on commit drop as
select a.i * 2 - 2 + b.banda as j, a.*, b.banda
  from h_animal a cross join (values (1), (2)) b(banda);
alter table h_meia add column id_item bigint;
update h_meia m set id_item = p.primeira + m.j - 1
  from (select pg_temp.reservar_chaves('zorla_pec.historico_abertura_camara_item', 'id_hist_abertura_camara_item',
                                       (select count(*) from h_meia)) primeira) p;

insert into zorla_pec.historico_abertura_camara_item (
        id_hist_abertura_camara_item, id_historico_abertura_camara, id_registro_abate, banda, id_destino_abate,
        valor_ph, resultado_classificacao, desclassificado_ph, peso_bruto, peso_liquido, tara,
        id_tabela_pcp_tendal, usuario_pesagem, tipo_pesagem, data_pesagem, nome_terminal, conferir_pesagem)
select m.id_item, ab.id_historico_abertura_camara, m.id_registro_abate, m.banda, r.destinos[m.i % 4 + 1],
       5.45 + ((m.j * 37) % 34) / 100.0,
       case when m.banda = 1 and m.i % 31 = 0 then 'NR' else 'EX' end, 0,
       w.liquido + 1.2, w.liquido, 1.2,
       o.id_tabela_pcp, w.usuario, 'B', m.data_abate + interval '1 day 6 hours' + m.seq * interval '24 seconds',
       'ESTACAO-DEMO', 0
  from h_meia m
 cross join h_ref r
  join h_abertura ab on ab.n = m.n and ab.ordem = m.camara
  join h_ordem o on o.n = m.n
 cross join lateral (select round(108 + ((m.i * 7919) % 5000) / 100.0 + m.banda * 0.4, 1) as liquido,
                            case when m.seq % 2 = 0 then 'zorla_supervisor' else 'zorla_operador' end as usuario) w;

insert into zorla_pcp.quarteio (id_registro_abate, banda, id_hist_abertura_camara_item, id_tabela_pcp, origem, tipo_pesagem,
                                peso_bruto, peso_liquido, tara, nome_terminal, usuario_criacao, data_criacao)
select i.id_registro_abate, i.banda, i.id_hist_abertura_camara_item, i.id_tabela_pcp_tendal, 'H', 'B',
       i.peso_bruto, i.peso_liquido, i.tara, i.nome_terminal, i.usuario_pesagem, i.data_pesagem
  from zorla_pec.historico_abertura_camara_item i
 where i.id_hist_abertura_camara_item between (select min(id_item) from h_meia) and (select max(id_item) from h_meia)
 order by i.id_hist_abertura_camara_item;

commit;

-- Vacuumed and analysed as a plant's tables are: the autovacuum that such a load would start is
-- done here, before anything is measured on it, and the statistics describe the years.
vacuum (analyze) zorla_pec.registro_abate;
vacuum (analyze) zorla_pec.carcaca_pesagem;
vacuum (analyze) zorla_pec.dia;
vacuum (analyze) zorla_pec.lote_abate;
vacuum (analyze) zorla_pec.ordem_compra_gado;
vacuum (analyze) zorla_pec.historico_abertura_camara;
vacuum (analyze) zorla_pec.historico_abertura_camara_item;
vacuum (analyze) zorla_pec.historico_anomalia;
vacuum (analyze) zorla_pcp.quarteio;
vacuum (analyze) zorla_pcp.tabela_pcp;
vacuum (analyze) zorla_pcp.historico_horas_tabela_pcp;
