/*
 * Turns the text sent by a scale indicator into a weight, a stable flag and a flag telling whether
 * the frame counted. geraStringLeitura collects incoming text and cuts frames of fixed length;
 * processarString takes one frame and reads it by character positions or as a bracketed value. The
 * caller carries frames from one to the other. Each reading is compared with the previous ones
 * kept in the object, so frames must be passed in the order they arrived. A field that cannot be
 * read yields the previous weight instead of an error.
 */
#include "devices/TBalanca.h"

#include "devices/ConversaoTexto.h"

#include <cmath>

namespace zorla {

namespace {

using T = ConversaoTexto;

// Positions count in the frame without its line breaks.
QString semQuebras(const QString &s)
{
    if (!s.contains(QLatin1Char('\r')) && !s.contains(QLatin1Char('\n')))
        return s;
    QString r = s;
    r.remove(QLatin1Char('\r'));
    r.remove(QLatin1Char('\n'));
    return r;
}

// Counters wrap like the indicator firmware's, never trap.
int32_t mais1(int32_t v)
{
    // Signed overflow is undefined in C++, so the sum is done unsigned: 2147483647 becomes
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(v) + 1u);
}

// Longest raw tail kept between calls; older characters cannot start a frame any more.
constexpr qsizetype kMaximoAcumulado = 200;

} // namespace

void TBalanca::manterLeituraAnterior()
{
    FPeso = FPesoAnterior;
    FPesoEstavel = FPesoEstavelAnterior;
}

double TBalanca::fatorDecimais() const
{
    return std::pow(10.0, FCasasDecimaisPeso);
}

void TBalanca::processarString(const QVariant &stringBalanca)
{
    FStringProcessada = false;
    QString s = stringBalanca.toString();

    if (FTamanhoBuffer > 0) {
        // With a size of 10, a frame of 12 characters is cut to 10, while one of 9 is refused and
        // the last reading stands. A size of 0 turns the check off.
        if (s.size() > FTamanhoBuffer) {
            s.truncate(FTamanhoBuffer);
        } else if (s.size() < FTamanhoBuffer) {
            manterLeituraAnterior();
            return;
        }
    }

    if (FFormaEnvioPeso == 1) {
        // Must run before lerPesoPosicional, because it also sets FPosicaoInicioPeso, where the
        // weight is then read.
        const double seq = lerSequenciaPesagem(s);
        if (seq != vSeqPesagemAnterior) {
            // A new weighing: report an empty, stable scale once so the owner re-arms.
            FPesoAnterior = FPeso;
            FPesoEstavel = true;
            FPeso = 0;
            QuantidadeVezesPesoVerificado = 0;
            FStringProcessada = true;
            vSeqPesagemAnterior = seq;
            // The weight in this frame is not read; the next frame with the same number supplies
            // it.
            return;
        }
    }

    const bool colchetes = FProtocoloCapturaPeso == 2;
    if (colchetes) {
        if (!quadroColchetesValido(s)) {
            manterLeituraAnterior();
            return;
        }
        FStringProcessada = true;
    }

    try {
        if (colchetes) {
            FPeso = lerPesoColchetes(s);
        } else {
            FPeso = lerPesoPosicional(s);
            // With FQuantidadeVerificacoesPeso at 3 and no stability character in use, a new
            // weight starts the count at 0 and becomes stable on its fourth equal frame.
            if (FPeso == FPesoAnterior)
                QuantidadeVezesPesoVerificado = mais1(QuantidadeVezesPesoVerificado);
            else
                QuantidadeVezesPesoVerificado = 0;

            if (FFormaEnvioPeso == 1)
                FPesoEstavel = true;
            else if (FUtilizaEstabilizacaoBalanca == 1 && lerCaracterEstabilizacao(s) == FCaracterPesoEstavel)
                FPesoEstavel = true;
            else if (FUtilizaEstabilizacaoBalanca == 0 && QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso)
                FPesoEstavel = true;
            else
                FPesoEstavel = false;
            // Overrides the chain above, where a required count of 0 would make every frame
            // stable. The Prt1 test comes last and so wins over both.
            if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
                FPesoEstavel = false;
            if (FUtilizaProtocoloPrt1)
                FPesoEstavel = true;

            // Saved only after the comparison above; saved earlier, every weight would equal its
            // predecessor.
            FPesoAnterior = FPeso;
            FPesoEstavelAnterior = FPesoEstavel;
        }

        if (colchetes) {
            // A bracketed value counts only on its third identical frame in a row, stable or not.
            if (FPeso == FPesoAnteriorChecagem)
                QuantidadeChecagemPeso = mais1(QuantidadeChecagemPeso);
            else
                QuantidadeChecagemPeso = 0;
            FPesoAnteriorChecagem = FPeso;
            if (QuantidadeChecagemPeso < 2) {
                // Until the third equal frame the weight in force is put back. Starting from 0,
                // three frames of 500 give 0, 0 and then 500.
                FPeso = FPesoAnterior;
                FPesoEstavelAnterior = FPesoEstavel;
                FStringProcessada = false;
            } else {
                FStringProcessada = true;
            }
        } else {
            FStringProcessada = true;
        }
    } catch (...) {
        manterLeituraAnterior();
    }
}

// Allows at most one of each bracket, one point and one U, which must come first once the brackets
// are gone: "[U12.5]" passes, "[12U5]" does not. A frame without brackets passes too.
bool TBalanca::quadroColchetesValido(const QString &s) const
{
    QString t = s;
    T::removerPrimeiro(t, QLatin1Char('['));
    T::removerPrimeiro(t, QLatin1Char(']'));
    if (t.contains(QLatin1Char('[')) || t.contains(QLatin1Char(']')))
        return false;
    T::removerPrimeiro(t, QLatin1Char('.'));
    if (t.contains(QLatin1Char('.')))
        return false;
    if (t.indexOf(QLatin1Char('U'), 1) >= 0)
        return false;
    T::removerPrimeiro(t, QLatin1Char('U'));
    return !t.contains(QLatin1Char('U'));
}

