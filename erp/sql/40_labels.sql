-- Label side of the ERP: label layouts (ZPL and fixed-width records), production box records
-- and everything a box links to (slaughter lots, shelves, internal labels, automatic production,
-- lot account), second copies, and the product/order tables that the production label checks read.
--
-- Loaded after the core tables (1x_*.sql) and before the routines (50_*.sql). Some tables are read
-- by the pH screens too (boxes, order items, products); they are created here only when the core
-- files have not created them, and the columns the label engine relies on are added either way.
--
-- Conventions: Oracle DATE is timestamp(0); weights and quantities numeric; flags smallint.

create schema if not exists zorla;
create schema if not exists zorla_pcp;
create schema if not exists zorla_pec;
create schema if not exists zorla_ven;
create schema if not exists zorla_mat;
create schema if not exists zorla_fis;
create schema if not exists zorla_rh;
create schema if not exists pkg_lote_entrada;

-- Sequences the label job takes its keys and box numbers from (also declared by the core files;
-- whichever file runs first creates them).
create sequence if not exists zorla_pcp.sq_numero_caixa;
create sequence if not exists zorla_pcp.sq_lote_entrada;
create sequence if not exists zorla_pcp.sq_lote_entrada_lote_abate;
create sequence if not exists zorla_pcp.sq_producao_automatica;
create sequence if not exists zorla_ven.sq_layout_exp;
create sequence if not exists zorla_ven.sq_layout_exp_registro;
create sequence if not exists zorla_ven.sq_layout_exp_campo;
create sequence if not exists zorla_pcp.sq_segunda_via;
create sequence if not exists zorla_pcp.sq_conta_corrente_lote;
create sequence if not exists zorla_pcp.sq_lote_entrada_nao_impresso;

----------------------------------------------------------------------------------------------------
-- Label layouts
----------------------------------------------------------------------------------------------------

-- One layout. NOVO_LAYOUT = 1: ZPL code per printer resolution with <<COLUMN>> markers filled from
-- the label query (SQL); anything else: the fixed-width records below. ATIVO = 0 disables it.
create table if not exists zorla_ven.layout_exp (
    id_layout_exp          bigint primary key default nextval('zorla_ven.sq_layout_exp')
);
alter table zorla_ven.layout_exp
    add column if not exists descricao              varchar(100) not null default '',
    add column if not exists prefixo                varchar(30),
    add column if not exists extensao               varchar(10),
    add column if not exists tipo                   varchar(2),
    add column if not exists id_idioma              bigint,
    add column if not exists sql                    text,
    add column if not exists ativo                  smallint not null default 1,
    add column if not exists novo_layout            smallint default 0,
    add column if not exists layout_etiqueta        text,
    add column if not exists layout_etiqueta_300dpi text,
    add column if not exists layout_etiqueta_600dpi text,
    -- last time a label was printed with the layout (kept by pkg_layout_exp.setar_data_utilizacao)
    add column if not exists data_utilizacao        timestamp(0),
    add column if not exists data_criacao           timestamp(0) default localtimestamp(0),
    add column if not exists usuario_criacao        varchar(30) default session_user;
do $$ begin
    alter table zorla_ven.layout_exp add constraint ck_layout_exp_ativo check (ativo in (0, 1));
exception when duplicate_object then null; end $$;

-- One output line of an old-format layout; FIXO = 1 pads every field to its width.
create table if not exists zorla_ven.layout_exp_registro (
    id_layout_exp_registro bigint primary key default nextval('zorla_ven.sq_layout_exp_registro'),
    id_layout_exp          bigint not null references zorla_ven.layout_exp on delete cascade,
    ordem                  integer not null,
    fixo                   smallint not null default 0 check (fixo in (0, 1)),
    descricao              varchar(100),
    constraint uk_layout_exp_registro_ordem unique (id_layout_exp, ordem)
);

