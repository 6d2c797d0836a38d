// bench_rede: the station's actions over a plant's network and a WAN. A delay proxy of the
// project's own (ProxyAtraso) sits between libpq and the private cluster; the module's session
// goes through it, and every action runs at a round trip of 0, 1 and 20 ms on the demo plant
// with 5,000 animals (2,000 halves per chamber opening). Run with `eval "$(erp/db env)"`.
//
// One line per action and round trip: the statements and round trips the access layer counted
// (Connection's counters), the wall time, and two ratios:
//   idas/piso   round trips against the fewest the action needs (its floor)
//   razao       wall time against the floor's wall time: the action's own work with no delay
//               plus its floor of round trips at this delay (goal at 20 ms: at most 2)
// The second copy's label jobs pause 800 ms after each good label (a fixed confirmation time
// of the label job); that pause is printed apart and left out of its work with no delay.
#include "ProxyAtraso.h"

#include "TestDatabase.h"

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

using namespace zorla;

namespace {

constexpr int kAnimais = 5000;
constexpr int kMarcadas = 10;
const double kIdasVolta[] = {0, 1, 20};

struct Medida
{
    quint64 comandos = 0;
    quint64 idas = 0;
    double ms = 0;
    double pausaMs = 0; // the label jobs' fixed pause inside ms
};

struct Acao
{
    const char *nome;
    int piso; // fewest round trips it needs
    std::function<Medida()> rodar;
    double semAtrasoMs = -1; // its own work, measured at 0 ms
};

void sair(const char *o_que)
{
    std::fprintf(stderr, "bench_rede: %s\n", o_que);
    std::exit(2);
}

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

struct Planta
{
    QTemporaryDir pasta;
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<bench::ProxyAtraso> proxy;
    std::unique_ptr<Connection> conexao;
    std::unique_ptr<DataSet> main;
    std::unique_ptr<TListaAberturaCamara> lista;
    std::unique_ptr<TF_DigitacaoPHDetalhe> folha;
    std::unique_ptr<TLinhasTendal> linhasTendal;
    std::unique_ptr<TCapturaPesagem> captura;
    std::unique_ptr<TPlanilhasPH> planilhas;
    QByteArray conninfo;
    qlonglong abertura = 0;
    int meias = 0;
    int proximaLivre = 0; // next unweighed half row handed to an action
    QString etiquetas;    // the second copy's file target

    Planta()
    {
        qputenv("ZORLA_WORK_DIR", pasta.path().toUtf8());
        qputenv("ClientName", "ESTACAO-DEMO");
        db = std::make_unique<test::TestDatabase>(QStringLiteral("bench_rede"));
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

        std::string porta;
        const std::string destino = socketDoCluster(db->conninfo(), porta);
        proxy = std::make_unique<bench::ProxyAtraso>(destino, porta);
        // libpq takes the last host given: the proxy's folder.
        conninfo = db->conninfoAs(QStringLiteral("zorla_supervisor"),
                                  test::TestDatabase::demoPassword(QStringLiteral("zorla_supervisor")))
            + " host=" + QByteArray::fromStdString(proxy->pasta());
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

    void abrirFolha()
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

    // The next half nobody weighed, wrote off or marked yet: its animal and half.
    std::pair<qlonglong, int> proximaMeia()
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

    // The user ticks the mark of kMarcadas unweighed halves (the grid's check box).
    void marcarMeias()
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

    void desmarcar() { folha->itens().marcar(TItensDigitacaoPH::Marcacao::Desmarcar); }
};

Planta *g = nullptr;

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
                 TPlanilhasPH::selecionar(*g->conexao, {g->abertura});
                 const QString usuario = obterUsuarioBanco(g->conexao.get());
                 DadosPlanilhaPH dados = g->planilhas->carregar(g->planilhas->bkpSQL(), 1, false,
                                                                TPlanilhasPH::Ordenacao::LoteSeqBanda,
                                                                g->lista->idLinhaProducao(), QDate::currentDate());
                 RelatorioMapaRegistroPH relatorio(std::move(dados), g->planilhas->logotipo(false), usuario, QDateTime());
                 QPdfWriter pdf(arquivo);
                 pdf.setResolution(300);
                 relatorio.imprimir(pdf);
             });
         }},
    };
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    g = new Planta;
    g->abrirFolha();
    std::printf("chamber opening %lld with %d halves, demo plant of %d animals\n", g->abertura, g->meias, kAnimais);
    std::vector<Acao> lista = acoes();
    for (const double rtt : kIdasVolta) {
        g->proxy->definirIdaVolta(rtt);
        for (Acao &a : lista) {
            const Medida m = a.rodar();
            const double trabalho = m.ms - m.pausaMs;
            if (rtt == 0)
                a.semAtrasoMs = trabalho;
            const double piso = a.semAtrasoMs + m.pausaMs + a.piso * rtt;
            std::printf("%-42s rtt %4.0f ms  comandos %4llu  idas %4llu  idas/piso %6.2f  parede %9.1f ms"
                        "  piso %9.1f ms  razao %5.2f%s\n",
                        a.nome, rtt, (unsigned long long)m.comandos, (unsigned long long)m.idas,
                        double(m.idas) / a.piso, m.ms, piso, m.ms / piso,
                        m.pausaMs > 0 ? qPrintable(QStringLiteral("  (pausa dos trabalhos %1 ms)").arg(m.pausaMs)) : "");
            std::fflush(stdout);
        }
    }
    g->folha.reset();
    delete g;
    return 0;
}
