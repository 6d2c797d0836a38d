// The station's actions on the demo plant, shared by the benchmarks (see AcoesEstacao.h).
#include "AcoesEstacao.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "db/DatabaseRoutines.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "labels/carcaca/EtiquetaCarcaca.h"
#include "ph/corrections/TAnomaliasCarcaca.h"
#include "ph/corrections/TBaixaManualCarcaca.h"
#include "ph/corrections/TEstornoPesagem.h"
#include "ph/list/TF_DigitacaoPH.h"
#include "ph/list/TListaAberturaCamara.h"
#include "ph/printouts/RelatorioMapaRegistroPH.h"
#include "ph/printouts/TPlanilhasPH.h"
#include "ph/sheet/TCapturaPesagem.h"
#include "ph/sheet/TF_DigitacaoPHDetalhe.h"
#include "ph/sheet/TItensDigitacaoPH.h"
#include "ph/sheet/TLinhasTendal.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace zorla::bench {

Planta *g = nullptr;

void sair(const char *o_que)
{
    std::fprintf(stderr, "bench: %s\n", o_que);
    std::exit(2);
}

namespace {

// The cluster's socket path from a libpq connection string (host folder and port).
std::string socketDoCluster(const QByteArray &conninfo, std::string &porta)
{
    char *erro = nullptr;
    PQconninfoOption *opcoes = PQconninfoParse(conninfo.constData(), &erro);
    if (!opcoes)
        sair(erro ? erro : "conninfo");
    std::string host, port = "5432";
    for (PQconninfoOption *o = opcoes; o->keyword; ++o) {
        if (!o->val)
            continue;
        if (std::string(o->keyword) == "host")
            host = o->val;
        if (std::string(o->keyword) == "port")
            port = o->val;
    }
    PQconninfoFree(opcoes);
    if (host.empty() || host[0] != '/')
        sair("the private cluster is reached through a Unix socket folder (eval \"$(erp/db env)\")");
    porta = port;
    return host + "/.s.PGSQL." + port;
}





Medida medir(const std::function<void()> &acao)
{
    Connection &c = *g->conexao;
    const quint64 comandos = c.statementCount(), idas = c.roundTripCount();
    QElapsedTimer t;
    t.start();
    acao();
    Medida m;
    m.ms = double(t.nsecsElapsed()) / 1e6;
    m.comandos = c.statementCount() - comandos;
    m.idas = c.roundTripCount() - idas;
    return m;
}

QString codigo(qlonglong id, int banda)
{
    return QStringLiteral("R%1%2%3").arg(id, 13, 10, QLatin1Char('0')).arg(banda).arg(1);
}

std::pair<qlonglong, int> g_pesada; // the half the last confirmation weighed, for the reversal

} // namespace

