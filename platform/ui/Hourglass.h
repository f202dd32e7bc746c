#pragma once

#include <QGuiApplication>

namespace korva::ui {

// The hourglass while a scope runs; the cursor comes back also when the scope fails.
class Hourglass {
public:
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace korva::ui
