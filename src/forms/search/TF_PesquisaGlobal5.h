#pragma once

#include "forms/search/TF_PesquisaGlobalSql.h"

#include <QDialog>
#include <QHash>
#include <QVariant>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;

namespace zorla {

class BarraFerramentas;
class DataSet;
class DataSetModel;

// The search dialog: wraps the caller's query, narrows it with one condition typed in the search
// panel, orders it by a title click, and returns one column of the chosen row. The module keeps
// one instance (created at load); the other search dialogs are variants of it.
//
// A search that finds exactly one row chooses it at once; two or more end the user's action
// quietly (silent abort) on the first row. Typed values reach the query text only as literals.
class TF_PesquisaGlobal5 : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // Value of column ResultField (from 1) of the chosen row, or a null QVariant on Cancel.
    // DefaultField and DefaultOperator (from 1) preselect the column and the operator; OrderField
    // orders the rows at start. An invalid SQL fails here, before the dialog shows.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString &OrderField = QString());

    // Titles in the operator's language for the query's columns, by the name the server gives
    // them (the caller's aliases): the grid and the field chooser show these, the search still
    // names the column itself. A column without one shows its own name. Set before Open.
    void setTitulos(const QHash<QString, QString> &titulos) { m_titulos = titulos; }
    // The title shown for the query's column of that name.
    QString titulo(const QString &nome) const { return m_titulos.value(nome, nome); }

    // --- Widgets ----------------------------------------------------------------------------
    QToolButton *B_OK = nullptr;
    QToolButton *B_Cancela = nullptr;
    QToolButton *B_Localiza = nullptr;
    QToolButton *B_Tabela = nullptr;
    QWidget *Panel1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QLineEdit *Word_Search = nullptr;
    QRadioButton *RadioMaiuscula = nullptr;
    QRadioButton *RadioMinuscula = nullptr;
    QRadioButton *RadioIdentico = nullptr;
    QTableView *DBGrid1 = nullptr;
    DataSet *Query = nullptr;
    DataSetModel *DS_Query = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Pesquisar1 = nullptr;
    QAction *OK1 = nullptr;
    QAction *Cancela1 = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QAction *Localizar1 = nullptr;

    // --- Operations -------------------------------------------------------------------------
    // The search (button, F3, menu, Enter in the search box).
    virtual void B_LocalizaClick();
    // Title click: ascending by the column, the search condition kept.
    virtual void DBGrid1TitleClick(int column);
    void OKClick();
    void CancelaClick();

    // Names of the query's columns as the server spells them, in query order.
    QStringList nomesColunas() const;
    TF_PesquisaGlobalSql::Caixa caixa() const;
    // How the grid shows the query's column of that name (text when there is none).
    TF_PesquisaGlobalSql::Tipo tipoColuna(const QString &nome) const;
    // The search line for what the panel holds.
    QString condicaoPainel() const;

protected:
    // Operator list of this variant.
    virtual QStringList operadores() const;
    // The drop-down shows each operator in the module's language and keeps the operator itself
    // as the item's data, which the condition is built from.
    void preencherOperadores();

    // Whether a search that finds one row chooses it.
    virtual bool escolheLinhaUnica() const { return true; }
    // The text of the next search, given the new condition line.
    virtual QStringList textoPesquisa(const QString &linhaCondicao);
    // Grid columns for the open query (the ROWID column hidden).
    virtual void configurarColunas();
    // Enter in the grid, double click.
    virtual void escolherLinha();
    // Every shown column as wide as its widest text (title included), so no name is cut: the
    // dialog grows to show them side by side, up to the screen's width; past that the grid
    // scrolls sideways. The dialog never gets narrower than its own width at creation, nor than
    // the width it has on screen.
    void ajustarLarguras();

    void abrirConsulta(const QStringList &texto);
    void prepararPainel(int DefaultField, int DefaultOperator, pgStyle Style);
    // The field chooser: each column's title shown, its name kept as the item's data.
    void preencherCampos();
    // Removes ROWID (any letter case) from the column list.
    virtual void removerRowid();
    QString nomeReal(int fieldIndex) const;
    // Runs the search from Enter in the search box: the grid gets the focus unless the search
    // ended the action.
    void localizarPelaCaixa();

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    BarraFerramentas *m_barra = nullptr;
    bool m_painelAtivo = false;
    int m_larguraInicial = 0;
    QHash<QString, QString> m_titulos;
};

} // namespace zorla
