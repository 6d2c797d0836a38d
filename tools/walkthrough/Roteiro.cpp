/*
 * Runs a scripted shift against the real weighing and pH sheet, feeding it through simulated
 * scale, barcode reader, pH meter and label printer, and writes a Portuguese transcript of what
 * happened. The usual cycle is to announce a step, stimulate a device or widget, pump the event
 * loop until the sheet reacts, then record the check and any messages shown. The sheet being
 * driven is held in m_folha for the helper steps, so executar has to set it before they run.
 * Results are mostly read back through a second database session. Modal windows are scripted in
 * advance, because opening one blocks the code that caused it.
 */
#include "Roteiro.h"

#include "BarcodeReaderSimulator.h"
#include "PhMeterSimulator.h"
#include "ScaleSimulator.h"
#include "StationSimulator.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "forms/search/TF_PesquisaMultiplaSelecao.h"
#include "forms/messages/TF_VerificaSenha.h"
#include "forms/widgets/TNumEdit.h"
#include "db/DataSetModel.h"
#include "ph/sheet/TCapturaPesagem.h"
#include "ph/sheet/TF_DigitacaoPHDetalhe.h"
#include "ph/corrections/TF_DigitacaoPHDetalheBaixaManual.h"
#include "ph/secondcopy/TF_MensagemEtiqueta.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "LabelPrinterSimulator.h"
#include "ph/corrections/TF_DigitacaoPHDetalheEstorno.h"
#include "ph/list/TF_DigitacaoPH.h"
#include "ph/printouts/TF_DigitacaoPHPlanilhaPreenchida.h"
#include "ph/sheet/TItensDigitacaoPH.h"
#include "ph/list/TListaAberturaCamara.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QThread>
#include <QToolButton>

#include <cmath>

