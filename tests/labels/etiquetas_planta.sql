-- The label tests' plant: two companies, the test station ETIQUETAS-TESTE of company 1 with its
-- label printer resolution, a production line of company 2, and a counter of the layouts' use
-- (pkg_layout_exp.setar_data_utilizacao only keeps the last date; the tests count the calls).

insert into zorla_fis.empresa (codigo_empresa, razao_social, nome_fantasia, sif)
values (1, 'Frigorífico Teste', 'FRIGOTESTE', '1234'),
       (2, 'Frigorífico Dois', 'FRIGODOIS', '5678');

insert into zorla_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, resolucao_impressora_zebra)
values (71, 1, 'ETIQUETAS-TESTE', 1);

insert into zorla_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, codigo_fabrica)
values (9, 2, 'DESOSSA 2', 'D', '007');

create table public.uso_layout (
    id_layout_exp bigint not null
);
create function public.contar_uso_layout() returns trigger language plpgsql as $$
begin
    if new.data_utilizacao is not null then
        insert into public.uso_layout values (new.id_layout_exp);
    end if;
    return new;
end $$;
create trigger tg_contar_uso_layout after update of data_utilizacao on zorla_ven.layout_exp
    for each row execute function public.contar_uso_layout();