-- One field of a record. TIPO "V": value of the label-query column named in CONTEUDO; "U": the
-- same column holding UTF-16LE text as hexadecimal; anything else ("C"): CONTEUDO is constant text.
-- FORMATO is an Oracle-style TO_CHAR picture for numbers and dates, TAMANHO the width in characters.
create table if not exists zorla_ven.layout_exp_campo (
    id_layout_exp_campo    bigint primary key default nextval('zorla_ven.sq_layout_exp_campo'),
    id_layout_exp_registro bigint not null references zorla_ven.layout_exp_registro on delete cascade,
    ordem                  integer not null,
    tipo                   varchar(1) not null default 'C',
    formato                varchar(60),
    tamanho                integer not null default 0 check (tamanho >= 0),
    conteudo               varchar(4000),
    nome                   varchar(60),
    elimina_espaco_vazio   smallint not null default 0 check (elimina_espaco_vazio in (0, 1)),
    constraint uk_layout_exp_campo_ordem unique (id_layout_exp_registro, ordem),
    -- a value field without a column name would build an invalid select list
    constraint ck_layout_exp_campo_coluna check (tipo not in ('V', 'U') or nullif(trim(conteudo), '') is not null)
);

-- Number pictures of old-format label fields are written the Oracle way, with the decimal and
-- group characters as a third argument ('NLS_NUMERIC_CHARACTERS='',.''' gives a decimal comma and
-- a group point). A picture that uses D or G gets those characters; a picture written with a
-- literal point or comma keeps them as written. Unqualified TO_CHAR calls find these in public.
-- The picture is formatted under the C numeric locale whatever the server's own (lc_numeric), so
-- D is always a point and G a comma before they become the characters asked for.
create or replace function public.to_char(p_valor numeric, p_formato text, p_nls text)
returns text language plpgsql immutable parallel safe set lc_numeric to 'C' as $$
declare
    v_caracteres text := substring(p_nls from $re$NLS_NUMERIC_CHARACTERS\s*=\s*'(..)$re$);
    v_texto      text := pg_catalog.to_char(p_valor, p_formato);
begin
    if v_caracteres is null or p_formato !~* '[DG]' then
        return v_texto;
    end if;
    return translate(v_texto, '.,', v_caracteres);
end $$;
create or replace function public.to_char(p_valor double precision, p_formato text, p_nls text)
returns text language sql immutable parallel safe as $$
    select public.to_char(p_valor::numeric, p_formato, p_nls)
$$;

----------------------------------------------------------------------------------------------------
-- Products, materials and stock locations (read by the production label checks)
----------------------------------------------------------------------------------------------------

create table if not exists zorla_mat.almoxarifado (
    codigo_almoxarifado    integer primary key
);
alter table zorla_mat.almoxarifado
    add column if not exists codigo_empresa integer,
    add column if not exists descricao      varchar(100);

-- Materials parameters per company: how many days ahead a production date may lie.
create table if not exists zorla_mat.parametro_materiais (
    codigo_empresa         integer primary key,
    dias_futuros_estoque   integer
);

create table if not exists zorla_mat.material (
    codigo_material        integer primary key,
    descricao              varchar(100) not null default '',
    codigo_almoxarifado    integer references zorla_mat.almoxarifado
);

create table if not exists zorla_pcp.familia (
    id_familia             bigint primary key,
    descricao              varchar(100) not null default ''
);

create table if not exists zorla_pcp.grupo (
    id_grupo               bigint primary key,
    id_familia             bigint references zorla_pcp.familia,
    descricao              varchar(100) not null default ''
);

-- Raw materials of a family: a product has a yield parameter when its group's family lists one.
create table if not exists zorla_pcp.familia_materia_prima (
    id_familia             bigint not null references zorla_pcp.familia,
    codigo_material        integer not null references zorla_mat.material,
    rendimento             numeric(9,4),
    primary key (id_familia, codigo_material)
);

-- Raw materials counted apart in the traced-pieces balance of a group.
create table if not exists zorla_pcp.grupo_materia_prima (
    id_grupo               bigint not null references zorla_pcp.grupo,
    codigo_material        integer not null references zorla_mat.material,
    primary key (id_grupo, codigo_material)
);

-- Composition families: the groups that together make up a product of group ID_GRUPO_PRODUTO.
create table if not exists zorla_pcp.familia_composicao_produto (
    id_familia_composicao_produto bigint primary key,
    id_grupo_produto       bigint not null references zorla_pcp.grupo,
    id_grupo               bigint not null references zorla_pcp.grupo,
    constraint uk_familia_composicao unique (id_grupo_produto, id_grupo)
);

create table if not exists zorla_ven.produto (
    sequencial_produto     bigint primary key
);
alter table zorla_ven.produto
    add column if not exists codigo_produto         varchar(20),
    add column if not exists descricao              varchar(120),
    add column if not exists descricao_reduzida     varchar(40),
    add column if not exists codigo_material        integer,
    add column if not exists codigo_almoxarifado    integer,
    add column if not exists codigo_unidade_medida  varchar(6),
    add column if not exists id_grupo               bigint,
    add column if not exists tipo_peca              varchar(10),
    add column if not exists ativo                  smallint default 1;

-- Product description per label language.
create table if not exists zorla_ven.produto_pcp (
    sequencial_produto     bigint not null references zorla_ven.produto,
    id_idioma              bigint not null,
    descricao              varchar(200) not null,
    primary key (sequencial_produto, id_idioma)
);

-- Return piece kind of a product per company (raw-material return labels).
create table if not exists zorla_pcp.parametros_produto_retorno (
    codigo_empresa         integer not null,
    sequencial_produto     bigint not null references zorla_ven.produto,
    tipo_peca_retorno      varchar(10) not null,
    primary key (codigo_empresa, sequencial_produto)
);

----------------------------------------------------------------------------------------------------
-- Production orders and lots
----------------------------------------------------------------------------------------------------

-- Items of a production order (the order itself, zorla_pcp.tabela_pcp, is a core table).
-- SITUACAO: "A" open, "P" paused, "C" concluded.
create table if not exists zorla_pcp.item_tabela_pcp (
    id_item_tabela_pcp     bigint primary key
);
alter table zorla_pcp.item_tabela_pcp
    add column if not exists id_tabela_pcp                 bigint,
    add column if not exists sequencial_produto            bigint,
    add column if not exists situacao                      varchar(1) default 'A',
    add column if not exists quantidade_produzir           numeric(15,3) default 0,
    add column if not exists quantidade_produzida          numeric(15,3) default 0,
    add column if not exists tolerancia                    numeric(7,3),
    add column if not exists fator_rastreabilidade_desossa numeric(9,4),
    add column if not exists id_ordem_venda                bigint;
create index if not exists ix_item_tabela_pcp_tabela on zorla_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto);

