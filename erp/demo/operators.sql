-- Employees of the demo plant's two operators (their login roles: operator_roles.sql), in the
-- current database. The demo and test cluster only: a real plant registers its own employees.
--
--   zorla_supervisor  every permission: manual write-off of carcasses and second label copies
--   zorla_operador    weighs and types pH, but may neither write off nor print second copies
--
-- Keys and codes are taken from the 990000 range so that plant data loaded later keeps the
-- small numbers for itself. Safe to run again: rows that exist are left as they are.

INSERT INTO zorla_ven.entidade (id_entidade, codigo_entidade, nome)
SELECT v.id, v.id, v.nome
  FROM (VALUES (990001, 'SUPERVISOR DE PRODUÇÃO (DEMONSTRAÇÃO)'),
               (990002, 'OPERADOR DE BALANÇA (DEMONSTRAÇÃO)')) v(id, nome)
 WHERE NOT EXISTS (SELECT 1 FROM zorla_ven.entidade e WHERE e.id_entidade = v.id);

INSERT INTO zorla_rh.funcionario
       (id_funcionario, id_entidade, username, permite_baixa_carcaca_manual, permite_impressao_2_via)
SELECT v.id, v.id, v.username, v.perm, v.perm
  FROM (VALUES (990001, 'zorla_supervisor', 1), (990002, 'zorla_operador', 0)) v(id, username, perm)
 WHERE NOT EXISTS (SELECT 1 FROM zorla_rh.funcionario f WHERE f.username = v.username OR f.id_funcionario = v.id);

-- Both work for every company of the plant.
INSERT INTO zorla.usuario_empresa (usuario, codigo_empresa)
VALUES ('zorla_supervisor', 0), ('zorla_operador', 0)
ON CONFLICT DO NOTHING;

-- The demo supervisor also plays the production office in the scripted shift of ./run: it ends
-- the running tendal order and takes the end back, to show the station without an active order.
-- Nothing the station itself does needs this, and no other operator holds it.
GRANT UPDATE (data_fim) ON zorla_pcp.historico_horas_tabela_pcp TO zorla_supervisor;
