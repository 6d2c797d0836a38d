/*
 * Reads a station's peripheral settings from the ERP tables with one joined query and copies them
 * into a plain record. The loader creates the query, has the prepare step fill in its text and
 * parameters, opens it and moves the row's columns across through a small reader struct that
 * settles nulls, rounding and ranges. Parity and flow control arrive as words and pass through the
 * two text converters. When there is no row, the record goes back with its initial values, so
 * callers tell the cases apart by Parametrizado. The prepare step is separate from the loader so
 * that the same read can also be set up without running it here.
 */
#include "devices/TParametrizacaoPeriferico.h"

#include "db/Connection.h"
#include "db/Query.h"

#include <cmath>
#include <memory>

namespace zorla {

// Compares the whole upper-cased word, so "par" matches while "PAR " with a trailing blank does
// not. An empty text, which is what a null column gives, falls to the last return: a parity left
// blank in the ERP becomes ppEspaco, not ppNenhum.
TParidadePeriferico paridadeDeTexto(const QString &texto)
{
    const QString t = texto.toUpper();
    if (t == QLatin1String("NENHUM"))
        return ppNenhum;
    if (t == QLatin1String("PAR"))
        return ppPar;
    // QStringLiteral is needed for the accented letter: QLatin1String would take the UTF-8 bytes
    // of "Í" as two characters and the comparison would not match. toUpper turns "ímpar" into this
    // form, but "IMPAR" without the accent is a different text and ends as ppEspaco.
    if (t == QStringLiteral("ÍMPAR"))
        return ppImpar;
    if (t == QLatin1String("MARCA"))
        return ppMarca;
    return ppEspaco;
}

// "NENHUM" has no test of its own; it shares the final return with empty and unknown words. Unlike
// parity, a null column therefore ends in the "none" value.
TControleFluxo controleFluxoDeTexto(const QString &texto)
{
    const QString t = texto.toUpper();
    if (t == QLatin1String("HARDWARE"))
        return cfHardware;
    if (t == QLatin1String("SOFTWARE"))
        return cfSoftware;
    return cfNenhum;
}

namespace {

// One statement for the whole record: the scale item's value over the header's for every
// setting both levels have, three sequence settings from the item or else the scale model.
const char *const kSqlParametros = R"(/*ROTINASBALANCA*/
SELECT COALESCE(PBI.ARMAZENA_BUFFER, P.ARMAZENA_BUFFER) ARMAZENA_BUFFER,
       COALESCE(PBI.BITS_DADOS, P.BITS_DADOS) BITS_DADOS,
       COALESCE(PBI.BITS_PARADA, P.BITS_PARADA) BITS_PARADA,
       COALESCE(PBI.BITS_SEGUNDOS, P.BITS_SEGUNDOS) BITS_SEGUNDOS,
       COALESCE(PBI.CARACTER_ESTAB, P.CARACTER_ESTAB) CARACTER_ESTAB,
       COALESCE(PBI.CARACTER_ZERADA, P.CARACTER_ZERADA) CARACTER_ZERADA,
       COALESCE(PBI.CASAS_DECIMAIS_ARREDONDA_PESO, P.CASAS_DECIMAIS_ARREDONDA_PESO) CASAS_DECIMAIS_ARREDONDA_PESO,
       COALESCE(PBI.CONTROLE_FLUXO, P.CONTROLE_FLUXO) CONTROLE_FLUXO,
       COALESCE(PBI.FIM_STRING, P.FIM_STRING) FIM_STRING,
       COALESCE(PBI.INICIO_STRING, P.INICIO_STRING) INICIO_STRING,
       COALESCE(PBI.INTERVALO_PESO, P.INTERVALO_PESO) INTERVALO_PESO,
       COALESCE(PBI.MASCARA_STRING_PESO, P.MASCARA_STRING_PESO) MASCARA_STRING_PESO,
       COALESCE(PBI.NUMERO_DECIMAIS, P.NUMERO_DECIMAIS) NUMERO_DECIMAIS,
       COALESCE(PBI.PARIDADE, P.PARIDADE) PARIDADE,
       COALESCE(PBI.PORTA, P.PORTA) PORTA,
       COALESCE(PBI.POSICOES_ESTAB, P.POSICOES_ESTAB) POSICOES_ESTAB,
       COALESCE(PBI.POSICOES_PESO, P.POSICOES_PESO) POSICOES_PESO,
       COALESCE(PBI.QUANTIDADE_VERIFICACAO_PESO, P.QUANTIDADE_VERIFICACAO_PESO) QUANTIDADE_VERIFICACAO_PESO,
       COALESCE(PBI.SLEEP, P.SLEEP) SLEEP,
       COALESCE(PBI.TAMANHO_STRING, P.TAMANHO_STRING) TAMANHO_STRING,
       COALESCE(PBI.UTILIZA_ESTABILIZACAO_BALANCA, P.UTILIZA_ESTABILIZACAO_BALANCA) UTILIZA_ESTABILIZACAO_BALANCA,
       COALESCE(PBI.VARIACAO_VERIFICACAO_PESO, P.VARIACAO_VERIFICACAO_PESO) VARIACAO_VERIFICACAO_PESO,
       COALESCE(B.NOME_MODELO_BALANCA, P.BALANCA) NOME_MODELO_BALANCA,
       COALESCE(B.ROTINA, 'G') ROTINA,
       P.UTILIZA_ESTABILIZACAO_BALANCAO,
       P.PORTA_LEITOR, P.TIPO_LEITOR, P.STRING_INICIO_LEITOR, P.STRING_FIM_LEITOR,
       P.BITS_SEGUNDOS_LEITOR, P.BITS_DADOS_LEITOR, P.BITS_PARADA_LEITOR, P.PARIDADE_LEITOR,
       P.CONTROLE_FLUXO_LEITOR,
       P.USA_SPOOL_IMPRESSAO_ETIQUETA, P.TERMINAL_SEM_PORTA_SERIAL,
       P.TAMANHO_STRING_LEITOR_PH, P.NUMERO_DECIMAIS_MEDICAO_PH, P.POSICAO_INICIO_MEDICAO_PH,
       P.TAMANHO_MEDICAO_PH, P.STRING_FIM_LEITOR_PH, P.STRING_INICIO_LEITOR_PH,
       P.CONTROLE_FLUXO_LEITOR_PH, P.BITS_PARADA_LEITOR_PH, P.PARIDADE_LEITOR_PH,
       P.BITS_DADOS_LEITOR_PH, P.BITS_SEGUNDOS_LEITOR_PH, P.PORTA_LEITOR_PH, P.TIPO_LEITOR_PH,
       P.UTILIZA_RFID, P.UTILIZA_LEITOR_PH,
       P.EQUIP_CLAS_CONFIRMACAO_AUTO, P.EQUIP_CLAS_CARC_INI_STR, P.EQUIP_CLAS_CARC_FIM_STR,
       P.EQUIP_CLAS_UTILIZA, P.EQUIP_CLAS_PORTA, P.EQUIP_CLAS_BITS_SEGUNDOS, P.EQUIP_CLAS_BITS_DADOS,
       P.EQUIP_CLAS_PARIDADE, P.EQUIP_CLAS_BITS_PARADA, P.EQUIP_CLAS_CONTROLE_FLUXO,
       P.EQUIP_CLAS_INICIO_TOUCINHO, P.EQUIP_CLAS_TAMANHO_TOUCINHO, P.EQUIP_CLAS_INICIO_LOMBO,
       P.EQUIP_CLAS_TAMANHO_LOMBO, P.EQUIP_CLAS_INICIO_PCM, P.EQUIP_CLAS_TAMANHO_PCM,
       P.TROCAR_PROD_BALANCA_ZERADA, P.PORTA_IMPRESSORA_1, P.PORTA_IMPRESSORA_2, P.TERMINAL_DIF,
       P.ENVIAR_FEEDBACK_LEITOR_SERIAL,
       P.TIPO_LEITOR_2, P.PORTA_LEITOR_2, P.BITS_SEGUNDOS_LEITOR_2, P.BITS_DADOS_LEITOR_2,
       P.PARIDADE_LEITOR_2, P.BITS_PARADA_LEITOR_2, P.CONTROLE_FLUXO_LEITOR_2,
       P.TAMANHO_STRING_LEITOR_2, P.STRING_INICIO_LEITOR_2, P.STRING_FIM_LEITOR_2,
       P.ENV_FEEDBACK_LEITOR_SERIAL_2, P.ATIVA_LEITOR_2,
       P.ID_PARAMETRO_BALANCA,
       PBI.COMANDO_LEITURA_BALANCA, PBI.PROTOCOLO_CAPTURA_PESO, PBI.COMUNICACAO,
       PBI.ID_PARAMETRO_BALANCA_ITEM, PBI.DETECTAR_PORTA_SERIAL, PBI.IP, PBI.IP_PORTA,
       COALESCE(PBI.TAMANHO_BUFFER, 0) TAMANHO_BUFFER,
       COALESCE(PBI.FORMA_ENVIO_PESO, B.FORMA_ENVIO_PESO) FORMA_ENVIO_PESO,
       COALESCE(PBI.POSICAO_INICIO_SEQ_PESAGEM, B.POSICAO_INICIO_SEQ_PESAGEM) POSICAO_INICIO_SEQ_PESAGEM,
       COALESCE(PBI.TAMANHO_SEQ_PESAGEM, B.TAMANHO_SEQ_PESAGEM) TAMANHO_SEQ_PESAGEM
  FROM ZORLA_PCP.PARAMETRO_BALANCA P
  LEFT JOIN ZORLA_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA
  LEFT JOIN ZORLA_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA
 WHERE P.ESTACAO = :NOME_ESTACAO
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Null numbers read as 0 and null texts as empty. Numbers are rounded to the nearest whole
// (ties to even) like the original field conversion.
struct Leitor
{
    // Borrowed, not owned: the query must stay alive and on its row for as long as this reader is
    // used.
    const Query &q;

