#pragma once

#include <QString>

#include <memory>

namespace zorla {

class Connection;
class Query;
class QueryPipeline;

// The user's access rights on one screen, as the ERP answers them for the session: each flag is
// true when the operation is denied (the function returned 1; NULL and anything else allow it).
struct DireitosAcesso
{
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // Tells the ERP which screen the session is on (the form's name, e.g. "TF_DigitacaoPH") and
    // reads the three rights. A failure (a missing package) propagates: the form must not open
    // its data without knowing the rights.
    static DireitosAcesso ler(const QString &tela, Connection *connection = nullptr);

    // The same two statements sent in a pipeline with a screen's other opening reads: the
    // screen is named first, so the rights read after it are that screen's. resultado() once
    // the pipeline has run; the object outlives the run.
    class Leitura
    {
    public:
        Leitura(const QString &tela, Connection &connection);
        ~Leitura();
        void enviar(QueryPipeline &pipeline);
        DireitosAcesso resultado() const;

    private:
        std::unique_ptr<Query> m_tela;
        std::unique_ptr<Query> m_direitos;
    };
};

} // namespace zorla
