/*
 * Feeds chunks of bytes to a PacketFramer and compares the packets that come out. Each row sets
 * the start string, stop string, whether these are included, and the size, then lists the chunks
 * as they would arrive. Chunk borders fall inside packets and inside the marker strings, because
 * the framer has to keep what is unfinished from one call to the next.
 */
#include "devices/PacketFramer.h"

#include <QTest>

using zorla::PacketFramer;

using Bytes = QList<QByteArray>;

class TstPacketFramer : public QObject
{
    Q_OBJECT

private slots:
    void pacotes_data();
    void pacotes();
};

void TstPacketFramer::pacotes_data()
{
    QTest::addColumn<QByteArray>("inicio");
    QTest::addColumn<QByteArray>("fim");
    QTest::addColumn<bool>("incluir");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<Bytes>("pedacos");
    QTest::addColumn<Bytes>("esperados");

    // The \r that ends the second chunk may be half a stop string, so it has to wait for the \n in
    // the third.
    QTest::newRow("reader: stop CR LF split across chunks")
        << QByteArray() << QByteArray("\r\n") << false << 0
        << Bytes{"R00000000012341", "1\r", "\nR000000000123421\r\n"}
        << Bytes{"R000000000123411", "R000000000123421"};
    // The literals are split after \x02 because a hex escape takes every hex digit that follows,
    // and the E and the zeros would become part of it.
    QTest::newRow("scale: start and stop characters included")
        << QByteArray("\x02") << QByteArray("\x03") << true << 0
        << Bytes{"\x02" "E003500\x03\x02" "I0035", "10\x03"}
        << Bytes{"\x02" "E003500\x03", "\x02" "I003510\x03"};
    // A stop character seen before any start is noise as well and delivers nothing.
    QTest::newRow("bytes before the start string dropped")
        << QByteArray("\x02") << QByteArray("\x03") << false << 0
        << Bytes{"lixo\x03" "mais", "\x02" "E1\x03"} << Bytes{"E1"};
    QTest::newRow("start string split across chunks")
        << QByteArray("PH:") << QByteArray("\r\n") << false << 0
        << Bytes{"xxP", "H", ":6,45\r\n"} << Bytes{"6,45"};
    QTest::newRow("size without stop string")
        << QByteArray("\x02") << QByteArray() << false << 4
        << Bytes{"\x02" "12", "34\x02" "5678"} << Bytes{"1234", "5678"};
    // The packet ends at three bytes; 456 and the stop character then lie outside any packet and
    // are dropped.
    QTest::newRow("size reached before the stop string")
        << QByteArray("\x02") << QByteArray("\x03") << false << 3
        << Bytes{"\x02" "123456\x03"} << Bytes{"123"};
    QTest::newRow("stop string within size")
        << QByteArray("\x02") << QByteArray("\x03") << false << 5
        << Bytes{"\x02" "12\x03"} << Bytes{"12"};
    // A packet is delivered only when the next start arrives, so BBB waits for the final \x02.
    QTest::newRow("start only: packet runs to the next start")
        << QByteArray("\x02") << QByteArray() << false << 0
        << Bytes{"\x02" "AAA\x02" "BB", "B\x02"} << Bytes{"AAA", "BBB"};
    QTest::newRow("no framing: every chunk is a packet")
        << QByteArray() << QByteArray() << false << 0
        << Bytes{"abc", "de"} << Bytes{"abc", "de"};
    QTest::newRow("empty packets between stop strings not delivered")
        << QByteArray() << QByteArray("\r\n") << false << 0
        << Bytes{"\r\n\r\nR1\r\n\r\n"} << Bytes{"R1"};
    // The stream reads ab###!cd##!. The third # breaks the first attempt at a match but also
    // continues one begun at the second #, so one # stays in the packet.
    QTest::newRow("stop string that overlaps itself")
        << QByteArray() << QByteArray("##!") << false << 0
        << Bytes{"ab#", "#", "#!cd##!"} << Bytes{"ab#", "cd"};
    // The row relies on the default buffer limit. Without it the \x03 in the second chunk would
    // close one huge packet and "ok" would never come out alone.
    QTest::newRow("runaway packet dropped, next one delivered")
        << QByteArray("\x02") << QByteArray("\x03") << false << 0
        << Bytes{"\x02" + QByteArray(70000, 'x'), "\x02" "ok\x03"} << Bytes{"ok"};
}

void TstPacketFramer::pacotes()
{
    QFETCH(QByteArray, inicio);
    QFETCH(QByteArray, fim);
    QFETCH(bool, incluir);
    QFETCH(int, tamanho);
    QFETCH(Bytes, pedacos);
    QFETCH(Bytes, esperados);

    // One framer takes all the chunks in order, and only the joined sequence of packets is
    // compared, not which call delivered them.
    PacketFramer f;
    f.setStartString(inicio);
    f.setStopString(fim);
    f.setIncludeStrings(incluir);
    f.setSize(tamanho);
    Bytes obtidos;
    for (const QByteArray &p : pedacos)
        obtidos << f.alimentar(p);
    QCOMPARE(obtidos, esperados);
}

QTEST_GUILESS_MAIN(TstPacketFramer)
#include "tst_PacketFramer.moc"
