-- Employees of the demo plant's two operators (their login roles are created with the other
-- roles). Demo-plant data: a real plant registers its own employees.
--
--   zorla_supervisor  every permission: manual write-off of carcasses and second label copies
--   zorla_operador    weighs and types pH, but may neither write off nor print second copies
--
-- Keys and codes are taken from the 990000 range so that plant data loaded later keeps the
-- small numbers for itself.

INSERT INTO zorla_ven.entidade (id_entidade, codigo_entidade, nome) VALUES
  (990001, 990001, 'SUPERVISOR DE PRODUÇÃO (DEMONSTRAÇÃO)'),
  (990002, 990002, 'OPERADOR DE BALANÇA (DEMONSTRAÇÃO)');

INSERT INTO zorla_rh.funcionario
       (id_funcionario, id_entidade, username, permite_baixa_carcaca_manual, permite_impressao_2_via)
VALUES (990001, 990001, 'zorla_supervisor', 1, 1),
       (990002, 990002, 'zorla_operador',   0, 0);

-- Both work for every company of the plant.
INSERT INTO zorla.usuario_empresa (usuario, codigo_empresa) VALUES
  ('zorla_supervisor', 0),
  ('zorla_operador', 0);
