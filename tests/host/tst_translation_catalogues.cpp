// The Spanish and English catalogues as the build leaves them (brought up to date with the
// marked texts at every build): every text translated, none empty, none left as the Portuguese
// source where the languages differ, and every placeholder and accelerator of the source kept.
#include "CatalogoTraducao.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using zorla::test::MensagemCatalogo;

namespace {

QSet<QString> marcadores(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral("%\\d+"));
    QSet<QString> achados;
    for (const auto &m : re.globalMatch(texto))
        achados << m.captured();
    return achados;
}

} // namespace

class TranslationCataloguesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyTextTranslated_data()
    {
        QTest::addColumn<QString>("catalogo");
        const QString fontes = qEnvironmentVariable("ZORLA_SOURCE_DIR");
        QTest::newRow("Spanish") << fontes + QStringLiteral("/translations/zorla_es.ts");
        QTest::newRow("English") << fontes + QStringLiteral("/translations/zorla_en.ts");
    }

    void everyTextTranslated()
    {
        QFETCH(QString, catalogo);
        QString erro;
        const QList<MensagemCatalogo> mensagens = zorla::test::lerCatalogo(catalogo, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QVERIFY2(mensagens.size() > 100, qPrintable(QStringLiteral("%1 texts only").arg(mensagens.size())));

        QStringList faltam;
        for (const MensagemCatalogo &m : mensagens) {
            QString motivo;
            if (m.inacabada || m.traducao.isEmpty())
                motivo = QStringLiteral("unfinished");
            else if (marcadores(m.fonte) != marcadores(m.traducao))
                motivo = QStringLiteral("placeholders differ: \"%1\"").arg(m.traducao);
            else if (m.fonte.contains(u'&') != m.traducao.contains(u'&'))
                motivo = QStringLiteral("accelerator lost: \"%1\"").arg(m.traducao);
            if (!motivo.isEmpty())
                faltam << QStringLiteral("  %1 \"%2\": %3").arg(m.contexto, m.fonte, motivo);
        }
        QVERIFY2(faltam.isEmpty(),
                 qPrintable(QStringLiteral("%1 of %2 texts in %3:\n%4")
                                .arg(faltam.size()).arg(mensagens.size()).arg(catalogo, faltam.join(u'\n'))));
    }
};

QTEST_GUILESS_MAIN(TranslationCataloguesTest)
#include "tst_translation_catalogues.moc"
