#pragma once

#include "labels/TParametrosEtiquetaList.h"

#include <QString>
#include <QVariant>

#include <optional>

class QFile;

namespace zorla {

class TGeraEtiquetaTesteira;

// The label job's print step for one label: chooses the layout (primary or secondary), reads it,
// and prints it in its format. New format: the layout parameters from the request (the catalogue)
// and the request's additional parameters, then TParametrosEtiquetaList::Imprimir. Old format: the
// outer query of the layout's fields over the label query, written to a print file in line mode
// and sent to the port or the spooler, or sent as one string when a field holds UTF-16 text.
//
// Works on the job's request copy and state; messages go through the job's synchronous display,
// undoing a box and marking the slaughter register through the job's steps.
class ImpressaoLayout
{
public:
    explicit ImpressaoLayout(TGeraEtiquetaTesteira &job);

    // True when the label went out. A missing layout row ends the job (Abort) after its message.
    bool imprimirLayout(bool secundaria);

    // The labels the primary new-format layout of the job's request would print, filled as the
    // print step fills them (same parameters, same template, same failures), but sent nowhere:
    // no layout use recorded, no box numbered. Box numbers are the job's, taken per label just
    // before it prints, so a request without one binds NUMERO_CAIXA empty here, as a job whose
    // numbering failed does. sqlLayout: the layout's label query when the caller has read it
    // already (its catalogue is chosen by it), else it is read here.
    TParametrosEtiquetaList::Preenchidas preencherFormatoNovo(const std::optional<QString> &sqlLayout = std::nullopt);

    // The new-format parameter list of a label query for the job's request (the catalogue entries
    // the query uses, in catalogue order, then the additional parameters).
    void montarParametros(TParametrosEtiquetaList &lista, const QString &sqlLayout);

    // Folder of the old-format print files: ZORLA under the station user's temporary folder.
    static QString pastaArquivosImpressao();

private:
    struct Layout
    {
        double id = 0;
        QString descricao;
        QString sql;
        int ativo = 1;
        int novoLayout = 0;
    };

    bool imprimirFormatoNovo(const Layout &layout);
    bool imprimirFormatoAntigo(const Layout &layout);
    QString criarArquivoImpressao(QFile &arquivo);
    QVariant idParametroBalanca();
    QVariant empresaDaLinha();
    void cancelarLoteEntrada(const QString &motivo);

    TGeraEtiquetaTesteira &m_job;
};

} // namespace zorla