namespace zorla {

namespace {

QString tipoMensagem(Dialogs::Kind k)
{
    // There is no default case, so a compiler can warn when a new Kind is added; a value outside
    // the list falls through to the empty string.
    switch (k) {
    case Dialogs::Kind::FloorMessage: return QStringLiteral("mensagem de chão");
    case Dialogs::Kind::Warning: return QStringLiteral("advertência");
    case Dialogs::Kind::Error: return QStringLiteral("erro");
    case Dialogs::Kind::Confirmation: return QStringLiteral("pergunta");
    case Dialogs::Kind::Information: return QStringLiteral("informação");
    }
    return QString();
}

// Types text as key presses, accents included (the plant's keyboards have them).
void digitar(QWidget *campo, const QString &texto)
{
    // Each character travels in the event's text under Qt::Key_unknown, so "ã" or "à" needs no key
    // code of its own. It goes to whatever the field does on insertion, which means a selection
    // made beforehand is replaced.
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// The stream cannot be copied, so it has to outlive this object. The second connection serves the
// read-backs and the changes made as a neighbouring station; the first serves the one query that
// must see the session's own data. meias is the number of halves weighed normally and must be at
// least 1, since later steps take the first and last of them.
Roteiro::Roteiro(Connection &conexao, Connection &outraEstacao, sim::StationSimulator &simulador, QTextStream &saida,
                 int meias, const QString &usuario, const QString &senha)
    : m_conexao(conexao), m_outra(outraEstacao), m_sim(simulador), m_saida(saida), m_meias(meias), m_usuario(usuario),
      m_senha(senha)
{
}

// Waits by running the event loop, which is what lets timers, device input and the sheet's
// handlers make progress while the script appears to stand still. The condition is tested first,
// so one that already holds returns true without processing any event. On timeout the result is
// false and nothing is recorded; the caller decides whether that counts as a failure.
bool Roteiro::esperar(const std::function<bool()> &condicao, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > ms)
            return false;
        // processEvents returns at once when nothing is pending, so the short sleep after it keeps
        // the loop from occupying the processor. The time limit is checked between rounds, so a
        // slow condition, such as one that runs a query, can overrun it.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// Flushed at once, so that if a step hangs the transcript already names it.
void Roteiro::passo(const QString &texto)
{
    m_saida << "\n> " << texto << "\n";
    m_saida.flush();
}

// Records a check without stopping the script: a failure raises m_falhas, which executar's result
// depends on, and the run goes on. Messages are written before the verdict, so a failed line
// follows what the operator saw. Passing true with an empty text just writes out pending messages.
void Roteiro::verificar(bool ok, const QString &oQue)
{
    // What the station showed since the last check, as the operator saw it.
    static int vistos = 0;
    // The count of messages already written survives between calls, so each check reports just
    // those added since the previous one. It is function-static and would be shared by a second
    // Roteiro in the same process.
    const auto mostrados = Dialogs::shown();
    for (int i = vistos; i < mostrados.size(); ++i)
        m_saida << "  [" << tipoMensagem(mostrados.at(i).kind) << "] " << mostrados.at(i).text.trimmed().replace(QLatin1Char('\n'), QLatin1String(" / ")) << "\n";
    vistos = int(mostrados.size());
    // The reading line is repeated at each check while it has text, whether or not it changed.
    // m_folha is null outside a run of the sheet, and then it is skipped.
    if (m_folha) {
        const QString linha = m_folha->lblMensagemLeitura->text();
        if (!linha.isEmpty())
            m_saida << "  [linha de leitura] " << linha << "\n";
    }
    if (!ok) {
        ++m_falhas;
        m_saida << "  !! não aconteceu: " << oQue << "\n";
    }
    m_saida.flush();
}

// Builds the 16-position label code: "R", the id padded to 13 digits, one digit for the band and
// one for the origin. For id 123456, band 1, origin 1 it gives R000000012345611. An id above 13
// digits is not cut and would lengthen the code. Out-of-range bands and origins are accepted on
// purpose, as the refusal checks need them.
QString Roteiro::codigo(qlonglong id, int banda, int origem) const
{
    return QStringLiteral("R%1%2%3").arg(id, 13, 10, QLatin1Char('0')).arg(banda).arg(origem);
}

// Returns without waiting for the sheet to react; callers wait for a flag, a message or the
// reading line afterwards.
void Roteiro::lerCodigo(const QString &c)
{
    m_saida << "  leitor: " << c << "\n";
    m_sim.leitor()->lerCodigo(c);
}

// Polls until the stored pH equals the expected one, and returns it, or an empty string if that
// does not happen in time. An old value on the half is therefore not mistaken for success. m_folha
// must be set, because the current opening of the chamber is taken from its list.
QString Roteiro::phGravado(const Meia &m, double ph)
{
    // Read back from the ERP through the other station's session, as a second screen would.
    const int abertura = m_folha->lista().MainTable().value(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")).toInt();
    const QString sql = QStringLiteral("select to_char(valor_ph, 'FM0.00') from zorla_pec.historico_abertura_camara_item"
                                       " where id_registro_abate = %1 and banda = %2 and id_historico_abertura_camara = %3")
                            .arg(m.id).arg(m.banda).arg(abertura);
    // Both sides are compared as text with two decimals, so 5.64 matches "5.64" with no
    // floating-point tolerance to choose.
    const QString esperado = QString::number(ph, 'f', 2);
    QString valor;
    // The query is run afresh in each round: the other session cannot see the value until the
    // sheet's session has committed it.
    esperar([&] {
        valor = escalar(sql);
        return valor == esperado;
    });
    return valor == esperado ? valor : QString();
}

// Returns the first column of the first row. No row and a null both come back as an empty string,
// so callers cannot tell them apart.
QString Roteiro::escalar(const QString &sql) const
{
    Query q(m_outra);
    q.setSql(sql);
    q.open();
    return q.eof() || q.value(0).isNull() ? QString() : q.value(0).toString();
}

// Plays the whole shift in a fixed order: refusal while closed, normal weighings, refused readings
// and confirmations, reversal, then pH, manual write-off, anomaly and label reprint with the
// weighing closed. Later steps reuse the halves weighed earlier, so moving a step changes which
// halves the following ones find. The result is true if this object has counted no failure so far,
// including any from before the call.
bool Roteiro::executar(TF_DigitacaoPHDetalhe &folha)
{
    m_folha = &folha;
    TCapturaPesagem &cap = folha.captura();
    DataSet &itens = folha.itens().itens();
    auto ultimaMensagem = [] {
        const auto s = Dialogs::shown();
        return s.isEmpty() ? QString() : s.last().text;
    };
    // Waits for a message beyond the count passed in. That count has to be taken before the
    // stimulus; otherwise a message left from an earlier step would satisfy the wait, or a quick
    // new one would be missed.
    auto mostrou = [&](int antes) { return esperar([&] { return Dialogs::shown().size() > antes; }); };

    const QVariant abertura = folha.lista().MainTable().value(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA"));
    passo(QStringLiteral("Planilha aberta: câmara %1, %2 bandas; leitor %3, pHmetro %4, O.P. tendal %5, tara %6")
              .arg(folha.lista().MainTable().value(QStringLiteral("DESCRICAO_CAMARA")).toString())
              .arg(itens.recordCount())
              .arg(folha.pnlCabecalho->ComLed3->property("ativo").toBool() ? QStringLiteral("ativo") : QStringLiteral("inativo"))
              .arg(folha.pnlCabecalho->ComLedPH->property("ativo").toBool() ? QStringLiteral("ativo") : QStringLiteral("inativo"))
              .arg(folha.lblOP->text(), folha.edtTara->text()));
    verificar(folha.btnAbrirPesagem->isEnabled(), QStringLiteral("pesagem disponível"));

    // Halves still to weigh, in the sheet's order.
    QList<Meia> livres;
    // Column positions are looked up once, and the loop below then reads by row number. A half
    // counts as free when its net weight is zero, which also covers a null, since that converts to
    // 0.
    const int fId = itens.fieldByName(QStringLiteral("ID_REGISTRO_ABATE")).index();
    const int fBanda = itens.fieldByName(QStringLiteral("BANDA")).index();
    const int fPeso = itens.fieldByName(QStringLiteral("PESO_LIQUIDO")).index();
    const int fAbate = itens.fieldByName(QStringLiteral("PESO_ABATE")).index();
    for (int i = 0; i < itens.recordCount(); ++i)
        if (itens.valueAt(i, fPeso).toDouble() == 0)
            livres.append({itens.valueAt(i, fId).toLongLong(), itens.valueAt(i, fBanda).toInt(),
                           itens.valueAt(i, fAbate).toDouble()});
    // Beyond the m_meias normal weighings, one half is given up to the other station and two go to
    // the manual write-off; the fourth is a spare. With m_meias at 4, eight free halves are
    // needed. Checking here matters because takeFirst on an empty list is not allowed.
    if (livres.size() < m_meias + 4) {
        verificar(false, QStringLiteral("bandas livres suficientes na câmara"));
        return false;
    }
    // Removes the half from the list. Steps that expect a refusal put it back with prepend, so the
    // next step gets the same one.
    auto proxima = [&livres] { return livres.takeFirst(); };

    int n = int(Dialogs::shown().size());
    passo(QStringLiteral("Leitura com a pesagem fechada"));
    // Uses first() without removing the half, because the reading is expected to be refused and
    // the half stays free.
    lerCodigo(codigo(livres.first().id, livres.first().banda));
    verificar(mostrou(n) && ultimaMensagem().startsWith(QStringLiteral("É Necessário Abrir a Pesagem")),
              QStringLiteral("recusa com a pesagem fechada"));

    passo(QStringLiteral("F1: abrir a pesagem, pesagem automática ligada"));
    folha.btnAbrirPesagem->click();
    // The scenarios that follow depend on this: they load the scale and expect the sheet to
    // confirm by itself once the weight settles.
    folha.chkPesagemAutomatica->setChecked(true);
    verificar(cap.pesagemAberta(), QStringLiteral("pesagem aberta"));

    QString painel;
    // The figures are taken at the moment the sheet reports the weighing as stored, so the
    // transcript shows that weighing's values even if the display has changed by the time the wait
    // below ends.
    QObject::connect(&cap, &TCapturaPesagem::pesagemGravada, &folha, [&] {
        const auto &e = cap.exibicao();
        // The display shows the tare as the amount taken off ("-1,200"); the transcript names the
        // tare itself, as the ERP keeps it.
        QString tara = e.valorTara;
        if (tara.startsWith(QLatin1Char('-')))
            tara.remove(0, 1);
        painel = QStringLiteral("bruto %1, tara %2, líquido %3").arg(e.valorBruto, tara, e.valorLiquido);
    });
    QList<Meia> pesadas;
    for (int k = 0; k < m_meias; ++k) {
        const Meia m = proxima();
        // chilled halves lose about 1.5 % of their hot weight; the hook is on the scale too
        const double bruto = std::round((m.pesoAbate > 0 ? m.pesoAbate * 0.985 : 128.0) * 10.0 + 120.0) / 10.0;
        // The gross weight is 98.5 % of the hot weight plus 12 kg, rounded to 0.1 kg. For 120 kg:
        // 120 × 0.985 = 118.2, times 10 plus 120 is 1302, so 130.2 kg. A half with no hot weight
        // uses 128, which gives 140.0 kg.
        passo(QStringLiteral("Banda %1/%2: leitura, pendura %3 kg, estabiliza").arg(m.id).arg(m.banda).arg(bruto, 0, 'f', 1));
        // The scale is emptied and the sheet's readiness for a new weighing awaited before the
        // label is read, so the previous half's load cannot be taken for this one.
        m_sim.balanca()->esvaziar(2);
        bool ok = esperar([&] { return cap.Nova_Pesagem; });
        lerCodigo(codigo(m.id, m.banda));
        // Progress is followed through the exact text of the reading line, so a change of wording
        // in the sheet makes these waits time out. After a failed wait, "ok &&" skips the
        // remaining ones instead of letting each run to its limit, while the device stimuli are
        // still sent.
        ok = ok && esperar([&] { return folha.lblMensagemLeitura->text() == QStringLiteral("Aguardando Pesagem Carcaça..."); });
        // The first two halves receive their pH with the weighing open, between the reading and
        // the load, so the value should go to the half just read. The third and fourth get theirs
        // later with the weighing closed.
        if (k < 2) {
            // the pH of the half hanging at the station, probed before it goes on the scale
            const double ph = k == 0 ? 5.64 : 5.87;
            m_saida << "  pHmetro com a pesagem aberta: " << QString::number(ph, 'f', 2) << "\n";
            // Sent while the scale is still empty; loading it first could let the automatic
            // confirmation finish with this half before the pH arrives.
            m_sim.phmetro()->enviarPH(ph);
            const QString gravado = phGravado(m, ph);
            verificar(!gravado.isEmpty(), QStringLiteral("pH gravado com a pesagem aberta"));
            if (!gravado.isEmpty())
                m_saida << "  pH gravado na banda " << m.id << "/" << m.banda << ": " << gravado << "\n";
        }
        m_sim.balanca()->carregar(bruto, 4);
        // The line asking for the next reading is the sign that the weighing was confirmed; no
        // button is pressed.
        ok = ok && esperar([&] { return folha.lblMensagemLeitura->text() == QStringLiteral("Aguardando Leitura da Carcaça..."); });
        m_saida << "  confirmada automaticamente com " << painel << "\n";
        verificar(ok, QStringLiteral("pesagem automática da banda"));
        pesadas.append(m);
    }

    passo(QStringLiteral("Recusas da leitura"));
    // The half is looked at but not taken, since none of the readings below should change it.
    const Meia ref = livres.first();
    // Finds an animal with no item in this chamber opening. If each one has an item here, the
    // result is empty and a large made-up id takes its place in the table.
    const QString outraCamara = escalar(QStringLiteral(
        "select min(r.id_registro_abate) from zorla_pec.registro_abate r where not exists (select 1 from"
        " zorla_pec.historico_abertura_camara_item i where i.id_registro_abate = r.id_registro_abate"
        " and i.id_historico_abertura_camara = %1)").arg(abertura.toLongLong()));
    // Each code is wrong in one respect and paired with the exact message expected: a letter in
    // the band position, 15 positions instead of 16, origin 4, band 3, a half already weighed, and
    // an animal from outside this opening. Since the comparison is on the full text, it also
    // catches the right refusal given for the wrong reason.
    const QList<QPair<QString, QString>> recusas = {
        {QStringLiteral("R%1A1").arg(ref.id, 13, 10, QLatin1Char('0')), QStringLiteral("Código de Barras inválido!")},
        {codigo(ref.id, ref.banda).left(15), QStringLiteral("O Código de Barras deve ter 16 posições!")},
        {codigo(ref.id, ref.banda, 4), QStringLiteral("Código de Barras com Origem (4) Inválida!")},
        {codigo(ref.id, 3), QStringLiteral("Código de Barras com Banda (3) Inválida!")},
        {codigo(pesadas.first().id, pesadas.first().banda), QStringLiteral("Carcaça já Pesada!")},
        {codigo(outraCamara.isEmpty() ? 999999999 : outraCamara.toLongLong(), 1),
         QStringLiteral("Registro Abate não localizado para Câmara e Data Abate selecionado!!!")},
    };
    for (const auto &r : recusas) {
        // Counted again for each code, so the message checked belongs to this reading and not to
        // the previous one.
        n = int(Dialogs::shown().size());
        lerCodigo(r.first);
        verificar(mostrou(n) && ultimaMensagem().trimmed() == r.second, r.second);
    }

    passo(QStringLiteral("Confirmação sem peso: balança vazia, <F5>"));
    {
        const Meia m = proxima();
        m_sim.balanca()->esvaziar(1);
        esperar([&] { return cap.Nova_Pesagem; });
        lerCodigo(codigo(m.id, m.banda));
        // Both conditions matter: the label must have been read and the weight must be zero or
        // less, otherwise the confirmation would be refused for another reason or would store a
        // weight.
        esperar([&] { return cap.leuEtiqueta && cap.Peso_Gravar <= 0; });
        n = int(Dialogs::shown().size());
        folha.btnConfirmaClick();
        // No waiting here: the handler is called directly, so its refusal is expected to be on
        // record by the time it returns.
        verificar(Dialogs::shown().size() > n && ultimaMensagem() == QStringLiteral("É Necessário Informar o Peso!"),
                  QStringLiteral("recusa sem peso"));
        livres.prepend(m);
    }

    passo(QStringLiteral("Sem ordem de produção tendal ativa (encerrada por outro setor)"));
    {
        // Closes the active orders of the sheet's line from the other session and returns their
        // ids as a comma-separated list, such as "12,15". Updating and listing in a single
        // statement means the restore below reopens just the rows changed here and not orders that
        // were already closed.
        const QString ordens = escalar(QStringLiteral(
            "with f as (update zorla_pcp.historico_horas_tabela_pcp h set data_fim = localtimestamp(0)"
            " from zorla_pcp.tabela_pcp t where t.id_tabela_pcp = h.id_tabela_pcp and t.origem = 'T'"
            " and h.situacao = 'A' and h.data_fim is null and t.id_linha_producao = %1"
            " returning h.id_historico_horas_tabela_pcp) select string_agg(id_historico_horas_tabela_pcp::text, ',') from f")
                                           .arg(folha.cmbLinha->currentData().toLongLong()));
        const Meia m = proxima();
        // In this step the label is read before the scale is emptied, so the half is already
        // identified when the load settles and the automatic confirmation runs into the missing
        // order.
        lerCodigo(codigo(m.id, m.banda));
        esperar([&] { return cap.leuEtiqueta; });
        m_sim.balanca()->esvaziar(1);
        esperar([&] { return cap.Nova_Pesagem; });
        n = int(Dialogs::shown().size());
        m_sim.balanca()->carregar(131.5, 3);
        verificar(mostrou(n) && ultimaMensagem().startsWith(QStringLiteral("Não é possível iniciar/estornar a pesagem!")),
                  QStringLiteral("recusa sem ordem ativa"));
        // An empty list means no order was closed, and "in ()" would not be valid SQL. The restore
        // comes before any later weighing, which needs an active order again.
        if (!ordens.isEmpty()) {
            Query q(m_outra);
            q.setSql(QStringLiteral("update zorla_pcp.historico_horas_tabela_pcp set data_fim = null"
                                    " where id_historico_horas_tabela_pcp in (%1)").arg(ordens));
            q.exec();
        }
        // Makes the sheet look the order up again, after the rows are active once more; the order
        // of these two steps matters.
        folha.buscarOPTendalAtiva();
        livres.prepend(m);
    }

    passo(QStringLiteral("Outra estação pesa a mesma banda antes da confirmação"));
    {
        // This half is not put back in the list: the other station does weigh it, so it is no
        // longer free for the steps that follow.
        const Meia m = proxima();
        lerCodigo(codigo(m.id, m.banda));
        // The sheet must have accepted the label before the other station writes. If the half were
        // weighed first, the reading itself would be refused and the confirmation never reached.
        esperar([&] { return cap.leuEtiqueta; });
        m_sim.balanca()->esvaziar(1);
        esperar([&] { return cap.Nova_Pesagem; });
        Query q(m_outra);
        // Does the neighbour's weighing in one block: it finds the item, marks it as weighed at
        // another terminal, and has the ERP procedure create the record. The figures agree with
        // each other, 140 − 12 = 128, the net weight given in the transcript. A "do" block takes
        // no bound parameters, so the numbers are put into the text.
        q.setSql(QStringLiteral(
            "do $$ declare v bigint; begin select id_hist_abertura_camara_item into v"
            " from zorla_pec.historico_abertura_camara_item where id_registro_abate = %1 and banda = %2"
            " and id_historico_abertura_camara = %3;"
            " update zorla_pec.historico_abertura_camara_item set tipo_pesagem = 'B', usuario_pesagem = session_user,"
            " nome_terminal = 'ESTACAO-VIZINHA' where id_hist_abertura_camara_item = v;"
            " call pkg_quarteio.gera_quarteio_aut_abert_camara(v, 140, 128, 12, %1, %2); end $$")
                     .arg(m.id).arg(m.banda).arg(abertura.toLongLong()));
        q.exec();
        m_saida << "  outra estação: banda " << m.id << "/" << m.banda << " pesada (128,000 kg líquido)\n";
        // Counted after the other station's work and just before the load, so the message awaited
        // is the one from this confirmation.
        n = int(Dialogs::shown().size());
        m_sim.balanca()->carregar(133.7, 3);
        verificar(mostrou(n) && ultimaMensagem().startsWith(QStringLiteral("Erro ao Executar a pesagem : ")),
                  QStringLiteral("erro da confirmação recusada pelo ERP"));
    }

    passo(QStringLiteral("Confirmação de banda já pesada (estação configurada sem geração de estoque na pesagem)"));
    {
        // With the flag on, a half already weighed is refused as soon as its label is read, as the
        // refusals above show. Switching it off lets the reading through, so that the second
        // refusal, at confirmation, can be reached.
        cap.folhaPesa = false;
        lerCodigo(codigo(pesadas.first().id, pesadas.first().banda));
        esperar([&] { return cap.leuEtiqueta; });
        m_sim.balanca()->esvaziar(1);
        esperar([&] { return cap.Nova_Pesagem; });
        n = int(Dialogs::shown().size());
        m_sim.balanca()->carregar(140.2, 3);
        verificar(mostrou(n) && ultimaMensagem() == QStringLiteral("Carcaça já Pesada, É necessário Fazer o estorno da Mesma!"),
                  QStringLiteral("recusa de banda já pesada na confirmação"));
        // Switched back on before the reversal step, which weighs a half again with the normal
        // setting.
        cap.folhaPesa = true;
    }

    // Has to run while the weighing is still open, because the reversed half is weighed again
    // right away.
    estornarEPesarDeNovo(pesadas.last());

    passo(QStringLiteral("F1: encerrar a pesagem; pH do pHmetro nas duas primeiras bandas pesadas"));
    m_sim.balanca()->esvaziar(1);
    // The same button that opened the weighing closes it.
    folha.btnAbrirPesagem->click();
    verificar(!cap.pesagemAberta(), QStringLiteral("pesagem encerrada"));
    QApplication::setActiveWindow(&folha);
    const QList<double> phs = {5.72, 6.08};
    // Starts at the third weighed half, because the first two already have a pH: with four
    // weighed, index 2 gets 5.72 and index 3 gets 6.08. With two or fewer the loop does not run.
    for (int k = 0; k < 2 && k + 2 < pesadas.size(); ++k) {
        const Meia &m = pesadas.at(k + 2);
        // the operator picks the half's row in the grid
        folha.itens().localizar(m.id, m.banda);
        // With the weighing closed no label identifies the half, so the row located just above has
        // to be current before the value is sent.
        m_saida << "  pHmetro: " << QString::number(phs.at(k), 'f', 2) << " para a banda " << m.id << "/" << m.banda << "\n";
        m_sim.phmetro()->enviarPH(phs.at(k));
        const QString gravado = phGravado(m, phs.at(k));
        verificar(!gravado.isEmpty(), QStringLiteral("pH gravado"));
        if (!gravado.isEmpty())
            m_saida << "  pH gravado: " << gravado << "\n";
    }

    // Elements of a braced list are evaluated from left to right, so these are the next two free
    // halves in the sheet's order.
    baixarManualmente({proxima(), proxima()});
    if (pesadas.size() > 2)
        registrarAnomalia(pesadas.at(2));
    if (pesadas.size() > 3)
        reimprimirEtiqueta(pesadas.at(3));

    passo(QStringLiteral("Fechar a planilha (grava o cabeçalho)"));
    // Messages raised by closing are written by the empty check that follows. m_folha is cleared
    // after that check, since it still reads the sheet's reading line.
    folha.close();
    verificar(true, QString());
    m_folha = nullptr;
    return m_falhas == 0;
}

// Scripts the next modal window, and has to be called before the click or key that opens it: the
// opening call does not return until the window closes, and in the meantime the timer runs in the
// window's own event loop. One call handles one window. Callers capture their locals by reference,
// so the window must come and go before they return.
void Roteiro::naProximaJanela(const std::function<bool(QWidget *)> &passos)
{
    auto *espera = new QTimer;
    espera->setInterval(20);
    QObject::connect(espera, &QTimer::timeout, espera, [espera, passos] {
        QWidget *janela = QApplication::activeModalWidget();
        if (!janela || !janela->isVisible())
            return;
        // The timer is stopped before the steps run, because those steps may process events
        // themselves and would otherwise start the same script a second time.
        espera->stop();
        espera->deleteLater();
        QApplication::setActiveWindow(janela);
        // A false result means the window was not the expected one. It is closed so that the
        // blocked caller can continue and report the failure instead of hanging.
        if (!passos(janela))
            janela->close();
    });
    espera->start();
}

// Weighs one half again, with the weighing open and automatic confirmation on. The label is read
// first, then the scale is emptied and loaded, and success is the reading line asking for the next
// half. It records no check; the caller passes the result on.
bool Roteiro::pesar(const Meia &m, double bruto)
{
    TCapturaPesagem &cap = m_folha->captura();
    lerCodigo(codigo(m.id, m.banda));
    bool ok = esperar([&] { return m_folha->lblMensagemLeitura->text() == QStringLiteral("Aguardando Pesagem Carcaça..."); });
    m_sim.balanca()->esvaziar(1);
    ok = ok && esperar([&] { return cap.Nova_Pesagem; });
    m_sim.balanca()->carregar(bruto, 4);
    return ok && esperar([&] { return m_folha->lblMensagemLeitura->text() == QStringLiteral("Aguardando Leitura da Carcaça..."); });
}

// Prints how the ERP stands for one half, so that calls before and after an operation show what it
// changed. It goes through the other session and therefore shows committed data. It checks
// nothing, and a half that is not found is just noted.
void Roteiro::mostrarBanda(const Meia &m)
{
    Query q(m_outra);
    // The two subqueries fold related rows into one text each, so the half stays on one row.
    // Quarter records are listed with "ativo" or "estornado" according to their reversal date.
    // Manual anomalies use letters where the item uses numbers: band 1 matches "A", any other "B",
    // and "AB" counts for both.
    q.setSql(QStringLiteral(
        "select coalesce(i.tipo_pesagem, '-'), to_char(i.peso_bruto, 'FM9990.000'), to_char(i.tara, 'FM9990.000'),\n"
        "       to_char(i.peso_liquido, 'FM9990.000'), coalesce(to_char(i.quebra_manual, 'FM90.00'), '-'),\n"
        "       coalesce(i.usuario_baixa, '-'), coalesce(i.justificativa, '-'), coalesce(i.resultado_classificacao, '-'),\n"
        "       coalesce((select string_agg(q.id_quarteio || ' ' || q.tipo_pesagem || ' ' || to_char(q.peso_liquido, 'FM9990.000')\n"
        "                 || case when q.data_estorno is null then ' ativo' else ' estornado' end, ', ' order by q.id_quarteio)\n"
        "                   from zorla_pcp.quarteio q where q.id_registro_abate = i.id_registro_abate and q.banda = i.banda), '-'),\n"
        "       coalesce((select string_agg(a.motivo_desclassificacao || ' ' || a.banda || ' ' || a.ponto_controle || ' '\n"
        "                 || a.resultado_classificacao, ', ' order by a.id_historico_anomalia)\n"
        "                   from zorla_pec.historico_anomalia a where a.id_registro_abate = i.id_registro_abate and a.manual = 1\n"
        "                    and a.banda in (case when i.banda = 1 then 'A' else 'B' end, 'AB')), '-')\n"
        "  from zorla_pec.historico_abertura_camara_item i\n"
        " where i.id_registro_abate = :id and i.banda = :banda and i.id_historico_abertura_camara = :abertura"));
    q.setParam(QStringLiteral("id"), m.id);
    q.setParam(QStringLiteral("banda"), m.banda);
    q.setParam(QStringLiteral("abertura"), m_folha->lista().MainTable().value(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")));
    q.open();
    if (q.eof()) {
        m_saida << "  ERP: banda " << m.id << "/" << m.banda << " não encontrada\n";
        return;
    }
    m_saida << "  ERP, banda " << m.id << "/" << m.banda << ": tipo " << q.value(0).toString() << ", bruto "
            << q.value(1).toString() << ", tara " << q.value(2).toString() << ", líquido " << q.value(3).toString()
            << ", quebra " << q.value(4).toString() << ", baixada por " << q.value(5).toString() << ", justificativa \""
            << q.value(6).toString() << "\", classificação " << q.value(7).toString() << "\n"
            << "       quarteios: " << q.value(8).toString() << "\n"
            << "       anomalias manuais: " << q.value(9).toString() << "\n";
    m_saida.flush();
}

// Reverses whatever weighing the window offers as the operator's last one, which may not be the
// half passed in, then weighs that same half again. The parameter serves to point out the
// difference in the transcript. If the reversal fails, nothing is weighed again.
void Roteiro::estornarEPesarDeNovo(const Meia &pesada)
{
    passo(QStringLiteral("F2: estorno da última pesagem do operador; a mesma banda pesada de novo"));
    TF_DigitacaoPHDetalhe &folha = *m_folha;
    Meia m;
    bool abriu = false;
    const int n = int(Dialogs::shown().size());
    // Queued before the key press because the question comes up while F5 is being handled inside
    // the window, when this function is blocked.
    Dialogs::setNextAnswer(Dialogs::Answer::Yes); // "Confirma o estorno da ...?"
    naProximaJanela([&](QWidget *janela) {
        auto *d = qobject_cast<TF_DigitacaoPHDetalheEstorno *>(janela);
        if (!d)
            return false;
        abriu = true;
        // The window may be visible before its record has loaded, so the id is awaited before the
        // fields are read. If it stays 0, the function ends after the check, without a new
        // weighing.
        esperar([&] { return d->idRegistroAbate() != 0; }, 3000);
        m.id = d->idRegistroAbate();
        m.banda = d->banda();
        m_saida << "  janela \"" << d->windowTitle() << "\", " << (d->rbLeitor->isChecked() ? "Leitor" : "Manual")
                << ", última pesagem: banda " << m.id << "/" << m.banda << ", " << d->edtProduto->text() << ", bruto "
                << d->edtPesoBruto->text() << ", tara " << d->edtTara->text() << ", líquido " << d->edtPesoLiquido->text()
                << "\n  <F5> OK, Sim\n";
        QTest::keyClick(d, Qt::Key_F5);
        return true;
    });
    QApplication::setActiveWindow(&folha);
    QTest::keyClick(&folha, Qt::Key_F2);
    // Drops an answer that was not used, so that it cannot confirm some unrelated question in a
    // later step.
    Dialogs::clearNextAnswers();
    // The wait is skipped when the window did not open, which saves a full timeout on a step that
    // has already failed.
    const bool estornou = abriu && esperar([&] { return Dialogs::shown().size() > n; })
        && Dialogs::shownTexts().contains(QStringLiteral("Estorno de Etiqueta realizado com sucesso!"));
    verificar(estornou, QStringLiteral("estorno da última pesagem"));
    if (!estornou || m.id == 0)
        return;
    if (m.id != pesada.id || m.banda != pesada.banda)
        m_saida << "  (a última pesagem deste usuário nesta câmara é a banda " << m.id << "/" << m.banda
                << ", da outra estação)\n";
    mostrarBanda(m);
    m_saida << "  pesada de novo\n";
    // Wraps the new weighing in a check, and the half is then printed a second time so both states
    // can be compared in the transcript.
    verificar(pesar(m, 131.4), QStringLiteral("nova pesagem da banda estornada"));
    mostrarBanda(m);
}

// Marks the given halves in the grid and writes them off with a 1.50 % loss, going through two
// windows in turn: the password and then the write-off itself. The stored net weight of each half
// is compared with a value computed here.
void Roteiro::baixarManualmente(const QList<Meia> &meias)
{
    passo(QStringLiteral("F4: baixa manual de duas bandas marcadas, quebra 1,50 %"));
    TF_DigitacaoPHDetalhe &folha = *m_folha;
    QApplication::setActiveWindow(&folha);
    DataSet &itens = folha.itens().itens();
    for (const Meia &m : meias) {
        // the operator clicks the half's row and ticks its mark ("...", the first column)
        folha.itens().localizar(m.id, m.banda);
        // The column serves just as a cell to click on. After the click has made the row current,
        // Home moves to the first column and Space toggles the mark there, so a half that was
        // already marked would lose its mark.
        const QModelIndex i = folha.modeloItens->index(itens.currentRow(), folha.modeloItens->columnOf(QStringLiteral("LOTE_SEQ_BANDA")));
        // visualRect gives a position outside the viewport for a row scrolled out of sight, and
        // the click would then miss it.
        folha.grdItens->scrollTo(i);
        QTest::mouseClick(folha.grdItens->viewport(), Qt::LeftButton, {}, folha.grdItens->visualRect(i).center());
        QTest::keyClick(folha.grdItens, Qt::Key_Home);
        QTest::keyClick(folha.grdItens, Qt::Key_Space);
        m_saida << "  marcada a banda " << m.id << "/" << m.banda << " (peso de abate " << QString::number(m.pesoAbate, 'f', 1) << " kg)\n";
    }
    bool senhaPedida = false, dialogoAberto = false;
    naProximaJanela([&](QWidget *janela) {
        auto *s = qobject_cast<TF_VerificaSenha *>(janela);
        if (!s)
            return false;
        senhaPedida = true;
        m_saida << "  janela \"" << s->windowTitle() << "\", usuário proposto " << s->Usuario->text() << "; senha digitada\n";
        s->Usuario->setFocus();
        // A user name is already proposed, so it is selected for the typed one to replace it
        // instead of being added to it.
        s->Usuario->selectAll();
        digitar(s->Usuario, m_usuario);
        s->Senha->setFocus();
        digitar(s->Senha, m_senha);
        // Armed after the typing and before the button. If it were armed earlier and events were
        // processed meanwhile, it would find the password window still up, fail to recognise it
        // and close it.
        naProximaJanela([&](QWidget *outra) {
            auto *d = qobject_cast<TF_DigitacaoPHDetalheBaixaManual *>(outra);
            if (!d)
                return false;
            dialogoAberto = true;
            QTest::mouseClick(d->edtQuebra, Qt::LeftButton);
            d->edtQuebra->selectAll();
            // Typed with a decimal comma, as an operator would, so the field's own parsing is
            // exercised too.
            digitar(d->edtQuebra, QStringLiteral("1,5"));
            QTest::mouseClick(d->edtJustificativa->viewport(), Qt::LeftButton);
            digitar(d->edtJustificativa, QStringLiteral("Bandas caídas do trilho, sem acesso à balança."));
            m_saida << "  janela \"" << d->windowTitle() << "\": quebra 1,5, justificativa digitada; &Ok, Sim\n";
            // The confirmation is asked while the OK click is being handled, so its answer has to
            // be queued first.
            Dialogs::setNextAnswer(Dialogs::Answer::Yes); // "Confirma a atualização dos Pesos Resfriados ...?"
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
            return true;
        });
        QTest::mouseClick(s->SpeedButton2, Qt::LeftButton);
        return true;
    });
    // Returns once the windows it opened have been dealt with, which is why the two flags can be
    // checked right after it.
    QTest::keyClick(&folha, Qt::Key_F4);
    Dialogs::clearNextAnswers();
    verificar(senhaPedida && dialogoAberto, QStringLiteral("baixa manual confirmada por senha"));
    for (const Meia &m : meias) {
        mostrarBanda(m);
        // The expected weight is the hot weight less 1.5 %, rounded to grams: 123.4 × 0.985 =
        // 121.549. Three decimals are compared as text, and the query also requires type 'M', so a
        // half written off in any other way yields an empty string and fails.
        const double esperado = std::round(m.pesoAbate * (1 - 0.015) * 1000.0) / 1000.0;
        verificar(escalar(QStringLiteral("select to_char(peso_liquido, 'FM9990.000') from zorla_pec.historico_abertura_camara_item"
                                         " where tipo_pesagem = 'M' and id_registro_abate = %1 and banda = %2")
                              .arg(m.id).arg(m.banda))
                      == QString::number(esperado, 'f', 3),
                  QStringLiteral("banda baixada com o peso de abate menos a quebra"));
    }
}

// Prints a second copy of one half's label and follows it to the simulated printer. It marks the
// half, passes the password window, restricts the choice to the hindquarter of that band, and then
// waits for the bytes to arrive.
void Roteiro::reimprimirEtiqueta(const Meia &m)
{
    passo(QStringLiteral("F3: segunda via da etiqueta garrão da banda %1/%2, peça Traseiro, na impressora de etiquetas LPT1")
              .arg(m.id).arg(m.banda));
    TF_DigitacaoPHDetalhe &folha = *m_folha;
    sim::LabelPrinterSimulator &impressora = *m_sim.impressora();
    // The port is opened on first use and kept; a later call finds its name set and reuses it.
    if (impressora.nomePorta().isEmpty())
        verificar(impressora.abrirPty(QStringLiteral("LPT1")), QStringLiteral("impressora de etiquetas simulada em LPT1"));
    // Discards earlier jobs, so that a count above zero further down means this label arrived.
    impressora.limparTrabalhos();
    QApplication::setActiveWindow(&folha);
    // the operator clicks the half's row and ticks its mark
    folha.itens().localizar(m.id, m.banda);
    const QModelIndex i = folha.modeloItens->index(folha.itens().itens().currentRow(),
                                                   folha.modeloItens->columnOf(QStringLiteral("LOTE_SEQ_BANDA")));
    folha.grdItens->scrollTo(i);
    QTest::mouseClick(folha.grdItens->viewport(), Qt::LeftButton, {}, folha.grdItens->visualRect(i).center());
    QTest::keyClick(folha.grdItens, Qt::Key_Home);
    QTest::keyClick(folha.grdItens, Qt::Key_Space);
    m_saida << "  marcada a banda " << m.id << "/" << m.banda << "\n";

    bool senhaPedida = false, dialogoAberto = false;
    naProximaJanela([&](QWidget *janela) {
        auto *s = qobject_cast<TF_VerificaSenha *>(janela);
        if (!s)
            return false;
        senhaPedida = true;
        m_saida << "  janela \"" << s->windowTitle() << "\": usuário e senha digitados\n";
        s->Usuario->setFocus();
        s->Usuario->selectAll();
        digitar(s->Usuario, m_usuario);
        s->Senha->setFocus();
        digitar(s->Senha, m_senha);
        // Armed once the password has been typed, for the same reason as in the manual write-off:
        // it must not meet the password window.
        naProximaJanela([&](QWidget *outra) {
            auto *d = qobject_cast<TF_MensagemEtiqueta *>(outra);
            if (!d)
                return false;
            dialogoAberto = true;
            // Steps down as an operator would until LPT1 is selected. The second condition ends
            // the loop at the last entry when the port is not in the list.
            while (d->cmbPorta->currentText() != QLatin1String("LPT1") && d->cmbPorta->currentIndex() < d->cmbPorta->count() - 1)
                QTest::keyClick(d->cmbPorta, Qt::Key_Down);
            QCheckBox *outraBanda = m.banda == 1 ? d->chkBandaB : d->chkBandaA;
            // Clicks toggle, so this relies on the boxes being ticked when the window opens:
            // clearing two pieces and the opposite band leaves the hindquarter of this half. The
            // click goes near the left edge, because a check box ignores clicks outside its mark
            // and label.
            for (QCheckBox *c : {d->chkDianteiro, d->chkPontaAgulha, outraBanda})
                QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
            m_saida << "  janela \"" << d->windowTitle() << "\" (" << d->mensagem().trimmed() << "): porta "
                    << d->cmbPorta->currentText() << ", peça Traseiro, banda " << (m.banda == 1 ? "A" : "B") << "; &OK\n";
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
            return true;
        });
        QTest::mouseClick(s->SpeedButton2, Qt::LeftButton);
        return true;
    });
    // Empties the message record so that the success text looked for below can come only from this
    // print.
    Dialogs::clearShown();
    QTest::keyClick(&folha, Qt::Key_F3);
    verificar(senhaPedida && dialogoAberto && Dialogs::shownTexts().contains(QStringLiteral("Etiqueta Gerada com Sucesso!")),
              QStringLiteral("segunda via pedida"));
    // Printing goes on after the sheet reports success, so the application's pending jobs are
    // awaited first, for up to 20 seconds, and then the printer's own count.
    verificar(TGeraEtiquetaTesteira::aguardarTrabalhos(20000) && esperar([&] { return impressora.quantidadeTrabalhos() > 0; }),
              QStringLiteral("etiqueta recebida pela impressora"));
    // Waits 100 ms longer than the printer's silence interval before the jobs are read, to let
    // late bytes in.
    QTest::qWait(impressora.fimPorSilencio() + 100);
    for (const auto &t : impressora.trabalhos())
        m_saida << "  impressora " << t.origem << " recebeu " << t.dados.size() << " bytes:\n    "
                << sim::LabelPrinterSimulator::textoLegivel(t.dados).trimmed().replace(QLatin1Char('\n'), QStringLiteral("\n    "))
                << "\n";
    // The choice is the session's own (another session does not see it).
    Query escolha(m_conexao);
    escolha.setSql(QStringLiteral("select string_agg(chave || ':' || coalesce(caracter, numero::text), ' ' order by chave, caracter, numero)"
                                  "  from zorla.clausula_in where chave in (1, 2, 3)"));
    escolha.open();
    // The layout is found through the company of the half's slaughter record, whose parameters
    // name the label layout in use. Its last-use time lets the reader see whether this print
    // touched it.
    m_saida << "  no ERP: escolha da segunda via (chave:valor) " << escolha.value(0).toString() << "; layout "
            << escalar(QStringLiteral("select l.id_layout_exp || ' ' || l.descricao || ', usado em '"
                                      " || to_char(l.data_utilizacao, 'DD/MM/YYYY HH24:MI:SS')"
                                      "  from zorla_ven.layout_exp l join zorla_pec.parametros p"
                                      "    on p.layout_etiqueta_classificacao = l.id_layout_exp"
                                      " where p.codigo_empresa = (select codigo_empresa from zorla_pec.registro_abate"
                                      " where id_registro_abate = %1)").arg(m.id))
            << "\n";
}

// Adds an anomaly to one half and removes it again, printing the ERP's view before, in between and
// after. The half must start with no anomaly in the grid, because the first row is the one removed
// and the grid is then expected to be empty.
void Roteiro::registrarAnomalia(const Meia &m)
{
    passo(QStringLiteral("Anomalia: incluir na banda atual (ponto Câmara) e excluir de novo"));
    TF_DigitacaoPHDetalhe &folha = *m_folha;
    QApplication::setActiveWindow(&folha);
    folha.itens().localizar(m.id, m.banda);
    DataSet &itens = folha.itens().itens();
    const QModelIndex i = folha.modeloItens->index(itens.currentRow(), folha.modeloItens->columnOf(QStringLiteral("LOTE_SEQ_BANDA")));
    folha.grdItens->scrollTo(i);
    QTest::mouseClick(folha.grdItens->viewport(), Qt::LeftButton, {}, folha.grdItens->visualRect(i).center());
    mostrarBanda(m);
    QString escolhido;
    naProximaJanela([&](QWidget *janela) {
        auto *d = qobject_cast<TF_PesquisaMultiplaSelecao *>(janela);
        if (!d)
            return false;
        DataSetModel *modelo = d->DS_Query;
        // With no reason on offer, the window is still confirmed so that it closes. escolhido then
        // stays empty, which fails the check and ends the step before the removal.
        if (modelo->rowCount() > 0) {
            // the reason that disqualifies: the first offered whose description the operator reads
            escolhido = modelo->index(0, 1).data().toString();
            const QModelIndex caixa = modelo->index(0, 0);
            QTableView *grade = d->cxGrid1DBTableView1;
            // A check mark in a table cell reacts only to clicks on the mark itself, so the style
            // is asked for its rectangle within the cell, and the click goes to the centre of
            // that. The centre of the cell could miss it.
            QStyleOptionViewItem opt;
            opt.initFrom(grade->viewport());
            opt.rect = grade->visualRect(caixa);
            opt.features = QStyleOptionViewItem::HasCheckIndicator;
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                              grade->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, grade).center());
            m_saida << "  motivos oferecidos: " << modelo->rowCount() << "; marcado " << escolhido << " ("
                    << modelo->index(0, 2).data().toString() << "), OK\n";
        }
        QTest::mouseClick(d->B_OK, Qt::LeftButton);
        return true;
    });
    QTest::mouseClick(folha.btnIncluirAnomalia, Qt::LeftButton);
    // The model is tested for null before its rows are counted, since the grid may have none until
    // the list is filled.
    verificar(!escolhido.isEmpty() && esperar([&] { return folha.grdAnomalias->model() && folha.grdAnomalias->model()->rowCount() > 0; }, 3000),
              QStringLiteral("anomalia incluída"));
    mostrarBanda(m);
    if (escolhido.isEmpty())
        return;
    m_saida << "  excluir: a anomalia " << escolhido << " escolhida na grade, \"Excluir Anomalia\"\n";
    // Clicking the row first makes it the current one, which the removal button then acts on.
    const QModelIndex a = folha.grdAnomalias->model()->index(0, 0);
    QTest::mouseClick(folha.grdAnomalias->viewport(), Qt::LeftButton, {}, folha.grdAnomalias->visualRect(a).center());
    QTest::mouseClick(folha.btnExcluirAnomalia, Qt::LeftButton);
    verificar(esperar([&] { return folha.grdAnomalias->model()->rowCount() == 0; }, 3000), QStringLiteral("anomalia excluída"));
    mostrarBanda(m);
}

// Prints the filled-in sheet twice from the list window, once as the register map and once as the
// pH check, and copies each output file into pasta under a fixed name. It works without an open
// sheet. Both forms are attempted even if the first fails, and the result is true only when both
// were copied.
bool Roteiro::imprimirPlanilhas(TF_DigitacaoPH &lista, const QString &pasta)
{
    passo(QStringLiteral("Lista: a câmara marcada para impressão; \"&Imprimir Planilha Preenchida\", mapa de registro e checagem do pH, \"&Imprime\""));
    const QString servidor = qEnvironmentVariable("ZORLA_PRINT_DIR");
    // Both variables are needed: one points the application at the station's print server, the
    // other tells this code where that server writes its files. Without them nothing is clicked.
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || servidor.isEmpty()) {
        verificar(false, QStringLiteral("servidor de impressão da estação (scripts/print-server, como ./run o inicia)"));
        return false;
    }
    const QDir fila(servidor + QStringLiteral("/out/Zorla_Relatorios"));
    QDir().mkpath(pasta);
    QApplication::setActiveWindow(&lista);
    const QModelIndex marca = lista.DS_MainTable->index(lista.MainTable->currentRow(), lista.DS_MainTable->columnOf(QStringLiteral("IMPRIMIR")));
    lista.cxGrid1->scrollTo(marca);
    // The click toggles the mark on the current row, so that row is expected to be unmarked
    // beforehand. It is done once, since both prints use the same mark.
    QTest::mouseClick(lista.cxGrid1->viewport(), Qt::LeftButton, {}, lista.cxGrid1->visualRect(marca).center());
    m_saida << "  marcada para impressão: " << lista.MainTable->value(QStringLiteral("DESCRICAO_CAMARA")).toString() << "\n";

    bool ok = true;
    for (const bool checagem : {false, true}) {
        const QString nome = checagem ? QStringLiteral("checagem-ph-preenchida.pdf") : QStringLiteral("mapa-registro-ph-preenchido.pdf");
        // The files already in the queue's folder are listed before printing, because a new job is
        // recognised just by not being in this list.
        const QStringList antes = fila.entryList({QStringLiteral("*.out")}, QDir::Files);
        bool abriu = false;
        naProximaJanela([&](QWidget *janela) {
            auto *d = qobject_cast<TF_DigitacaoPHPlanilhaPreenchida *>(janela);
            if (!d)
                return false;
            abriu = true;
            // Clicked only when its state differs from the wanted one, so the result does not
            // depend on what the window proposes on opening.
            if (d->CheckBox1->isChecked() != checagem)
                QTest::mouseClick(d->CheckBox1, Qt::LeftButton, {}, QPoint(6, d->CheckBox1->height() / 2));
            m_saida << "  janela \"" << d->windowTitle() << "\": " << (checagem ? "checagem do pH" : "mapa de registro")
                    << ", &Imprime\n";
            QTest::mouseClick(d->B_Imprime, Qt::LeftButton);
            // The window is left through its own exit button after printing; until it closes, the
            // click on the list's print button does not return.
            QTest::mouseClick(d->B_Sair, Qt::LeftButton);
            return true;
        });
        QTest::mouseClick(lista.B_Print, Qt::LeftButton);
        QString novo;
        // The wait is skipped if the window did not open. Should several new files turn up in one
        // round, the last in the listing is the one kept.
        const bool saiu = abriu && esperar([&] {
            const QStringList agora = fila.entryList({QStringLiteral("*.out")}, QDir::Files);
            for (const QString &f : agora)
                if (!antes.contains(f))
                    novo = f;
            return !novo.isEmpty();
        }, 30000);
        const QString destino = QDir(pasta).absoluteFilePath(nome);
        // QFile::copy refuses to overwrite, so the result of an earlier run has to be removed
        // first.
        QFile::remove(destino);
        const bool copiado = saiu && QFile::copy(fila.absoluteFilePath(novo), destino);
        if (copiado)
            m_saida << "  impresso na fila Zorla_Relatorios (trabalho " << QFileInfo(novo).baseName() << ", "
                    << QFileInfo(destino).size() << " bytes): " << destino << "\n";
        verificar(copiado, QStringLiteral("planilha impressa"));
        ok = ok && copiado;
    }
    return ok;
}

// Writes a closing report from the other session and checks nothing. The caller must take the
// highest quarter id before the shift starts: records above it are listed as created since then,
// including those made as the neighbouring station, and reversed ones are left out.
void Roteiro::resumoBanco(qlonglong ultimoQuarteioAntes)
{
    m_saida << "\n== O que o ERP guarda depois do turno\n";
    Query q(m_outra);
    q.setSql(QStringLiteral(
        "select q.id_registro_abate, q.banda, to_char(q.peso_bruto, 'FM990.000') bruto, to_char(q.tara, 'FM990.000') tara,"
        "       to_char(q.peso_liquido, 'FM990.000') liquido, q.tipo_pesagem, q.nome_terminal, q.usuario_criacao,"
        "       q.id_tabela_pcp, to_char(i.valor_ph, 'FM0.00') ph, i.usuario_pesagem, i.nome_terminal terminal_item\n"
        "  from zorla_pcp.quarteio q\n"
        "  left join zorla_pec.historico_abertura_camara_item i on i.id_hist_abertura_camara_item = q.id_hist_abertura_camara_item\n"
        " where q.id_quarteio > :ultimo and q.data_estorno is null order by q.id_quarteio"));
    q.setParam(QStringLiteral("ultimo"), ultimoQuarteioAntes);
    q.open();
    m_saida << "Quarteios criados (animal/banda, bruto, tara, líquido, tipo, terminal, usuário, O.P., pH da banda, usuário e terminal da banda):\n";
    // The first two columns are joined as animal/band and the rest follow in query order. The left
    // join keeps a record whose chamber item is not found, and its missing values are shown as
    // "-".
    for (; !q.eof(); q.next()) {
        QStringList c;
        for (int i = 0; i < q.fieldCount(); ++i)
            c << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
        m_saida << "  " << c.at(0) << "/" << c.at(1) << "  " << c.mid(2).join(QStringLiteral("  ")) << "\n";
    }
    Query h(m_outra);
    // Not limited to this shift or chamber: each opening with an opening date or a start of
    // collection is listed, by chamber description. A missing date prints as an empty text.
    h.setSql(QStringLiteral(
        "select c.descricao, to_char(h.data_abertura_camara, 'DD/MM/YYYY HH24:MI:SS'),"
        "       to_char(h.data_inicio_coleta, 'DD/MM/YYYY HH24:MI:SS'), to_char(h.data_fim_coleta, 'DD/MM/YYYY HH24:MI:SS')\n"
        "  from zorla_pec.historico_abertura_camara h join zorla_mat.camara c on c.id_camara = h.id_camara\n"
        " where h.data_abertura_camara is not null or h.data_inicio_coleta is not null order by 1"));
    h.open();
    m_saida << "Aberturas de câmara (câmara, abertura, início e fim da coleta de pH):\n";
    for (; !h.eof(); h.next())
        m_saida << "  " << h.value(0).toString() << "  " << h.value(1).toString() << "  " << h.value(2).toString()
                << "  " << h.value(3).toString() << "\n";
    m_saida.flush();
}

} // namespace zorla
