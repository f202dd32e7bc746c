/*
 * Starts the built command-line tool as a separate process and checks what its caller would see:
 * the exit code, the messages on both output streams and the files left on disk. Every run goes
 * through korvaDb, which waits for the process and hands back a ToolRun. Tests that need a
 * database work in their own temporary folder, so they share no state and can run in any order.
 * The expected texts are pieces of the tool's Portuguese messages, so rewording a message there
 * means changing it here too.
 */
#include "hostdb/Schema.h"
#include "platform/testing/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace korva::hostdb::test {
namespace {

struct ToolRun {
    // Outside the codes the tool returns, so an unfilled ToolRun cannot pass for a success.
    int code = -1;
    QString out;
    QString err;
};

ToolRun korvaDb(const QStringList& args) {
    // The messages asserted are the Portuguese ones, whatever the locale of the test run.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL takes precedence over LANG and the single LC_ variables, so this one entry is enough.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess p;
    p.setProcessEnvironment(env);
    // KORVA_DB_TOOL must be a string literal, because QStringLiteral builds its data at compile
    // time. The arguments go over as a list without a shell, so spaces in a folder or connection
    // string need no quoting.
    p.start(QStringLiteral(KORVA_DB_TOOL), args);
    // In milliseconds: two minutes instead of Qt's default of 30 seconds.
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(KorvaDbTool, CreateTwiceKeepsTheDataAndSaysSo) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("banco"));
    const ToolRun first = korvaDb(
        {QStringLiteral("create"), QStringLiteral("--sqlite"), folder, QStringLiteral("--demo")});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("Dados de demonstração gravados")));
    // Taken before the second create, which also asks for demo data; a file that grew would show
    // that rows were written again.
    const qint64 size = QFileInfo(QDir(folder).filePath(QStringLiteral("korva_fin.db"))).size();

    const ToolRun second = korvaDb(
        {QStringLiteral("create"), QStringLiteral("--sqlite"), folder, QStringLiteral("--demo")});
    EXPECT_EQ(second.code, 0);
    EXPECT_TRUE(second.out.contains(QStringLiteral("Nada foi alterado")))
        << second.out.toStdString();
    EXPECT_EQ(QFileInfo(QDir(folder).filePath(QStringLiteral("korva_fin.db"))).size(), size);

    const ToolRun upgrade =
        korvaDb({QStringLiteral("upgrade"), QStringLiteral("--sqlite"), folder});
    EXPECT_EQ(upgrade.code, 0);
    const ToolRun reset = korvaDb({QStringLiteral("reset"), QStringLiteral("--sqlite"), folder});
    EXPECT_EQ(reset.code, 0) << reset.err.toStdString();
    const ToolRun version =
        korvaDb({QStringLiteral("version"), QStringLiteral("--sqlite"), folder});
    // The number comes from the library, not from a literal, so the test still holds when the
    // schema gets a new version.
    EXPECT_TRUE(
        version.out.contains(QStringLiteral("esquema versão %1").arg(currentSchemaVersion())))
        << version.out.toStdString();
}

TEST(KorvaDbTool, AFolderThatCannotBeWrittenIsRefusedAndNothingIsLeft) {
    QTemporaryDir dir;
    // A folder below a plain file can never be made, whoever runs the tool.
    const QString file = dir.filePath(QStringLiteral("arquivo"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const ToolRun r = korvaDb(
        {QStringLiteral("create"), QStringLiteral("--sqlite"), file + QStringLiteral("/banco")});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("pasta"))) << r.err.toStdString();
    // The one entry is the plain file made above; a second one would be a leftover of the refused
    // create.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1);
}

TEST(KorvaDbTool, UpgradeOfAFolderWithoutDatabaseCreatesNothing) {
    QTemporaryDir dir;
    const ToolRun r = korvaDb({QStringLiteral("upgrade"), QStringLiteral("--sqlite"), dir.path()});
    EXPECT_NE(r.code, 0);
    // The folder exists but is empty, and it must stay so: only create and reset open the
    // connection with permission to create.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty())
        << QDir(dir.path())
               .entryList(QDir::NoDotAndDotDot | QDir::AllEntries)
               .join(u' ')
               .toStdString();
}

