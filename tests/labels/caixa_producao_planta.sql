-- The production box tests' plant, on top of the label plant: a product kept in stock location 5
-- through its material, a lot, two lines of company 1 (factory codes 7 and AB), two slaughter
-- lots, shelves, internal labels, boxes that sit on shelves, and a box that may be reprocessed
-- (with an earlier movement of today in its lot account).

insert into zorla_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) values (5, 1, 'CÂMARA DE ESTOCAGEM');
insert into zorla_mat.material (codigo_material, descricao, codigo_almoxarifado) values (10, 'PICANHA', 5);
insert into zorla_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material)
values (1, 101, 'PICANHA CX', 10),
       (2, 102, 'MAMINHA CX', 10);
insert into zorla_pcp.parametro_lote (id_parametro_lote, numero_lote, codigo_empresa) values (1, 100, 1);

insert into zorla_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, codigo_fabrica)
values (20, 1, 'DESOSSA 1', 'D', '7'),
       (21, 1, 'DESOSSA 3', 'D', 'AB');

insert into zorla_pec.lote_abate (id_lote_abate, codigo_empresa, data_abate, sequencia)
values (301, 1, '2026-12-08', 1),
       (302, 1, '2026-12-08', 2);

-- Product 1: shelf 11 in aisle 2, shelves 12 and 13 in aisle 1, three slots each (ids shelf*10 +
-- ordem); product 2: shelf 39; loose: shelf 20 in aisle 2 and shelf 21 in aisle 1.
insert into zorla_pcp.prateleira (numero_prateleira, tipo_prateleira, corredor, sequencial_produto)
values (11, 'P', 2, 1), (12, 'P', 1, 1), (13, 'P', 1, 1), (39, 'P', 1, 2), (20, 'A', 2, null), (21, 'A', 1, null);
insert into zorla_pcp.item_prateleira (id_item_prateleira, numero_prateleira, ordem, corredor, sequencial_produto)
select p.numero_prateleira * 10 + o, p.numero_prateleira, o, p.corredor, p.sequencial_produto
  from zorla_pcp.prateleira p, generate_series(1, 3) o;

-- Boxes already made, to occupy slots.
insert into zorla_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso)
values (801, 'OCUPA1', 1, 10), (802, 'OCUPA2', 1, 10), (803, 'OCUPA3', 1, 10);

-- The box that may be reprocessed, and the movement that put it into stock today.
insert into zorla_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, data_producao,
                                    tipo_movimento, especie_movimento)
values (900, 'VELHA', 1, 25.5, '2026-12-01', 3, 'PRD');
insert into zorla_pcp.conta_corrente_lote (id_lote_entrada, sequencial_produto, numero_caixa, peso, entrada_saida)
values (900, 1, 'VELHA', 25.5, 'E');

insert into zorla_pcp.etiqueta_interna (id_etiqueta_interna, codigo_barra, sequencial_produto)
values (41, 'INT41', 1), (42, 'INT42', 1), (43, 'INT43', 1);

-- A session that dies half-way through a box: the automatic production record of a pre-label read
-- starting with PERDE-SESSAO ends the session that writes it, as a network failure would.
create function public.perder_sessao() returns trigger language plpgsql as $$
begin
    if new.string_plc like 'PERDE-SESSAO%' then
        perform pg_terminate_backend(pg_backend_pid());
        perform pg_sleep(10);
    end if;
    return new;
end $$;
create trigger tg_perder_sessao before insert on zorla_pcp.producao_automatica
    for each row execute function public.perder_sessao();

-- Boxes made by the tests come after the plant's.
select setval('zorla_pcp.sq_lote_entrada', 1000);

-- Shelves closed for a stock count refuse boxes.
create table public.prateleira_bloqueada (numero_prateleira integer primary key);
create function public.recusar_prateleira_bloqueada() returns trigger language plpgsql as $$
begin
    if new.id_lote_entrada is not null
       and exists (select 1 from public.prateleira_bloqueada b where b.numero_prateleira = new.numero_prateleira) then
        raise exception 'Prateleira % em inventário.', new.numero_prateleira;
    end if;
    return new;
end $$;
create trigger tg_recusar_prateleira_bloqueada before update on zorla_pcp.item_prateleira
    for each row execute function public.recusar_prateleira_bloqueada();
