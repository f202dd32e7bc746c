#pragma once

#include <QDate>
#include <QString>

class QWidget;

namespace korva::ui {

// What the windows remember between sessions, per user: sizes and positions and the user's last
// choices. It lives in the user's configuration folder (~/.config/korva/state.conf, or under
// XDG_CONFIG_HOME), apart from the deployment settings. It is state only: a value that is missing,
// of the wrong kind or unreadable, and a file that is missing or unreadable, give the caller's
// default, and a write that cannot be made is dropped.
namespace remembered {

// Only a program that asks for it remembers anything: the host switches it on for its process
// (the plug-in's windows included); elsewhere (tests, the screenshot tool) every read gives the
// default and nothing is written. Needs the application object.
void setActive(bool active);
bool isActive();

// The file, whether or not it exists.
QString filePath();

// Saves the window's size and position (and maximised state) under `key`.
void saveGeometry(const QWidget& window, const QString& key);
// Gives the window the size and position saved under `key`, kept on a screen that is there now;
// false (the window untouched) when there is none.
bool restoreGeometry(QWidget& window, const QString& key);

void setInteger(const QString& key, qint64 value);
void setText(const QString& key, const QString& value);
void setDate(const QString& key, const QDate& value);

qint64 integer(const QString& key, qint64 fallback);
QString text(const QString& key, const QString& fallback = {});
// A date saved as yyyy-MM-dd; anything else gives `fallback`.
QDate date(const QString& key, const QDate& fallback = {});

} // namespace remembered
} // namespace korva::ui
