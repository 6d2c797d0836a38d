#pragma once

#include <QByteArray>
#include <QString>
#include <QTextStream>

#include <functional>

namespace zorla {
class Connection;
class TF_DigitacaoPHDetalhe;
namespace sim {
class StationSimulator;
}

// The scripted shift: what an operator does at the station, step by step, with the devices
// simulated. Every step waits for what the station shows, never for a fixed time alone.
class Roteiro
{
public:
    Roteiro(Connection &conexao, Connection &outraEstacao, sim::StationSimulator &simulador, QTextStream &saida,
            int meias);

    // Runs on the open sheet and closes it at the end. False when a step did not happen.
    bool executar(TF_DigitacaoPHDetalhe &folha);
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
    int m_falhas = 0;
    TF_DigitacaoPHDetalhe *m_folha = nullptr;
};

} // namespace zorla