-- Lots of a company; NUMERO_LOTE is what the operator types.
create table if not exists zorla_pcp.parametro_lote (
    id_parametro_lote      bigint primary key
);
alter table zorla_pcp.parametro_lote
    add column if not exists numero_lote    bigint,
    add column if not exists codigo_empresa integer,
    add column if not exists descricao      varchar(100),
    add column if not exists data_inicio    timestamp(0),
    add column if not exists data_fim       timestamp(0);
create index if not exists ix_parametro_lote_numero on zorla_pcp.parametro_lote (numero_lote);

-- Box numbering per company: FORMATO_NUMERO_CAIXA is a decimal picture ("00000000");
-- IMPRIME_EMPRESA = 1 appends the production line's factory code as three digits.
create table if not exists zorla_pcp.parametro_numero_etiqueta (
    codigo_empresa         integer primary key,
    formato_numero_caixa   varchar(20),
    imprime_empresa        smallint not null default 0 check (imprime_empresa in (0, 1))
);

----------------------------------------------------------------------------------------------------
-- Production box records
----------------------------------------------------------------------------------------------------

-- One row per box (or piece) that left a production line with a label.
create table if not exists zorla_pcp.lote_entrada (
    id_lote_entrada        bigint primary key
);
alter table zorla_pcp.lote_entrada
    add column if not exists numero_caixa              varchar(30),
    add column if not exists data_producao             timestamp(0),
    add column if not exists sequencial_produto        bigint,
    add column if not exists peso                      numeric(15,3),
    add column if not exists tipo_movimento            numeric(10),
    add column if not exists especie_movimento         varchar(10),
    add column if not exists id_parametro_lote         bigint,
    add column if not exists data_validade             timestamp(0),
    add column if not exists quantidade                integer,
    add column if not exists tipo_embalagem            varchar(20),
    add column if not exists tara_total                numeric(15,3),
    add column if not exists reimpressao               smallint default 0,
    add column if not exists producao                  smallint default 0,
    add column if not exists reprocessamento           smallint default 0,
    add column if not exists tara_embalagem            numeric(15,3),
    add column if not exists tara_caixa                numeric(15,3),
    add column if not exists id_tabela_pcp             bigint,
    add column if not exists id_idioma                 bigint,
    add column if not exists id_item_tabela_pcp        bigint,
    add column if not exists data_impressa             timestamp(0),
    add column if not exists data_abate                timestamp(0),
    add column if not exists id_lote_anterior          bigint,
    add column if not exists data_congelamento         timestamp(0),
    add column if not exists sexo                      varchar(1),
    add column if not exists codigo_sif                varchar(20),
    add column if not exists id_local_producao         bigint,
    add column if not exists id_linha_producao         bigint,
    add column if not exists id_ordem_venda            bigint,
    add column if not exists id_pallet                 bigint,
    add column if not exists nome_terminal             varchar(100),
    add column if not exists peso_padrao_real          numeric(15,3),
    add column if not exists id_processo               bigint,
    add column if not exists agruparprocesso           varchar(30),
    add column if not exists utiliza_processo_producao smallint default 0,
    add column if not exists qtde_vara                 numeric(15,3),
    add column if not exists id_recipiente_industrial  bigint,
    add column if not exists tara_total_vara           numeric(15,3),
    add column if not exists peso_recipiente           numeric(15,3),
    add column if not exists id_recepcao_origem        bigint,
    add column if not exists id_rastreio_origem        bigint,
    add column if not exists id_item_recepcao_produto  bigint,
    add column if not exists id_item_lote_devolucao    bigint,
    add column if not exists id_gancheira              bigint,
    add column if not exists id_item_pedido_lote       bigint,
    add column if not exists codigo_almoxarifado       integer,
    add column if not exists segunda_via               smallint default 0,
    add column if not exists cancelado                 smallint default 0,
    add column if not exists expedido                  smallint default 0,
    add column if not exists data_criacao              timestamp(0) default localtimestamp(0),
    add column if not exists usuario_criacao           varchar(30) default session_user;
