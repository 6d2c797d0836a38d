#pragma once

#include <QGroupBox>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

class QPushButton;
class QRadioButton;
class QTableView;

namespace zorla {

class DataSetModel;
class TAnomaliasCarcaca;
class TItensDigitacaoPH;

// The pH sheet's anomaly group ("Desclassificação"): the current half's anomalies (read-only,
// the row picked is the one "Excluir Anomalia" removes), the control point ("Câmara" or "PH") and
// "Incluir Anomalia" / "Excluir Anomalia". The rules and the statements are TAnomaliasCarcaca's;
// the group shows its list and runs its two actions.
class TGrupoAnomalias : public QGroupBox
{
    Q_OBJECT
public:
    TGrupoAnomalias(TAnomaliasCarcaca &anomalias, TItensDigitacaoPH &itens, QWidget *parent);

    // The reason choice of "Incluir Anomalia" (a fresh TF_PesquisaMultiplaSelecao on the reasons
    // statement and its parameter values): the chosen reason codes, or nullopt on Cancel.
    std::function<std::optional<QStringList>(const QString &sql, const QVariantMap &parametros)> escolherMotivos;

    void btnIncluirAnomaliaClick();
    void btnExcluirAnomaliaClick();
    // "Incluir Anomalia" needs a current half, "Excluir Anomalia" a current anomaly.
    void atualizarBotoes();

    QTableView *grdAnomalias = nullptr;
    DataSetModel *modeloAnomalias = nullptr;
    QPushButton *btnIncluirAnomalia = nullptr;
    QPushButton *btnExcluirAnomalia = nullptr;
    QRadioButton *rbCamara = nullptr;
    QRadioButton *rbPH = nullptr;

signals:
    // The last anomaly was removed with the focus on "Excluir Anomalia", now disabled: the sheet
    // hands the focus on to where the user goes on.
    void focoLiberado();

private:
    TAnomaliasCarcaca &m_anomalias;
    TItensDigitacaoPH &m_itens;
};

} // namespace zorla
