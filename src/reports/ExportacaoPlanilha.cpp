/*
 * Writes a dataset to an xlsx workbook through libxlsxwriter, with titles in row 0 and records
 * from row 1. One export decides each cell by the field's type, the other turns the value into
 * text and recognises numbers and dates in that text. Both write into the temporary file of an
 * ArquivoDestino, wrapped by Pasta, and the target is replaced only by the final concluir().
 * Failures to create, close or put the file in place are thrown as Falha, and leaving early by an
 * exception closes the workbook and removes the temporary file.
 */
#include "reports/ExportacaoPlanilha.h"

#include "db/DataSet.h"
#include "db/DisplayFormat.h"
#include "db/Field.h"
#include "errors/Guard.h"
#include "reports/ArquivoDestino.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLocale>

#include <xlsxwriter.h>

#include <cmath>

namespace zorla {

namespace {

// The context string is the key under which translations are looked up; it has to stay equal to
// the one declared in Pasta.
QString tr(const char *texto)
{
    return QCoreApplication::translate("zorla::ExportacaoPlanilha", texto);
}

// Excel's default column width, in characters.
constexpr double larguraPadrao = 8.43;

// One workbook on its temporary file; closed (and freed) exactly once. Its texts are the
// export's own: the catalogue files them under the export, where the lookup asks for them.
class Pasta
{
    Q_DECLARE_TR_FUNCTIONS(zorla::ExportacaoPlanilha)

public:
    // Keeps a reference to destino, which must therefore outlive this object. Callers declare
    // destino first: on the way out the workbook is then closed before the temporary file is
    // removed.
    Pasta(const QString &caminho, ArquivoDestino &destino)
        : m_caminho(caminho)
        , m_destino(destino)
    {
        if (!destino.preparado())
            throw Falha(tr("Não foi possível gravar o arquivo %1: %2").arg(caminho, destino.erro()));
        m_arquivo = QFile::encodeName(destino.temporario());
        m_pasta = workbook_new(m_arquivo.constData());
        if (!m_pasta)
            throw Falha(tr("Não foi possível gravar o arquivo %1.").arg(caminho));
    }
    // Reached with an open workbook only when concluir() did not run. Closing is what frees the
    // workbook; the file it writes is the temporary one, so the target stays as it was.
    ~Pasta()
    {
        if (m_pasta)
            workbook_close(m_pasta);
    }

    lxw_workbook *pasta() const { return m_pasta; }

    // The library returns null for a name it refuses, such as a duplicate or one over 31
    // characters. The sheet belongs to the workbook and is gone after concluir().
    lxw_worksheet *planilha(const QString &nome)
    {
        lxw_worksheet *p = workbook_add_worksheet(m_pasta, nome.toUtf8().constData());
        if (!p)
            throw Falha(tr("Não foi possível gravar o arquivo %1.").arg(m_caminho));
        return p;
    }

    // The format is owned by the workbook and is valid until that is closed; one format serves all
    // the cells of its kind.
    lxw_format *formato(const char *numero)
    {
        lxw_format *f = workbook_add_format(m_pasta);
        format_set_num_format(f, numero);
        return f;
    }