create index if not exists ix_lote_entrada_numero_caixa on zorla_pcp.lote_entrada (numero_caixa);
create index if not exists ix_lote_entrada_tabela_produto on zorla_pcp.lote_entrada (id_tabela_pcp, sequencial_produto);
create index if not exists ix_lote_entrada_item_tabela on zorla_pcp.lote_entrada (id_item_tabela_pcp);
create index if not exists ix_lote_entrada_rastreio on zorla_pcp.lote_entrada (id_rastreio_origem) where id_rastreio_origem is not null;
create index if not exists ix_lote_entrada_anterior on zorla_pcp.lote_entrada (id_lote_anterior) where id_lote_anterior is not null;

-- Boxes deleted because their label was not printed, with the reason the label job gave
-- ("01-" shelf, "02-" no label row, "03-" layout error, "04-" printer, "05-" box, "06-" slaughter lot).
create table if not exists zorla_pcp.lote_entrada_nao_impresso (
    id_lote_entrada_nao_impresso bigint primary key default nextval('zorla_pcp.sq_lote_entrada_nao_impresso'),
    id_lote_entrada        bigint not null,
    numero_caixa           varchar(30),
    sequencial_produto     bigint,
    peso                   numeric(15,3),
    id_tabela_pcp          bigint,
    id_linha_producao      bigint,
    nome_terminal          varchar(100),
    data_producao          timestamp(0),
    motivo_nao_impressao   varchar(4000) not null,
    usuario_exclusao       varchar(30) not null default session_user,
    data_exclusao          timestamp(0) not null default localtimestamp(0)
);
create index if not exists ix_lote_entrada_nao_impresso_caixa on zorla_pcp.lote_entrada_nao_impresso (numero_caixa);

