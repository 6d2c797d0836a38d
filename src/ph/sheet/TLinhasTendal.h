#pragma once

#include "db/DataSet.h"

#include <QObject>

namespace zorla {

class LeiturasAntecipadas;
class Query;

class Connection;

// The tendal lines an operator may weigh for ("Linha Produção Tendal:") and the active tendal
// production order of the chosen line, under which every weighing is stored.
class TLinhasTendal : public QObject
{
    Q_OBJECT
public:
    explicit TLinhasTendal(Connection &conexao, QObject *parent = nullptr);

    // Q_Linha: the lines of the company permitted to the session's user; current row = chosen.
    DataSet &linhas() { return m_linhas; }

    // Reopens the lines of a company and moves to the company's default line (the first 'T' line
    // permitted to the session, lines with a running order first).
    void abrir(int codigoEmpresa);
    // abrir's two reads asked for ahead, for a show that opens the lines further on.
    void anteciparAbertura(LeiturasAntecipadas &antecipadas, int codigoEmpresa) const;
    void fechar() { m_linhas.close(); }

    // The active tendal order of the chosen line. True without checking when the lines are not
    // open. Without one: the floor message, order 0, false.
    bool buscarOPTendalAtiva();
    qlonglong idTabelaPcp() const { return m_idTabelaPcp; }

signals:
    // The order shown beside "O.P." (empty when none).
    void ordemAlterada(const QString &texto);

private:
    static void prepararLinhaPadrao(Query &padrao, int codigoEmpresa);
    Connection &m_conexao;
    DataSet m_linhas;
    qlonglong m_idTabelaPcp = 0;
};

} // namespace zorla
