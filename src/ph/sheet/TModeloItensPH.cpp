/*
 * Shows the halves in a grid and turns each edit into a change of the data set followed by the
 * save rules of TItensDigitacaoPH. flags decides what may be edited and setData asks it again, so
 * an edit made without a view meets the same rules. Colour and tooltip of a row come from the pair
 * check, which also signals when a row must be repainted.
 */
#include "ph/sheet/TModeloItensPH.h"

#include "ph/sheet/TConferenciaParBandas.h"
#include "ph/sheet/TItensDigitacaoPH.h"

#include "db/DataSet.h"
#include "errors/Guard.h"

#include <QColor>
#include <QLocale>

namespace zorla {

TModeloItensPH::TModeloItensPH(TItensDigitacaoPH &itens, TConferenciaParBandas *par, QObject *parent)
    : DataSetModel(&itens.itens(), parent), m_itens(itens), m_par(par)
{
    // A weighed half changes the mark of its pair's other row as well.
    connect(par, &TConferenciaParBandas::parAlterado, this, [this](int linha) {
        // A row past the end has no valid index to announce, so it is passed over.
        if (linha < rowCount())
            emit dataChanged(index(linha, 0), index(linha, columnCount() - 1), {Qt::BackgroundRole, Qt::ToolTipRole});
    });
}

// Upper-cased because the callers compare with upper-case names, whatever case the column was set
// up with.
QString TModeloItensPH::campo(const QModelIndex &index) const
{
    return columns().at(index.column()).field.toUpper();
}

QVariant TModeloItensPH::data(const QModelIndex &index, int role) const
{
    if (index.isValid() && (role == Qt::BackgroundRole || role == Qt::ToolTipRole)) {
        // One text decides both roles, so a coloured row always has a tooltip that says why. An
        // empty text leaves the row to the base model.
        const QString dica = m_par->dicaLinha(index.row());
        if (!dica.isEmpty())
            return role == Qt::BackgroundRole ? QVariant(QColor(0xff, 0xc8, 0x78)) : QVariant(dica);
    }
    return DataSetModel::data(index, role);
}

Qt::ItemFlags TModeloItensPH::flags(const QModelIndex &index) const
{
    Qt::ItemFlags fl = DataSetModel::flags(index);
    if (!index.isValid())
        return fl;
    if (campo(index) == QLatin1String("VALOR_PH")) {
        const DataSet &ds = m_itens.itens();
        Field *sel = ds.findField(QStringLiteral("SELECIONADO"));
        // A data set without the SELECIONADO field counts as not marked, which leaves the decision
        // to digitacaoPH alone.
        const bool marcado = sel && ds.valueAt(index.row(), sel->index()).toInt() == 1;
        if (!(digitacaoPH && digitacaoPH()) || marcado)
            fl &= ~Qt::ItemIsEditable;
    }
    return fl;
}

bool TModeloItensPH::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const QString c = campo(index);
    // Set only from the result of a save, so work that is cut short reports the edit as not made.
    bool feito = false;
    guarded([&] {
        DataSet &ds = m_itens.itens();
        // Edits go to the data set's current row, not to the index given. The row being left is
        // posted before the move, so that its pending changes are handled while it is still
        // current.
        if (ds.currentRow() != index.row()) {
            m_itens.postar();
            ds.setCurrentRow(index.row());
        }
        if (c == QLatin1String("SELECIONADO") && role == Qt::CheckStateRole) {
            m_itens.SelecionandoRegistro = true;
            ds.edit();
            ds.setValue(QStringLiteral("SELECIONADO"), value.toInt() == Qt::Checked ? 1 : 0);
            feito = m_itens.postar();
        } else if (c == QLatin1String("CONFERIR_PESAGEM") && role == Qt::CheckStateRole) {
            feito = m_itens.alterarConferir(value.toInt() == Qt::Checked ? 1 : 0);
        } else if (c == QLatin1String("VALOR_PH") && role == Qt::EditRole) {
            // Typed text is read in the station's locale first and in the C locale if that fails:
            // with a decimal comma, "5,8" gives 5.8. Empty text becomes null, which clears the pH
            // instead of storing 0. A value that is not text is passed on as it is.
            QVariant ph = value;
            if (value.typeId() == QMetaType::QString) {
                const QString t = value.toString().trimmed();
                bool ok = false;
                const double v = QLocale().toDouble(t, &ok);
                ph = t.isEmpty() ? QVariant() : ok ? QVariant(v) : QVariant(QLocale::c().toDouble(t));
            }
            ds.edit();
            ds.setValue(QStringLiteral("VALOR_PH"), ph);
            feito = m_itens.postar();
        } else {
            feito = DataSetModel::setData(index, value, role);
        }
    });
    return feito;
}

} // namespace zorla