-- A box row may only be deleted by the label job undoing a box whose label failed: it sets
-- pkg_lote_entrada.v_cancelando_impressao = 1 and v_motivo_nao_impressao to the reason around the
-- delete. Any other delete is refused, and the deleted box is kept with its reason.
create or replace function zorla_pcp.lote_entrada_bd_cancelamento() returns trigger
language plpgsql as $$
declare
    v_cancelando text := coalesce(nullif(current_setting('pkg_lote_entrada.v_cancelando_impressao', true), ''), '0');
    v_motivo     text := nullif(trim(current_setting('pkg_lote_entrada.v_motivo_nao_impressao', true)), '');
begin
    if v_cancelando <> '1' then
        raise exception 'Exclusão da caixa % não permitida: somente o cancelamento da impressão da etiqueta pode excluir uma caixa.',
            old.numero_caixa using errcode = 'P0001';
    end if;
    if v_motivo is null then
        raise exception 'Exclusão da caixa % não permitida: informe o motivo da não impressão.',
            old.numero_caixa using errcode = 'P0001';
    end if;
    if coalesce(old.expedido, 0) = 1 then
        raise exception 'Exclusão da caixa % não permitida: a caixa já foi expedida.',
            old.numero_caixa using errcode = 'P0001';
    end if;
    insert into zorla_pcp.lote_entrada_nao_impresso
        (id_lote_entrada, numero_caixa, sequencial_produto, peso, id_tabela_pcp, id_linha_producao,
         nome_terminal, data_producao, motivo_nao_impressao)
    values
        (old.id_lote_entrada, old.numero_caixa, old.sequencial_produto, old.peso, old.id_tabela_pcp,
         old.id_linha_producao, old.nome_terminal, old.data_producao, left(v_motivo, 4000));
    return old;
end $$;
drop trigger if exists tg_lote_entrada_bd_cancelamento on zorla_pcp.lote_entrada;
create trigger tg_lote_entrada_bd_cancelamento before delete on zorla_pcp.lote_entrada
    for each row execute function zorla_pcp.lote_entrada_bd_cancelamento();

-- Pieces of each slaughter lot in a box; one row per box and lot (the job adds to it).
create table if not exists zorla_pcp.lote_entrada_lote_abate (
    id_lote_entrada_lote_abate bigint primary key,
    id_lote_entrada        bigint not null references zorla_pcp.lote_entrada on delete cascade,
    id_lote_abate          bigint not null,
    quantidade_peca        numeric(15,3) not null default 0,
    constraint uk_lote_entrada_lote_abate unique (id_lote_entrada, id_lote_abate)
);

-- Second copies of a box label and why they were printed; kept when the reprint failed.
-- ID_LOTE_ENTRADA is empty for carcass labels, which have no box.
create table if not exists zorla_pcp.segunda_via (
    id_segunda_via         bigint primary key default nextval('zorla_pcp.sq_segunda_via'),
    id_lote_entrada        bigint references zorla_pcp.lote_entrada on delete set null,
    id_motivo_segunda_via  bigint,
    estacao                varchar(100),
    usuario                varchar(30) not null default session_user,
    data_impressao         timestamp(0) not null default localtimestamp(0)
);
create index if not exists ix_segunda_via_lote_entrada on zorla_pcp.segunda_via (id_lote_entrada);

-- Shelves: kind "P" holds one product (SEQUENCIAL_PRODUTO), kind "A" loose boxes (no product).
create table if not exists zorla_pcp.prateleira (
    numero_prateleira      integer primary key,
    tipo_prateleira        varchar(1) not null check (tipo_prateleira in ('P', 'A')),
    corredor               integer not null,
    sequencial_produto     bigint references zorla_ven.produto,
    descricao              varchar(100),
    constraint ck_prateleira_produto check ((tipo_prateleira = 'P') = (sequencial_produto is not null))
);

-- Slots of a shelf, filled in ORDEM; a slot holds at most one box and a box sits in one slot.
create table if not exists zorla_pcp.item_prateleira (
    id_item_prateleira     bigint primary key,
    numero_prateleira      integer not null references zorla_pcp.prateleira,
    ordem                  integer not null,
    corredor               integer not null,
    sequencial_produto     bigint,
    id_lote_entrada        bigint references zorla_pcp.lote_entrada on delete set null,
    constraint uk_item_prateleira_ordem unique (numero_prateleira, ordem)
);
create unique index if not exists uk_item_prateleira_lote_entrada on zorla_pcp.item_prateleira (id_lote_entrada)
    where id_lote_entrada is not null;
