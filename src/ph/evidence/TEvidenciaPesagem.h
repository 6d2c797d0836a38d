#pragma once

#include "devices/TQuadrosBalanca.h"

#include <QDateTime>
#include <QCoreApplication>
#include <QString>
#include <QVariant>
#include <QVector>

namespace zorla {

class Connection;
class Query;

// The weighing evidence of the station: one entry in the ERP for every weighing that leads to a
// record (scale confirmation, manual write-off) and for every reversal, chained per station by
// a SHA-256 hash the ERP computes (erp/sql/46_evidencia.sql). Storing an entry is one statement,
// run inside the caller's transaction after the ERP's routine, so the entry is committed or
// rolled back with the weighing itself.
class TEvidenciaPesagem
{
    Q_DECLARE_TR_FUNCTIONS(zorla::TEvidenciaPesagem)

public:

    enum class Tipo { Balanca, BaixaManual, Estorno };

    // What the station hands over for one entry.
    struct Registro
    {
        Tipo tipo = Tipo::Balanca;
        QString nomeTerminal;
        QVariant item;                  // ID_HIST_ABERTURA_CAMARA_ITEM (scale, write-off)
        qlonglong idQuarteioEstornado = 0; // reversal: the quartering record taken back
        qlonglong itemBalanca = 0;      // ID_PARAMETRO_BALANCA_ITEM read; 0 for none
        double bruto = 0, liquido = 0, tara = 0; // kg
        QString usuario;
        QString observacao;
        QVector<TQuadrosBalanca::Quadro> quadros;
    };

    // One stored entry, as the evidence window shows it.
    struct Entrada
    {
        qlonglong id = 0;
        QString nomeTerminal;
        qlonglong sequencia = 0;
        QString tipo;                   // "B", "M", "E"
        QDateTime dataRegistro;
        qlonglong idQuarteio = 0;
        qlonglong itemBalanca = 0;
        qlonglong idEvidenciaEstornada = 0;
        QVariant bruto, liquido, tara;  // kg; null when not stored
        QString usuario;
        QString observacao;
        QVector<TQuadrosBalanca::Quadro> quadros;
        QString hash;
    };

    // One half's second copy of its carcass labels: who authorised it, where the labels went,
    // how many, and the bytes sent (kept as their SHA-256).
    struct SegundaVia
    {
        QString nomeTerminal;
        QVariant item;                  // ID_HIST_ABERTURA_CAMARA_ITEM
        QString usuarioAutorizacao;     // the supervisor who logged in for it
        QString impressora;             // the port or queue chosen
        int etiquetas = 0;              // labels sent, copies included
        QByteArray bytes;
        QString observacao;
    };

    static QString sqlRegistrar();
    static QString sqlRegistrarSegundaVia();
    static QString sqlEntradasDoItem();

    // The entry's statement with its values, for an action that sends it with its others.
    static void prepararRegistro(Query &q, const Registro &registro);
    // Stores the entry; returns its key. Database failures propagate (the caller rolls back).
    static qlonglong registrar(Connection &conexao, const Registro &registro);
    // The same for a second copy, inside the second copy's transaction.
    static qlonglong registrarSegundaVia(Connection &conexao, const SegundaVia &segundaVia);
    // The entry, the statements `depois` of the same action, and the commit of the action's open
    // transaction, sent together: one round trip for the end of a weighing or a write-off. A
    // failure of any of them propagates with the transaction left for the caller to roll back.
    static void registrarEConfirmar(Connection &conexao, const Registro &registro, const QList<Query *> &depois = {});
    // The entries of a half, oldest first.
    static QVector<Entrada> entradasDoItem(Connection &conexao, const QVariant &item);

    // The frames as the JSON the ERP's routine takes.
    static QString quadrosJson(const QVector<TQuadrosBalanca::Quadro> &quadros);
    // The bytes of a frame as readable text: printable ASCII as is, control characters as
    // <STX>, <ETX>, <CR>, <LF> or <xx>.
    static QString textoLegivel(const QByteArray &bruto);
    static QString descricaoTipo(const QString &tipo);
};

} // namespace zorla
