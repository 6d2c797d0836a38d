// The station record loaded from the real ERP tables.
#include "devices/TParametrizacaoPeriferico.h"

#include "db/Connection.h"
#include "TestDatabase.h"

#include <QHash>
#include <QTest>

#include <memory>

using namespace zorla;

// Lets both enums be columns of the table in textos_data.
Q_DECLARE_METATYPE(zorla::TParidadePeriferico)
Q_DECLARE_METATYPE(zorla::TControleFluxo)

class TstParametrizacao : public QObject
{
    Q_OBJECT

    std::unique_ptr<zorla::test::TestDatabase> m_db;
    // Declared after m_db and so destroyed before it: the connection goes before the database
    // object it was opened from.
    std::unique_ptr<Connection> m_conexao;
    // The server assigns the ids, so the tests refer to items by letter: A and B belong to EST01,
    // C and D to EST03.
    QHash<QString, int> m_item; // fixture name -> ID_PARAMETRO_BALANCA_ITEM

    // Expects a statement that returns one value. The inserts passed here end in RETURNING, so the
    // result is the new key as text, ready to be placed in the next insert.
    QString inserir(const QString &sql) { return m_db->scalar(sql); }

private slots:
    void initTestCase();
    void itemSobreCabecalho();
    void escolhaDoItem_data();
    void escolhaDoItem();
    void estabilizacaoNulaNosDoisNiveis();
    void textos_data();
    void textos();
};

