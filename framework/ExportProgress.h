#pragma once

#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace korva::framework {

// Progress of a long export with a Cancel button; it appears only when the work takes a while.
class ExportProgress {
public:
    ExportProgress(QWidget* parent, const QString& text);
    ~ExportProgress();
    // The count at which the work ends, when known.
    void setMaximum(int maximum);
    // Shows the count and lets the window breathe; false once the user cancelled.
    bool step(int done);

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace korva::framework
