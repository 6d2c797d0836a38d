// The ERP routines the pH station relies on, against a fresh clone of the schema: session
// company and screen rights, failure texts, accounting inconsistencies, chamber openings and
// their half rows, pH classification, scale port, layout use, order state, lot account.

#include "ErpSession.h"
#include "TestDatabase.h"

#include <QTest>

#include <memory>

using namespace zorla::test;

// Every test function, and every row of a data-driven one, runs between its own init() and
// cleanup(). The tests can therefore commit rows with fixed keys (company 1, box 9001, anomaly 77)
// without meeting those of another. Most of them prepare data through m_admin and then act in an
// operator's session, so that the routines run with the rights they have at a station.
class tst_ErpRoutines : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sessionCompany();
    void dayFirstDatesAfterSessionFormats();
    void screenRights_data();
    void screenRights();
    void companyPermission_data();
    void companyPermission();
    void operatorPermissions_data();
    void operatorPermissions();
    void operatorsCannotChangeRights_data();
    void operatorsCannotChangeRights();

    void failureTexts_data();
    void failureTexts();
    void failureTextsInTheStationsLanguage_data();
    void failureTextsInTheStationsLanguage();
    void lockFailureInPlantWords();
    void accountingInconsistencies();

    void chamberOpeningsAndHalfRows();
    void halfRowsOfAMissingOpeningAreRefused();
    void classification_data();
    void classification();
    void reclassificationOnRequest();

    void scalePort();
    void layoutUse();
    void orderState_data();
    void orderState();
    void lotAccount();

private:
    // Kept above m_admin: members are destroyed in reverse order, so the session would close
    // before its database even without cleanup().
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ErpSession> m_admin;
};

// Qt Test calls this before each data row too, so the cost of a new database is paid per row.
void tst_ErpRoutines::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("erp_routines"));
    m_admin = std::make_unique<ErpSession>(m_db->conninfo());
}

void tst_ErpRoutines::cleanup()
{
    // Same order as the destruction of the members: first the connection, then the database it
    // uses.
    m_admin.reset();
    m_db.reset();
}

// ---------------------------------------------------------------------------------------------
// Session company, formats and rights

void tst_ErpRoutines::sessionCompany()
{
    // Two sessions of the same user, to show that the company belongs to the session and not to
    // the user name.
    ErpSession a(m_db->conninfoAs(kOperador, kOperadorPassword));
    ErpSession b(m_db->conninfoAs(kOperador, kOperadorPassword));
    QCOMPARE(a.one(QStringLiteral("select pkg_zorla.get_empresa()")), QString());
    // The host binds the company as text of a number.
    a.must(QStringLiteral("call pkg_zorla.set_empresa($1)"), {QStringLiteral("2.0")});
    // The text 2.0 is accepted and comes back as the whole number 2.
    QCOMPARE(a.one(QStringLiteral("select pkg_zorla.get_empresa()")), QStringLiteral("2"));
    // The other session of the same user still has no company after the first one set its own.
    QCOMPARE(b.one(QStringLiteral("select pkg_zorla.get_empresa()")), QString());
    // A second call replaces the first company, here with a number in the statement instead of a
    // bound text.
    a.must(QStringLiteral("call pkg_zorla.set_empresa(1)"));
    QCOMPARE(a.one(QStringLiteral("select pkg_zorla.get_empresa()")), QStringLiteral("1"));
}

void tst_ErpRoutines::dayFirstDatesAfterSessionFormats()
{
    // The superuser has no role default: only the routine makes "05/03/2026" the 5th of March.
    m_admin->must(QStringLiteral("set datestyle = 'ISO, MDY'"));
    // The effect has to outlast the call, since the conversions below are separate statements.
    // Under the MDY order set just before, the same text would be read as the 3rd of May.
    m_admin->must(QStringLiteral("call zorla.set_nls_parameters()"));
    QCOMPARE(m_admin->one(QStringLiteral("select '05/03/2026'::timestamp(0)")), QStringLiteral("2026-03-05 00:00:00"));
    // The IN-list takes the stations' date texts the same way.
    m_admin->must(QStringLiteral("insert into zorla.clausula_in (chave, data) values (0, $1)"), {QStringLiteral("05/03/2026")});
    // Here the text arrives as a bound parameter for a date column, not as a literal with a cast,
    // and the session's date order must apply to it as well.
    QCOMPARE(m_admin->one(QStringLiteral("select data from zorla.clausula_in")), QStringLiteral("2026-03-05 00:00:00"));
}

// In the rows and in the expected text 1 means denied and 0 allowed, in the order insert, update,
// delete.
void tst_ErpRoutines::screenRights_data()
{
    QTest::addColumn<QString>("rows");     // rows of zorla.permissao_tela (usuario, tela, ins, upd, del)
    QTest::addColumn<QString>("screen");   // pkg_zorla.v_tela of the session; empty = never set
    QTest::addColumn<QString>("denied");   // get_no_insert, get_no_update, get_no_delete

    // The two rows contradict each other on insert and delete, so the result tells which one was
    // used.
    const QString both = QStringLiteral("('zorla_operador', 'TF_DigitacaoPH', 0, 1, 0), ('zorla_operador', '*', 1, 1, 1)");
    // The screen's own row replaces the general one and is not added to it: combining 0,1,0 with
    // 1,1,1 would deny all three.
    QTest::newRow("screen row wins over the user's general row") << both << "TF_DigitacaoPH" << "0,1,0";
    QTest::newRow("general row for a screen without its own") << both << "TF_Outra" << "1,1,1";
    // With an empty screen the test skips set_tela, so this is the state of a session before its
    // first screen.
    QTest::newRow("general row before any screen is named") << both << "" << "1,1,1";
    // Rights are stored as denials; without a row nothing is denied.
    QTest::newRow("no rows: everything allowed") << "" << "TF_DigitacaoPH" << "0,0,0";
    QTest::newRow("another operator's rows do not apply")
        << "('zorla_supervisor', 'TF_DigitacaoPH', 1, 1, 1), ('zorla_supervisor', '*', 1, 1, 1)" << "TF_DigitacaoPH" << "0,0,0";
    // The stored name is in capitals while the session's user is in small letters, and the row
    // still counts.
    QTest::newRow("user name in another letter case") << "('ZORLA_OPERADOR', 'TF_DigitacaoPH', 0, 0, 1)" << "TF_DigitacaoPH" << "0,0,1";
}

