#pragma once

#include <QByteArray>
#include <QString>
#include <QTextStream>

class QWidget;

#include <functional>

namespace zorla {
class Connection;
class TF_DigitacaoPH;
class TF_DigitacaoPHDetalhe;
namespace sim {
class StationSimulator;
}

// The scripted shift: what an operator does at the station, step by step, with the devices
// simulated. Every step waits for what the station shows, never for a fixed time alone.
class Roteiro
{
public:
    // senha: the shift's user's password, typed where the station asks for it again (the
    // write-off's confirmation); kept in memory only.
    Roteiro(Connection &conexao, Connection &outraEstacao, sim::StationSimulator &simulador, QTextStream &saida,
            int meias, const QString &usuario, const QString &senha);

    // Runs on the open sheet and closes it at the end. False when a step did not happen.
    bool executar(TF_DigitacaoPHDetalhe &folha);
    // On the list: the current chamber opening ticked, its filled sheet printed in both layouts on
    // the station's printer (the demo's private print server, whose queue writes each job into
    // ZORLA_PRINT_DIR); each printout is copied into `pasta` as a PDF file.
    bool imprimirPlanilhas(TF_DigitacaoPH &lista, const QString &pasta);
    // What the ERP holds after the shift.
    void resumoBanco(qlonglong ultimoQuarteioAntes);

    int falhas() const { return m_falhas; }

private:
    struct Meia
    {
        qlonglong id = 0;
        int banda = 0;
        double pesoAbate = 0;
    };

    bool esperar(const std::function<bool()> &condicao, int ms = 8000);
    // Acts on the next modal window once it is up, as the operator does on a window that opened:
    // `passos` returns false while the window up is not the one it waits for.
    void naProximaJanela(const std::function<bool(QWidget *)> &passos);
    // Hangs the half on the scale with the weighing open and waits for its automatic confirmation.
    bool pesar(const Meia &m, double bruto);
    // The correction steps of the shift, each followed by what the ERP holds for the halves.
    void estornarEPesarDeNovo(const Meia &m);
    void baixarManualmente(const QList<Meia> &meias);
    void registrarAnomalia(const Meia &m);
    // F3: the half's hock label printed again on the simulated label printer (LPT1), with what
    // the printer received and what the ERP holds.
    void reimprimirEtiqueta(const Meia &m);
    void mostrarBanda(const Meia &m);
    void passo(const QString &texto);
    void verificar(bool ok, const QString &oQue);
    void lerCodigo(const QString &codigo);
    QString codigo(qlonglong id, int banda, int origem = 1) const;
    QString escalar(const QString &sql) const;
    // The half's pH as the ERP holds it once it reads `ph` (two decimals); empty when it never
    // does.
    QString phGravado(const Meia &m, double ph);

    Connection &m_conexao;
    Connection &m_outra;
    sim::StationSimulator &m_sim;
    QTextStream &m_saida;
    int m_meias;
    QString m_usuario;
    QString m_senha;
    int m_falhas = 0;
    TF_DigitacaoPHDetalhe *m_folha = nullptr;
};

} // namespace zorla
