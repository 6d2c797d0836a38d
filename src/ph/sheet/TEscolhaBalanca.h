#pragma once

#include "db/DataSet.h"

#include <QObject>
#include <QString>

namespace zorla {

class LeiturasAntecipadas;

class Connection;

// Which of the station's scales (and RFID antennas) the sheet uses. The choice is remembered on
// the station in "ZORLA_BALANCA_ANTENA.INI" (working folder), section "F_DigitacaoPHDetalhe",
// keys "BALANCA" and "ANTENARFID", so a scale picked with "F6-Balança" stays picked.
class TEscolhaBalanca : public QObject
{
    Q_OBJECT
public:
    explicit TEscolhaBalanca(Connection &conexao, QObject *parent = nullptr);

    // Q_Parametro_Balanca: one row per scale item of the station (a header without items gives
    // one row with item key 0), default item first. Current row = the scale in use.
    DataSet &balancas() { return m_balancas; }
    // Q_Antena: the station's antennas, default first.
    DataSet &antenas() { return m_antenas; }

    static QString nomeArquivo() { return QStringLiteral("ZORLA_BALANCA_ANTENA.INI"); }
    static QString secao() { return QStringLiteral("F_DigitacaoPHDetalhe"); }
    static QString caminhoArquivo(); // in pastaTemporaria()

    // Reopens both lists for the station and company and moves them to the remembered choice (a
    // key that no longer exists leaves the first row, and the file keeps the stale key; an empty
    // key takes the first row and is written). False when the station has no scale configured.
    bool carregar(int codigoEmpresa, const QString &estacao);
    // carregar's two reads asked for ahead, for a show that loads the choice further on.
    void anteciparCarregar(LeiturasAntecipadas &antecipadas, int codigoEmpresa, const QString &estacao) const;

    // Key of the scale in use (ID_PARAMETRO_BALANCA_ITEM of the current row), 0 without one.
    qlonglong itemAtual() const;
    // Moves the list to a key; false (and no move) when it is not listed.
    bool escolher(const QString &chave);
    // Writes `balanca` to the file.
    void gravarBalanca();

    QString balanca;     // chosen ID_PARAMETRO_BALANCA_ITEM, as text
    QString antenaRFID;  // chosen ID_ANTENA_RFID, as text

private:
    Connection &m_conexao;
    DataSet m_balancas;
    DataSet m_antenas;
};

} // namespace zorla