void tst_ErpRoutines::screenRights()
{
    QFETCH(QString, rows);
    QFETCH(QString, screen);
    QFETCH(QString, denied);

    // The row's text is SQL and goes straight behind VALUES; when it is empty the insert is left
    // out, as it would not be valid.
    if (!rows.isEmpty())
        m_admin->must(QStringLiteral("insert into zorla.permissao_tela (usuario, tela, no_insert, no_update, no_delete) values ") + rows);
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    if (!screen.isEmpty())
        op.must(QStringLiteral("call pkg_zorla.set_tela($1)"), {screen});
    // The templates' own query.
    const auto r = op.must(QStringLiteral(
        "select coalesce(pkg_zorla.get_no_insert(), 0) no_insert, coalesce(pkg_zorla.get_no_update(), 0) no_update,"
        "       coalesce(pkg_zorla.get_no_delete(), 0) no_delete"));
    // value(0) gives an empty list when no row came back, so that case ends as a failed comparison
    // and not as an index out of range.
    QCOMPARE(r.rows.value(0).join(QLatin1Char(',')), denied);
}

// A grant of 0 stands for all companies, yet only for those that exist: companies 1 and 2 are
// created by the test, and 3 is refused even under a grant of 0.
void tst_ErpRoutines::companyPermission_data()
{
    QTest::addColumn<QString>("grants");   // companies in zorla.usuario_empresa for the operator
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("expected");

    QTest::newRow("granted company") << "1" << 1 << "1";
    QTest::newRow("company not granted") << "1" << 2 << "0";
    QTest::newRow("all companies (0)") << "0" << 2 << "1";
    QTest::newRow("no grants at all") << "" << 1 << "0";
    QTest::newRow("company that does not exist") << "0" << 3 << "0";
}

void tst_ErpRoutines::companyPermission()
{
    QFETCH(QString, grants);
    QFETCH(int, company);
    QFETCH(QString, expected);

    // The operator's grants are cleared first, so that those of the data row are the only ones
    // that count, whatever the new database brings along.
    m_admin->must(QStringLiteral(
        "insert into zorla_fis.empresa (codigo_empresa, razao_social) values (1, 'UM'), (2, 'DOIS');"
        "delete from zorla.usuario_empresa where usuario = 'zorla_operador';"));
    // Without SkipEmptyParts the empty text would yield one empty entry, and the row without
    // grants would try to insert it.
    for (const QString &g : grants.split(QLatin1Char(','), Qt::SkipEmptyParts))
        m_admin->must(QStringLiteral("insert into zorla.usuario_empresa values ('zorla_operador', $1)"), {g});
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    QCOMPARE(op.one(QStringLiteral("select zorla.permissao_empresa($1)"), {company}), expected);
}

// The test adds no employee rows of its own: the expected values are those the new database
// already holds for the two users.
void tst_ErpRoutines::operatorPermissions_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");

    QTest::newRow("supervisor writes off") << kSupervisor << "permite_baixa_carcaca_manual" << "1";
    QTest::newRow("supervisor prints second copies") << kSupervisor << "permite_impressao_2_via" << "1";
    QTest::newRow("operator does not write off") << kOperador << "permite_baixa_carcaca_manual" << "0";
    QTest::newRow("operator prints no second copies") << kOperador << "permite_impressao_2_via" << "0";
}

void tst_ErpRoutines::operatorPermissions()
{
    QFETCH(QString, user);
    QFETCH(QString, column);
    QFETCH(QString, expected);

    // The permission is read in the operator's own session, as the password dialog's user.
    ErpSession s(m_db->conninfoAs(user, user == kSupervisor ? kSupervisorPassword : kOperadorPassword));
    // Makes certain that the session runs as the user under test before its permission is read.
    QCOMPARE(s.one(QStringLiteral("select session_user")), user);
    // A column name cannot be a bound parameter, so it is joined into the statement; the user name
    // is a value and is bound.
    QCOMPARE(s.one(QStringLiteral("select ") + column + QStringLiteral(" from zorla_rh.funcionario where username = $1"), {user}),
             expected);
}

// The statements aim at the tables the rights tests read, and at the failure texts. None needs a
// matching row to be refused: PostgreSQL checks the privilege on the table before it looks for
// rows, so the delete fails although no screen restriction was stored.
void tst_ErpRoutines::operatorsCannotChangeRights_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("granting oneself the write-off")
        << "update zorla_rh.funcionario set permite_baixa_carcaca_manual = 1 where username = session_user";
    QTest::newRow("granting oneself second copies")
        << "update zorla_rh.funcionario set permite_impressao_2_via = 1 where username = session_user";
    QTest::newRow("lifting one's screen restrictions") << "delete from zorla.permissao_tela where usuario = session_user";
    QTest::newRow("granting oneself a company") << "insert into zorla.usuario_empresa values (session_user, 0)";
    QTest::newRow("rewording the plant's failure texts") << "update zorla.mensagem_restricao set mensagem = 'ok'";
}

void tst_ErpRoutines::operatorsCannotChangeRights()
{
    QFETCH(QString, sql);
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    const auto r = op.run(sql);
    QVERIFY(!r.ok);
    // 42501 is the state for insufficient privilege. Checking it keeps a misspelt table or column,
    // which also fails, from passing as a refusal.
    QCOMPARE(r.sqlState, QStringLiteral("42501"));
    // Reading stays open: the screens read them.
    QCOMPARE(op.one(QStringLiteral("select permite_baixa_carcaca_manual from zorla_rh.funcionario where username = session_user")),
             QStringLiteral("0"));
}

// ---------------------------------------------------------------------------------------------
// Failure texts and accounting inconsistencies

