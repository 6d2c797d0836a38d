-- What the production label checks read beyond the label tables: the sales order's destination
-- and the destinations' market columns (traced pieces of a deboning order).
--
-- Loaded after 40_labels.sql; every statement may run again on a loaded database.

create schema if not exists zorla_ven;
create schema if not exists zorla_pec;

-- A destination is counted in the traced-pieces balance of a deboning order when it serves the
-- home market (MERCADO_INTERNO = 1) as a deboning destination (TIPO_DESTINO "D").
alter table zorla_pec.destino_abate
    add column if not exists mercado_interno smallint not null default 0,
    add column if not exists tipo_destino    varchar(1);

-- Sales orders, as far as production reads them: the destination the goods are sold for, whose
-- traceability model decides which carcass classifications may feed an order item made for it.
create table if not exists zorla_ven.ordem_venda (
    id_ordem_venda         bigint primary key
);
alter table zorla_ven.ordem_venda
    add column if not exists codigo_empresa   integer references zorla_fis.empresa,
    add column if not exists id_destino_abate bigint references zorla_pec.destino_abate,
    add column if not exists data_emissao     timestamp(0) default localtimestamp(0);
