/*
 * Keeps window geometry and the user's last choices as keys in a per-user INI file, opened afresh
 * for each read and write, so no value is held in memory between calls. The getters and setters go
 * through read() and write(), which get their settings from open(); a null there turns a read into
 * an invalid value, hence the fallback, and drops a write. Nothing is remembered until
 * setActive(true) has been called with the application object in place.
 */
#include "platform/ui/RememberedState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

namespace korva::ui::remembered {

namespace {

// A property of the application, not a variable: the host and the plug-in each link their own
// copy of this code.
const char* const activeProperty = "korva.rememberedState";

// The settings when the file can be read (or is not there yet); none when it cannot.
std::unique_ptr<QSettings> open() {
    if (!isActive())
        return nullptr;
    const QString path = filePath();
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || !info.isReadable()))
        return nullptr;
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (settings->status() != QSettings::NoError)
        return nullptr;
    return settings;
}

QVariant read(const QString& key) {
    const std::unique_ptr<QSettings> settings = open();
    return settings ? settings->value(key) : QVariant();
}

void write(const QString& key, const QVariant& value) {
    // The settings object is destroyed at the end of this statement, which writes the value to
    // disk, so the next read through a fresh object sees it.
    if (const std::unique_ptr<QSettings> settings = open())
        settings->setValue(key, value);
}

} // namespace

void setActive(bool active) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(activeProperty, active);
}

bool isActive() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->property(activeProperty).toBool();
}

QString filePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("korva/state.conf"));
}

void saveGeometry(const QWidget& window, const QString& key) {
    write(key + QStringLiteral("/geometry"), window.saveGeometry());
}

bool restoreGeometry(QWidget& window, const QString& key) {
    const QByteArray saved = read(key + QStringLiteral("/geometry")).toByteArray();
    if (saved.isEmpty())
        return false;
    const QRect before = window.geometry();
    if (!window.restoreGeometry(saved)) {
        window.setGeometry(before);
        return false;
    }
    // A window saved on a screen that is gone comes back on the primary one.
    const QRect frame = window.frameGeometry();
    // One shared pixel is enough to count as being on a screen.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(frame))
            return true;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        window.move(primary->availableGeometry().topLeft());
    return true;
}

void setInteger(const QString& key, qint64 value) {
    write(key, value);
}

void setText(const QString& key, const QString& value) {
    write(key, value);
}

void setDate(const QString& key, const QDate& value) {
    // An invalid date is stored as empty text, which date() cannot parse and so answers with its
    // fallback.
    write(key, value.isValid() ? value.toString(Qt::ISODate) : QString());
}

qint64 integer(const QString& key, qint64 fallback) {
    bool ok = false;
    // A missing key becomes empty text and fails to parse just as "tres" does, so both give the
    // fallback.
    const qint64 v = read(key).toString().toLongLong(&ok);
    return ok ? v : fallback;
}

QString text(const QString& key, const QString& fallback) {
    const QVariant v = read(key);
    // Stored empty text is a valid value and comes back empty; a missing key gives the fallback.
    return v.isValid() && v.canConvert<QString>() ? v.toString() : fallback;
}

QDate date(const QString& key, const QDate& fallback) {
    const QDate d = QDate::fromString(read(key).toString(), Qt::ISODate);
    return d.isValid() ? d : fallback;
}

} // namespace korva::ui::remembered