void tst_ErpRoutines::failureTexts_data()
{
    QTest::addColumn<QString>("failing");   // statement whose failure is translated; empty: `raw` as given
    QTest::addColumn<bool>("fullText");     // translate the whole libpq text instead of the primary message
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("expected");  // exact text shown; "=" means the raw text unchanged

    // The first quartering of this half is inserted by failureTexts() before the statement runs,
    // so this one is the second. The constraint has a sentence of its own, and its name does not
    // show.
    QTest::newRow("second active quartering of a half (named constraint)")
        << "insert into zorla_pcp.quarteio (id_registro_abate, banda, peso_bruto, peso_liquido) values (1, 1, 10, 10)"
        << false << QString()
        << "Carcaça já pesada! Esta banda já possui quarteio ativo; é necessário fazer o estorno antes de pesar novamente.";
    // Company 1 comes with the plant. Where no sentence is kept for a constraint, a general one is
    // used with the constraint's name in brackets.
    QTest::newRow("duplicate key without a sentence of its own")
        << "insert into zorla_fis.empresa (codigo_empresa, razao_social) values (1, 'X')" << false << QString()
        << "Registro já cadastrado (restrição empresa_pkey).";
    // This row and the next break the same foreign key from its two sides, and the server reports
    // both with the same state, 23503. As the routine is given the text alone here, it has to tell
    // them apart by their wording.
    QTest::newRow("deleting a row others depend on")
        << "delete from zorla_fis.empresa where codigo_empresa = 1" << false << QString()
        << "Registro não pode ser excluído ou alterado, pois existem registros dependentes (restrição linha_producao_codigo_empresa_fkey).";
    QTest::newRow("reference to a row that does not exist")
        << "insert into zorla_pcp.linha_producao (codigo_empresa, descricao, tipo_processo) values (99, 'X', 'M')" << false << QString()
        << "Registro relacionado não encontrado (restrição linha_producao_codigo_empresa_fkey).";
    // The column is taken from the server's message and shown in capitals.
    QTest::newRow("missing mandatory column")
        << "insert into zorla_mat.camara (codigo_camara) values (7)" << false << QString()
        << "É necessário informar o campo DESCRICAO.";
    QTest::newRow("check constraint")
        << "insert into zorla.permissao_tela (usuario, tela, no_insert) values ('u', 't', 5)" << false << QString()
        << "Valor inválido (restrição permissao_tela_no_insert_check).";
    // The whole libpq text puts a severity before the sentence and may add context lines after it;
    // the routine has to bring out the sentence alone.
    QTest::newRow("routine refusal, whole server text")
        << "call pkg_quarteio.estorna_quart_aut_abert_camara(7, 1)" << true << QString()
        << "Não existe pesagem ativa para o registro de abate 7 banda 1.";
    // The same refusal as above, but its primary message is already the bare sentence and must
    // come back unaltered.
    QTest::newRow("routine refusal, primary message") << "call pkg_quarteio.estorna_quart_aut_abert_camara(7, 1)" << false
                                                       << QString() << "=";
    QTest::newRow("other server failure in the plant's words") << "select 1 / 0" << true << QString()
                                                               << "Cálculo impossível: divisão por zero.";
    // The server's own wording would mean nothing to an operator, so the expected text asks for
    // the technical information to be copied.
    QTest::newRow("JSON of the wrong shape") << "select jsonb_array_elements('{\"a\": 1}'::jsonb)" << true << QString()
                                             << "Os dados recebidos não estão no formato esperado. Copie as informações técnicas e informe o suporte.";
    QTest::newRow("not a hexadecimal code") << "select decode('zz', 'hex')" << false << QString()
                                            << "Valor inválido: o código tem um caractere que não é hexadecimal.";
    // No statement runs for this row and the next: the text is handed over as given and must not
    // be mistaken for a message of the server.
    QTest::newRow("module text passes through") << QString() << false << "Data Inválida!" << "=";
    // The code at the front stays too; the routine must not strip a prefix it did not get from
    // libpq.
    QTest::newRow("accounting failure passes through") << QString() << false
                                                       << "ORA-20000: CTB_ONLINE - conta contábil não encontrada" << "=";
}

void tst_ErpRoutines::failureTexts()
{
    QFETCH(QString, failing);
    QFETCH(bool, fullText);
    QFETCH(QString, raw);
    QFETCH(QString, expected);

    // Supplies the company, and the production line depending on it, that the foreign key and
    // duplicate rows need.
    createPlant(*m_admin, 2);
    // The first active quartering of animal 1, half 1, with which the named constraint row
    // collides.
    m_admin->must(QStringLiteral("insert into zorla_pcp.quarteio (id_registro_abate, banda, peso_bruto, peso_liquido)"
                                 " values (1, 1, 10, 10)"));
    if (!failing.isEmpty()) {
        // Run as the administrator, so that it is the constraint or the routine that refuses and
        // not a missing privilege of the operator.
        const auto r = m_admin->run(failing);
        // Without this check a statement that unexpectedly succeeds would go on with an empty text
        // and fail further down for an unclear reason.
        QVERIFY2(!r.ok, qPrintable(failing));
        raw = fullText ? r.fullMessage : r.message;
    }
    // Translated in an operator's session, as the error presenter does.
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    const QString shown = op.one(QStringLiteral("select pkg_erro.mensagem_erro($1) mensagem"), {raw});
    // An equals sign in the data compares with the text that went in, which for a provoked failure
    // is known only at run time.
    QCOMPARE(shown, expected == QLatin1String("=") ? raw : expected);
}

// The station tells its session its language (zorla.idioma); the same failures then read in it.
void tst_ErpRoutines::failureTextsInTheStationsLanguage_data()
{
    // Null and empty differ here: QString() leaves the setting untouched, while a literal, even an
    // empty one, would be set.
    QTest::addColumn<QString>("language");  // the session's zorla.idioma; null: never set
    QTest::addColumn<QString>("failing");   // statement whose failure is translated; empty: `raw` as given
    QTest::addColumn<bool>("fullText");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("sqlState");  // passed to the routine; empty: the text alone
    QTest::addColumn<QString>("expected");  // "=" means the raw text unchanged

    // Used by the rows that expect the named constraint's sentence in each of the three languages.
    const QString quarteio = QStringLiteral(
        "insert into zorla_pcp.quarteio (id_registro_abate, banda, peso_bruto, peso_liquido) values (1, 1, 10, 10)");
    QTest::newRow("es: named constraint")
        << "es" << quarteio << false << QString() << QString()
        << "¡Canal ya pesada! Esta media canal ya tiene un cuarteo activo; es necesario anular el pesaje antes de pesarla de nuevo.";
    QTest::newRow("en: named constraint")
        << "en" << quarteio << false << QString() << QString()
        << "Carcass already weighed! This half already has an active quartering record; the weighing must be reversed before weighing it again.";
    QTest::newRow("es: duplicate key without a sentence of its own")
        << "es" << "insert into zorla_fis.empresa (codigo_empresa, razao_social) values (1, 'X')" << false << QString()
        << QString() << "Registro ya existente (restricción empresa_pkey).";
    QTest::newRow("en: deleting a row others depend on")
        << "en" << "delete from zorla_fis.empresa where codigo_empresa = 1" << false << QString() << QString()
        << "The record cannot be deleted or changed because other records depend on it (constraint linha_producao_codigo_empresa_fkey).";
    // The sentence is translated, but the column's name stays as it is in the table, in Spanish
    // here and in English below.
    QTest::newRow("es: missing mandatory column")
        << "es" << "insert into zorla_mat.camara (codigo_camara) values (7)" << false << QString() << QString()
        << "Es necesario informar el campo DESCRICAO.";
    QTest::newRow("en: missing mandatory column")
        << "en" << "insert into zorla_mat.camara (codigo_camara) values (7)" << false << QString() << QString()
        << "The field DESCRICAO must be filled in.";
    QTest::newRow("en: division by zero, whole server text")
        << "en" << "select 1 / 0" << true << QString() << QString() << "Impossible calculation: division by zero.";
    // The value comes from the quotes in the server's message, so the operator sees what was
    // typed; a comma is not a decimal sign for a numeric cast.
    QTest::newRow("es: text that is not a number keeps the value")
        << "es" << "select '12,5'::numeric" << false << QString() << QString() << "\"12,5\" no es un número válido.";
    QTest::newRow("es: JSON of the wrong shape")
        << "es" << "select jsonb_array_elements('{\"a\": 1}'::jsonb)" << true << QString() << QString()
        << "Los datos recibidos no están en el formato esperado. Copie la información técnica e informe al soporte.";
    QTest::newRow("en: not a hexadecimal code")
        << "en" << "select decode('zz', 'hex')" << false << QString() << QString()
        << "Invalid value: the code has a character that is not hexadecimal.";
    // The words match no message of the server, so only the state can identify the failure: 22003
    // is a numeric value out of range. It is the one row that uses the routine's second parameter.
    QTest::newRow("es: unknown server text, known by its state")
        << "es" << QString() << false << "estouro de campo" << "22003" << "Valor numérico fuera del límite permitido para el campo.";
    QTest::newRow("en: missing routine")
        << "en" << "select zorla.nao_existe()" << false << QString() << QString()
        << "Internal error in the command sent to the database. Copy the technical information and inform support.";
    // The part after the underscore is ignored: es_AR is answered as es.
    QTest::newRow("language with a region") << "es_AR" << "select 1 / 0" << false << QString() << QString()
                                            << "Cálculo imposible: división por cero.";
    QTest::newRow("language in capitals") << "EN" << "select 1 / 0" << false << QString() << QString()
                                          << "Impossible calculation: division by zero.";
    // A language without texts falls back to Portuguese and raises no error, since a failure here
    // would hide the failure being reported.
    QTest::newRow("unknown language: Portuguese") << "fr" << "select 1 / 0" << false << QString() << QString()
                                                  << "Cálculo impossível: divisão por zero.";
    QTest::newRow("pt told explicitly") << "pt" << quarteio << false << QString() << QString()
        << "Carcaça já pesada! Esta banda já possui quarteio ativo; é necessário fazer o estorno antes de pesar novamente.";
    // The null language makes the test skip set_config, so this covers a session in which the
    // setting does not exist at all.
    QTest::newRow("never told: Portuguese") << QString() << "select 1 / 0" << false << QString() << QString()
                                            << "Cálculo impossível: divisão por zero.";
    // What is not the server's own words stays as written, in whatever language it came.
    QTest::newRow("es: routine refusal, whole server text")
        << "es" << "call pkg_quarteio.estorna_quart_aut_abert_camara(7, 1)" << true << QString() << QString()
        << "Não existe pesagem ativa para o registro de abate 7 banda 1.";
    // The text is already in the session's language and belongs to the module, so it must come
    // back letter by letter.
    QTest::newRow("es: the module's own Spanish text passes through")
        << "es" << QString() << false << "¡Fecha no válida!" << QString() << "=";
    QTest::newRow("en: the module's own English text passes through")
        << "en" << QString() << false << "The connection to the database dropped and was re-established." << QString() << "=";
}