    void concluir()
    {
        const lxw_error e = workbook_close(m_pasta);
        // workbook_close() frees the workbook even when it reports an error, so the pointer is
        // cleared before the result is checked; otherwise the throw below would lead the
        // destructor to close it twice.
        m_pasta = nullptr;
        if (e != LXW_NO_ERROR)
            throw Falha(tr("Não foi possível gravar o arquivo %1: %2").arg(m_caminho, QString::fromUtf8(lxw_strerror(e))));
        // The file is complete only after a successful close, so the replacement of the target has
        // to come last.
        if (!m_destino.concluir())
            throw Falha(tr("Não foi possível gravar o arquivo %1: %2").arg(m_caminho, m_destino.erro()));
    }

private:
    QString m_caminho;
    ArquivoDestino &m_destino;
    QByteArray m_arquivo;
    lxw_workbook *m_pasta = nullptr;
};

void escreverTexto(lxw_worksheet *p, int linha, int coluna, const QString &texto)
{
    if (!texto.isEmpty())
        worksheet_write_string(p, lxw_row_t(linha), lxw_col_t(coluna), texto.toUtf8().constData(), nullptr);
}

// False for a date the sheet cannot hold (before 1900).
bool escreverDataHora(lxw_worksheet *p, int linha, int coluna, const QDateTime &dh, lxw_format *formato)
{
    if (!dh.isValid() || dh.date().year() < 1900)
        return false;
    // Milliseconds travel as a fraction of the seconds: 30 s and 250 ms give 30.25.
    lxw_datetime d{dh.date().year(), dh.date().month(), dh.date().day(), dh.time().hour(), dh.time().minute(),
                   dh.time().second() + dh.time().msec() / 1000.0};
    worksheet_write_datetime(p, lxw_row_t(linha), lxw_col_t(coluna), &d, formato);
    return true;
}

// The text a field shows for a value: integers plain, other numbers in the locale's form without
// grouping, dates dd/mm/yyyy, date-times with the time unless it is midnight.
QString textoCampo(const QVariant &v, QMetaType::Type tipo)
{
    if (v.isNull())
        return QString();
    QLocale local;
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    switch (tipo) {
    case QMetaType::LongLong: return QString::number(v.toLongLong());
    // Fifteen significant digits hide binary rounding: 0.30000000000000004 becomes 0.3, with the
    // locale's decimal sign.
    case QMetaType::Double: return local.toString(v.toDouble(), 'g', 15);
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dh = v.toDateTime();
        // Without its time, a midnight value fails the date-time pattern in gravarPorTexto() and
        // is taken there as a plain date.
        return dh.time() == QTime(0, 0) ? dh.date().toString(QStringLiteral("dd/MM/yyyy"))
                                         : dh.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default: return v.toString();
    }
}

} // namespace

// Exports all fields by type. In the switch, continue means that the cell is written; break leads
// to the text at the end of the loop, which also takes values the typed cell cannot hold, such as
// NaN or a date before 1900.
void ExportacaoPlanilha::gravarTipada(const DataSet &dados, const QString &caminho)
{
    ArquivoDestino destino(caminho);
    Pasta pasta(caminho, destino);
    lxw_worksheet *p = pasta.planilha(tr("Relatório"));
    lxw_format *inteiro = pasta.formato("0");
    lxw_format *data = pasta.formato("dd/mm/yyyy");
    lxw_format *dataHora = pasta.formato("dd/mm/yyyy hh:mm:ss");

    const int campos = dados.fieldCount();
    for (int c = 0; c < campos; ++c)
        escreverTexto(p, 0, c, dados.field(c)->displayLabel());
    for (int r = 0; r < dados.recordCount(); ++r) {
        for (int c = 0; c < campos; ++c) {
            const Field *f = dados.field(c);
            const QVariant v = dados.valueAt(r, c);
            // A null leaves the cell blank instead of writing a zero or an empty text.
            if (v.isNull())
                continue;
            const int linha = r + 1;
            switch (f->type()) {
            case QMetaType::Double:
                if (std::isfinite(v.toDouble())) {
                    worksheet_write_number(p, lxw_row_t(linha), lxw_col_t(c), v.toDouble(), nullptr);
                    continue;
                }
                break;
            case QMetaType::LongLong:
                worksheet_write_number(p, lxw_row_t(linha), lxw_col_t(c), double(v.toLongLong()), inteiro);
                continue;
            case QMetaType::QDate:
                if (escreverDataHora(p, linha, c, QDateTime(v.toDate(), QTime(0, 0)), data))
                    continue;
                break;
            case QMetaType::QDateTime:
                if (escreverDataHora(p, linha, c, v.toDateTime(), dataHora))
                    continue;
                break;
            default:
                break;
            }
            escreverTexto(p, linha, c, DisplayFormat::format(v, f->displayFormat()));
        }
    }
    pasta.concluir();
}

void ExportacaoPlanilha::gravarPorTexto(const DataSet &dados, const QString &caminho, int numeroColunas)
{
    ArquivoDestino destino(caminho);
    Pasta pasta(caminho, destino);
    lxw_worksheet *p = pasta.planilha(QStringLiteral("Plan1"));
    lxw_format *data = pasta.formato("dd/mm/yyyy");
    lxw_format *dataHora = pasta.formato("dd/mm/yyyy hh:mm:ss");
    QLocale local;
    local.setNumberOptions(QLocale::RejectGroupSeparator);

    // Zero or a negative number means all fields, and a larger number is cut to what exists: of 8
    // fields, 5 gives 5, while 12 and 0 give 8.
    const int campos = numeroColunas > 0 ? qMin(numeroColunas, dados.fieldCount()) : dados.fieldCount();
    QVector<double> larguras(campos, larguraPadrao);
    for (int c = 0; c < campos; ++c) {
        const QString titulo = dados.field(c)->displayLabel();
        escreverTexto(p, 0, c, titulo);
        // A title of 8 characters keeps the default 8.43; one of 9 sets the column to 12.
        if (larguras[c] < titulo.size())
            larguras[c] = titulo.size() + 3;
    }
    for (int r = 0; r < dados.recordCount(); ++r) {
        for (int c = 0; c < campos; ++c) {
            const QVariant v = dados.valueAt(r, c);
            if (v.isNull())
                continue;
            const QString texto = textoCampo(v, dados.field(c)->type());
            const int linha = r + 1;
            bool ok = false;
            // The text decides, not the field's type: "0042" from a text field becomes the number
            // 42. Group separators are rejected, so text with grouped digits is not read as a
            // number. Words such as "nan" that convert are held back by the isfinite() test.
            const double numero = local.toDouble(texto, &ok);
            if (ok && std::isfinite(numero)) {
                worksheet_write_number(p, lxw_row_t(linha), lxw_col_t(c), numero, nullptr);
            } else if (const QDateTime dh = QDateTime::fromString(texto, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                       dh.isValid() && escreverDataHora(p, linha, c, dh, dataHora)) {
            } else if (const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
                       d.isValid() && escreverDataHora(p, linha, c, QDateTime(d, QTime(0, 0)), data)) {
            } else {
                // Reached by ordinary text, and by dates that parse but that escreverDataHora()
                // refuses.
                escreverTexto(p, linha, c, texto);
            }
            // Widths only grow: a text of 10 characters takes a column from 8.43 to 15, one of 12
            // then changes nothing, and one of 16 makes it 21.
            if (larguras[c] < texto.size())
                larguras[c] = texto.size() + 5;
        }
    }
    // Untouched columns still hold the very constant they started with, so the exact comparison is
    // reliable and they keep the default width.
    for (int c = 0; c < campos; ++c)
        if (larguras[c] != larguraPadrao)
            worksheet_set_column(p, lxw_col_t(c), lxw_col_t(c), larguras[c], nullptr);
    pasta.concluir();
}

} // namespace zorla
