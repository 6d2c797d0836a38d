#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

namespace zorla {

class Connection;
class Query;

enum TParidadePeriferico { ppNenhum, ppPar, ppImpar, ppMarca, ppEspaco };
enum TControleFluxo { cfNenhum, cfHardware, cfSoftware };

// The station's peripherals as configured in the ERP (header per company and station, scale
// item, scale model): scale, readers, pH meter, label printers, classification device.
// A plain value record, copied whole; it owns its texts. Loaded by carregarParametrizacaoPeriferico.
// Weights/lengths are characters of the device frames; positions are 1-based.
struct TParametrizacaoPeriferico
{
    bool Parametrizado = false;              // a configuration row was found
    bool ArmazenaBuffer = false;
    QString Balanca;                         // scale model name
    QString TipoRotinaBalanca;               // scale routine code ("G" without a model)
    QString PortaComunicacao;                // scale port, e.g. COM3
    int32_t TempoEspera = 0;                 // ms to wait before parsing each scale frame
    QString CaracterEstab;                   // stable-weight character
    QString CaracterOsc;                     // zeroed-scale character
    QString MascaraStringPeso;
    int32_t UtilizaEstabilizacaoBalanca = 1; // 1: stability by character; 0: by repetition
    int32_t UtilizaEstabilizacaoBalancao = 1;
    int32_t TamanhoBuffer = 0;               // fixed frame size, 0 for none
    int32_t TamanhoString = 0;               // characters of the weight field
    int32_t NumeroDecimais = 0;
    int32_t CaracterInicio = 0;              // code of the frame's start character, 0 for none
    int32_t CaracterFim = 0;                 // code of the frame's end character, 0 for none
    int32_t PosicoesInicioPeso = 0;
    int32_t PosicoesInicioEstab = 0;
    int32_t QuantidadeVerificacaoPeso = 0;
    double VariacaoVerificacaoPeso = 0;
    int32_t BitsSegundos = 0;                // scale baud rate
    int32_t BitsDados = 0;
    double BitsParada = 0;                   // 1, 1.5 or 2
    TParidadePeriferico Paridade = ppNenhum;
    TControleFluxo ControleFluxo = cfNenhum;
    int32_t IntervaloPeso = 0;
    QString PortaComunicacaoLeitor;
    QString TipoLeitor;                      // "S": serial reader; else typed / wedge
    QString StringInicioLeitor;
    QString StringFimLeitor;
    int32_t BitsSegundosLeitor = 0;
    int32_t BitsDadosLeitor = 0;
    double BitsParadaLeitor = 0;
    TParidadePeriferico ParidadeLeitor = ppNenhum;
    TControleFluxo ControleFluxoLeitor = cfNenhum;
    int32_t EnviarFeedBackLeitorSerial = 0;
    int32_t FormaEnvioPeso = 0;              // 1: frames carry a weighing sequence number
    int32_t PosicaoInicioIndicadorPesagem = 0;
    int32_t TamanhoIndicadorPesagem = 0;
    int32_t AtivaLeitor2 = 0;
    QString PortaComunicacaoLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    int32_t BitsSegundosLeitor2 = 0;
    int32_t BitsDadosLeitor2 = 0;
    double BitsParadaLeitor2 = 0;
    TParidadePeriferico ParidadeLeitor2 = ppNenhum;
    TControleFluxo ControleFluxoLeitor2 = cfNenhum;
    int32_t EnviarFeedBackLeitorSerial2 = 0;
    QString PortaComunicacaoLeitorPH;
    QString TipoLeitorPH;                    // "S": serial pH meter
    int32_t BitsSegundosLeitorPH = 0;
    int32_t BitsDadosLeitorPH = 0;
    double BitsParadaLeitorPH = 0;
    TParidadePeriferico ParidadeLeitorPH = ppNenhum;
    TControleFluxo ControleFluxoLeitorPH = cfNenhum;
    int32_t TerminalPossuiLeitorPH = 0;      // 1: the station has a pH meter
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    int32_t TamanhoMedicaoPH = 0;
    int32_t PosicaoInicioMedicaoPH = 0;
    int32_t NumeroDecimaisMedicaoPH = 0;
    bool UsaSpoolImpressaoEtiqueta = false;
    int32_t TerminalSemPortaSerial = 0;      // non-zero: no serial devices at all
    int32_t utilizaRFID = 0;
    bool EquipClasConfirmacaoAuto = false;
    QString EquipClasCarcIniStr;
    QString EquipClasCarcFimStr;
    QString EquipClasPortaComunicacao;
    int32_t EquipClasBitsSegundos = 0;
    int32_t EquipClasBitsDados = 0;
    double EquipClasBitsParada = 0;
    TParidadePeriferico EquipClasParidade = ppNenhum;
    TControleFluxo EquipClasControleFluxo = cfNenhum;
    int16_t PosicaoInicialToucinho = 0;
    int16_t TamanhoToucinho = 0;
    int16_t PosicaoInicialLombo = 0;
    int16_t TamanhoLombo = 0;
    int16_t PosicaoCarneMagra = 0;
    int16_t TamanhoCarneMagra = 0;
    int16_t ComandoLeituraPrix = 0;
    int16_t protocoloBalancaPrix = 0;
    int16_t trocarProdBalancaZerada = 0;
    int16_t protocoloCapturaPeso = 0;        // 2: bracketed scale frames
    QString portaImpressora1;
    QString portaImpressora2;
    QString balancaComunicacao;              // "S" serial, "I" TCP client
    QString balancaIP;
    // The column holds 0..65535; the record keeps the original 16-bit signed field, so ports
    // above 32767 read negative here. Use balancaPortaTcp() for the real port number.
    int16_t balancaIpPorta = 0;
    int16_t terminalDIF = 0;
    int16_t detectar_porta_serial = 0;       // 1: search for the scale's port
    QVariant id_parametro_balanca_item = 0;
    QVariant id_parametro_balanca = 0;

    quint16 balancaPortaTcp() const { return static_cast<quint16>(balancaIpPorta); }
};

// Text rules of the parameter columns (upper-cased first): "NENHUM", "PAR", "ÍMPAR", "MARCA";
// anything else, empty included, is ppEspaco. Flow: "NENHUM", "HARDWARE", "SOFTWARE"; anything
// else is cfNenhum.
TParidadePeriferico paridadeDeTexto(const QString &texto);
TControleFluxo controleFluxoDeTexto(const QString &texto);

// The station's device parameters for a company and station name (obterNomeTerminal).
// idItemBalanca 0 picks the station's default scale item (a null PADRAO counts as default), any
// other value that item of this station. Not configured: the initial record, Parametrizado false.
// Database errors propagate (DbError). `conexao` defaults to the module's "Data_Base".
TParametrizacaoPeriferico carregarParametrizacaoPeriferico(int codigoEmpresa, const QString &nomeEstacao,
                                                           int idItemBalanca, Connection *conexao = nullptr);
TParametrizacaoPeriferico carregarParametrizacaoPeriferico(int codigoEmpresa, const QString &nomeEstacao,
                                                           Connection *conexao = nullptr);
// Its read, for an action that asks for it ahead (LeiturasAntecipadas).
void prepararParametrizacaoPeriferico(Query &q, int codigoEmpresa, const QString &nomeEstacao, int idItemBalanca);

} // namespace zorla
