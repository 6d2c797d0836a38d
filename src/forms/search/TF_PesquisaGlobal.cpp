/*
 * Runs a search over a query the caller has prepared, changing only the value of its WordSearch
 * parameter and, on a title click, its ordering. Open() runs the query, shows the dialog modally
 * and copies the chosen row before closing the query; while the dialog is up, B_LocalizaClick()
 * and DBGrid1TitleClick() close and reopen the same Query. The base class wires buttons, keys and
 * grid to these overrides, and the grid columns are configured again after each opening because
 * they are read from the open result.
 */
#include "forms/search/TF_PesquisaGlobal.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "errors/Guard.h"
#include "dialogs/Dialogs.h"
#include "dialogs/ExecucaoModal.h"

#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace zorla {

const QString TF_PesquisaGlobal::mensagemErroFiltro = QStringLiteral(QT_TRANSLATE_NOOP("zorla::TF_PesquisaGlobal", "Erro no filtro!"));

// Reuses the base dialog and adds its own radio buttons to the same panel. Hidden base controls
// still exist, so base code that reads them keeps working.
TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent) : TF_PesquisaGlobal5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    // Only the search box and the three matching modes; the column and case choices belong to
    // the newer dialogs.
    for (QWidget *w : {static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(ComboBox2),
                       static_cast<QWidget *>(RadioMaiuscula), static_cast<QWidget *>(RadioMinuscula),
                       static_cast<QWidget *>(RadioIdentico)})
        w->hide();
    // Qt makes radio buttons with the same parent exclusive, so these and the hidden case buttons
    // in Panel1 form one group.
    auto radio = [this](const char *nome, const QString &texto, const QString &dica) {
        auto *r = new QRadioButton(texto, Panel1);
        r->setObjectName(QString::fromLatin1(nome));
        r->setToolTip(dica);
        Panel1->layout()->addWidget(r);
        return r;
    };
    rbConteudo = radio("rbConteudo", tr("Conteúdo"), tr("Considera o conteúdo do campo para executar a pesquisa"));
    rbIniciado = radio("rbIniciado", tr("Iniciado por"), tr("Considera o início do campo para executar a pesquisa"));
    rbFinalizado =
        radio("rbFinalizado", tr("Finalizado por"), tr("Considera o final do campo para executar a pesquisa"));
    // As part of that group, this also unchecks RadioMaiuscula, which the base constructor had
    // checked.
    rbConteudo->setChecked(true);
}

// Positions count from 1, so GetResults(1) is Results.at(0); 0 or a position past the end gives an
// invalid QVariant.
QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    return index >= 1 && index <= Results.size() ? Results.at(index - 1) : QVariant();
}

// Clears what a previous use left behind, runs the query and waits for the user. ResultField is
// looked up by name; if it is not found the return value is invalid, yet Results is still filled.
QVariant TF_PesquisaGlobal::Open()
{
    setResult(QDialog::Rejected);
    Results.clear();
    Word_Search->clear();
    // Gives the first run a value before anything has been typed; as a LIKE pattern, % matches any
    // text.
    if (!Query->paramNames().isEmpty() && !Query->query().hasParam(QStringLiteral("WordSearch")))
        Query->setParam(QStringLiteral("WordSearch"), QStringLiteral("%"));
    Query->close();
    Query->open();
    configurarColunas();
    // showEvent() reads this to choose between the search box and the grid for the focus, so it
    // has to be set before the dialog runs.
    m_painelAtivo = WordSearch;
    Panel1->setVisible(WordSearch);
    B_Localiza->setVisible(WordSearch);
    Pesquisar1->setEnabled(WordSearch);
    B_Localiza->setEnabled(false);

    const int r = ExecucaoModal::executar(*this);
    QVariant valor;
    // Values are copied before the close below, while the rows are still there to read.
    if (r == QDialog::Accepted && Query->isActive() && Query->currentRow() >= 0) {
        for (int i = 0; i < Query->fieldCount(); ++i)
            Results << Query->valueAt(Query->currentRow(), i);
        if (Field *f = Query->findField(ResultField))
            valor = Query->valueAt(Query->currentRow(), f->index());
    }
    Query->close();
    return valor;
}

// Unlike the base version it leaves the query text alone and never accepts the dialog by itself,
// however many rows are found.
void TF_PesquisaGlobal::B_LocalizaClick()
{
    using M = TF_PesquisaGlobalSql::ModoPalavra;
    const M modo = rbIniciado->isChecked() ? M::IniciadoPor : rbFinalizado->isChecked() ? M::FinalizadoPor : M::Conteudo;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor takes the wait cursor back on each way out, including an exception from the
    // query.
    struct Restaura
    {
        ~Restaura() { QApplication::restoreOverrideCursor(); }
    } restaura;
    Query->close();
    Query->setParam(QStringLiteral("WordSearch"), TF_PesquisaGlobalSql::palavraPesquisa(Word_Search->text(), modo));
    Query->open();
    configurarColunas();
}

// Tries the new ordering on the live query and, if it fails, puts the former text back, so the
// user keeps a working list.
void TF_PesquisaGlobal::DBGrid1TitleClick(int column)
{
    if (!Query->isActive() || column < 0 || column >= Query->fieldCount())
        return;
    const QStringList anterior = Query->sql();
    // Built before the close below, because nomeReal() takes the column name from the open result.
    const QString novo = TF_PesquisaGlobalSql::ordenarPorPalavraChave(Query->query().sqlText(), nomeReal(column));
    try {
        Query->close();
        Query->setSql(novo);
        Query->open();
        configurarColunas();
    } catch (const std::exception &) {
        Dialogs::error(tr(mensagemErroFiltro.toUtf8().constData()));

        // The former text is reopened and the columns rebuilt before abortar() ends the action.
        Query->close();
        Query->setSql(anterior);
        Query->open();
        configurarColunas();
        abortar();
    }
}

} // namespace zorla
