#pragma once

#include "devices/TParametrizacaoPeriferico.h"
#include "devices/rfid/TSemafaro.h"

#include <QString>

namespace zorla {

class Connection;

// The station's RFID settings (erp/sql/44_rfid.sql): the switch, the signal light and one of
// its antennas. A plain value record, copied whole; loaded by carregarParametrosRfid.
struct ParametrosRfid
{
    bool parametrizado = false; // the station has a configuration row for the company
    bool utilizaRfid = false;   // PARAMETRO_BALANCA.UTILIZA_RFID = 1
    TSemafaro::Configuracao semaforo; // UTILIZA_SEMAFORO = 1, IP/PORTA_SEMAFORO, CMD_*

    // The antenna asked for, or the station's default one; idAntenaRfid 0 when the station has
    // no such antenna.
    qlonglong idAntenaRfid = 0;
    QString descricaoAntena;
    QString portaAntena;   // serial port name ("COM7"); empty: a network reader at ip:ipPorta
    QString ipAntena;
    int ipPortaAntena = 0;

    // The serial line of the plant's antenna readers: fixed, as they come configured.
    static constexpr int kBitsSegundosAntena = 9600;
    static constexpr int kBitsDadosAntena = 8;
    static constexpr double kBitsParadaAntena = 1;
    static QString stringFimAntena() { return QStringLiteral("\r\n"); } // ends every tag

    // The antenna's serial line as a reader record for abrirPortaLeitor: the port, the fixed line
    // settings, no start string and the stop string above.
    TParametrizacaoPeriferico registroLeitorAntena() const;
};

// The statement carregarParametrosRfid runs (the sheet benchmark runs it in bare libpq).
QString sqlParametrosRfid();

// idAntenaRfid 0 picks the antenna the sheet's antenna list shows first (PADRAO descending, where
// the database puts a null PADRAO first; then the lowest key), any other value that antenna when
// it is one of the station's.
// Not configured: the initial record. Database errors propagate (DbError). `conexao` defaults to
// the module's "Data_Base".
ParametrosRfid carregarParametrosRfid(int codigoEmpresa, const QString &nomeEstacao, qlonglong idAntenaRfid = 0,
                                      Connection *conexao = nullptr);

} // namespace zorla