// Works like failureTexts(), with two differences: the operator's session may be told a language
// first, and the state may be passed along with the text.
void tst_ErpRoutines::failureTextsInTheStationsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, failing);
    QFETCH(bool, fullText);
    QFETCH(QString, raw);
    QFETCH(QString, sqlState);
    QFETCH(QString, expected);

    createPlant(*m_admin, 2);
    m_admin->must(QStringLiteral("insert into zorla_pcp.quarteio (id_registro_abate, banda, peso_bruto, peso_liquido)"
                                 " values (1, 1, 10, 10)"));
    if (!failing.isEmpty()) {
        // The failure is provoked in the administrator's session, which is told no language. A
        // routine's refusal is therefore raised in Portuguese, and the translating session, though
        // set to Spanish, leaves it so.
        const auto r = m_admin->run(failing);
        QVERIFY2(!r.ok, qPrintable(failing));
        raw = fullText ? r.fullMessage : r.message;
    }
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    // isNull() and not isEmpty(), to match the rows' distinction between a session that was told
    // nothing and one that was told something. The setting is made for the whole session, because
    // the translation is a later statement.
    if (!language.isNull())
        op.must(QStringLiteral("select set_config('zorla.idioma', $1, false)"), {language});
    // Without a state the call with one argument is used, so that form stays covered as well.
    const QString shown = sqlState.isEmpty()
        ? op.one(QStringLiteral("select pkg_erro.mensagem_erro($1)"), {raw})
        : op.one(QStringLiteral("select pkg_erro.mensagem_erro($1, $2)"), {raw, sqlState});
    QCOMPARE(shown, expected == QLatin1String("=") ? raw : expected);
}

void tst_ErpRoutines::lockFailureInPlantWords()
{
    // A production box, which label jobs of two stations may both update.
    m_admin->must(QStringLiteral("insert into zorla_pcp.lote_entrada (id_lote_entrada, numero_caixa, peso) values (9001, '00009001', 18.75)"));
    // Two different sessions are needed, since a transaction does not block itself on its own row
    // lock.
    ErpSession holder(m_db->conninfoAs(kSupervisor, kSupervisorPassword));
    ErpSession other(m_db->conninfoAs(kOperador, kOperadorPassword));
    // The transaction is left open on purpose: the update holds the row lock until the rollback
    // further down.
    holder.must(QStringLiteral("begin; update zorla_pcp.lote_entrada set segunda_via = 1 where id_lote_entrada = 9001;"));
    // Both sessions are driven from this one thread. Without a limit the second update would wait
    // for a lock that only a later line releases, and the test would hang; with it the server
    // gives up after 200 ms.
    other.must(QStringLiteral("set lock_timeout = '200ms'"));
    const auto r = other.run(QStringLiteral("update zorla_pcp.lote_entrada set segunda_via = 0 where id_lote_entrada = 9001"));
    // Done before the checks, as the lock has served its purpose once the other update has failed.
    holder.must(QStringLiteral("rollback"));
    // 55P03 means the lock was not available, which shows that the timeout ended the update and
    // not some other error.
    QCOMPARE(r.sqlState, QStringLiteral("55P03"));
    QCOMPARE(other.one(QStringLiteral("select pkg_erro.mensagem_erro($1)"), {r.message}),
             QStringLiteral("Registro em uso por outro usuário. Aguarde alguns instantes e tente novamente."));
    // The same message is translated again in the same session: the language is looked up at each
    // call, so changing it takes effect at once.
    other.must(QStringLiteral("select set_config('zorla.idioma', 'en', false)"));
    QCOMPARE(other.one(QStringLiteral("select pkg_erro.mensagem_erro($1)"), {r.message}),
             QStringLiteral("Record in use by another user. Wait a few moments and try again."));
}