TEST(KorvaDbTool, ANewerSchemaIsRefused) {
    QTemporaryDir dir;
    ASSERT_EQ(korvaDb({QStringLiteral("create"), QStringLiteral("--sqlite"), dir.path()}).code, 0);
    {
        // The block ends the life of the handle before removeDatabase, which warns that the
        // connection is still in use while a QSqlDatabase copy exists.
        QSqlDatabase raw =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        raw.setDatabaseName(QDir(dir.path()).filePath(QStringLiteral("korva.db")));
        ASSERT_TRUE(raw.open());
        // Any number above currentSchemaVersion() would do; 99 leaves room for the schema to grow.
        QSqlQuery(raw).exec(QStringLiteral("UPDATE VERSAO_ESQUEMA SET VERSAO = 99"));
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    // reset belongs in the list as well: an older program must not wipe a database that a newer
    // one made. The parser takes --demo with all three commands.
    for (const char* command : {"create", "upgrade", "reset"}) {
        const ToolRun r = korvaDb({QString::fromLatin1(command), QStringLiteral("--sqlite"),
                                   dir.path(), QStringLiteral("--demo")});
        EXPECT_NE(r.code, 0) << command;
        EXPECT_TRUE(r.err.contains(QStringLiteral("versão 99"))) << r.err.toStdString();
    }
}

TEST(KorvaDbTool, AConnectionThatFailsIsReportedWithoutItsPassword) {
    // No server is needed: libpq reads a host that begins with a slash as the directory of a Unix
    // socket, and this one does not exist.
    const ToolRun r = korvaDb({QStringLiteral("create"), QStringLiteral("--pg"),
                               QStringLiteral("host=/nonexistent/socket dbname=korva user=x "
                                              "password=segredo123 connect_timeout=2")});
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Não foi possível conectar"))) << r.err.toStdString();
    // Both streams are searched, since an error text could quote the connection string.
    EXPECT_FALSE(r.err.contains(QStringLiteral("segredo123")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("segredo123")));
}

// --user is the spelling every program shares; --usuario stays for the scripts that use it.
TEST(KorvaDbTool, UserAndItsOldSpellingNameTheDemoUser) {
    QTemporaryDir dir;
    for (const char* spelling : {"--user", "--usuario"}) {
        // Each spelling gets its own folder, because a second create in the same one would find
        // the schema and write no demo data.
        const QString folder = dir.filePath(QString::fromLatin1(spelling));
        const ToolRun r = korvaDb({QStringLiteral("create"), QStringLiteral("--sqlite"), folder,
                                   QStringLiteral("--demo"), QString::fromLatin1(spelling),
                                   QStringLiteral("ana")});
        EXPECT_EQ(r.code, 0) << spelling << r.err.toStdString();
        // The name was given as ana; the tool's report prints it in capitals.
        EXPECT_TRUE(r.out.contains(QStringLiteral("usuário de demonstração ANA.")))
            << spelling << r.out.toStdString();
    }
}

// On the embedded database the user commands name the users the host logs in as.
TEST(KorvaDbTool, UsersAreRegisteredListedAndRemoved) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("banco"));
    ASSERT_EQ(korvaDb({QStringLiteral("create"), QStringLiteral("--sqlite"), folder,
                       QStringLiteral("--demo")})
                  .code,
              0);
    // The location is appended to a copy of the arguments. It can stand last because the tool
    // reads only the command words and the user name by position.
    const auto run = [&](QStringList args) {
        return korvaDb(args << QStringLiteral("--sqlite") << folder);
    };
    const QString before = run({QStringLiteral("user"), QStringLiteral("list")}).out;
    ToolRun r = run({"user", "add", "joana", "--company", "1", "--company", "2", "--read-only"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    r = run({"user", "list"});
    EXPECT_TRUE(r.out.contains(QStringLiteral("joana\tempresas: 1,2\tsó consulta")))
        << r.out.toStdString();
    // The calls without a company and with company x already fail in the parser; company 999 and
    // the unknown user get past it and must be refused later.
    for (const QStringList& bad : {QStringList{"user", "add", "joana", "--company", "999"},
                                   QStringList{"user", "add", "joana"},
                                   QStringList{"user", "add", "joana", "--company", "x"},
                                   QStringList{"user", "remove", "ninguem"}}) {
        r = run(bad);
        EXPECT_NE(r.code, 0) << bad.join(u' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    // The failed attempts to add joana again must leave her first registration as it was.
    EXPECT_TRUE(run({"user", "list"}).out.contains(QStringLiteral("joana\tempresas: 1,2")));
    EXPECT_EQ(run({"user", "remove", "joana"}).code, 0);
    EXPECT_EQ(run({"user", "list"}).out, before);
}

TEST(KorvaDbTool, BadUsageShowsHelp) {
    const ToolRun r = korvaDb({QStringLiteral("create")});
    // create alone lacks a location, so the parser refuses it and the usage text follows on the
    // error stream.
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("uso: korva-db")));
}

} // namespace
} // namespace korva::hostdb::test
