/*
 * Keeps the rows of a slaughter line's chamber openings in step with the ERP. A search has the ERP
 * generate the openings, then reads them into a dataset owned elsewhere, whose post hooks this
 * class replaces for its own lifetime. From then on a post passes through antesGravar, which fills
 * in ids and may refuse the change, and aposGravar, which writes the row and calls the ERP again.
 * Print marks take the same path, because they are edits of a column of that dataset. The company
 * settings kept from the last search come from the line list, so they hold good only for the line
 * searched last.
 */
#include "ph/list/TListaAberturaCamara.h"

#include "db/Connection.h"
#include "db/QueryPipeline.h"
#include "db/DatabaseRoutines.h"
#include "errors/Guard.h"
#include "dialogs/Dialogs.h"

namespace zorla {

// These texts double as translation keys: antesGravar passes them to tr() at run time. A change of
// wording has to be made in kAvisos as well, or the lookup finds no entry and the operator sees
// the Portuguese text.
const QString TListaAberturaCamara::avisoMaturacaoExpedidas = QStringLiteral(
    "Não é possível alterar o indicativo de Maturação da Câmara, pois já existem carcaças expedidas!");
const QString TListaAberturaCamara::avisoMaturacaoDesossadas = QStringLiteral(
    "Não é possível alterar o indicativo de Maturação da Câmara, pois já existem carcaças desossadas!");
const QString TListaAberturaCamara::avisoLiberacao = QStringLiteral(
    "Atenção não foi possivel desfazer a liberação da Câmara, pois já existe carcaças endereçadas "
    "com data posterior!");

namespace {

// The warnings above are the Portuguese texts; the operator reads them in the module's language.
[[maybe_unused]] const char *const kAvisos[] = {
    QT_TRANSLATE_NOOP("zorla::TListaAberturaCamara",
                      "Não é possível alterar o indicativo de Maturação da Câmara, pois já existem carcaças expedidas!"),
    QT_TRANSLATE_NOOP("zorla::TListaAberturaCamara",
                      "Não é possível alterar o indicativo de Maturação da Câmara, pois já existem carcaças desossadas!"),
    QT_TRANSLATE_NOOP("zorla::TListaAberturaCamara",
                      "Atenção não foi possivel desfazer a liberação da Câmara, pois já existe carcaças endereçadas "
                      "com data posterior!"),
};

} // namespace

namespace {

// Serves both as the column name of the opening's key and as the parameter name in the statements
// that take it, so those statements must keep the same spelling.
const QString kChave = QStringLiteral("id_historico_abertura_camara");

// The ERP's blocks end with a commit of their own; its routines never commit, so the module does
// it when the call ran inside a transaction (outside one it is already committed).
void chamarEConfirmar(Connection &conexao, const QString &sql,
                      const QList<QPair<QString, QVariant>> &parametros)
{
    Query q(conexao);
    q.setSql(sql);
    for (const auto &p : parametros)
        q.setParam(p.first, p.second);
    q.exec();
    // The commit closes the caller's whole transaction, so work the caller had pending on this
    // connection is committed along with the call.
    if (conexao.inTransaction())
        conexao.commit();
}

} // namespace

// Prepares the statements and puts the save rules on the dataset without reading anything. Both
// references are kept, so the dataset and the connection must outlive this object.
TListaAberturaCamara::TListaAberturaCamara(DataSet &mainTable, Connection &conexao, QObject *parent)
    : QObject(parent), m_main(mainTable), m_conexao(conexao), m_linhas(conexao),
      m_expedidos(conexao), m_liberados(conexao), m_dataServidor(conexao)
{
    m_main.query().setConnection(&m_conexao);
    m_main.setSql(sqlLista());
    // Just the update text is filled in: openings are created by the ERP's routine called in
    // pesquisar, not by this dataset.
    m_main.setUpdateSql({sqlAtualizacao(), QString(), QString()});
    m_main.setKeyFields({kChave});

    m_linhas.setObjectName(QStringLiteral("Q_LinhaProducao"));
    m_linhas.setSql(sqlLinhas());
    m_expedidos.setSql(sqlExpedidos());
    m_liberados.setSql(sqlLiberados());

    // The hooks found on the dataset are saved before they are replaced, because antesGravar and
    // aposGravar call them first and the destructor puts them back. The new ones capture this, so
    // they must not stay on the dataset once this object is gone.
    m_beforePostAnterior = m_main.beforePost;
    m_afterPostAnterior = m_main.afterPost;
    m_main.beforePost = [this](DataSet &ds) { antesGravar(ds); };
    m_main.afterPost = [this](DataSet &ds) { aposGravar(ds); };
}

// Puts back the hooks the constructor found, whatever is set by now: a hook installed on the
// dataset in the meantime is dropped. If two of these objects share a dataset, they must be
// destroyed in the reverse order of their creation.
TListaAberturaCamara::~TListaAberturaCamara()
{
    // The dataset may outlive the list's rules (it belongs to the screen template).
    m_main.beforePost = m_beforePostAnterior;
    m_main.afterPost = m_afterPostAnterior;
}

// The inner query becomes the derived table q so that outer clauses can use its aliases, such as
// codigo_camara, as plain columns. The left join keeps openings that have no inspector yet.
// imprimir is a constant 0 and is not written by sqlAtualizacao, so print marks live in the
// dataset and are gone after the next search.
QStringList TListaAberturaCamara::sqlLista()
{
    return {
        QStringLiteral("select * from ("),
        QStringLiteral("select /*PRG# 8010*/ h.*, l.descricao descricao_linha, c.codigo_camara,"),
        QStringLiteral("       c.descricao descricao_camara, e.codigo_entidade, e.nome nome_entidade,"),
        QStringLiteral("       0 imprimir"),
        QStringLiteral("  from zorla_pec.historico_abertura_camara h"),
        QStringLiteral("  join zorla_pcp.linha_producao l on h.id_linha_producao = l.id_linha_producao"),
        QStringLiteral("  join zorla_mat.camara c on h.id_camara = c.id_camara"),
        QStringLiteral("  left join zorla_ven.entidade e on e.id_entidade = h.id_entidade_funcionario"),
        QStringLiteral(" where h.id_linha_producao = :id_linha_producao"),
        QStringLiteral("   and h.data_abate = :data_abate"),
        QStringLiteral(") q"),
        QStringLiteral("/* Clausula WHERE */"),
        QStringLiteral("/* Clausula ORDER BY */"),
        QStringLiteral("ORDER BY \"codigo_camara\""),
    };
}

// Writes just the columns of the opening's own table. The codes and descriptions that sqlLista
// joins in are left out, which is why antesGravar has to turn the typed codes into ids beforehand.
// The row is found by the old value of its key.
QString TListaAberturaCamara::sqlAtualizacao()
{
    return QStringLiteral(
        "update /*PRG# 8010*/ zorla_pec.historico_abertura_camara\n"
        "   set id_linha_producao = :id_linha_producao,\n"
        "       id_camara = :id_camara,\n"
        "       id_entidade_funcionario = :id_entidade_funcionario,\n"
        "       data_abate = :data_abate,\n"
        "       data_fechamento_camara = :data_fechamento_camara,\n"
        "       data_abertura_camara = :data_abertura_camara,\n"
        "       sequencia_fechamento = :sequencia_fechamento,\n"
        "       sequencia_abertura = :sequencia_abertura,\n"
        "       maturacao = :maturacao,\n"
        "       data_inicio_coleta = :data_inicio_coleta,\n"
        "       data_fim_coleta = :data_fim_coleta,\n"
        "       data_liberacao = :data_liberacao,\n"
        "       usuario_liberacao = :usuario_liberacao,\n"
        "       liberada = :liberada\n"
        " where id_historico_abertura_camara = :old_id_historico_abertura_camara");
}

// campo_ordem is 1 for lines of the session's company and 2 for the others, which puts the former
// on top. Both parameter tables are inner joins: a line whose company has no row in one of them is
// left out, and pesquisar then finds no settings for it.
QString TListaAberturaCamara::sqlLinhas()
{
    return QStringLiteral(
        "select /*PRG#8010*/ l.id_linha_producao, l.codigo_empresa, l.descricao,\n"
        "       case when l.codigo_empresa = pkg_zorla.get_empresa() then 1 else 2 end campo_ordem,\n"
        "       p.utiliza_liberacao_camara, pc.bloqueia_quarteio_pesagem_conf\n"
        "  from zorla_pcp.linha_producao l\n"
        "  join zorla_fis.empresa e on e.codigo_empresa = l.codigo_empresa\n"
        "  join zorla_pec.parametros p on p.codigo_empresa = e.codigo_empresa\n"
        "  join zorla_pcp.parametros pc on pc.codigo_empresa = e.codigo_empresa\n"
        " where l.ativa = 1\n"
        "   and l.tipo_processo = 'M'\n"
        "   and zorla.permissao_empresa(e.codigo_empresa) = 1\n"
        " order by campo_ordem, l.descricao");
}

// The case expression makes the item filter optional: with 0 the column is compared with itself
// and all halves of the opening pass, with 57 just item 57 does. Halves are matched by slaughter
// record and side together, and they count only when the production order's PCP table has an item
// tied to a sales order.
QString TListaAberturaCamara::sqlExpedidos()
{
    return QStringLiteral(
        "select /*PRG# 8010*/ le.expedido, le.cancelado\n"
        "  from zorla_pec.historico_abertura_camara_item i, zorla_pcp.lote_entrada le,\n"
        "       zorla_pcp.quarteio q, zorla_pec.pesagem_desossa pd, zorla_pcp.ordem_producao mp_op\n"
        " where i.id_registro_abate = q.id_registro_abate\n"
        "   and le.id_lote_entrada = q.id_lote_entrada\n"
        "   and q.banda = i.banda\n"
        "   and le.id_lote_entrada = pd.id_lote_entrada\n"
        "   and pd.id_ordem_producao = mp_op.id_ordem_producao\n"
        "   and exists (select 1 from zorla_pcp.item_tabela_pcp it\n"
        "                where it.id_tabela_pcp = mp_op.id_tabela_pcp\n"
        "                  and it.id_ordem_venda is not null)\n"
        "   and i.id_hist_abertura_camara_item =\n"
        "       case when cast(:id_hist_abertura_camara_item as bigint) = 0\n"
        "            then i.id_hist_abertura_camara_item\n"
        "            else cast(:id_hist_abertura_camara_item as bigint) end\n"
        "   and i.id_historico_abertura_camara = :id_historico_abertura_camara");
}

// A slaughter record holds two storage addresses, so each column gets its own select. union all
// may return a carcass twice, which does no harm because antesGravar only asks whether the result
// is empty. The date comparison includes the given day itself.
QString TListaAberturaCamara::sqlLiberados()
{
    return QStringLiteral(
        "select /*PRG# 8010*/ 1\n"
        "  from zorla_pec.registro_abate r, zorla_mat.endereco_almoxarifado e\n"
        " where r.id_endereco_almoxarifado = e.id_endereco_almoxarifado\n"
        "   and r.data_abate >= :data_abate\n"
        "   and e.id_camara = :id_camara\n"
        "union all\n"
        "select 1\n"
        "  from zorla_pec.registro_abate r, zorla_mat.endereco_almoxarifado e\n"
        " where r.id_endereco_almoxarifado_b = e.id_endereco_almoxarifado\n"
        "   and r.data_abate >= :data_abate\n"
        "   and e.id_camara = :id_camara");
}

void TListaAberturaCamara::abrirLinhas()
{
    m_linhas.close();
    m_linhas.open();
    m_linhas.first();
}

// Only queues the two reads; the caller has to run the pipeline. Going to the first line is passed
// as a callback because there are no rows to stand on before that.
void TListaAberturaCamara::prepararAbertura(QueryPipeline &envio)
{
    m_linhas.close();
    m_linhas.open(envio, [this] { m_linhas.first(); });
    prepararDataHoraServidor(m_dataServidor);
    envio.open(m_dataServidor);
}

// Takes the value from the query that prepararAbertura queued, so it is the time of that read and
// does not move on. The save rules ask the server afresh instead.
QDateTime TListaAberturaCamara::dataHoraServidor() const
{
    return valorDataHoraServidor(m_dataServidor);
}

void TListaAberturaCamara::pesquisar(qlonglong idLinhaProducao, const QDate &dataAbate)
{
    // An edit still open on the old rows has to be settled before the dataset is closed and given
    // another line and day.
    if (m_main.isActive())
        m_main.checkBrowseMode();

    const QString sqlGeracao = QStringLiteral("CALL /*PRG# 8010*/ pkg_historico_abertura_camara."
                                              "gera_historico_abertura_camara(:id_linha_producao, :data_abate)");
    // An invalid date goes to the ERP's routine as null.
    const QVariant data = dataAbate.isValid() ? QVariant(dataAbate) : QVariant();
    const auto parametrizarLista = [&] {
        m_main.close();
        m_main.setParam(QStringLiteral("id_linha_producao"), idLinhaProducao);
        m_main.setParam(QStringLiteral("data_abate"), dataAbate);
    };
    // Inside a transaction the steps run one after the other, and the generated openings are
    // committed before the list is read.
    if (m_conexao.inTransaction()) {
        chamarEConfirmar(m_conexao, sqlGeracao,
                         {{QStringLiteral("id_linha_producao"), idLinhaProducao}, {QStringLiteral("data_abate"), data}});
        parametrizarLista();
        m_main.open();
    } else {
        // The ERP's block, the list and (the first time) the lines wait for nothing of each other:
        // one round trip. Outside a transaction the pipeline commits the block before the list
        // is read, as the block's own commit did.
        Query geracao(m_conexao);
        geracao.setSql(sqlGeracao);
        geracao.setParam(QStringLiteral("id_linha_producao"), idLinhaProducao);
        geracao.setParam(QStringLiteral("data_abate"), data);
        // The order in which the pipeline is filled matters: generation comes before the list,
        // otherwise the first search of a day would not show the openings it has just created. The
        // line list is added only while it is closed, so later searches reuse the rows already
        // read.
        parametrizarLista();
        QueryPipeline envio(m_conexao);
        envio.exec(geracao);
        m_main.open(envio);
        if (!m_linhas.isActive())
            m_linhas.open(envio);
        envio.run();
    }
    // Stored after the reads, so an exception above leaves the line and day of the previous search
    // in place.
    m_idLinha = idLinhaProducao;
    m_dataAbate = dataAbate;

    // Reset before the lookup, so that a line missing from the list gets these defaults and not
    // the settings of the line searched before.
    m_empresaLinha = 0;
    m_utilizaLiberacao = false;
    m_bloqueiaQuarteio = 0;
    // Needed after the transaction branch, which does not open the line list.
    if (!m_linhas.isActive())
        m_linhas.open();
    if (m_linhas.locate(QStringLiteral("id_linha_producao"), idLinhaProducao)) {
        m_empresaLinha = int(m_linhas.fieldByName(QStringLiteral("codigo_empresa")).asInteger());
        m_utilizaLiberacao =
            m_linhas.fieldByName(QStringLiteral("utiliza_liberacao_camara")).asInteger() == 1;
        m_bloqueiaQuarteio =
            int(m_linhas.fieldByName(QStringLiteral("bloqueia_quarteio_pesagem_conf")).asInteger());
    }
    // Emitted last, so that a slot reading the company or the release setting gets the new values.
    emit pesquisado();
}

bool TListaAberturaCamara::prepararPlanilha()
{
    if (!m_main.isActive() || m_main.isEmpty() || m_main.currentRow() < 0)
        return false;
    // A pending edit is posted first so that the save rules run and the ERP creates the half rows
    // from the saved opening, not from the one before the edit.
    if (m_main.state() == DataSet::State::Edit || m_main.state() == DataSet::State::Insert)
        m_main.post();
    chamarEConfirmar(m_conexao,
                     QStringLiteral("CALL /*PRG# 8010*/ pkg_historico_abertura_camara."
                                    "gera_hist_abertura_camara_item(:id_historico_abertura_camara)"),
                     {{kChave, m_main.value(kChave)}});
    return true;
}

void TListaAberturaCamara::alternarImpressao()
{
    if (!m_main.isActive() || m_main.isEmpty())
        return;
    m_main.edit();
    Field &f = m_main.fieldByName(QStringLiteral("imprimir"));
    // 0 becomes 1 and any other value becomes 0.
    f.setValue(f.asInteger() == 0 ? 1 : 0);
    m_main.post();
}

void TListaAberturaCamara::marcarImpressao(Marcacao modo, const QList<qlonglong> &ordem)
{
    if (!m_main.isActive() || m_main.isEmpty())
        return;
    QList<qlonglong> chaves = ordem;
    // Keys are collected before the first change, because locating and posting move the current
    // row; a key still finds its row afterwards.
    if (chaves.isEmpty()) {
        const int coluna = m_main.fieldByName(kChave).index();
        for (int i = 0; i < m_main.recordCount(); ++i)
            chaves << m_main.valueAt(i, coluna).toLongLong();
    }
    for (qlonglong chave : chaves) {
        // A key that is not in the dataset is skipped and the rest go on.
        if (!m_main.locate(kChave, chave))
            continue;
        m_main.edit();
        Field &f = m_main.fieldByName(QStringLiteral("imprimir"));
        switch (modo) {
        case Marcacao::Selecionar:
            f.setValue(1);
            break;
        case Marcacao::Desmarcar:
            f.setValue(0);
            break;
        // Flips the row's own mark, so a key given twice in the order ends up as it began.
        case Marcacao::Inverter:
            f.setValue(f.asInteger() == 0 ? 1 : 0);
            break;
        }
        // Posts row by row, so marking 40 rows means 40 runs of the save rules, with their
        // lookups, update and ERP call. If one post is refused, the rows before it keep their new
        // mark.
        m_main.post();
    }
}

// Reads by row index and leaves the current row, and with it the pH sheet's header, where it is.
QList<qlonglong> TListaAberturaCamara::marcados() const
{
    QList<qlonglong> r;
    if (!m_main.isActive())
        return r;
    const int chave = m_main.fieldByName(kChave).index();
    const int imprimir = m_main.fieldByName(QStringLiteral("imprimir")).index();
    for (int i = 0; i < m_main.recordCount(); ++i)
        if (m_main.valueAt(i, imprimir).toInt() == 1)
            r << m_main.valueAt(i, chave).toLongLong();
    return r;
}

void TListaAberturaCamara::abrirValidaRegistroExpedidos(qlonglong idHistoricoAberturaCamara,
                                                        qlonglong idItem)
{
    m_expedidos.close();
    m_expedidos.setParam(QStringLiteral("id_hist_abertura_camara_item"), idItem);
    m_expedidos.setParam(kChave, idHistoricoAberturaCamara);
    m_expedidos.open();
}

// Order matters here: the earlier hook runs first, then codes become ids, then the guards run. The
// guards stop the post through abortar(), and the code after those calls relies on its not
// returning.
void TListaAberturaCamara::antesGravar(DataSet &ds)
{
    if (m_beforePostAnterior)
        m_beforePostAnterior(ds);

    // The typed code decides the id at each post; an empty code clears it. This must come before
    // the release check below, which searches by id_camara.
    const QString camara = ds.fieldByName(QStringLiteral("codigo_camara")).asString().trimmed();
    ds.setValue(QStringLiteral("id_camara"),
                camara.isEmpty() ? QVariant()
                                 : buscarValor(QStringLiteral("ZORLA_MAT.CAMARA"), QStringLiteral("ID_CAMARA"),
                                               QStringLiteral("CODIGO_CAMARA"), camara, QString(), &m_conexao));

    const QString entidade = ds.fieldByName(QStringLiteral("codigo_entidade")).asString().trimmed();
    ds.setValue(QStringLiteral("id_entidade_funcionario"),
                entidade.isEmpty()
                    ? QVariant()
                    : buscarValor(QStringLiteral("ZORLA_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                                  QStringLiteral("CODIGO_ENTIDADE"), entidade, QString(), &m_conexao));

    // The guards compare with the value as read, which exists only for a row being edited.
    if (ds.state() != DataSet::State::Edit)
        return;

    const QString maturacao = QStringLiteral("maturacao");
    if (ds.fieldByName(maturacao).asString() != ds.oldValue(maturacao).toString()) {
        abrirValidaRegistroExpedidos(ds.value(kChave).toLongLong(), 0);
        // Rows are checked in turn and the first hit ends the post, with expedido tested before
        // cancelado on the same row. If no row has either at 1, the change goes through. The
        // dataset is not cancelled here, so the operator's edit stays open, unlike in the release
        // check.
        for (m_expedidos.first(); !m_expedidos.eof(); m_expedidos.next()) {
            if (m_expedidos.value(QStringLiteral("expedido")).toInt() == 1) {
                Dialogs::warning(tr(avisoMaturacaoExpedidas.toUtf8().constData()));
                abortar();
            }
            if (m_expedidos.value(QStringLiteral("cancelado")).toInt() == 1) {
                Dialogs::warning(tr(avisoMaturacaoDesossadas.toUtf8().constData()));
                abortar();
            }
        }
    }

    const QString liberada = QStringLiteral("liberada");
    if (ds.fieldByName(liberada).asString() != ds.oldValue(liberada).toString()) {
        // Any value other than 1 counts as undoing the release. The day compared is the server's
        // current one, not the row's slaughter date.
        if (ds.fieldByName(liberada).asInteger() != 1) {
            m_liberados.close();
            m_liberados.setParam(QStringLiteral("data_abate"), obterDataHoraServidor(&m_conexao).date());
            m_liberados.setParam(QStringLiteral("id_camara"), ds.value(QStringLiteral("id_camara")));
            m_liberados.open();
            const bool enderecadas = !m_liberados.isEmpty();
            m_liberados.close();
            if (enderecadas) {
                Dialogs::warning(tr(avisoLiberacao.toUtf8().constData()));
                // Cancelling drops the whole pending edit of the row, including changes to its
                // other fields.
                ds.cancel();
                abortar();
            }
            ds.setValue(QStringLiteral("data_liberacao"), QVariant());
            ds.setValue(QStringLiteral("usuario_liberacao"), QVariant());
        } else {
            // Releasing stamps the row with the server's time and the database user; undoing it
            // clears both, so the stamps are present only while the release stands.
            ds.setValue(QStringLiteral("data_liberacao"), obterDataHoraServidor(&m_conexao));
            ds.setValue(QStringLiteral("usuario_liberacao"), obterUsuarioBanco(&m_conexao));
        }
    }
}

// The earlier hook runs before the row is written, so it cannot count on finding the new values in
// the database.
void TListaAberturaCamara::aposGravar(DataSet &ds)
{
    if (m_afterPostAnterior)
        m_afterPostAnterior(ds);
    // The update has to reach the table before the ERP's routine runs, since the routine receives
    // nothing but the key.
    ds.applyUpdates();
    ds.commitUpdates();

    Query q(m_conexao);
    q.setSql(QStringLiteral("CALL /*PRG# 8010*/ pkg_historico_abertura_camara."
                            "desclass_ph_tempo_maturacao(:id_historico_abertura_camara)"));
    q.setParam(kChave, ds.value(kChave));
    // No commit follows, unlike in chamarEConfirmar: inside a transaction the caller decides
    // whether this save stands.
    q.exec();
}

} // namespace zorla