void tst_ErpRoutines::accountingInconsistencies()
{
    // One user in two sessions, so that what separates their inconsistencies can only be the
    // session.
    ErpSession a(m_db->conninfoAs(kOperador, kOperadorPassword));
    ErpSession b(m_db->conninfoAs(kOperador, kOperadorPassword));
    // Company, date and description are fixed; the key and the document vary, to tell the entries
    // apart in the lists.
    const QString note = QStringLiteral(
        "call pkg_inconsistencia_contabil.registra_inconsistencia(1, '2026-12-15 10:00', $1, 'NF', $2, 'Conta contábil não parametrizada')");
    a.must(note, {10, QStringLiteral("NF 10")});
    a.must(note, {11, QStringLiteral("NF 11")});
    b.must(note, {20, QStringLiteral("NF 20")});

    // The error presenter's two blocks.
    a.must(QStringLiteral("BEGIN;  CALL pkg_inconsistencia_contabil.grava_inconsistencia(); COMMIT;"));
    // The order by date, kind and key makes the comparison independent of the order of insertion;
    // the entries share date and kind, so the key decides.
    const QString list = QStringLiteral(
        "select codigo_empresa, data, chave, especie, documento, substr(descricao_erro, 1, 250) descricao"
        "  from zorla_fis.inconsistencia_contabilizacao i order by i.data, i.especie, i.chave");
    QCOMPARE(a.must(list).rows,
             (QList<QStringList>{{"1", "2026-12-15 10:00:00", "10", "NF", "NF 10", "Conta contábil não parametrizada"},
                                 {"1", "2026-12-15 10:00:00", "11", "NF", "NF 11", "Conta contábil não parametrizada"}}));
    // The first session has committed its rows, and the second still sees none: each session has a
    // list of its own.
    QCOMPARE(b.must(list).rows.size(), 0);

    // Recording twice does not list the same inconsistencies twice.
    a.must(QStringLiteral("call pkg_inconsistencia_contabil.grava_inconsistencia()"));
    // Still two and not four.
    QCOMPARE(a.must(list).rows.size(), 2);

    // The reset has two halves: the routine drops what the session has noted, and the DELETE
    // removes what was already recorded. After it the list is empty.
    a.must(QStringLiteral("BEGIN;  CALL pkg_inconsistencia_contabil.zera_inconsistencia();  DELETE FROM zorla_fis.inconsistencia_contabilizacao; COMMIT;"));
    QCOMPARE(a.must(list).rows.size(), 0);

    // B's noted inconsistency was never touched by A's reset.
    b.must(QStringLiteral("call pkg_inconsistencia_contabil.grava_inconsistencia()"));
    // Exactly one document: the second session's own note was kept, and nothing of the first
    // session's has joined it.
    QCOMPARE(b.must(QStringLiteral("select documento from zorla_fis.inconsistencia_contabilizacao")).rows,
             (QList<QStringList>{{"NF 20"}}));
}

// ---------------------------------------------------------------------------------------------
// Chamber openings, half rows, classification

void tst_ErpRoutines::chamberOpeningsAndHalfRows()
{
    createPlant(*m_admin, 3);
    // Animal 2 hangs half 2 in chamber 2; animal 3 has no B address (its half 2 hangs with half 1).
    // Animal 4 is of another slaughter line, animal 5 of another day: neither belongs to line 10's 14/12.
    m_admin->must(QStringLiteral(
        "update zorla_pec.registro_abate set id_endereco_almoxarifado_b = 200 where id_registro_abate = 2;"
        "update zorla_pec.registro_abate set id_endereco_almoxarifado_b = null where id_registro_abate = 3;"
        "insert into zorla_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) values (12, 1, 'ABATE 2', 'M');"
        "insert into zorla_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate)"
        "  values (2, 1, 12, '2026-12-14'), (3, 1, 10, '2026-12-13');"
        "insert into zorla_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, id_ordem_compra_gado, id_lote_abate,"
        "  sequencia_abate, id_endereco_almoxarifado, id_endereco_almoxarifado_b)"
        "  values (4, 1, '2026-12-14', 2, 1, 4, 100, 100), (5, 1, '2026-12-13', 3, 1, 5, 100, 200);"));

    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    const QString openings = QStringLiteral(
        "select id_camara, data_abate from zorla_pec.historico_abertura_camara where id_linha_producao = 10 order by id_camara, data_abate");
    // The time of day is given on purpose: the openings must be stored under the day, at midnight.
    op.must(QStringLiteral("call pkg_historico_abertura_camara.gera_historico_abertura_camara($1, $2)"),
            {10, QStringLiteral("2026-12-14 15:30:00")});
    // Chamber 2 appears only because half 2 of animal 2 hangs at address 200; all the other halves
    // of that line and day are at address 100, in chamber 1.
    QCOMPARE(op.must(openings).rows,
             (QList<QStringList>{{"1", "2026-12-14 00:00:00"}, {"2", "2026-12-14 00:00:00"}}));

    // A second creation finds them.
    op.must(QStringLiteral("call pkg_historico_abertura_camara.gera_historico_abertura_camara(10, '2026-12-14')"));
    QCOMPARE(op.one(QStringLiteral("select count(*) from zorla_pec.historico_abertura_camara")), QStringLiteral("2"));

    const QString idOf = QStringLiteral(
        "select id_historico_abertura_camara from zorla_pec.historico_abertura_camara"
        " where id_linha_producao = 10 and id_camara = $1");
    // The keys are generated, so each chamber's opening is looked up before its rows are created.
    const QString c1 = op.one(idOf, {1});
    const QString c2 = op.one(idOf, {2});
    const QString items = QStringLiteral(
        "select id_registro_abate, banda, id_destino_abate, peso_liquido, resultado_classificacao"
        "  from zorla_pec.historico_abertura_camara_item where id_historico_abertura_camara = $1"
        " order by id_registro_abate, banda");
    op.must(QStringLiteral("call pkg_historico_abertura_camara.gera_hist_abertura_camara_item($1)"), {c1});
    op.must(QStringLiteral("call pkg_historico_abertura_camara.gera_hist_abertura_camara_item($1)"), {c2});
    // Five rows: both halves of animal 1, half 1 of animal 2, and both halves of animal 3, whose
    // second half follows the first for lack of an address. New rows start with weight 0 and
    // result EX.
    QCOMPARE(op.must(items, {c1}).rows,
             (QList<QStringList>{{"1", "1", "1", "0.000", "EX"}, {"1", "2", "1", "0.000", "EX"},
                                 {"2", "1", "1", "0.000", "EX"},
                                 {"3", "1", "1", "0.000", "EX"}, {"3", "2", "1", "0.000", "EX"}}));
    // The one half missing above; animals 4 and 5 appear in neither chamber.
    QCOMPARE(op.must(items, {c2}).rows, (QList<QStringList>{{"2", "2", "1", "0.000", "EX"}}));

    // Creating the rows again keeps what the station wrote and adds only halves that arrived since.
    op.must(QStringLiteral("update zorla_pec.historico_abertura_camara_item set valor_ph = 5.70"
                           " where id_historico_abertura_camara = $1 and id_registro_abate = 1 and banda = 1"), {c1});
    // Animal 6 is slaughtered on the same line and day after the rows were created, with both
    // halves in chamber 1.
    m_admin->must(QStringLiteral(
        "insert into zorla_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, id_ordem_compra_gado, id_lote_abate,"
        "  sequencia_abate, procedencia_final, id_endereco_almoxarifado, id_endereco_almoxarifado_b)"
        "  values (6, 1, '2026-12-14', 1, 1, 6, 1, 100, 100)"));
    op.must(QStringLiteral("call pkg_historico_abertura_camara.gera_hist_abertura_camara_item($1)"), {c1});
    // The five earlier rows plus the two halves of animal 6.
    QCOMPARE(op.one(QStringLiteral("select count(*) from zorla_pec.historico_abertura_camara_item where id_historico_abertura_camara = $1"), {c1}),
             QStringLiteral("7"));
    // The pH written between the two calls is still there, so an existing row is neither replaced
    // nor reset.
    QCOMPARE(op.one(QStringLiteral("select valor_ph from zorla_pec.historico_abertura_camara_item"
                                   " where id_historico_abertura_camara = $1 and id_registro_abate = 1 and banda = 1"), {c1}),
             QStringLiteral("5.70"));
}

