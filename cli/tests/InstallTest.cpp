// An installation as `cmake --install` makes it, into a prefix with a space in its path: the
// installed programs run from there and the installed host finds and loads the installed plug-in.

#include "import/tests/ImportFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace korva::import::test {
namespace {

struct Outcome {
    int code;
    QString out;
    QString err;
};

// The programs run with no display and no trace of the build folder in their environment.
Outcome run(const QString& program, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LD_LIBRARY_PATH",
                                 "QT_PLUGIN_PATH", "KORVA_PG"})
        env.remove(QString::fromLatin1(variable));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(120000))
        return {-1, QString(), QStringLiteral("%1 did not finish").arg(program)};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(Install, TheInstalledProgramsWorkFromTheirPrefix) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString prefix = scratch.filePath(QStringLiteral("instalação de teste/usr"));
    const Outcome install = run(QStringLiteral(CMAKE_COMMAND),
                                {"--install", QStringLiteral(KORVA_BUILD_DIR), "--prefix", prefix});
    ASSERT_EQ(install.code, 0) << install.err.toStdString() << install.out.toStdString();

    const QDir bin(QDir(prefix).filePath(QStringLiteral(KORVA_BINDIR)));
    const QString pluginFolder = QDir(prefix).filePath(QStringLiteral(KORVA_PLUGIN_DIR));
    for (const char* program : {"korva-host", "korva-db", "extrato"})
        EXPECT_TRUE(QFileInfo(bin.filePath(QString::fromLatin1(program))).isExecutable())
            << program;
    ASSERT_TRUE(QFileInfo::exists(QDir(pluginFolder).filePath("libkorva_extrato.so")));

    const QString database = scratch.filePath(QStringLiteral("banco de dados"));
    const Outcome created =
        run(bin.filePath("korva-db"), {"create", "--sqlite", database, "--demo"});
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    EXPECT_TRUE(created.out.contains(QStringLiteral("Dados de demonstração gravados")));

    // A clean file for the demo's Bradesco account, on a day of its own.
    const QString statement = scratch.filePath(QStringLiteral("extrato de março.ret"));
    {
        QFile f(statement);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Cnab240(237)
                    .move("05032001", 1250, 'D', "TARIFA BANCARIA")
                    .move("05032001", 90000, 'C', "TED RECEBIDA", "0000000077")
                    .bytes());
    }
    const Outcome imported =
        run(bin.filePath("extrato"), {"import", "--sqlite", database, "--company", "1", "--account",
                                      "1", "--layout", "cnab237", "--post", statement});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString() << imported.out.toStdString();
    EXPECT_EQ(imported.out.toStdString(),
              "{\"posted\":{\"statements\":1,\"items\":2,\"days\":[\"2001-03-05\"],"
              "\"reopened_reconciled_days\":[]}}\n");

    const QString pdf = scratch.filePath(QStringLiteral("relatório de extratos.pdf"));
    const Outcome report =
        run(bin.filePath("extrato"),
            {"report", "statements", "--sqlite", database, "--company", "1", "--account", "1",
             "--from", "05/03/2001", "--to", "05/03/2001", "--out", pdf});
    ASSERT_EQ(report.code, 0) << report.err.toStdString();
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");

    // The host, told nothing about the plug-in, finds the installed one, loads it and hands it
    // the session.
    const Outcome checked =
        run(bin.filePath("korva-host"), {"--check", "--sqlite", database, "--language", "3"});
    EXPECT_EQ(checked.code, 0) << checked.err.toStdString();
    EXPECT_TRUE(checked.out.contains(QDir::cleanPath(pluginFolder) + "/libkorva_extrato.so"))
        << checked.out.toStdString();

    // Without its plug-in folder the host says where it looked and stops.
    ASSERT_TRUE(QDir().rename(pluginFolder, pluginFolder + QStringLiteral(".fora")));
    const Outcome missing = run(bin.filePath("korva-host"), {"--check", "--sqlite", database});
    EXPECT_EQ(missing.code, 3);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("não foi encontrado")));
    EXPECT_TRUE(missing.err.contains(QDir::cleanPath(pluginFolder))) << missing.err.toStdString();
}

} // namespace
} // namespace korva::import::test