// Read-only fixture shared by the tests: stations with and without items, two companies.
void TstParametrizacao::initTestCase()
{
    m_db = std::make_unique<zorla::test::TestDatabase>();
    m_db->exec(QStringLiteral("INSERT INTO zorla_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Matriz'), (2, 'Filial')"));
    // The model supplies what item A leaves null: the routine, the way of sending the weight and
    // the length 3. Its position 2 is there to be overridden by the item's 5.
    const QString modelo = inserir(QStringLiteral(
        "INSERT INTO zorla_pcp.balanca (nome_modelo_balanca, rotina, forma_envio_peso, posicao_inicio_seq_pesagem, "
        "tamanho_seq_pesagem) VALUES ('Toledo 9091', 't', 1, 2, 3) RETURNING id_balanca"));

    // Several values are chosen because they change on loading: 'com4' is upper-cased, 2.6 is
    // rounded, 'XON' is not recognised and 70000 does not fit 16 bits.
    const QString est01 = inserir(QStringLiteral(
        "INSERT INTO zorla_pcp.parametro_balanca (codigo_empresa, estacao, balanca, porta, bits_segundos, bits_dados, "
        "bits_parada, caracter_estab, paridade, controle_fluxo, utiliza_estabilizacao_balanca, "
        "utiliza_estabilizacao_balancao, sleep, variacao_verificacao_peso, tipo_leitor, porta_leitor, "
        "string_fim_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor, paridade_leitor_ph, "
        "controle_fluxo_leitor_ph, utiliza_leitor_ph, usa_spool_impressao_etiqueta, equip_clas_bits_parada, "
        "equip_clas_inicio_toucinho, terminal_dif) "
        "VALUES (1, 'EST01', 'cabecalho', 'COM1', 9600, 8, 1, 'E', 'PAR', 'hardware', 1, 0, 10, 2.6, 'S', 'com4', "
        "'#', 1.5, 'ímpar', 'XON', NULL, 'Software', 1, 1, 1.5, 70000, 1) RETURNING id_parametro_balanca"));
    // PADRAO is 0, so this item is reached only by its id. It repeats some header columns with
    // other values, such as com3 against COM1, and omits others so that the header shows through.
    m_item[QStringLiteral("A")] = inserir(QStringLiteral(
        "INSERT INTO zorla_pcp.parametro_balanca_item (id_parametro_balanca, id_balanca, padrao, porta, caracter_estab, "
        "sleep, posicao_inicio_seq_pesagem, protocolo_captura_peso, comunicacao, ip, ip_porta, detectar_porta_serial, "
        "bits_parada) VALUES (%1, %2, 0, 'com3', 'ST', 25, 5, 2, 'S', '10.0.0.5', 50000, 1, 2) "
        "RETURNING id_parametro_balanca_item").arg(est01, modelo)).toInt();
    // The default item of the same station. It names no model and has its own port, which tells
    // the tests which item was picked.
    m_item[QStringLiteral("B")] = inserir(QStringLiteral(
        "INSERT INTO zorla_pcp.parametro_balanca_item (id_parametro_balanca, padrao, porta, tamanho_buffer) "
        "VALUES (%1, 1, 'COM8', 12) RETURNING id_parametro_balanca_item").arg(est01)).toInt();

    // No item is added to this station, so the record has to come from the header alone.
    inserir(QStringLiteral("INSERT INTO zorla_pcp.parametro_balanca (codigo_empresa, estacao, balanca, caracter_estab) "
                           "VALUES (1, 'EST02', 'Filizola', 'I') RETURNING id_parametro_balanca"));

    const QString est03 = inserir(QStringLiteral(
        "INSERT INTO zorla_pcp.parametro_balanca (codigo_empresa, estacao) VALUES (1, 'EST03') RETURNING id_parametro_balanca"));
    // Inserted before D on purpose: taking simply the first row of the station would give COM5
    // instead of COM6.
    m_item[QStringLiteral("C")] = inserir(QStringLiteral(
        "INSERT INTO zorla_pcp.parametro_balanca_item (id_parametro_balanca, padrao, porta) VALUES (%1, 0, 'COM5') "
        "RETURNING id_parametro_balanca_item").arg(est03)).toInt();
    m_item[QStringLiteral("D")] = inserir(QStringLiteral(
        "INSERT INTO zorla_pcp.parametro_balanca_item (id_parametro_balanca, padrao, porta) VALUES (%1, NULL, 'COM6') "
        "RETURNING id_parametro_balanca_item").arg(est03)).toInt();

    // Same station name as the first header but in company 2, so a lookup by name alone would find
    // two rows.
    inserir(QStringLiteral("INSERT INTO zorla_pcp.parametro_balanca (codigo_empresa, estacao, porta) "
                           "VALUES (2, 'EST01', 'COM9') RETURNING id_parametro_balanca"));

    // NULL is written out because a column left out of the insert would take its default, if it
    // has one.
    const QString est04 = inserir(QStringLiteral(
        "INSERT INTO zorla_pcp.parametro_balanca (codigo_empresa, estacao, utiliza_estabilizacao_balanca) "
        "VALUES (1, 'EST04', NULL) RETURNING id_parametro_balanca"));
    inserir(QStringLiteral("INSERT INTO zorla_pcp.parametro_balanca_item (id_parametro_balanca, porta) "
                           "VALUES (%1, 'COM2') RETURNING id_parametro_balanca_item").arg(est04));

    m_conexao = std::make_unique<Connection>();
    // The loader reads through a connection of its own and not through the one that inserted the
    // rows.
    m_conexao->open(m_db->conninfo());
}

