#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

namespace zorla {

class DataSet;

// The half-pair check of the pH sheet: once both halves of an animal are weighed, a weight
// difference above the company's percentage or a pH gap above its limit asks the operator to look
// at the pair. The limits are the cattle parameters diferenca_peso_bandas (percent of the mean of
// the two net weights) and diferenca_ph_bandas (pH units); a null limit turns its check off.
//
// Everything is computed from the sheet's rows (net weight, pH), so the mark of a pair is there
// again after any reload; nothing is stored.
class TConferenciaParBandas : public QObject
{
    Q_OBJECT
public:
    struct Limites
    {
        std::optional<double> pesoPercentual;
        std::optional<double> ph;
    };

    // What one pair gives: both halves weighed and at least one limit exceeded.
    struct Comparacao
    {
        bool pesoAcima = false;
        bool phAcima = false;
        double diferencaPercentual = 0; // of the mean of the two net weights
        double diferencaPH = 0;
        bool divergente() const { return pesoAcima || phAcima; }
    };

    explicit TConferenciaParBandas(DataSet &itens, QObject *parent = nullptr);

    void setLimites(const Limites &limites);
    const Limites &limites() const { return m_limites; }
    static Limites limitesDe(const QVariant &pesoPercentual, const QVariant &ph);

    // Net weights in kg (0: not weighed), pH null when not read. Weights count to the gram and
    // pH to the hundredth, so a difference exactly at a limit is not above it.
    static Comparacao comparar(double pesoA, double pesoB, const QVariant &phA, const QVariant &phB,
                               const Limites &limites);

    // Row of the other half of the row's animal; -1 when the sheet does not show it.
    int linhaDoPar(int linha) const;
    // The row's pair, as the rows hold it now.
    Comparacao compararLinha(int linha) const;
    bool divergente(int linha) const { return compararLinha(linha).divergente(); }
    // The floor message for the half just weighed (its key); empty when the pair is within the
    // limits or not complete.
    QString avisoDoItem(const QVariant &item) const;
    // The tip of a marked row.
    QString dicaLinha(int linha) const;

signals:
    // A row's values changed, so the mark of its pair's other row may change too.
    void parAlterado(int linha);

private:
    void indexar() const;
    QString descricao(int linha, int par, const Comparacao &c) const;

    DataSet &m_itens;
    Limites m_limites;
    mutable bool m_indexado = false;
    mutable QHash<qlonglong, QVector<int>> m_linhasPorAnimal;
};

} // namespace zorla
