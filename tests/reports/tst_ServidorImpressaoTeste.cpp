/*
 * Sends real jobs through a private CUPS scheduler and compares what its queues received with what
 * was sent. One test goes through the CUPS C API, one through QPrinter, and the last checks what
 * construction and destruction leave behind. Both printing tests build their server first, because
 * CUPS clients find it through the environment. They then note the last job number before
 * printing, so that the wait picks up only a newer job.
 */
#include "ServidorImpressaoTeste.h"

#include "reports/ReportPainter.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <QTest>

#include <cups/cups.h>

using namespace zorla;
using zorla::test::ServidorImpressaoTeste;

// The private scheduler the printing tests stand on: what reaches a queue is what the code sent,
// and nothing reaches the machine's own print service.
class ServidorImpressaoTesteTest : public QObject
{
    Q_OBJECT
private slots:
    void rawJobComesBackByteForByte()
    {
        ServidorImpressaoTeste servidor;
        QCOMPARE(qgetenv("CUPS_SERVER"), servidor.servidor().toLocal8Bit());
        // Label data: CR LF line ends, a byte that is no UTF-8, no trailing newline.
        const QByteArray etiqueta("^XA^FO10,10^FDCarca\xe7\x61^FS\r\n^XZ", 29);
        QTemporaryFile arquivo;
        QVERIFY(arquivo.open());
        arquivo.write(etiqueta);
        // Closing flushes the bytes to disk. The file keeps its name until arquivo is destroyed,
        // so CUPS can open it by path.
        arquivo.close();
        const int antes = servidor.ultimoTrabalho();
        cups_option_t *opcoes = nullptr;
        const int n = cupsAddOption("raw", "true", 0, &opcoes);
        const int id = cupsPrintFile(servidor.filaEtiquetas().toUtf8().constData(),
                                     arquivo.fileName().toLocal8Bit().constData(), "Etiqueta 1", n, opcoes);
        // Freed before the check below, which returns from the function when it fails.
        // cupsPrintFile returns 0 on error, which the comparison with antes then rejects.
        cupsFreeOptions(n, opcoes);
        QVERIFY2(id > antes, cupsLastErrorString());
        const auto t = servidor.esperarTrabalho(servidor.filaEtiquetas(), antes);
        QCOMPARE(t.id, id);
        QVERIFY(t.concluido);
        QCOMPARE(t.titulo, QStringLiteral("Etiqueta 1"));
        QCOMPARE(t.saida, etiqueta);
        // Nothing went to the report queue.
        QVERIFY(servidor.trabalhos(servidor.filaRelatorios()).isEmpty());
    }

    void qprinterReachesTheDefaultQueueAsPdf()
    {
        ServidorImpressaoTeste servidor;
        const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
        QCOMPARE(padrao.printerName(), servidor.filaRelatorios());
        QVERIFY(QPrinterInfo::availablePrinterNames().contains(servidor.filaEtiquetas()));

        ReportPainter r;
        r.titulo = QStringLiteral("Relatorio de prova");
        r.colunas = {{QStringLiteral("Nome"), 40, Qt::AlignLeft, false}};
        for (int i = 0; i < 120; ++i)
            r.linhas.append({QStringLiteral("linha %1").arg(i)});
        const int antes = servidor.ultimoTrabalho();
        int paginas = 0;
        {
            QPrinter impressora(padrao, QPrinter::HighResolution);
            impressora.setDocName(r.nomeDocumento());
            paginas = r.imprimirPaginas(impressora);
        } // the job is submitted when the printer ends its document
        QVERIFY(paginas > 1);
        const auto t = servidor.esperarTrabalho(servidor.filaRelatorios(), antes);
        QVERIFY(t.concluido);
        QCOMPARE(t.titulo, QStringLiteral("Relatorio de prova"));
        QCOMPARE(ServidorImpressaoTeste::paginasPdf(t.saida), paginas);
        const QString texto = ServidorImpressaoTeste::textoPdf(t.saida);
        // Row numbers are not padded, so "linha 0" matches the first row alone, and "linha 119" is
        // the last of the 120: both ends of the document were printed.
        QVERIFY2(texto.contains(QStringLiteral("linha 0")) && texto.contains(QStringLiteral("linha 119")), qPrintable(texto));
    }

    void environmentRestoredAfterStop()
    {
        const QByteArray antes = qgetenv("CUPS_SERVER");
        // Kept outside the block, since the path is needed after the server is gone.
        QString socket;
        {
            ServidorImpressaoTeste servidor;
            socket = servidor.servidor();
            QVERIFY(QFile::exists(socket));
        }
        QCOMPARE(qgetenv("CUPS_SERVER"), antes);
        QVERIFY(!QFile::exists(socket));
    }
};

QTEST_MAIN(ServidorImpressaoTesteTest)
#include "tst_ServidorImpressaoTeste.moc"