void TstParametrizacao::itemSobreCabecalho()
{
    // The id is passed because item A is not the default; without it the loader would choose B.
    const auto r = carregarParametrizacaoPeriferico(1, QStringLiteral("EST01"), m_item.value(QStringLiteral("A")),
                                                    m_conexao.get());
    QVERIFY(r.Parametrizado);
    // Item values win, upper-cased where the port names are concerned; first char only.
    QCOMPARE(r.PortaComunicacao, QStringLiteral("COM3"));
    QCOMPARE(r.CaracterEstab, QStringLiteral("S"));
    QCOMPARE(r.TempoEspera, 25);
    QCOMPARE(r.BitsParada, 2.0);
    // Item null: the header's value.
    QCOMPARE(r.BitsSegundos, 9600);
    QCOMPARE(r.BitsDados, 8);
    QCOMPARE(r.Paridade, ppPar);
    QCOMPARE(r.ControleFluxo, cfHardware);
    QCOMPARE(r.UtilizaEstabilizacaoBalanca, 1);
    QCOMPARE(r.UtilizaEstabilizacaoBalancao, 0);
    // 2.6 in the header is rounded to 3, not cut to 2.
    QCOMPARE(r.VariacaoVerificacaoPeso, 3.0); // whole number
    // Model and its fallbacks: item value, else the model's.
    QCOMPARE(r.Balanca, QStringLiteral("TOLEDO 9091"));
    QCOMPARE(r.TipoRotinaBalanca, QStringLiteral("T"));
    QCOMPARE(r.FormaEnvioPeso, 1);
    // The item's 5 wins over the model's 2, while the length below is null in the item and comes
    // from the model.
    QCOMPARE(r.PosicaoInicioIndicadorPesagem, 5);
    QCOMPARE(r.TamanhoIndicadorPesagem, 3);
    QCOMPARE(r.TamanhoBuffer, 0);
    // Item-only settings.
    QCOMPARE(r.protocoloCapturaPeso, int16_t(2));
    // The fixture writes 2 only to protocolo_captura_peso, and both protocol fields are expected
    // to carry it.
    QCOMPARE(r.protocoloBalancaPrix, int16_t(2));
    QCOMPARE(r.balancaComunicacao, QStringLiteral("S"));
    QCOMPARE(r.balancaIP, QStringLiteral("10.0.0.5"));
    // 50000 is above 32767 and would read as -15536 in a signed 16-bit field, so the port is taken
    // as unsigned.
    QCOMPARE(r.balancaPortaTcp(), quint16(50000));
    QCOMPARE(r.detectar_porta_serial, int16_t(1));
    // Both sides are compared as doubles, so the numeric type held in the variant does not matter.
    QCOMPARE(r.id_parametro_balanca_item.toDouble(), double(m_item.value(QStringLiteral("A"))));
    QVERIFY(r.id_parametro_balanca.toDouble() > 0);
    // Header-only settings.
    QCOMPARE(r.TipoLeitor, QStringLiteral("S"));
    QCOMPARE(r.PortaComunicacaoLeitor, QStringLiteral("COM4"));
    QCOMPARE(r.StringFimLeitor, QStringLiteral("#"));
    // The reader keeps its 1.5 stop bits, unlike the classification equipment further down, where
    // the same 1.5 becomes 2.
    QCOMPARE(r.BitsParadaLeitor, 1.5);
    QCOMPARE(r.ParidadeLeitor, ppImpar);
    QCOMPARE(r.ControleFluxoLeitor, cfNenhum);
    // The parity is NULL in the header. That gives ppEspaco, the same result as unknown text, and
    // not ppNenhum.
    QCOMPARE(r.ParidadeLeitorPH, ppEspaco);
    QCOMPARE(r.ControleFluxoLeitorPH, cfSoftware);
    QCOMPARE(r.TerminalPossuiLeitorPH, 1);
    QVERIFY(r.UsaSpoolImpressaoEtiqueta);
    QCOMPARE(r.EquipClasBitsParada, 2.0);              // 1.5 taken as a whole number (to even)
    // The value wraps modulo 65536, which leaves 4464.
    QCOMPARE(r.PosicaoInicialToucinho, int16_t(70000 - 65536)); // 16-bit field
    QCOMPARE(r.terminalDIF, int16_t(1));
}

void TstParametrizacao::escolhaDoItem_data()
{
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QString>("estacao");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("parametrizado");
    QTest::addColumn<QString>("porta");

    // EST01 has both A and B; PADRAO 1 selects B although A was inserted first.
    QTest::newRow("default item by PADRAO") << 1 << "EST01" << "" << true << "COM8";
    QTest::newRow("named item") << 1 << "EST01" << "A" << true << "COM3";
    QTest::newRow("null PADRAO counts as default") << 1 << "EST03" << "" << true << "COM6";
    QTest::newRow("named non-default item") << 1 << "EST03" << "C" << true << "COM5";
    // The id exists but belongs to EST01. The result is an unconfigured record, not a fall back to
    // the default item of EST03.
    QTest::newRow("another station's item") << 1 << "EST03" << "A" << false << "";
    QTest::newRow("other company's header") << 2 << "EST01" << "" << true << "COM9";
    QTest::newRow("station not configured") << 1 << "EST99" << "" << false << "";
    // The station is stored as EST01, and the search does not ignore case.
    QTest::newRow("station name matched exactly") << 1 << "est01" << "" << false << "";
}