// An unknown opening has to be an error. Creating no rows without a word would look like an empty
// chamber at the station.
void tst_ErpRoutines::halfRowsOfAMissingOpeningAreRefused()
{
    const auto r = m_admin->run(QStringLiteral("call pkg_historico_abertura_camara.gera_hist_abertura_camara_item(4242)"));
    QVERIFY(!r.ok);
    QCOMPARE(r.message, QStringLiteral("Abertura de câmara 4242 não encontrada."));
}

void tst_ErpRoutines::classification_data()
{
    QTest::addColumn<int>("maturacao");
    QTest::addColumn<int>("hoursClosed");      // closing to opening; -1: never closed
    QTest::addColumn<int>("destJudgesPh");
    QTest::addColumn<QString>("destLimit");    // destination's own upper limit, "" = none
    QTest::addColumn<QString>("anomaly");      // banda letter and result of a recorded anomaly, "" = none
    QTest::addColumn<QString>("ph");           // "" = no pH
    QTest::addColumn<QString>("result");       // resultado_classificacao, desclassificado_ph of half 1

    // Limits of the plant: 5.40 .. 5.99, +0.20 outside maturation, 24 maturation hours.
    QTest::newRow("pH inside the limits") << 0 << 30 << 1 << "" << "" << "5.80" << "EX,0";
    // A half without a pH is not declassified; it keeps the result it started with.
    QTest::newRow("no pH yet") << 0 << 30 << 1 << "" << "" << "" << "EX,0";
    // The last accepted value: 5.99 + 0.20 = 6.19. One hundredth more, in the next row, is
    // refused.
    QTest::newRow("above maximum, inside the tolerance outside maturation") << 0 << 30 << 1 << "" << "" << "6.19" << "EX,0";
    QTest::newRow("above the tolerance outside maturation") << 0 << 30 << 1 << "" << "" << "6.20" << "NR,1";
    // The tolerance widens the upper limit only: 5.39 is just under 5.40 and fails although the
    // chamber is outside maturation.
    QTest::newRow("below minimum") << 0 << 30 << 1 << "" << "" << "5.39" << "NR,1";
    // With maturation on and its 24 hours reached the limit is 5.99 itself, so 6.00 fails where
    // 6.19 passed before.
    QTest::newRow("matured chamber: no tolerance") << 1 << 24 << 1 << "" << "" << "6.00" << "NR,1";
    QTest::newRow("matured chamber: at the maximum") << 1 << 24 << 1 << "" << "" << "5.99" << "EX,0";
    // One hour short of 24, even 6.50 is not held against the half.
    QTest::newRow("maturation not complete: pH not judged yet") << 1 << 23 << 1 << "" << "" << "6.50" << "EX,0";
    // With no closing time there are no hours to count, which is treated like a maturation still
    // under way.
    QTest::newRow("maturation never closed: pH not judged yet") << 1 << -1 << 1 << "" << "" << "6.50" << "EX,0";
    QTest::newRow("destination that does not judge pH") << 0 << 30 << 0 << "" << "" << "7.00" << "EX,0";
    // The destination's 5.80 replaces the plant's 5.99, under which 5.85 would have passed.
    QTest::newRow("destination's own limit") << 1 << 30 << 1 << "5.80" << "" << "5.85" << "NR,1";
    // AB covers both halves. The result comes from the anomaly, while the pH flag stays 0 because
    // 5.80 is good.
    QTest::newRow("anomaly of the whole animal") << 0 << 30 << 1 << "" << "AB:NE" << "5.80" << "NE,0";
    // The two answers are independent: the anomaly decides the result, NE instead of NR, and the
    // pH still sets its own flag to 1.
    QTest::newRow("anomaly of this half over a bad pH") << 0 << 30 << 1 << "" << "A:NE" << "6.50" << "NE,1";
    // The test looks at half 1, which is A, so an anomaly on B must leave it alone.
    QTest::newRow("anomaly of the other half") << 0 << 30 << 1 << "" << "B:NE" << "5.80" << "EX,0";
}