double TBalanca::lerPesoPosicional(const QString &s)
{
    QString w = T::copiar(semQuebras(s), FPosicaoInicioPeso, FTamanhoPeso);
    // Separators are dropped and the configured decimals set the scale: with two decimals, "12,50"
    // and "01250" become 1250 and 1250 / 100 = 12.5.
    T::removerPrimeiro(w, QLatin1Char(','));
    T::removerPrimeiro(w, QLatin1Char('.'));
    QString check = w;
    T::removerPrimeiro(check, QLatin1Char('.'));
    check.remove(QLatin1Char(' '));
    // Digits, blanks, one comma and up to two points pass; a sign or a letter rejects the field.
    if (T::extrairDigitos(w) != check)
        return FPesoAnterior;
    const auto v = T::paraNumero(w);
    const double fator = fatorDecimais();
    if (!v || fator == 0)
        return FPesoAnterior;
    const double r = *v / fator;
    return std::isfinite(r) ? r : FPesoAnterior;
}

QString TBalanca::lerCaracterEstabilizacao(const QString &s) const
{
    return T::copiar(semQuebras(s), FPosicaoCaracterEstabilizacao, 1);
}

double TBalanca::lerSequenciaPesagem(const QString &s)
{
    const QString limpa = semQuebras(s);
    const QString t = T::copiar(limpa, FPosicaoInicioIndicadorPesagem, int(limpa.size()) + 1);
    // The number runs up to its closing blank, and the weight starts right after it.
    FTamanhoIndicadorPesagem = static_cast<int16_t>(t.indexOf(QLatin1Char(' ')) + 1);
    FPosicaoInicioPeso = static_cast<int16_t>(int(FPosicaoInicioIndicadorPesagem) + int(FTamanhoIndicadorPesagem));

    QString seq = T::copiar(limpa, FPosicaoInicioIndicadorPesagem, FTamanhoIndicadorPesagem);
    T::removerPrimeiro(seq, QLatin1Char(','));
    T::removerPrimeiro(seq, QLatin1Char('.'));
    QString check = seq;
    T::removerPrimeiro(check, QLatin1Char('.'));
    check.remove(QLatin1Char(' '));
    // Returning the old number makes processarString see no new weighing in an unreadable field.
    if (T::extrairDigitos(seq) != check)
        return vSeqPesagemAnterior;
    const auto v = T::paraNumero(seq);
    return v ? *v : vSeqPesagemAnterior;
}

double TBalanca::lerPesoColchetes(const QString &s)
{
    QString t = semQuebras(s);
    T::removerPrimeiro(t, QLatin1Char('['));
    T::removerPrimeiro(t, QLatin1Char(']'));
    // Here the point is a real decimal mark, so fatorDecimais is not applied.
    t.replace(QLatin1Char('.'), T::separadorDecimal());

    const QChar primeiro = t.isEmpty() ? QChar() : t.at(0);
    // A leading digit or minus means stable; a U, or an empty frame, means unstable. The count
    // checks below can only withdraw the flag, not grant it.
    FPesoEstavel = (primeiro >= QLatin1Char('0') && primeiro <= QLatin1Char('9')) || primeiro == QLatin1Char('-');
    if (primeiro == QLatin1Char('U'))
        t.remove(0, 1);

    const auto x = T::paraNumero(t);
    if (!x)
        return FPesoAnterior;
    if (*x == FPesoAnterior)
        QuantidadeVezesPesoVerificado = mais1(QuantidadeVezesPesoVerificado);
    else
        QuantidadeVezesPesoVerificado = 0;
    if (FUtilizaEstabilizacaoBalanca == 0 && QuantidadeVezesPesoVerificado < FQuantidadeVerificacoesPeso)
        FPesoEstavel = false;
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        FPesoEstavel = false;
    // FPeso still holds the weight in force before this frame; processarString falls back to it
    // while the repeats are awaited.
    FPesoAnterior = FPeso;
    return *x;
}

QString TBalanca::geraStringLeitura(const QString &str)
{
    try {
        const int tamanho = FTamanhoBuffer != 0 ? FTamanhoBuffer : 25;
        FStringSerial += str;
        // The length excludes the start character, so a full frame needs one more. With 25, a
        // start character and 24 others get past this test but stay stored until the next call.
        if (FStringSerial.size() < tamanho)
            return QString();

        QString resultado;
        const qsizetype p = FStringSerial.indexOf(QChar(static_cast<char16_t>(FCaracterInicioString))) + 1;
        if (p > 0) {
            const QString quadro = T::copiar(FStringSerial, int(qMin<qsizetype>(p + 1, INT32_MAX)), tamanho);
            if (quadro.size() == tamanho) {
                resultado = quadro;
                // Also drops anything before the start character. At most one frame leaves per
                // call; the rest waits for the next.
                FStringSerial.remove(0, p + tamanho);
            } else {
                // Keep the start character and what follows it for the next call.
                FStringSerial.remove(0, p - 1);
            }
        }
        // Also without any start character: a stream that never brings one must not grow
        // the accumulator for the whole shift.
        if (FStringSerial.size() > kMaximoAcumulado)
            FStringSerial.remove(0, FStringSerial.size() - kMaximoAcumulado);
        return resultado;
    } catch (...) {
        FStringSerial.clear();
        return QString();
    }
}

} // namespace zorla
