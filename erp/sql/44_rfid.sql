------------------------------------------------------------------------------------------------
-- RFID identification of carcass halves at a pH station: how the station reaches its antenna and
-- its signal light. Everything here is per station and stays unused until the station's
-- zorla_pcp.parametro_balanca.utiliza_rfid is 1 (null or 0: the station reads barcodes only, as
-- a station without an antenna always did).
------------------------------------------------------------------------------------------------

-- The signal light beside the station: red when a tag read is not linked to a carcass, green once
-- the operator has linked it. The station sends each command as an HTTP GET request
-- "http://<ip_semaforo>:<porta_semaforo>/?<command number>" and counts any answer outside 2xx,
-- a refused connection or no answer within 1.5 s as a failed light: it then stops using the light
-- until the sheet is opened again (one delay per sheet, never one per tag). The command numbers are
-- the light controller's own (its manual's relay programs).
alter table zorla_pcp.parametro_balanca
  add column if not exists utiliza_semaforo smallint default 0,  -- 1: the station drives the light
  add column if not exists ip_semaforo      varchar(60),          -- host name or IPv4 address
  add column if not exists porta_semaforo   integer,              -- TCP port of its HTTP service
  add column if not exists cmd_vermelho     integer,              -- command number: red
  add column if not exists cmd_verde        integer,              -- command number: green
  add column if not exists cmd_apagar       integer;              -- command number: light off

-- An antenna reader is on a network port (ip, ip_porta) or on a serial line of the station (porta,
-- a port name such as 'COM7'; taken when set). The serial line is fixed, as the plant's readers
-- come configured: 9600 baud, 8 data bits, no parity, 1 stop bit, no flow control; the reader sends
-- each tag as its text (the tag's hexadecimal code) followed by CR LF, with no start string.
alter table zorla_pcp.antena_rfid
  add column if not exists porta varchar(200);