Planta::Planta(const QString &nome, bool comProxy, bool comHistorico, bool estatisticas)
{
    qputenv("ZORLA_WORK_DIR", pasta.path().toUtf8());
    qputenv("ClientName", "ESTACAO-DEMO");
    db = std::make_unique<test::TestDatabase>(nome);
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"), QString::fromUtf8(db->conninfo()),
                QStringLiteral("-v"), QStringLiteral("animals=%1").arg(kAnimais), QStringLiteral("-f"),
                test::TestDatabase::sourceDir() + QStringLiteral("/erp/demo/generate.sql")});
    if (!psql.waitForFinished(600000) || psql.exitCode() != 0)
        sair(psql.readAllStandardError().constData());
    // The bench station has no serial devices: the sheet opens without ports.
    db->exec(QStringLiteral("update zorla_pcp.parametro_balanca set terminal_sem_porta_serial = 1;"
                            "update zorla_pcp.parametro_balanca_item set comunicacao = 'N'; analyze"));

    if (comHistorico) {
        QStringList tamanho = qEnvironmentVariable("ZORLA_DEMO_HISTORY", QStringLiteral("2610 300")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        while (tamanho.size() < 2)
            tamanho << QStringLiteral("300");
        QElapsedTimer t;
        t.start();
        QProcess historia;
        historia.start(QStringLiteral("psql"),
                       {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"), QString::fromUtf8(db->conninfo()),
                        QStringLiteral("-v"), QStringLiteral("dias=%1").arg(tamanho.at(0)), QStringLiteral("-v"),
                        QStringLiteral("cabecas=%1").arg(tamanho.at(1)), QStringLiteral("-f"),
                        test::TestDatabase::sourceDir() + QStringLiteral("/erp/demo/history.sql")});
        if (!historia.waitForFinished(1800000) || historia.exitCode() != 0)
            sair(historia.readAllStandardError().constData());
        std::fprintf(stderr, "bench: %s days of history, %s head a day, loaded in %.1f s\n", qPrintable(tamanho.at(0)),
                     qPrintable(tamanho.at(1)), double(t.elapsed()) / 1000.0);
    }

    if (estatisticas)
        db->exec(QStringLiteral("create extension if not exists pg_stat_statements;"
                                "alter database %1 set pg_stat_statements.track = 'all'").arg(db->name()));

    conninfo = db->conninfoAs(QStringLiteral("zorla_supervisor"),
                              test::TestDatabase::demoPassword(QStringLiteral("zorla_supervisor")));
    if (comProxy) {
        std::string porta;
        const std::string destino = socketDoCluster(db->conninfo(), porta);
        proxy = std::make_unique<bench::ProxyAtraso>(destino, porta);
        // libpq takes the last host given: the proxy's folder.
        conninfo += " host=" + QByteArray::fromStdString(proxy->pasta());
    }
    conexao = std::make_unique<Connection>(QStringLiteral("Data_Base"));
    conexao->open(conninfo);

    main = std::make_unique<DataSet>(*conexao);
    lista = std::make_unique<TListaAberturaCamara>(*main, *conexao);
    lista->abrirLinhas();
    lista->pesquisar(lista->Q_LinhaProducao().value(QStringLiteral("ID_LINHA_PRODUCAO")).toLongLong(),
                     QDate::currentDate());
    if (!lista->prepararPlanilha())
        sair("the demo plant has no chamber opening today");
    abertura = main->value(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")).toLongLong();
    main->edit();
    planilhas = std::make_unique<TPlanilhasPH>(*conexao);
    etiquetas = pasta.filePath(QStringLiteral("etiquetas.zpl"));
}

void Planta::abrirFolha()
{
    folha = std::make_unique<TF_DigitacaoPHDetalhe>(*lista);
    folha->MainTable = main.get();
    folha->show();
    QCoreApplication::processEvents();
    meias = folha->itens().itens().recordCount();
    linhasTendal = std::make_unique<TLinhasTendal>(*conexao);
    linhasTendal->abrir(lista->idLinhaProducao());
    captura = std::make_unique<TCapturaPesagem>(folha->itens());
    captura->pesagemVisivel = true;
    captura->pesagemAutomatica = true;
    captura->nomeTerminal = QStringLiteral("ESTACAO-DEMO");
    captura->buscarOPTendalAtiva = [this] {
        const bool ok = linhasTendal->buscarOPTendalAtiva();
        captura->id_tabela_pcp = linhasTendal->idTabelaPcp();
        return ok;
    };
    captura->alternarPesagem();
    // The chamber's first weighing also opens it: weighed here, so that every confirmation
    // measured is an ordinary one.
    const auto [id, banda] = proximaMeia();
    int i = 0, b = 0;
    captura->aplicarLeituraBalanca(0, true);
    captura->identificarCarcaca(QStringLiteral("R%1%2%3").arg(id, 13, 10, QLatin1Char('0')).arg(banda).arg(1), i, b);
    captura->aplicarLeituraBalanca(352.4, true);
}

std::pair<qlonglong, int> Planta::proximaMeia()
{
    const DataSet &ds = folha->itens().itens();
    const int fId = ds.fieldByName(QStringLiteral("ID_REGISTRO_ABATE")).index();
    const int fBanda = ds.fieldByName(QStringLiteral("BANDA")).index();
    const int fTipo = ds.fieldByName(QStringLiteral("TIPO_PESAGEM")).index();
    while (proximaLivre < ds.recordCount()) {
        const int i = proximaLivre++;
        if (ds.valueAt(i, fTipo).isNull())
            return {ds.valueAt(i, fId).toLongLong(), ds.valueAt(i, fBanda).toInt()};
    }
    sair("no unweighed half left");
    return {};
}

void Planta::marcarMeias()
{
    const DataSet &ds = folha->itens().itens();
    const int fId = ds.fieldByName(QStringLiteral("ID_REGISTRO_ABATE")).index();
    const int fBanda = ds.fieldByName(QStringLiteral("BANDA")).index();
    const int coluna = folha->modeloItens->columnOf(QStringLiteral("SELECIONADO"));
    for (int k = 0; k < kMarcadas; ++k) {
        const auto [id, banda] = proximaMeia();
        for (int i = 0; i < ds.recordCount(); ++i) {
            if (ds.valueAt(i, fId).toLongLong() == id && ds.valueAt(i, fBanda).toInt() == banda) {
                folha->modeloItens->setData(folha->modeloItens->index(i, coluna), Qt::Checked, Qt::CheckStateRole);
                break;
            }
        }
    }
}

void Planta::desmarcar()
{
    folha->itens().marcar(TItensDigitacaoPH::Marcacao::Desmarcar);
}

std::vector<Acao> acoes()
{
    return {
        {"abrir a lista de camaras", 1,
         [] {
             std::unique_ptr<TF_DigitacaoPH> tela;
             Medida m = medir([&] {
                 tela = std::make_unique<TF_DigitacaoPH>(*g->conexao);
                 tela->show();
                 QCoreApplication::processEvents();
             });
             return m;
         }},
        {"mostrar a folha, 2.000 meias", 1,
         [] {
             g->folha->hide();
             return medir([] {
                 auto folha = std::make_unique<TF_DigitacaoPHDetalhe>(*g->lista);
                 folha->MainTable = g->main.get();
                 folha->show();
                 QCoreApplication::processEvents();
                 folha->hide();
             });
         }},
        {"uma confirmacao, leitura ao commit", 2,
         [] {
             g->folha->show();
             g_pesada = g->proximaMeia();
             g->captura->aplicarLeituraBalanca(0, true);
             return medir([] {
                 int id = 0, banda = 0;
                 g->captura->identificarCarcaca(codigo(g_pesada.first, g_pesada.second), id, banda);
                 g->captura->aplicarLeituraBalanca(352.4, true); // stable: confirmed automatically
             });
         }},
        {"estorno", 2,
         [] {
             TEstornoPesagem estorno(*g->conexao);
             estorno.idHistoricoAberturaCamara = g->abertura;
             estorno.nomeTerminal = QStringLiteral("ESTACAO-DEMO");
             estorno.itens = &g->folha->itens();
             estorno.ordemFolha = [] { return g->captura->id_tabela_pcp; };
             estorno.buscarOPTendalAtiva = g->captura->buscarOPTendalAtiva;
             return medir([&] {
                 const auto etiqueta = estorno.buscarEtiqueta(g_pesada.first, g_pesada.second);
                 if (!etiqueta.encontrada || !estorno.estornar(etiqueta))
                     sair("the reversal did not run");
             });
         }},
        {"baixa de 10 meias marcadas", 6,
         [] {
             g->marcarMeias();
             TBaixaManualCarcaca baixa(g->folha->itens());
             baixa.tara = 0;
             baixa.idTabelaPcp = g->captura->id_tabela_pcp;
             baixa.nomeTerminal = QStringLiteral("ESTACAO-DEMO");
             baixa.usuario = QStringLiteral("zorla_supervisor");
             Dialogs::setNextAnswer(Dialogs::Answer::Yes);
             return medir([&] {
                 if (baixa.confirmar(2.0, QStringLiteral("BENCH")) != TBaixaManualCarcaca::Resultado::Executada)
                     sair("the write-off did not run");
             });
         }},
        {"anomalia em 10 meias marcadas", 2,
         [] {
             g->marcarMeias();
             Dialogs::setNextAnswer(Dialogs::Answer::Yes);
             const Medida m = medir([] {
                 if (!g->folha->anomalias().incluir({QStringLiteral("HEM")}))
                     sair("the anomaly was not added");
             });
             g->desmarcar();
             return m;
         }},
        {"segunda via de 10 meias (60 etiquetas)", 5,
         [] {
             g->marcarMeias();
             Connection &c = *g->conexao;
             DataSet &ds = g->folha->itens().itens();
             const int fSel = ds.fieldByName(QStringLiteral("SELECIONADO")).index();
             const auto campo = [&](int linha, const char *nome) {
                 return ds.valueAt(linha, ds.fieldByName(QLatin1String(nome)).index());
             };
             int pausas = 0;
             TGeraEtiquetaTesteira::setEspera([&](int ms) {
                 ++pausas;
                 QThread::msleep(ulong(ms));
             });
             // The command's walk: the choice and every ticked half's labels in one transaction,
             // then the label jobs it started, to the last label written.
             Medida m = medir([&] {
                 c.startTransaction();
                 EtiquetaCarcaca::gravarEscolha(c, {1, 2, 3}, true, true);
                 EtiquetaCarcaca etiqueta(c, g->lista->empresaLinha(), g->etiquetas);
                 for (int i = 0; i < ds.recordCount(); ++i) {
                     if (ds.valueAt(i, fSel).toInt() != 1)
                         continue;
                     c.execute(QStringLiteral("SAVEPOINT zorla_segunda_via"));
                     EtiquetaCarcaca::Metade metade;
                     metade.idCarcacaPesagem = campo(i, "ID_CARCACA_PESAGEM");
                     metade.dataAbate = campo(i, "DATA_ABATE");
                     metade.cracha = campo(i, "CRACHA").toString();
                     metade.codigoEmpresa = campo(i, "CODIGO_EMPRESA");
                     etiqueta.imprimirEtiquetaCarcaca(metade);
                     c.execute(QStringLiteral("RELEASE SAVEPOINT zorla_segunda_via"));
                 }
                 c.commit();
                 if (!TGeraEtiquetaTesteira::aguardarTrabalhos(120000))
                     sair("the label jobs did not end");
             });
             TGeraEtiquetaTesteira::setEspera({});
             m.pausaMs = 800.0 * pausas;
             g->desmarcar();
             return m;
         }},
        {"mapa de registro preenchido, 2.000 meias", 1,
         [] {
             const QString arquivo = g->pasta.filePath(QStringLiteral("mapa.pdf"));
             return medir([&] {
                 // The print button stores the ticked opening; the dialog's preview reads it.
                 TPlanilhasPH::selecionar(*g->conexao, {g->abertura});
                 const AberturaSelecionadaPH selecionada{g->abertura,
                                                         g->main->value(QStringLiteral("ID_CAMARA")).toLongLong()};
                 DadosPlanilhaPH dados = g->planilhas->carregar(g->planilhas->bkpSQL(), 1, false,
                                                                TPlanilhasPH::Ordenacao::LoteSeqBanda,
                                                                g->lista->idLinhaProducao(), QDate::currentDate(),
                                                                {selecionada});
                 const QString usuario = dados.usuario;
                 RelatorioMapaRegistroPH relatorio(std::move(dados), g->planilhas->logotipo(false), usuario, QDateTime());
                 QPdfWriter pdf(arquivo);
                 pdf.setResolution(300);
                 relatorio.imprimir(pdf);
             });
         }},
    };
}


} // namespace zorla::bench