    // Base of the numeric readers. A text that does not convert also gives 0.0, so a caller cannot
    // tell a null from a stored zero.
    double real(const char *c) const
    {
        const QVariant v = q.fieldByName(QLatin1String(c));
        return v.isNull() ? 0.0 : v.toDouble();
    }
    // Rounds before narrowing: 2.5 gives 2, 3.5 gives 4 and 9600.0 gives 9600.
    int32_t inteiro(const char *c) const
    {
        const double d = std::nearbyint(real(c));
        // The test is written as a negated "inside the range" so that NaN, for which both
        // comparisons are false, also returns 0. It must come before the cast, because converting
        // an out-of-range double to an integer is undefined.
        if (!(d >= -2147483648.0 && d <= 2147483647.0))
            return 0;
        return static_cast<int32_t>(d);
    }
    // Keeps the low 16 bits of the rounded value with no range check of its own: 1200 stays 1200,
    // 50000 becomes -15536.
    int16_t curto(const char *c) const { return static_cast<int16_t>(inteiro(c)); }
    QString texto(const char *c) const
    {
        const QVariant v = q.fieldByName(QLatin1String(c));
        return v.isNull() ? QString() : v.toString();
    }
    QString maiusculo(const char *c) const { return texto(c).toUpper(); }
    // True for 1 after rounding; null, 0, 2 and -1 are all false.
    bool um(const char *c) const { return inteiro(c) == 1; }
    // A null column reaches the converter as an empty text and so gives ppEspaco.
    TParidadePeriferico paridade(const char *c) const { return paridadeDeTexto(texto(c)); }
    TControleFluxo fluxo(const char *c) const { return controleFluxoDeTexto(texto(c)); }
};

} // namespace

// Passes item 0, which selects the station's default scale item. The overloads differ in their
// third argument: a number picks the item form, a Connection pointer or nullptr picks this one.
TParametrizacaoPeriferico carregarParametrizacaoPeriferico(int codigoEmpresa, const QString &nomeEstacao,
                                                           Connection *conexao)
{
    return carregarParametrizacaoPeriferico(codigoEmpresa, nomeEstacao, 0, conexao);
}

// Completes the statement and binds its parameters but does not open it; that is left to the
// caller. The base text ends inside its WHERE clause, so whatever is appended has to start with
// AND.
void prepararParametrizacaoPeriferico(Query &q, int codigoEmpresa, const QString &nomeEstacao, int idItemBalanca)
{
    q.setSql(QString::fromUtf8(kSqlParametros));
    if (idItemBalanca != 0) {
        // Narrows within the company and station filter, so an item id of another station finds no
        // row. Comparing a PBI column also drops the header row that the left join keeps for a
        // station without items.
        q.addSql(QStringLiteral("   AND PBI.ID_PARAMETRO_BALANCA_ITEM = CAST(:ITEM_BALANCA AS integer)"));
    } else {
        // The default item (a null PADRAO counts as default); a header without items still
        // gives its row. The parameter exists in both forms.
        q.addSql(QStringLiteral("   AND COALESCE(PBI.PADRAO, 1) = 1"));
        // Compares the bound value with itself, which is true for any non-null number and so
        // filters nothing. It is there to let ITEM_BALANCA be bound below without a branch.
        q.addSql(QStringLiteral("   AND CAST(:ITEM_BALANCA AS integer) = CAST(:ITEM_BALANCA AS integer)"));
    }
    q.setParam(QStringLiteral("NOME_ESTACAO"), nomeEstacao);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.setParam(QStringLiteral("ITEM_BALANCA"), idItemBalanca);
}

// One row fills the record; there is no loop over further rows. Once a row is found, a null column
// replaces the record's initial value with 0, false or an empty text.
TParametrizacaoPeriferico carregarParametrizacaoPeriferico(int codigoEmpresa, const QString &nomeEstacao,
                                                           int idItemBalanca, Connection *conexao)
{
    TParametrizacaoPeriferico r;
    // The two ways of building the query need different constructors, hence the pointer; it owns
    // the query until the function returns.
    std::unique_ptr<Query> q = conexao ? std::make_unique<Query>(*conexao) : std::make_unique<Query>();
    prepararParametrizacaoPeriferico(*q, codigoEmpresa, nomeEstacao, idItemBalanca);
    q->open();
    // Leaves before any field is touched, so an unconfigured station keeps the initial values,
    // such as UtilizaEstabilizacaoBalanca = 1.
    if (q->isEmpty())
        return r;

    // Holds a reference into *q, so q must not be reset or reopened while the fields below are
    // being read.
    const Leitor c{*q};
    r.Parametrizado = true;
    r.ArmazenaBuffer = c.um("ARMAZENA_BUFFER");
    r.Balanca = c.maiusculo("NOME_MODELO_BALANCA");
    // The query supplies 'G' both when no scale model is joined and when the model's routine is
    // null.
    r.TipoRotinaBalanca = c.maiusculo("ROTINA");
    r.PortaComunicacao = c.maiusculo("PORTA");
    r.TempoEspera = c.inteiro("SLEEP");
    // Cut to one character because the setting stands for a single status character: "ES" becomes
    // "E", and an empty text stays empty.
    r.CaracterEstab = c.texto("CARACTER_ESTAB").left(1);
    r.CaracterOsc = c.texto("CARACTER_ZERADA").left(1);
    r.MascaraStringPeso = c.texto("MASCARA_STRING_PESO");
    // A null in both item and header gives 0 here, which means stability by repetition, although
    // the record starts at 1.
    r.UtilizaEstabilizacaoBalanca = c.inteiro("UTILIZA_ESTABILIZACAO_BALANCA");
    r.UtilizaEstabilizacaoBalancao = c.inteiro("UTILIZA_ESTABILIZACAO_BALANCAO");
    // Comes from the scale item alone, with no header value behind it; without an item the query
    // yields 0, meaning no fixed frame size.
    r.TamanhoBuffer = c.inteiro("TAMANHO_BUFFER");
    r.TamanhoString = c.inteiro("TAMANHO_STRING");
    r.NumeroDecimais = c.inteiro("NUMERO_DECIMAIS");
    r.CaracterInicio = c.inteiro("INICIO_STRING");
    r.CaracterFim = c.inteiro("FIM_STRING");
    r.PosicoesInicioPeso = c.inteiro("POSICOES_PESO");
    r.PosicoesInicioEstab = c.inteiro("POSICOES_ESTAB");
    r.QuantidadeVerificacaoPeso = c.inteiro("QUANTIDADE_VERIFICACAO_PESO");
    r.VariacaoVerificacaoPeso = c.inteiro("VARIACAO_VERIFICACAO_PESO");
    // Example of the item-over-header rule: item null and header 9600 gives 9600. An item holding
    // 0 is not null, so the 0 wins.
    r.BitsSegundos = c.inteiro("BITS_SEGUNDOS");
    r.BitsDados = c.inteiro("BITS_DADOS");
    // Read as a real number because 1.5 stop bits is a valid setting and rounding would turn it
    // into 2.
    r.BitsParada = c.real("BITS_PARADA");
    r.Paridade = c.paridade("PARIDADE");
    r.ControleFluxo = c.fluxo("CONTROLE_FLUXO");
    r.IntervaloPeso = c.inteiro("INTERVALO_PESO");
    r.PortaComunicacaoLeitor = c.maiusculo("PORTA_LEITOR");
    // Kept in its stored case, unlike the port name above, so a comparison with "S" depends on how
    // the ERP holds it.
    r.TipoLeitor = c.texto("TIPO_LEITOR");
    r.StringInicioLeitor = c.texto("STRING_INICIO_LEITOR");
    r.StringFimLeitor = c.texto("STRING_FIM_LEITOR");
    r.BitsSegundosLeitor = c.inteiro("BITS_SEGUNDOS_LEITOR");
    r.BitsDadosLeitor = c.inteiro("BITS_DADOS_LEITOR");
    r.BitsParadaLeitor = c.real("BITS_PARADA_LEITOR");
    r.ParidadeLeitor = c.paridade("PARIDADE_LEITOR");
    r.ControleFluxoLeitor = c.fluxo("CONTROLE_FLUXO_LEITOR");
    r.EnviarFeedBackLeitorSerial = c.inteiro("ENVIAR_FEEDBACK_LEITOR_SERIAL");
    // This and the next two settings fall back to the scale model rather than the header; with
    // neither an item value nor a model they are 0.
    r.FormaEnvioPeso = c.inteiro("FORMA_ENVIO_PESO");
    r.PosicaoInicioIndicadorPesagem = c.inteiro("POSICAO_INICIO_SEQ_PESAGEM");
    r.TamanhoIndicadorPesagem = c.inteiro("TAMANHO_SEQ_PESAGEM");
    r.AtivaLeitor2 = c.inteiro("ATIVA_LEITOR_2");
    r.PortaComunicacaoLeitor2 = c.maiusculo("PORTA_LEITOR_2");
    r.TipoLeitor2 = c.texto("TIPO_LEITOR_2");
    r.StringInicioLeitor2 = c.texto("STRING_INICIO_LEITOR_2");
    r.StringFimLeitor2 = c.texto("STRING_FIM_LEITOR_2");
    r.BitsSegundosLeitor2 = c.inteiro("BITS_SEGUNDOS_LEITOR_2");
    r.BitsDadosLeitor2 = c.inteiro("BITS_DADOS_LEITOR_2");
    r.BitsParadaLeitor2 = c.real("BITS_PARADA_LEITOR_2");
    r.ParidadeLeitor2 = c.paridade("PARIDADE_LEITOR_2");
    r.ControleFluxoLeitor2 = c.fluxo("CONTROLE_FLUXO_LEITOR_2");
    r.EnviarFeedBackLeitorSerial2 = c.inteiro("ENV_FEEDBACK_LEITOR_SERIAL_2");
    r.PortaComunicacaoLeitorPH = c.maiusculo("PORTA_LEITOR_PH");
    r.TipoLeitorPH = c.texto("TIPO_LEITOR_PH");
    r.BitsSegundosLeitorPH = c.inteiro("BITS_SEGUNDOS_LEITOR_PH");
    r.BitsDadosLeitorPH = c.inteiro("BITS_DADOS_LEITOR_PH");
    r.BitsParadaLeitorPH = c.real("BITS_PARADA_LEITOR_PH");
    r.ParidadeLeitorPH = c.paridade("PARIDADE_LEITOR_PH");
    r.ControleFluxoLeitorPH = c.fluxo("CONTROLE_FLUXO_LEITOR_PH");
    r.TerminalPossuiLeitorPH = c.inteiro("UTILIZA_LEITOR_PH");
    r.StringInicioLeitorPH = c.texto("STRING_INICIO_LEITOR_PH");
    r.StringFimLeitorPH = c.texto("STRING_FIM_LEITOR_PH");
    r.TamanhoMedicaoPH = c.inteiro("TAMANHO_MEDICAO_PH");
    r.PosicaoInicioMedicaoPH = c.inteiro("POSICAO_INICIO_MEDICAO_PH");
    r.NumeroDecimaisMedicaoPH = c.inteiro("NUMERO_DECIMAIS_MEDICAO_PH");
    r.UsaSpoolImpressaoEtiqueta = c.um("USA_SPOOL_IMPRESSAO_ETIQUETA");
    r.TerminalSemPortaSerial = c.inteiro("TERMINAL_SEM_PORTA_SERIAL");
    r.utilizaRFID = c.inteiro("UTILIZA_RFID");
    r.EquipClasConfirmacaoAuto = c.um("EQUIP_CLAS_CONFIRMACAO_AUTO");
    r.EquipClasCarcIniStr = c.texto("EQUIP_CLAS_CARC_INI_STR");
    r.EquipClasCarcFimStr = c.texto("EQUIP_CLAS_CARC_FIM_STR");
    r.EquipClasPortaComunicacao = c.maiusculo("EQUIP_CLAS_PORTA");
    r.EquipClasBitsSegundos = c.inteiro("EQUIP_CLAS_BITS_SEGUNDOS");
    r.EquipClasBitsDados = c.inteiro("EQUIP_CLAS_BITS_DADOS");
    r.EquipClasBitsParada = c.inteiro("EQUIP_CLAS_BITS_PARADA");
    r.EquipClasParidade = c.paridade("EQUIP_CLAS_PARIDADE");
    r.EquipClasControleFluxo = c.fluxo("EQUIP_CLAS_CONTROLE_FLUXO");
    r.PosicaoInicialToucinho = c.curto("EQUIP_CLAS_INICIO_TOUCINHO");
    r.TamanhoToucinho = c.curto("EQUIP_CLAS_TAMANHO_TOUCINHO");
    r.PosicaoInicialLombo = c.curto("EQUIP_CLAS_INICIO_LOMBO");
    r.TamanhoLombo = c.curto("EQUIP_CLAS_TAMANHO_LOMBO");
    r.PosicaoCarneMagra = c.curto("EQUIP_CLAS_INICIO_PCM");
    r.TamanhoCarneMagra = c.curto("EQUIP_CLAS_TAMANHO_PCM");
    r.ComandoLeituraPrix = c.curto("COMANDO_LEITURA_BALANCA");
    // Takes the same column as protocoloCapturaPeso below, so the two fields hold equal values
    // after a load. A change to one reading has to be made to the other.
    r.protocoloBalancaPrix = c.curto("PROTOCOLO_CAPTURA_PESO");
    r.trocarProdBalancaZerada = c.curto("TROCAR_PROD_BALANCA_ZERADA");
    r.protocoloCapturaPeso = c.curto("PROTOCOLO_CAPTURA_PESO");
    r.portaImpressora1 = c.texto("PORTA_IMPRESSORA_1");
    r.portaImpressora2 = c.texto("PORTA_IMPRESSORA_2");
    r.balancaComunicacao = c.texto("COMUNICACAO");
    r.balancaIP = c.texto("IP");
    // A port such as 50000 is stored as -15536; balancaPortaTcp() casts it back to 50000. This
    // works because the narrowing keeps the low 16 bits.
    r.balancaIpPorta = c.curto("IP_PORTA");
    r.terminalDIF = c.curto("TERMINAL_DIF");
    r.detectar_porta_serial = c.curto("DETECTAR_PORTA_SERIAL");
    // Read as a real so that ids beyond the 32-bit range survive, where the integer reader would
    // return 0; whole numbers are exact up to 2^53. The variant therefore holds a double. It is 0
    // when the station has no scale item.
    r.id_parametro_balanca_item = c.real("ID_PARAMETRO_BALANCA_ITEM");
    r.id_parametro_balanca = c.real("ID_PARAMETRO_BALANCA");
    return r;
}

} // namespace zorla
