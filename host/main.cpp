// korva-host: the ERP shell that loads the bank statement plug-in.

#include "host/HostSession.h"
#include "host/MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <cstdio>

using namespace korva::host;

int main(int argc, char** argv) {
    // Without a display Qt would abort; say so plainly instead.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "korva-host: no display found (DISPLAY and WAYLAND_DISPLAY are empty).\n"
                     "Start it inside a desktop session, or under Xvfb: xvfb-run -a korva-host\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korva-host"));
    QApplication::setOrganizationName(QStringLiteral("korva"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Korva ERP shell with the bank statement module"));
    parser.addHelpOption();
    QCommandLineOption sqlite(QStringLiteral("sqlite"), QStringLiteral("Embedded database folder."),
                              QStringLiteral("folder"), defaultSqliteFolder());
    QCommandLineOption pg(QStringLiteral("pg"),
                          QStringLiteral("PostgreSQL connection string (or KORVA_PG)."),
                          QStringLiteral("conninfo"), qEnvironmentVariable("KORVA_PG"));
    QCommandLineOption language(QStringLiteral("language"),
                                QStringLiteral("1 Portuguese, 2 Spanish, 3 English."),
                                QStringLiteral("n"), QString::number(languageFromLocale()));
    QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Default company."),
                               QStringLiteral("code"), QStringLiteral("1"));
    QCommandLineOption user(QStringLiteral("user"),
                            QStringLiteral("User on the embedded database."),
                            QStringLiteral("name"), QStringLiteral("DEMO"));
    QCommandLineOption nonModal(
        QStringLiteral("non-modal"),
        QStringLiteral("Open the statement window without blocking the shell."));
    QCommandLineOption plugin(QStringLiteral("plugin"), QStringLiteral("Path of the plug-in."),
                              QStringLiteral("file"),
                              QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral("libkorva_extrato.so")));
    QCommandLineOption openAtStart(QStringLiteral("open"),
                                   QStringLiteral("Open the feature at start."));
    parser.addOptions({sqlite, pg, language, company, user, nonModal, plugin, openAtStart});
    parser.process(app);

    HostOptions options;
    options.sqliteFolder = parser.value(sqlite);
    options.pgConnInfo = parser.value(pg);
    options.user = parser.value(user);
    options.language = parser.value(language).toInt();
    options.company = parser.value(company).toInt();
    options.modal = !parser.isSet(nonModal);

    std::unique_ptr<HostSession> session;
    try {
        session = std::make_unique<HostSession>(options);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Korva"),
                              QStringLiteral("Não foi possível abrir o banco de dados:\n%1")
                                  .arg(QString::fromUtf8(e.what())));
        return 2;
    }
    int rc = 0;
    {
        MainWindow window(*session, parser.value(plugin), options.language, options.company,
                          options.modal);
        window.show();
        if (!window.start())
            return 3;
        if (parser.isSet(openAtStart))
            QMetaObject::invokeMethod(&window, &MainWindow::openFeature, Qt::QueuedConnection);
        rc = QApplication::exec();
    } // LibExit runs as the window goes
    return rc;
}
