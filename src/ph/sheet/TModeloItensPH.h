#pragma once

#include "db/DataSet.h"
#include "db/DataSetModel.h"

#include <functional>

namespace zorla {

class TConferenciaParBandas;
class TItensDigitacaoPH;

// The "Itens" grid's model, the rules of what a user may change in a half's row: the mark, the
// pH and "Conferir" go through the sheet's save rules (TItensDigitacaoPH); the pH is editable
// only where the station types pH and on halves that are not marked; a pair of halves beyond
// the company's limits is marked on both rows. A view shows it; tests edit through it as a
// grid does, without a window.
class TModeloItensPH : public DataSetModel
{
    Q_OBJECT
public:
    TModeloItensPH(TItensDigitacaoPH &itens, TConferenciaParBandas *par, QObject *parent = nullptr);

    // The station types pH (no serial meter, or none at all); unset: never.
    std::function<bool()> digitacaoPH;

    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    QString campo(const QModelIndex &index) const;

    TItensDigitacaoPH &m_itens;
    TConferenciaParBandas *m_par;
};

} // namespace zorla
