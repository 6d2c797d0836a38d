#pragma once

#include "forms/search/TF_PesquisaGlobal5.h"

#include <optional>

class QCheckBox;

namespace zorla {

// The request of the report search dialog. Defaults are restored when the dialog is created,
// after every use and when it closes without OK.
struct TParametrosPesquisa
{
    QString Sql;
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    QString nomeCampoAtivo; // an active/inactive flag column (1 active)
    pgStyle Style = pgStyle::pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

// Search dialog for the report screens: configured through parametrosPesquisa, optionally with
// ticks (the caller's SQL then starts with a SEL column) and with the "Ativos"/"Inativos" panel
// when the query has an active flag. The query text is rebuilt from Sql at every search.
class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    // The chosen values as text (see the class comment), nullopt on Cancel.
    std::optional<QStringList> Open();

    QWidget *pnlAtivo = nullptr;
    QCheckBox *chkAtivos = nullptr;
    QCheckBox *chkInativos = nullptr;
    QWidget *pnlSelecao = nullptr; // tick buttons
    QToolButton *b_SelecionarTodos = nullptr;
    QToolButton *b_DesmarcarTodos = nullptr;
    QToolButton *b_InverterSelecao = nullptr;

    void B_LocalizaClick() override;
    bool painelAtivoVisivel() const { return m_campoAtivo.size() > 0; }

    static const QString mensagemSituacao;

protected:
    void configurarColunas() override;
    void escolherLinha() override;
    void reject() override;

private:
    void restaurarPadroes();
    void marcar(int modo);

    QString m_campoAtivo; // the flag column as the server spells it; empty without the panel
};

} // namespace zorla
