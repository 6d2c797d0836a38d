/*
 * Finds the two halves of an animal among the sheet's rows and judges whether their weights or pH
 * values lie too far apart. A map from animal key to row numbers is built when a lookup needs it
 * and dropped when rows are reloaded, inserted or removed. A row leads through that map to its
 * partner, both rows' values go to one static comparison, and its result becomes the text for the
 * operator. With no limit set, rows are not compared at all.
 */
#include "ph/sheet/TConferenciaParBandas.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QLocale>

#include <cmath>

namespace zorla {

namespace {

const QString kAnimal = QStringLiteral("ID_REGISTRO_ABATE");
const QString kBanda = QStringLiteral("BANDA");
const QString kPeso = QStringLiteral("PESO_LIQUIDO");
const QString kPH = QStringLiteral("VALOR_PH");
const QString kItem = QStringLiteral("ID_HIST_ABERTURA_CAMARA_ITEM");
const QString kRotulo = QStringLiteral("LOTE_SEQ_BANDA");

// Whole hundredths make comparisons exact: 5.80 and 6.00 become 580 and 600, a gap of 20 that
// equals a limit of 0.20, whereas the same subtraction in doubles comes out slightly above 0.2.
qint64 emCentesimos(double v)
{
    return qint64(std::llround(v * 100.0));
}

// A column the data set lacks gives an invalid value, which counts as weight 0 or as pH not read,
// so the pair is not judged on it.
QVariant celula(const DataSet &ds, int linha, const QString &campo)
{
    const Field *f = ds.findField(campo);
    return f ? ds.valueAt(linha, f->index()) : QVariant();
}

} // namespace

TConferenciaParBandas::TConferenciaParBandas(DataSet &itens, QObject *parent)
    : QObject(parent), m_itens(itens)
{
    auto reindexar = [this] {
        m_indexado = false;
        m_linhasPorAnimal.clear();
    };
    connect(&m_itens, &DataSet::reset, this, reindexar);
    connect(&m_itens, &DataSet::rowInserted, this, reindexar);
    connect(&m_itens, &DataSet::rowRemoved, this, reindexar);
    connect(&m_itens, &DataSet::rowChanged, this, [this](int linha) {
        const int par = linhaDoPar(linha);
        if (par >= 0)
            emit parAlterado(par);
    });
}

void TConferenciaParBandas::setLimites(const Limites &limites)
{
    m_limites = limites;
}

// A null parameter leaves its limit unset, which is not the same as 0: with a weight limit of 0, a
// difference of one gram already counts as above.
TConferenciaParBandas::Limites TConferenciaParBandas::limitesDe(const QVariant &pesoPercentual, const QVariant &ph)
{
    Limites l;
    if (!pesoPercentual.isNull() && pesoPercentual.isValid())
        l.pesoPercentual = pesoPercentual.toDouble();
    if (!ph.isNull() && ph.isValid())
        l.ph = ph.toDouble();
    return l;
}

TConferenciaParBandas::Comparacao TConferenciaParBandas::comparar(double pesoA, double pesoB, const QVariant &phA,
                                                                  const QVariant &phB, const Limites &limites)
{
    Comparacao c;
    const qint64 ga = std::llround(pesoA * 1000.0);
    const qint64 gb = std::llround(pesoB * 1000.0);
    // A pair is judged once both halves are weighed.
    if (ga <= 0 || gb <= 0)
        return c;
    const qint64 dif = std::llabs(ga - gb);
    // The mean is half the sum, hence the factor 200. For 100 kg and 105 kg, dif is 5000 and the
    // sum 205000, about 4.88 percent. A limit of 4.87 compares 100000000 with 487 * 205000 =
    // 99835000 and flags the pair; 4.88 gives 100040000 and does not.
    c.diferencaPercentual = double(dif) * 200.0 / double(ga + gb);
    // dif / mean * 100 > limit, in whole grams and hundredths of a percent
    if (limites.pesoPercentual)
        c.pesoAcima = dif * 20000 > emCentesimos(*limites.pesoPercentual) * (ga + gb);
    if (!phA.isNull() && phA.isValid() && !phB.isNull() && phB.isValid()) {
        const qint64 gap = std::llabs(emCentesimos(phA.toDouble()) - emCentesimos(phB.toDouble()));
        c.diferencaPH = double(gap) / 100.0;
        if (limites.ph)
            c.phAcima = gap > emCentesimos(*limites.ph);
    }
    return c;
}

void TConferenciaParBandas::indexar() const
{
    if (m_indexado)
        return;
    m_linhasPorAnimal.clear();
    const Field *fa = m_itens.isActive() ? m_itens.findField(kAnimal) : nullptr;
    if (fa) {
        for (int i = 0; i < m_itens.recordCount(); ++i)
            m_linhasPorAnimal[m_itens.valueAt(i, fa->index()).toLongLong()].append(i);
    }
    m_indexado = true;
}

int TConferenciaParBandas::linhaDoPar(int linha) const
{
    if (!m_itens.isActive() || linha < 0 || linha >= m_itens.recordCount())
        return -1;
    indexar();
    const qlonglong animal = celula(m_itens, linha, kAnimal).toLongLong();
    const int banda = celula(m_itens, linha, kBanda).toInt();
    // Another row with the same half number is passed over; the first row in sheet order with a
    // different one is the partner.
    for (int outra : m_linhasPorAnimal.value(animal))
        if (outra != linha && outra < m_itens.recordCount() && celula(m_itens, outra, kBanda).toInt() != banda)
            return outra;
    return -1;
}

TConferenciaParBandas::Comparacao TConferenciaParBandas::compararLinha(int linha) const
{
    if (!m_limites.pesoPercentual && !m_limites.ph)
        return {};
    const int par = linhaDoPar(linha);
    if (par < 0)
        return {};
    return comparar(celula(m_itens, linha, kPeso).toDouble(), celula(m_itens, par, kPeso).toDouble(),
                    celula(m_itens, linha, kPH), celula(m_itens, par, kPH), m_limites);
}

QString TConferenciaParBandas::descricao(int linha, int par, const Comparacao &c) const
{
    QLocale local;
    local.setNumberOptions(local.numberOptions() | QLocale::OmitGroupSeparator);
    // Half 1 first, whichever was weighed last.
    int a = linha, b = par;
    if (celula(m_itens, a, kBanda).toInt() > celula(m_itens, b, kBanda).toInt())
        std::swap(a, b);
    QStringList partes;
    if (c.pesoAcima)
        partes << tr("peso %1 kg x %2 kg (diferença de %3%, limite %4%)")
                      .arg(local.toString(celula(m_itens, a, kPeso).toDouble(), 'f', 3),
                           local.toString(celula(m_itens, b, kPeso).toDouble(), 'f', 3),
                           local.toString(c.diferencaPercentual, 'f', 2),
                           local.toString(m_limites.pesoPercentual.value_or(0), 'f', 2));
    if (c.phAcima)
        partes << tr("pH %1 x %2 (diferença de %3, limite %4)")
                      .arg(local.toString(celula(m_itens, a, kPH).toDouble(), 'f', 2),
                           local.toString(celula(m_itens, b, kPH).toDouble(), 'f', 2),
                           local.toString(c.diferencaPH, 'f', 2), local.toString(m_limites.ph.value_or(0), 'f', 2));
    // The multi-argument form fills all places in one pass, so percent signs inside the joined
    // parts are not mistaken for place markers.
    return tr("Bandas %1 e %2: %3.")
        .arg(celula(m_itens, a, kRotulo).toString().trimmed(), celula(m_itens, b, kRotulo).toString().trimmed(),
             partes.join(QStringLiteral("; ")));
}

QString TConferenciaParBandas::avisoDoItem(const QVariant &item) const
{
    const Field *fi = m_itens.isActive() ? m_itens.findField(kItem) : nullptr;
    if (!fi)
        return QString();
    for (int i = 0; i < m_itens.recordCount(); ++i) {
        if (m_itens.valueAt(i, fi->index()).toLongLong() != item.toLongLong())
            continue;
        // The first row holding the key decides alone. A divergent result means a partner was
        // found, so the row looked up again for the description is not -1.
        const Comparacao c = compararLinha(i);
        if (!c.divergente())
            return QString();
        return tr("Verifique o par de bandas! ") + descricao(i, linhaDoPar(i), c);
    }
    return QString();
}

QString TConferenciaParBandas::dicaLinha(int linha) const
{
    const Comparacao c = compararLinha(linha);
    return c.divergente() ? descricao(linha, linhaDoPar(linha), c) : QString();
}

} // namespace zorla