create index if not exists ix_item_prateleira_produto on zorla_pcp.item_prateleira (sequencial_produto, ordem);

-- Internal labels; linked to the box produced from them.
create table if not exists zorla_pcp.etiqueta_interna (
    id_etiqueta_interna    bigint primary key,
    codigo_barra           varchar(60),
    sequencial_produto     bigint,
    quantidade_impressa    integer not null default 0,
    id_lote_entrada        bigint references zorla_pcp.lote_entrada on delete set null,
    data_criacao           timestamp(0) not null default localtimestamp(0)
);
create index if not exists ix_etiqueta_interna_lote_entrada on zorla_pcp.etiqueta_interna (id_lote_entrada);

-- Automatic production records written after a box created from a pre-label.
create table if not exists zorla_pcp.producao_automatica (
    id_producao_automatica bigint primary key,
    id_linha_producao      bigint,
    id_pre_etiqueta        numeric(20),
    id_lote_entrada        bigint references zorla_pcp.lote_entrada on delete set null,
    data_producao          timestamp(0),
    data_criacao           timestamp(0) not null default localtimestamp(0),
    usuario_criacao        varchar(30) not null default session_user,
    string_plc             varchar(400),
    mensagem_erro          varchar(400),
    id_tabela_pcp          bigint,
    origem_automatica      smallint not null default 0
);
create index if not exists ix_producao_automatica_lote_entrada on zorla_pcp.producao_automatica (id_lote_entrada);

-- Lot account: stock movements of a box ("E" in, "S" out); written by pkg_conta_corrente_lote.
create table if not exists zorla_pcp.conta_corrente_lote (
    id_conta_corrente_lote bigint primary key default nextval('zorla_pcp.sq_conta_corrente_lote')
);
alter table zorla_pcp.conta_corrente_lote
    add column if not exists id_lote_entrada        bigint,
    add column if not exists id_nota_fiscal         bigint,
    add column if not exists id_item_nota_fiscal    bigint,
    add column if not exists id_ordem_venda         bigint,
    add column if not exists id_item_ordem_venda    bigint,
    add column if not exists id_requisicao          bigint,
    add column if not exists sequencial_produto     bigint,
    add column if not exists codigo_almoxarifado    integer,
    add column if not exists numero_caixa           varchar(30),
    add column if not exists data_producao          timestamp(0),
    add column if not exists peso                   numeric(15,3),
    add column if not exists id_lote_entrada_origem bigint,
    add column if not exists tipo_movimento         numeric(10),
    add column if not exists especie_movimento      varchar(10),
    add column if not exists observacao             varchar(400),
    add column if not exists entrada_saida          varchar(1),
    add column if not exists quantidade             numeric(15,3),
    add column if not exists data_movimento         timestamp(0) default localtimestamp(0),
    add column if not exists usuario                varchar(30) default session_user;
create index if not exists ix_conta_corrente_lote_lote on zorla_pcp.conta_corrente_lote (id_lote_entrada, data_movimento);

----------------------------------------------------------------------------------------------------
-- Traced raw-material receipts and raw-material returns
----------------------------------------------------------------------------------------------------

create table if not exists zorla_ven.recepcao_produto (
    id_recepcao_produto    bigint primary key,
    codigo_empresa         integer,
    data_recepcao          timestamp(0) not null,
    tipo_documento         varchar(10),
    numero_documento       varchar(30)
);

-- Traced items of a receipt; IGNORAR_RECEPCAO = 1 takes the item out of the balance.
create table if not exists zorla_pcp.recepcao_item_rastreado (
    id_recepcao_item_rastreado bigint primary key,
    id_recepcao_produto    bigint not null references zorla_ven.recepcao_produto,
    sequencial_produto     bigint not null references zorla_ven.produto,
    numero_inspecao        varchar(30),
    lote                   varchar(30),
    data_producao          timestamp(0),
    data_validade          timestamp(0),
    ignorar_recepcao       smallint default 0
);

