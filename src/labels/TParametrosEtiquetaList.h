#pragma once

#include "labels/TParametrosEtiqueta.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zorla {

// The parameter values of one new-format label print, in the order they were added, and the print
// itself: the layout's ZPL for the station's printer resolution, filled with each row of the label
// query and sent to the printer. A list is built for one print and dropped right after.
class TParametrosEtiquetaList
{
public:
    // The session the print runs its statements on (the label job's); "Data_Base" by default.
    explicit TParametrosEtiquetaList(const QString &nomeConexao = QStringLiteral("Data_Base"));

    int Add(const TParametrosEtiqueta &entrada); // returns the new entry's index
    const TParametrosEtiqueta &Get(int indice) const;
    int Count() const { return int(m_entradas.size()); }
    // The first entry of that name in any letter case; nullptr when there is none.
    const TParametrosEtiqueta *GetParam(const QString &nome) const;

    // Prints layout idLayout (new format) to `portaImpressora`, one label per row of its label
    // query (or of `sqlSubstituta` when that is not empty), through SaidaImpressora::EnviarImpressora,
    // and records the layout's use once per label. `resolucao` ("1" 203 dpi, "2" 300, "3" 600)
    // replaces the station's when not empty. Every failure throws Falha (or DbError from the
    // database) with the operator's message and nothing of it is shown here; labels sent before a
    // failure stay sent. An unknown resolution sends nothing and still returns true.
    // `sqlLayoutLido`: the layout's label query as the caller has just read it, when it has. The
    // label query known beforehand (that one, or `sqlSubstituta`) goes to the server with the
    // layout's read, in its round trip; the layout row read then still decides: rows of a text it
    // no longer holds are read again with its own.
    bool Imprimir(const QString &portaImpressora, const QString &sqlSubstituta, const QString &resolucao,
                  double idLayout, const QString &sqlLayoutLido = QString());

    // The labels Imprimir would send, filled the same way (same checks, same failures), sent
    // nowhere and recorded nowhere: what a preview shows is what the printer gets.
    struct Preenchidas
    {
        QString resolucao;      // the code the template was chosen by ("1", "2", "3"; other: none)
        QStringList etiquetas;  // one filled template per row of the label query
    };
    Preenchidas Preencher(const QString &sqlSubstituta, const QString &resolucao, double idLayout,
                          const QString &sqlLayoutLido = QString());

private:
    std::vector<TParametrosEtiqueta> m_entradas;
    QString m_nomeConexao;
};

} // namespace zorla
