// The windows' remembered state: what is saved comes back, and whatever is wrong with the file
// gives the defaults.

#include "platform/ui/RememberedState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace korva::ui;

namespace {

// Gives each test an empty configuration folder of its own by pointing XDG_CONFIG_HOME at a
// temporary directory, so the user's real state file is not touched.
class RememberedState : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
        remembered::setActive(true);
    }
    // The order matters: filePath() depends on XDG_CONFIG_HOME, so the permissions are given back
    // while the variable still points at the temporary folder. Remembering is switched off because
    // the flag sits on the application object, which outlives the test.
    void TearDown() override {
        remembered::setActive(false);
        QFile(remembered::filePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        qputenv("XDG_CONFIG_HOME", previous);
    }
    void writeFile(const QByteArray& bytes) {
        // Opening a file for writing does not create its folder.
        QDir().mkpath(QFileInfo(remembered::filePath()).path());
        QFile f(remembered::filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir home;
    QByteArray previous;
};

TEST_F(RememberedState, LivesInTheUsersConfigurationFolder) {
    EXPECT_EQ(remembered::filePath(), home.filePath(QStringLiteral("korva/state.conf")));
}

// A second widget stands in for the new session. The fallback of 1 differs from the saved 3, so a
// lost value cannot pass for a saved one.
TEST_F(RememberedState, WhatIsSavedComesBackInANewSession) {
    QWidget window;
    window.setGeometry(40, 50, 610, 330);
    remembered::saveGeometry(window, QStringLiteral("Janela"));
    remembered::setInteger(QStringLiteral("Lista/empresa"), 3);
    remembered::setText(QStringLiteral("Importacao/pasta"), QStringLiteral("/srv/bancos/março"));
    remembered::setDate(QStringLiteral("Lista/de"), QDate(2024, 3, 1));
    ASSERT_TRUE(QFile::exists(remembered::filePath()));

    QWidget again;
    again.setGeometry(0, 0, 100, 100);
    ASSERT_TRUE(remembered::restoreGeometry(again, QStringLiteral("Janela")));
    // Only the size is compared, since restoring may shift a window to fit the screens present.
    EXPECT_EQ(again.size(), QSize(610, 330));
    EXPECT_EQ(remembered::integer(QStringLiteral("Lista/empresa"), 1), 3);
    EXPECT_EQ(remembered::text(QStringLiteral("Importacao/pasta")),
              QStringLiteral("/srv/bancos/março"));
    EXPECT_EQ(remembered::date(QStringLiteral("Lista/de")), QDate(2024, 3, 1));
}

TEST_F(RememberedState, NothingSavedGivesTheDefaults) {
    QWidget window;
    // A size that differs from Qt's usual one shows that a failed restore left the window as it
    // was.
    window.setGeometry(10, 10, 720, 420);
    EXPECT_FALSE(remembered::restoreGeometry(window, QStringLiteral("Janela")));
    EXPECT_EQ(window.size(), QSize(720, 420));
    EXPECT_EQ(remembered::integer(QStringLiteral("Lista/empresa"), 1), 1);
    EXPECT_EQ(remembered::text(QStringLiteral("x"), QStringLiteral("padrão")),
              QStringLiteral("padrão"));
    EXPECT_FALSE(remembered::date(QStringLiteral("Lista/de")).isValid());
    // Reading creates nothing.
    EXPECT_FALSE(QFile::exists(remembered::filePath()));
}

// A file edited by hand, cut short or from another program: each bad value is its default.
TEST_F(RememberedState, BadValuesGiveTheDefaults) {
    // Each entry is wrong in its own way: the geometry is not data that a window saved, "tres" is
    // not a number, and 31/02/2024 is neither in ISO form nor a real day.
    writeFile("[Janela]\ngeometry=@ByteArray(nada disso)\n"
              "[Lista]\nempresa=tres\nde=31/02/2024\n"
              "\xff\xfe\x00garbage=\n");
    QWidget window;
    window.setGeometry(10, 10, 720, 420);
    EXPECT_FALSE(remembered::restoreGeometry(window, QStringLiteral("Janela")));
    EXPECT_EQ(window.size(), QSize(720, 420));
    EXPECT_EQ(remembered::integer(QStringLiteral("Lista/empresa"), 1), 1);
    EXPECT_FALSE(remembered::date(QStringLiteral("Lista/de")).isValid());
}

TEST_F(RememberedState, AnUnreadableFileGivesTheDefaultsAndIsLeftAlone) {
    writeFile("[Lista]\nempresa=3\n");
    QFile::setPermissions(remembered::filePath(), QFileDevice::Permissions());
    // Taking the permissions away does not stop root from reading, so the case cannot be set up
    // for that user.
    if (QFile(remembered::filePath()).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads any file (root)";
    EXPECT_EQ(remembered::integer(QStringLiteral("Lista/empresa"), 1), 1);
    // This write must be dropped. Once the permissions are back, the last check finds the original
    // 3 and not 4.
    remembered::setInteger(QStringLiteral("Lista/empresa"), 4);
    QFile::setPermissions(remembered::filePath(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(remembered::integer(QStringLiteral("Lista/empresa"), 1), 3);
}

// A program that did not ask for it (a test, the screenshot tool) neither reads nor writes.
TEST_F(RememberedState, OnlyAProgramThatAsksRemembers) {
    // Saved while active, so there is a real 3 to find. With remembering off the read gives 1 and
    // the write of 5 is dropped; switched on again, the 3 is still there.
    remembered::setInteger(QStringLiteral("Lista/empresa"), 3);
    remembered::setActive(false);
    EXPECT_EQ(remembered::integer(QStringLiteral("Lista/empresa"), 1), 1);
    remembered::setInteger(QStringLiteral("Lista/empresa"), 5);
    remembered::setActive(true);
    EXPECT_EQ(remembered::integer(QStringLiteral("Lista/empresa"), 1), 3);
}

// A folder where the file should be: nothing read, nothing written, no failure.
TEST_F(RememberedState, AFolderInPlaceOfTheFileGivesTheDefaults) {
    // mkpath() makes state.conf itself a folder, so it exists without being a file and open()
    // refuses it.
    QDir().mkpath(remembered::filePath());
    remembered::setInteger(QStringLiteral("Lista/empresa"), 4);
    EXPECT_EQ(remembered::integer(QStringLiteral("Lista/empresa"), 1), 1);
    EXPECT_TRUE(QFileInfo(remembered::filePath()).isDir());
}

} // namespace