-- Weight returned to stock from a deboning production order.
create table if not exists zorla_pec.entrada_desossa_retorno (
    id_entrada_desossa_retorno bigint primary key,
    id_ordem_producao      bigint not null,
    peso_retorno           numeric(15,3) not null,
    data_retorno           timestamp(0) not null default localtimestamp(0)
);
create index if not exists ix_entrada_desossa_retorno_op on zorla_pec.entrada_desossa_retorno (id_ordem_producao);

----------------------------------------------------------------------------------------------------
-- References to the core tables
----------------------------------------------------------------------------------------------------

-- Added once: a table created by an earlier load keeps its constraint.
create or replace function pg_temp.adicionar_fk(p_tabela text, p_nome text, p_definicao text)
returns void language plpgsql as $$
begin
    if not exists (select 1 from pg_constraint where conname = p_nome and conrelid = p_tabela::regclass) then
        execute format('alter table %s add constraint %I %s', p_tabela, p_nome, p_definicao);
    end if;
end $$;

do $$
begin
    perform pg_temp.adicionar_fk('zorla_mat.almoxarifado', 'fk_almoxarifado_empresa',
        'foreign key (codigo_empresa) references zorla_fis.empresa');
    perform pg_temp.adicionar_fk('zorla_mat.parametro_materiais', 'fk_parametro_materiais_empresa',
        'foreign key (codigo_empresa) references zorla_fis.empresa');
    perform pg_temp.adicionar_fk('zorla_ven.produto', 'fk_produto_grupo',
        'foreign key (id_grupo) references zorla_pcp.grupo');
    perform pg_temp.adicionar_fk('zorla_pcp.parametros_produto_retorno', 'fk_parametros_produto_retorno_empresa',
        'foreign key (codigo_empresa) references zorla_fis.empresa');
    perform pg_temp.adicionar_fk('zorla_pcp.parametro_lote', 'fk_parametro_lote_empresa',
        'foreign key (codigo_empresa) references zorla_fis.empresa');
    perform pg_temp.adicionar_fk('zorla_pcp.parametro_numero_etiqueta', 'fk_parametro_numero_etiqueta_empresa',
        'foreign key (codigo_empresa) references zorla_fis.empresa');
    perform pg_temp.adicionar_fk('zorla_ven.recepcao_produto', 'fk_recepcao_produto_empresa',
        'foreign key (codigo_empresa) references zorla_fis.empresa');
    perform pg_temp.adicionar_fk('zorla_pec.entrada_desossa_retorno', 'fk_entrada_desossa_retorno_op',
        'foreign key (id_ordem_producao) references zorla_pcp.ordem_producao');
    perform pg_temp.adicionar_fk('zorla_pcp.item_prateleira', 'fk_item_prateleira_produto',
        'foreign key (sequencial_produto) references zorla_ven.produto');
    perform pg_temp.adicionar_fk('zorla_pcp.lote_entrada_lote_abate', 'fk_lote_entrada_lote_abate_lote',
        'foreign key (id_lote_abate) references zorla_pec.lote_abate');
    -- A box always belongs to a product, and to the order, order item and lot it was labelled under
    -- when it names them. The production line is left unchecked: requests without a line carry 0.
    perform pg_temp.adicionar_fk('zorla_pcp.lote_entrada', 'fk_lote_entrada_produto',
        'foreign key (sequencial_produto) references zorla_ven.produto');
    perform pg_temp.adicionar_fk('zorla_pcp.lote_entrada', 'fk_lote_entrada_tabela_pcp',
        'foreign key (id_tabela_pcp) references zorla_pcp.tabela_pcp');
    perform pg_temp.adicionar_fk('zorla_pcp.lote_entrada', 'fk_lote_entrada_item_tabela_pcp',
        'foreign key (id_item_tabela_pcp) references zorla_pcp.item_tabela_pcp');
    perform pg_temp.adicionar_fk('zorla_pcp.lote_entrada', 'fk_lote_entrada_parametro_lote',
        'foreign key (id_parametro_lote) references zorla_pcp.parametro_lote');
end $$;