void tst_ErpRoutines::classification()
{
    QFETCH(int, maturacao);
    QFETCH(int, hoursClosed);
    QFETCH(int, destJudgesPh);
    QFETCH(QString, destLimit);
    QFETCH(QString, anomaly);
    QFETCH(QString, ph);
    QFETCH(QString, result);

    createPlant(*m_admin, 1);
    // Without a condition, so the rule holds for whichever destination the animal has. An empty
    // limit is stored as null, which means the plant's limit applies.
    m_admin->must(QStringLiteral("update zorla_pec.destino_abate set desclassifica_ph = $1, limite_ph = $2"),
                  {destJudgesPh, destLimit.isEmpty() ? QVariant() : QVariant(destLimit)});
    const qlonglong opening = openChamberOne(*m_admin);
    // The closing is fixed at 18:00 on 14 December and the opening follows from the hours: 24
    // gives 18:00 on the 15th. For -1 the closing is null and greatest() keeps the opening from
    // falling before 18:00. The parameter is cast because the server has to know its type in both
    // uses.
    m_admin->must(QStringLiteral(
                      "update zorla_pec.historico_abertura_camara set maturacao = $2,"
                      "       data_fechamento_camara = case when $3::int < 0 then null else timestamp '2026-12-14 18:00' end,"
                      "       data_abertura_camara = timestamp '2026-12-14 18:00' + make_interval(hours => greatest($3::int, 0))"
                      " where id_historico_abertura_camara = $1"),
                  {opening, maturacao, hoursClosed});
    // The anomaly has to be stored before the pH is written below, because it is the change of pH
    // that classifies the half; adding an anomaly does not.
    if (!anomaly.isEmpty()) {
        m_admin->must(QStringLiteral("insert into zorla_pec.motivo_desclassificacao (sigla, descricao) values ('HEM', 'HEMATOMA')"));
        // A value such as A:NE is cut at the colon: the part before it is the half, bound as $1,
        // and the part after it is the result, bound as $2.
        m_admin->must(QStringLiteral(
                          "insert into zorla_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, motivo_desclassificacao,"
                          "  resultado_classificacao, ponto_controle, banda, manual)"
                          " values (nextval('zorla_pec.sq_historico_anomalia'), 1, 'HEM', $2, 'CAM', $1, 1)"),
                      {anomaly.section(QLatin1Char(':'), 0, 0), anomaly.section(QLatin1Char(':'), 1, 1)});
    }

    // The station writes the pH (in the operator's session); the ERP classifies the half.
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    const QString where = QStringLiteral(" where id_historico_abertura_camara = $1 and id_registro_abate = 1 and banda = 1");
    // A first value of 5.00, below the minimum, makes the next write a real change in every row. A
    // half declassified by it must come back to EX when the second value is good, and the row
    // without a pH tests clearing a value instead of leaving it empty.
    op.must(QStringLiteral("update zorla_pec.historico_abertura_camara_item set valor_ph = 5.00") + where, {opening});
    op.must(QStringLiteral("update zorla_pec.historico_abertura_camara_item set valor_ph = $2") + where,
            {opening, ph.isEmpty() ? QVariant() : QVariant(ph)});
    // Result and pH flag are compared together, as one text such as NR,1.
    const auto row = op.must(QStringLiteral("select resultado_classificacao, desclassificado_ph from zorla_pec.historico_abertura_camara_item") + where,
                             {opening}).rows.value(0);
    QCOMPARE(row.join(QLatin1Char(',')), result);

    // Reclassifying on request gives the same answer.
    op.must(QStringLiteral("call pkg_historico_abertura_camara.desclass_ph_tempo_maturacao($1)"), {opening});
    QCOMPARE(op.must(QStringLiteral("select resultado_classificacao, desclassificado_ph from zorla_pec.historico_abertura_camara_item") + where,
                     {opening}).rows.value(0).join(QLatin1Char(',')),
             result);
}

void tst_ErpRoutines::reclassificationOnRequest()
{
    createPlant(*m_admin, 1);
    const qlonglong opening = openChamberOne(*m_admin);
    // Shows both halves in one text: half, colon, result and pH flag, as in 1:EX0 2:EX0.
    const QString state = QStringLiteral(
        "select string_agg(banda || ':' || resultado_classificacao || desclassificado_ph, ' ' order by banda)"
        "  from zorla_pec.historico_abertura_camara_item where id_historico_abertura_camara = $1");
    // From 18:00 on the 14th to 20:00 on the 15th is 26 hours, more than the 24 of the maturation,
    // so the time is already fulfilled when maturation is switched on.
    m_admin->must(QStringLiteral(
                      "update zorla_pec.historico_abertura_camara set data_fechamento_camara = '2026-12-14 18:00',"
                      "       data_abertura_camara = '2026-12-15 20:00' where id_historico_abertura_camara = $1;"),
                  {opening});
    // 6.10 is chosen to lie between the two limits: accepted outside maturation (up to 6.19),
    // refused after it (up to 5.99).
    m_admin->must(QStringLiteral("update zorla_pec.historico_abertura_camara_item set valor_ph = 6.10 where id_historico_abertura_camara = $1"),
                  {opening});
    QCOMPARE(m_admin->one(state, {opening}), QStringLiteral("1:EX0 2:EX0"));

    // Turning maturation on changes nothing until the list asks for the reclassification.
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    // Changes the opening only. The results stored on the half rows are then out of step with it
    // until the routine is called.
    op.must(QStringLiteral("update zorla_pec.historico_abertura_camara set maturacao = 1 where id_historico_abertura_camara = $1"), {opening});
    QCOMPARE(op.one(state, {opening}), QStringLiteral("1:EX0 2:EX0"));
    op.must(QStringLiteral("call pkg_historico_abertura_camara.desclass_ph_tempo_maturacao($1)"), {opening});
    QCOMPARE(op.one(state, {opening}), QStringLiteral("1:NR1 2:NR1"));

    // Anomalies: adding one does not reclassify; removing it asks for it (half 0 = both halves).
    m_admin->must(QStringLiteral("insert into zorla_pec.motivo_desclassificacao (sigla, descricao) values ('CON', 'CONTUSAO')"));
    // Recorded on half B only, so the later results of the two halves can differ.
    op.must(QStringLiteral(
        "insert into zorla_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, motivo_desclassificacao,"
        "  resultado_classificacao, ponto_controle, banda, manual) values (77, 1, 'CON', 'NE', 'CAM', 'B', 1)"));
    QCOMPARE(op.one(state, {opening}), QStringLiteral("1:NR1 2:NR1"));
    // Takes an animal and a half, here half 2 alone, where the routine above works on a whole
    // opening.
    op.must(QStringLiteral("call pkg_registro_abate.classifica_ph(1, 2)"));
    // Half 2 takes the anomaly's result and keeps its pH flag at 1, since 6.10 is still too high
    // for a matured chamber.
    QCOMPARE(op.one(state, {opening}), QStringLiteral("1:NR1 2:NE1"));
    // Brings the tolerance back, so the classification after the removal has to change both
    // halves: one loses NR, the other NE.
    op.must(QStringLiteral("update zorla_pec.historico_abertura_camara set maturacao = 0 where id_historico_abertura_camara = $1"), {opening});
    // The sheet's removal block.
    op.must(QStringLiteral("delete from zorla_pec.historico_anomalia h where h.id_historico_anomalia = 77;"
                           " call pkg_registro_abate.classifica_ph(1, 0);"));
    // Half 1 was also judged anew although the anomaly was on half 2, which shows that 0 reached
    // both.
    QCOMPARE(op.one(state, {opening}), QStringLiteral("1:EX0 2:EX0"));

    const auto bad = op.run(QStringLiteral("call pkg_registro_abate.classifica_ph(1, 3)"));
    QVERIFY(!bad.ok);
    // Only the mention of the half is required here; the rest of the sentence may change.
    QVERIFY2(bad.message.contains(QStringLiteral("Banda 3")), qPrintable(bad.message));
}

// ---------------------------------------------------------------------------------------------
// Scale port, layout use, order state, lot account

