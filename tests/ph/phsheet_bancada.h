#pragma once
// The pH sheet on screen (offscreen) on the test plant, with the station's reader, pH meter and
// scale simulated on pseudo-terminals: the real sheet, opened from the list's row as "&Preencher
// Planilha" opens it, against the real database.

#include "phsheet_estacao.h"

#include "StationSimulator.h"
#include "BarcodeReaderSimulator.h"
#include "PhMeterSimulator.h"
#include "ScaleSimulator.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "dialogs/Dialogs.h"
#include "ph/sheet/TF_DigitacaoPHDetalhe.h"
#include "ph/list/TListaAberturaCamara.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

namespace zorla::test {

// The positional format the test station's scale items read: STX, status at 2, seven digits
// with three decimals from 3, ETX.
inline sim::ScaleSimulator::Formato formatoBalancaTeste()
{
    sim::ScaleSimulator::Formato f;
    f.inicio = 2;
    f.fim = 3;
    f.estavel = 'E';
    f.instavel = 'I';
    f.digitos = 7;
    f.decimais = 3;
    return f;
}

struct BancadaFolha
{
    QTemporaryDir pasta;
    TestDatabase db;
    std::unique_ptr<Connection> conexao;
    std::unique_ptr<DataSet> main;
    std::unique_ptr<TListaAberturaCamara> lista;
    std::unique_ptr<sim::StationSimulator> simulador;
    std::unique_ptr<TF_DigitacaoPHDetalhe> folha;

    // preparar runs on the plant before the list reads it.
    explicit BancadaFolha(const QString &preparar = QString())
    {
        qputenv("ZORLA_WORK_DIR", pasta.path().toUtf8());
        qputenv("ClientName", "ESTACAO-TESTE");
        carregarPlanta(db);
        if (!preparar.isEmpty())
            db.exec(preparar);
        simulador = std::make_unique<sim::StationSimulator>(true);
        simulador->balanca()->setFormato(formatoBalancaTeste());
        simulador->balanca()->setIntervalo(20);
        simulador->balanca()->definirPeso(0, true);
        QVERIFY(simulador->balanca()->abrirPty(QStringLiteral("COM3")));
        QVERIFY(simulador->leitor()->abrirPty(QStringLiteral("COM4")));
        QVERIFY(simulador->phmetro()->abrirPty(QStringLiteral("COM5")));

        conexao = std::make_unique<Connection>(QStringLiteral("Data_Base"));
        conexao->open(db.conninfoAs(QStringLiteral("zorla_operador"), QStringLiteral("operador.demo")));
        main = std::make_unique<DataSet>(*conexao);
        lista = std::make_unique<TListaAberturaCamara>(*main, *conexao);
        lista->abrirLinhas();
        lista->pesquisar(1, QDate::currentDate());
        QVERIFY(lista->prepararPlanilha());
        main->edit();
        folha = std::make_unique<TF_DigitacaoPHDetalhe>(*lista);
        folha->MainTable = main.get();
    }

    // comPortas: the station reads its devices, so the sheet is ready once the reader's lamp is lit.
    void mostrar(bool comPortas = true)
    {
        folha->show();
        QVERIFY(QTest::qWaitForWindowExposed(folha.get()));
        QApplication::setActiveWindow(folha.get());
        if (comPortas)
            QTRY_VERIFY(folha->ComLed3->property("ativo").toBool());
    }

    QString item(qlonglong id, int banda, const QString &coluna) const
    {
        return db.scalar(QStringLiteral("select %3::text from zorla_pec.historico_abertura_camara_item"
                                        " where id_registro_abate = %1 and banda = %2").arg(id).arg(banda).arg(coluna));
    }

    // Row of a half in the "Itens" grid.
    int linha(qlonglong id, int banda) const
    {
        const DataSet &ds = folha->itens().itens();
        const int fId = ds.fieldByName(QStringLiteral("ID_REGISTRO_ABATE")).index();
        const int fBanda = ds.fieldByName(QStringLiteral("BANDA")).index();
        for (int i = 0; i < ds.recordCount(); ++i)
            if (ds.valueAt(i, fId).toLongLong() == id && ds.valueAt(i, fBanda).toInt() == banda)
                return i;
        return -1;
    }

    // A mouse click on a half's row in the "Itens" grid.
    void clicarLinha(qlonglong id, int banda) const
    {
        const int l = linha(id, banda);
        QVERIFY(l >= 0);
        const QModelIndex i = folha->modeloItens->index(l, folha->modeloItens->columnOf(QStringLiteral("LOTE_SEQ_BANDA")));
        folha->grdItens->scrollTo(i);
        const QRect r = folha->grdItens->visualRect(i);
        QVERIFY2(folha->grdItens->viewport()->rect().contains(r), "the row is on screen");
        QTest::mouseClick(folha->grdItens->viewport(), Qt::LeftButton, {}, r.center());
    }

    void fechar()
    {
        Dialogs::setNextAnswer(Dialogs::Answer::No);
        folha->close();
        Dialogs::clearNextAnswers();
    }
};

} // namespace zorla::test
