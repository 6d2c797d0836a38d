#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace zorla {

// Turns the text frames of a scale indicator into a weight and a stability flag. Three layouts:
//  - positional: weight digits at a fixed position, stability from a status character or from
//    repeated equal readings;
//  - sequence-numbered (FormaEnvioPeso = 1): a weighing counter and a blank in front of the
//    weight; a new counter value starts a new weighing;
//  - bracketed (ProtocoloCapturaPeso = 2): "[12.34]" stable, "[U12.34]" swinging, accepted only
//    on the third identical value in a row.
// The owner hands it one frame at a time and reads Peso/PesoEstavel/StringProcessada back.
// Nothing here raises: an unreadable frame keeps the previous weight. Weights are in the
// scale's unit (kg on the plant's scales). No ports, no event loop.
class TBalanca
{
public:
    TBalanca() = default;

    // One frame (a text in a variant, as the framers deliver it).
    void processarString(const QVariant &stringBalanca);
    // Appends raw characters and returns the next complete fixed-size frame, or the empty text.
    QString geraStringLeitura(const QString &str);

    int16_t PosicaoCaracterEstabilizacao() const { return FPosicaoCaracterEstabilizacao; }
    void setPosicaoCaracterEstabilizacao(int16_t v) { FPosicaoCaracterEstabilizacao = v; }
    QString CaracterPesoEstavel() const { return FCaracterPesoEstavel; }
    void setCaracterPesoEstavel(const QString &v) { FCaracterPesoEstavel = v; }
    int16_t PosicaoInicioPeso() const { return FPosicaoInicioPeso; }
    void setPosicaoInicioPeso(int16_t v) { FPosicaoInicioPeso = v; }
    int16_t TamanhoPeso() const { return FTamanhoPeso; }
    void setTamanhoPeso(int16_t v) { FTamanhoPeso = v; }
    int16_t CasasDecimaisPeso() const { return FCasasDecimaisPeso; }
    void setCasasDecimaisPeso(int16_t v) { FCasasDecimaisPeso = v; }
    int16_t UtilizaEstabilizacaoBalanca() const { return FUtilizaEstabilizacaoBalanca; }
    void setUtilizaEstabilizacaoBalanca(int16_t v) { FUtilizaEstabilizacaoBalanca = v; }
    int16_t QuantidadeVerificacoesPeso() const { return FQuantidadeVerificacoesPeso; }
    void setQuantidadeVerificacoesPeso(int16_t v) { FQuantidadeVerificacoesPeso = v; }
    double Peso() const { return FPeso; }
    bool PesoEstavel() const { return FPesoEstavel; }
    bool StringProcessada() const { return FStringProcessada; }
    void setStringProcessada(bool v) { FStringProcessada = v; }
    bool UtilizaProtocoloPrt1() const { return FUtilizaProtocoloPrt1; }
    void setUtilizaProtocoloPrt1(bool v) { FUtilizaProtocoloPrt1 = v; }
    int16_t ProtocoloCapturaPeso() const { return FProtocoloCapturaPeso; }
    void setProtocoloCapturaPeso(int16_t v) { FProtocoloCapturaPeso = v; }
    int32_t CaracterInicioString() const { return FCaracterInicioString; }
    void setCaracterInicioString(int32_t v) { FCaracterInicioString = v; }
    QDateTime UltimaLeituraBalanca() const { return FUltimaLeituraBalanca; }
    void setUltimaLeituraBalanca(const QDateTime &v) { FUltimaLeituraBalanca = v; }
    int16_t TamanhoBuffer() const { return FTamanhoBuffer; }
    void setTamanhoBuffer(int16_t v) { FTamanhoBuffer = v; }
    int16_t FormaEnvioPeso() const { return FFormaEnvioPeso; }
    void setFormaEnvioPeso(int16_t v) { FFormaEnvioPeso = v; }
    int16_t PosicaoInicioIndicadorPesagem() const { return FPosicaoInicioIndicadorPesagem; }
    void setPosicaoInicioIndicadorPesagem(int16_t v) { FPosicaoInicioIndicadorPesagem = v; }
    int16_t TamanhoIndicadorPesagem() const { return FTamanhoIndicadorPesagem; }
    void setTamanhoIndicadorPesagem(int16_t v) { FTamanhoIndicadorPesagem = v; }

    // Counters the owner may inspect (public fields of the original object).
    int32_t QuantidadeVezesPesoVerificado = 0; // frames in a row whose weight equalled the previous one
    int32_t QuantidadeChecagemPeso = 0;        // equal values in a row, bracketed confirmation
    double vSeqPesagemAnterior = 0;            // last weighing sequence number seen

private:
    double lerPesoPosicional(const QString &s);
    QString lerCaracterEstabilizacao(const QString &s) const;
    double lerSequenciaPesagem(const QString &s);
    double lerPesoColchetes(const QString &s);
    bool quadroColchetesValido(const QString &s) const;
    double fatorDecimais() const;
    void manterLeituraAnterior();

    int16_t FPosicaoCaracterEstabilizacao = 0;
    QString FCaracterPesoEstavel;
    int16_t FPosicaoInicioPeso = 0;
    int16_t FTamanhoPeso = 0;
    int16_t FCasasDecimaisPeso = 0;
    int16_t FUtilizaEstabilizacaoBalanca = 0;
    int16_t FQuantidadeVerificacoesPeso = 0;
    double FPesoAnterior = 0;         // previous frame's weight: the fallback of unreadable frames
    double FPesoAnteriorChecagem = 0; // last value of the bracketed confirmation
    double FPeso = 0;
    bool FPesoEstavel = false;
    bool FStringProcessada = false;
    bool FPesoEstavelAnterior = false;
    bool FUtilizaProtocoloPrt1 = false;
    int16_t FProtocoloCapturaPeso = 0;
    QString FStringSerial;            // raw characters kept between geraStringLeitura calls
    int32_t FCaracterInicioString = 0;
    QDateTime FUltimaLeituraBalanca;
    int16_t FTamanhoBuffer = 0;
    int16_t FFormaEnvioPeso = 0;
    int16_t FPosicaoInicioIndicadorPesagem = 0;
    int16_t FTamanhoIndicadorPesagem = 0;
};

} // namespace zorla