void tst_ErpRoutines::scalePort()
{
    // The scale needs a company but no animals.
    createPlant(*m_admin, 0);
    // Two scales at the same station, so that a change reaching too far would show on the second.
    m_admin->must(QStringLiteral(
        "insert into zorla_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao) values (1, 1, 'ESTACAO-01');"
        "insert into zorla_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, porta) values (7, 1, 'COM1'), (8, 1, 'COM2');"));
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    // The key comes as a text with decimals and the port with blanks and small letters; the
    // routine has to store COM4 for scale 7.
    op.must(QStringLiteral("call pkg_parametro_balanca_item.setar_porta_serial_balanca($1, $2)"),
            {QStringLiteral("7.0"), QStringLiteral(" com4 ")});
    QCOMPARE(op.must(QStringLiteral("select id_parametro_balanca_item, porta from zorla_pcp.parametro_balanca_item order by 1")).rows,
             (QList<QStringList>{{"7", "COM4"}, {"8", "COM2"}}));

    // An unknown scale has to be reported, as an update that finds no row would otherwise pass for
    // a success.
    auto r = op.run(QStringLiteral("call pkg_parametro_balanca_item.setar_porta_serial_balanca(99, 'COM5')"));
    QVERIFY(!r.ok);
    QCOMPARE(r.message, QStringLiteral("Balança 99 não cadastrada nos parâmetros do terminal."));
    // A port of blanks is refused, and the comparison below shows that the port set earlier is
    // still in place.
    r = op.run(QStringLiteral("call pkg_parametro_balanca_item.setar_porta_serial_balanca(7, '  ')"));
    QVERIFY(!r.ok);
    QCOMPARE(op.one(QStringLiteral("select porta from zorla_pcp.parametro_balanca_item where id_parametro_balanca_item = 7")),
             QStringLiteral("COM4"));
}

void tst_ErpRoutines::layoutUse()
{
    m_admin->must(QStringLiteral("insert into zorla_ven.layout_exp (id_layout_exp, descricao) values (1, 'GARRAO'), (2, 'CAIXA')"));
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    op.must(QStringLiteral("call pkg_layout_exp.setar_data_utilizacao($1)"), {1});
    // The time itself cannot be known beforehand, so the server compares it with a window of one
    // minute up to now. For the unused layout the date is null, and so is the comparison, which
    // arrives as an empty text.
    QCOMPARE(op.must(QStringLiteral("select id_layout_exp, data_utilizacao is not null,"
                                    "       data_utilizacao between localtimestamp(0) - interval '1 minute' and localtimestamp(0)"
                                    "  from zorla_ven.layout_exp order by 1")).rows,
             (QList<QStringList>{{"1", "t", "t"}, {"2", "f", QString()}}));
}

void tst_ErpRoutines::orderState_data()
{
    QTest::addColumn<QString>("history");   // rows (situacao, data_inicio, data_fim) of order 500, oldest first
    QTest::addColumn<QString>("expected");

    // Without any history the order counts as not started; the routine still has to return a text
    // and not null.
    QTest::newRow("never started") << "" << "Não Iniciada";
    QTest::newRow("running") << "('A', '2026-12-15 06:00', null)" << "Iniciada";
    // The last entry decides: the run has ended and the pause is open.
    QTest::newRow("paused after running")
        << "('A', '2026-12-15 06:00', '2026-12-15 09:00'), ('P', '2026-12-15 09:00', null)" << "Pausada";
    QTest::newRow("running again after a pause")
        << "('A', '2026-12-15 06:00', '2026-12-15 09:00'), ('P', '2026-12-15 09:00', '2026-12-15 10:00'), ('A', '2026-12-15 10:00', null)"
        << "Iniciada";
    // The closing entry starts and ends at the same moment, so no entry is open, and still the
    // state is closed and not paused.
    QTest::newRow("closed") << "('A', '2026-12-15 06:00', '2026-12-15 14:00'), ('C', '2026-12-15 14:00', '2026-12-15 14:00')"
                            << "Encerrada";
    // The last entry says running but has an end, so the order no longer runs; with nothing after
    // it, it counts as paused.
    QTest::newRow("run ended without a new state") << "('A', '2026-12-15 06:00', '2026-12-15 14:00')" << "Pausada";
}

void tst_ErpRoutines::orderState()
{
    QFETCH(QString, history);
    QFETCH(QString, expected);

    createPlant(*m_admin, 0);
    // Removes any history order 500 already has from the plant, so the data row is all the routine
    // finds.
    m_admin->must(QStringLiteral("delete from zorla_pcp.historico_horas_tabela_pcp"));
    if (!history.isEmpty()) {
        // The data rows leave out the order and the types: the select adds 500 to each and casts
        // the dates, which are plain texts or null inside VALUES.
        m_admin->must(QStringLiteral("insert into zorla_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, data_fim)"
                                     " select 500, s, i::timestamp, f::timestamp from (values ") + history
                      + QStringLiteral(") v(s, i, f)"));
    }
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    QCOMPARE(op.one(QStringLiteral("select substr(pkg_historico_horas_tabela_pcp.situacao_tabela_pcp($1), 1, 30) situacao"), {500}),
             expected);
}

void tst_ErpRoutines::lotAccount()
{
    m_admin->must(QStringLiteral("insert into zorla_pcp.lote_entrada (id_lote_entrada, numero_caixa) values (9001, '00001234')"));
    ErpSession op(m_db->conninfoAs(kOperador, kOperadorPassword));
    // The label job's reprocessing call: box, five empty documents, product, stock location, box
    // number, production date, weight, the box again, movement type and kind, no remark, out, 0.
    const QString call = QStringLiteral(
        "call pkg_conta_corrente_lote.incluir($1, null, null, null, null, null, $2, $3, $4, $5, $6, $1, $7, $8, null, $9, 0)");
    // The direction is sent as a small s and must be stored as a capital S. The box is passed once
    // and used for two parameters, the lot and its origin.
    op.must(call, {9001, 33, 12, QStringLiteral("00001234"), QStringLiteral("2026-12-15"), QStringLiteral("18.750"), 4,
                   QStringLiteral("RP"), QStringLiteral("s")});
    // The query has no condition, so it also shows that one call writes one entry. The quantity is
    // the fixed 0 of the call, and the user is the operator of the session, who is not among the
    // arguments.
    QCOMPARE(op.must(QStringLiteral(
                         "select id_lote_entrada, sequencial_produto, codigo_almoxarifado, numero_caixa, data_producao, peso,"
                         "       id_lote_entrada_origem, tipo_movimento, especie_movimento, entrada_saida, quantidade, usuario"
                         "  from zorla_pcp.conta_corrente_lote")).rows,
             (QList<QStringList>{{"9001", "33", "12", "00001234", "2026-12-15 00:00:00", "18.750", "9001", "4", "RP", "S",
                                  "0.000", kOperador}}));

    // Same call with a direction that is not accepted; the other values are kept plausible, so
    // that X is what gets refused.
    const auto bad = op.run(call, {9001, 33, 12, QStringLiteral("1"), QStringLiteral("2026-12-15"), 1, 4, QStringLiteral("RP"),
                                   QStringLiteral("X")});
    QVERIFY(!bad.ok);
    // Looks only for the part with the offending value, leaving the rest of the sentence free.
    QVERIFY2(bad.message.contains(QStringLiteral("inválido (X)")), qPrintable(bad.message));
}

QTEST_GUILESS_MAIN(tst_ErpRoutines)
#include "tst_ErpRoutines.moc"