void TstParametrizacao::escolhaDoItem()
{
    QFETCH(int, empresa);
    QFETCH(QString, estacao);
    QFETCH(QString, item);
    QFETCH(bool, parametrizado);
    QFETCH(QString, porta);

    const int id = item.isEmpty() ? 0 : m_item.value(item);
    // An empty item name goes to the overload without an id, where the loader picks the default
    // itself.
    const auto r = item.isEmpty() ? carregarParametrizacaoPeriferico(empresa, estacao, m_conexao.get())
                                  : carregarParametrizacaoPeriferico(empresa, estacao, id, m_conexao.get());
    QCOMPARE(r.Parametrizado, parametrizado);
    QCOMPARE(r.PortaComunicacao, porta);
    if (!parametrizado) {
        // The initial record, whole.
        QCOMPARE(r.UtilizaEstabilizacaoBalanca, 1);
        // An unconfigured station keeps the initial 1 here. A header that was found with NULL
        // gives 0 instead, so the two cases can be told apart.
        QCOMPARE(r.UtilizaEstabilizacaoBalancao, 1);
        QCOMPARE(r.id_parametro_balanca_item, QVariant(0));
        QCOMPARE(r.TipoRotinaBalanca, QString());
        QCOMPARE(r.Paridade, ppNenhum);
    }
}

// A header without items, and null stabilisation on both levels: 0, not the initial 1.
void TstParametrizacao::estabilizacaoNulaNosDoisNiveis()
{
    const auto semItens = carregarParametrizacaoPeriferico(1, QStringLiteral("EST02"), m_conexao.get());
    QVERIFY(semItens.Parametrizado);
    QCOMPARE(semItens.Balanca, QStringLiteral("FILIZOLA"));
    // With neither item nor model the routine becomes G, while the initial record of an
    // unconfigured station leaves it empty.
    QCOMPARE(semItens.TipoRotinaBalanca, QStringLiteral("G"));
    QCOMPARE(semItens.TamanhoBuffer, 0);
    QCOMPARE(semItens.CaracterEstab, QStringLiteral("I"));
    QCOMPARE(semItens.balancaComunicacao, QString());
    QCOMPARE(semItens.id_parametro_balanca_item.toDouble(), 0.0);
    QCOMPARE(semItens.UtilizaEstabilizacaoBalanca, 0);
    QCOMPARE(semItens.Paridade, ppEspaco); // null parity

    const auto nulo = carregarParametrizacaoPeriferico(1, QStringLiteral("EST04"), m_conexao.get());
    QVERIFY(nulo.Parametrizado);
    // The item of EST04 was inserted without PADRAO and is still found when no id is given.
    QCOMPARE(nulo.PortaComunicacao, QStringLiteral("COM2"));
    QCOMPARE(nulo.UtilizaEstabilizacaoBalanca, 0);
}

void TstParametrizacao::textos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<TParidadePeriferico>("paridade");
    QTest::addColumn<TControleFluxo>("fluxo");

    // Each text goes to both functions, so a parity word must also count as no flow control, and a
    // flow word as ppEspaco.
    QTest::newRow("NENHUM") << "NENHUM" << ppNenhum << cfNenhum;
    QTest::newRow("lower case par") << "par" << ppPar << cfNenhum;
    // The accented letter has to match its capital too, so folding only the ASCII letters would
    // not be enough.
    QTest::newRow("ímpar in lower case") << "ímpar" << ppImpar << cfNenhum;
    QTest::newRow("impar without accent is no parity") << "IMPAR" << ppEspaco << cfNenhum;
    QTest::newRow("Marca") << "Marca" << ppMarca << cfNenhum;
    QTest::newRow("empty") << "" << ppEspaco << cfNenhum;
    QTest::newRow("hardware") << "hardware" << ppEspaco << cfHardware;
    QTest::newRow("Software") << "Software" << ppEspaco << cfSoftware;
    QTest::newRow("XON is no flow control") << "XON" << ppEspaco << cfNenhum;
}

void TstParametrizacao::textos()
{
    QFETCH(QString, texto);
    // QTEST compares the result with the column of that name in the current row, so those two
    // columns need no QFETCH.
    QTEST(paridadeDeTexto(texto), "paridade");
    QTEST(controleFluxoDeTexto(texto), "fluxo");
}

QTEST_GUILESS_MAIN(TstParametrizacao)
#include "tst_Parametrizacao.moc"
