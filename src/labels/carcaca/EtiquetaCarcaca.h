#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

#include "labels/carcaca/ImpressaoDiretaCarcaca.h"

namespace zorla {

class Connection;
class Query;
class TGeraEtiquetaTesteira;
struct TEtiqueta;

// The carcass hock label ("Etiqueta Garrão") of the company's cattle parameters, printed again
// for chosen halves: the second copy of the pH sheet. Each half's labels come from the layout's
// label query, keyed by the carcass weighing or by badge, slaughter date and company, and cut down
// to the pieces and halves the operator chose. A new-format (ZPL) layout is handed to a label job
// per half; an old-format one is printed by the caller, through ImpressaoDiretaCarcaca.
//
// The choice travels inside each half's label query as the values themselves (the pieces' numbers
// and the halves' letters or numbers, nothing typed), not as a reference to the session's IN-list
// rows: a label job that runs after another second copy changed those rows still prints the
// choice of the command that started it. The dialog still leaves its choice under keys 1 to 3.
//
// Every statement runs on the connection given (the screen's session): whatever the caller's
// action writes (the choice, the layouts' use) belongs to the caller's transaction.
class EtiquetaCarcaca
{
public:
    // The pieces as label queries number them in ORIGEM, and the IN-list keys of the choice.
    enum Peca { Traseiro = 1, PontaDeAgulha = 2, Dianteiro = 3 };
    enum Chave { ChavePecas = 1, ChaveBandasLetra = 2, ChaveBandasNumero = 3 };

    // The company's carcass label settings (Q_ParametroGado).
    struct Parametros
    {
        double idLayout = 0;            // LAYOUT_ETIQUETA_CLASSIFICACAO; 0: not configured
        int quantidade = 1;             // copies per half (a stored 0 or null reads as 1)
        int localImpRastreabilidade = 0; // not 0: labels keyed by the carcass weighing
        int novoLayout = 0;             // not 0: new format, printed by a label job
    };

    // The keys of one half's labels, from the sheet's row.
    struct Metade
    {
        QVariant idCarcacaPesagem;
        QVariant dataAbate;
        QString cracha;
        QVariant codigoEmpresa;
    };

    // The pieces and halves the operator chose (all of them unless told otherwise).
    struct Escolha
    {
        QList<int> pecas{Traseiro, PontaDeAgulha, Dianteiro};
        bool bandaA = true;
        bool bandaB = true;
    };

    // Prints for the halves of one command, on `conexao`, to the port or path `porta`.
    EtiquetaCarcaca(Connection &conexao, const QVariant &codigoEmpresa, const QString &porta, const Escolha &escolha);
    // Every piece and both halves.
    EtiquetaCarcaca(Connection &conexao, const QVariant &codigoEmpresa, const QString &porta);
    ~EtiquetaCarcaca();

    // What one half's print hands to the printer, for the weighing evidence of its second copy.
    // Old format: the bytes for the target. New format: the labels as the job fills them, in
    // UTF-8, each followed by CR LF as a port receives it, all copies; filled here, on the
    // caller's session, right before the job starts.
    struct Envio
    {
        QByteArray bytes;
        int etiquetas = 0; // labels sent, copies included
    };

    // The labels of one half: a label job (new format) or the direct print (old format). A
    // company without a carcass layout gets the warning and a silent Abort; anything else that
    // fails is thrown as it is. `registrar`, when given, gets what goes to the printer before a
    // job starts (new format) or once the bytes are read (old format); what it throws stops the
    // half as a failed print.
    Envio imprimirEtiquetaCarcaca(const Metade &metade, const std::function<void(const Envio &)> &registrar = {});
    // The same, except that an old-format label is only read (inside whatever the caller has
    // open) and handed back for the caller to send once that has ended; a new-format layout
    // starts its job and gives back nothing to send.
    std::optional<ImpressaoDiretaCarcaca::Pendente>
    prepararEtiquetaCarcaca(const Metade &metade, const std::function<void(const Envio &)> &registrar = {});

    // Asks a ZPL printer on a serial line (or behind the network queue a "GENERIC" target goes
    // to) its host status before labels are handed to it: the
    // operator's message when it cannot print (paper out, head open, paused), else empty. Any
    // other layout or target, a printer that does not answer, or a port a running label job is
    // printing on, is not judged here (the send meets the port's time limit).
    QString conferirImpressora();

    // What one half's labels will look like, for a new-format layout: the labels its label job
    // would print with the choice now under keys 1 to 3 of this session, filled exactly as the job
    // fills them, and nothing more: no job, no box number taken, no layout use, no register mark.
    // Failures are thrown as the print would meet them (a company without a carcass layout gets
    // its warning and a silent Abort).
    struct Previa
    {
        QString resolucao;      // the station's printer resolution code the template was chosen by
        QStringList etiquetas;  // one filled ZPL label per row of the label query
        int copias = 1;         // copies of each, as the job prints them
        bool numeroCaixa = false; // the label query shows the box number, which the job takes
    };
    Previa previaEtiquetaCarcaca(const Metade &metade);

    // The parameters as read for this command (read once, on the first half).
    const Parametros &parametros();

    // --- The pieces, one by one ------------------------------------------------------------------
    // PERMITE_IMPRESSAO_2_VIA of the employee whose USERNAME is `usuario` is 1 (no row: refused).
    static bool permiteSegundaVia(Connection &conexao, const QString &usuario);
    static QString sqlPermissao();

    // The dialog's choice under keys 1 to 3, each cleared and refilled in one round trip: the
    // pieces under key 1, each half as its letter under key 2 and its number under key 3.
    static void gravarEscolha(Connection &conexao, const QList<int> &pecas, bool bandaA, bool bandaB);

    static Parametros lerParametros(Connection &conexao, const QVariant &codigoEmpresa);
    static QString sqlParametroGado();

    // Binds the label query by the keying rule of the parameters.
    static void vincularChave(Query &consulta, const Parametros &parametros, const Metade &metade);

    // The label query cut down to the chosen pieces and halves, judged by the first row of
    // `aberta` (the same query, open): its BANDA and ORIGEM columns say which filters apply. A
    // query with neither comes back as it is.
    static QString filtrarPecasBandas(const Query &aberta, const QString &sql, const Escolha &escolha);

    // The label job's request for one half of a new-format layout.
    static TEtiqueta pedidoSegundaVia(const Parametros &parametros, const Metade &metade, const QString &sqlFiltrado,
                                      const QString &porta);

    // The label job's step that marks the slaughter register's animal (both halves: the first
    // four characters of the badge): a second copy where the label had been printed (else
    // printed), or printed.
    static void marcarImpressaoRegistroAbate(TGeraEtiquetaTesteira &job);
    static QString sqlMarcarSegundaVia();
    static QString sqlMarcarImpressao();

private:
    // The half's label query, checked, opened on `dados` and cut down to the choice.
    QString consultaFiltrada(const Metade &metade, Query &dados);
    // The labels of a new-format request filled on this session as its job will fill them, and
    // the copies the job prints.
    Previa preencherComoOTrabalho(const TEtiqueta &pedido, const QString &filtrado);

    Connection &m_conexao;
    QVariant m_codigoEmpresa;
    QString m_porta;
    Escolha m_escolha;
    std::unique_ptr<Parametros> m_parametros;
    std::optional<QString> m_sqlLayout; // the layout's label query, read once per command
};

} // namespace zorla
