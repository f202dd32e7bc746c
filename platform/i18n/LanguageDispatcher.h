#pragma once

#include <QList>
#include <QObject>
#include <QTranslator>
#include <memory>

namespace korva::i18n {

// Switches the user interface between the system's three languages: 1 Portuguese (the source
// texts), 2 Spanish, 3 English. Installing the translators makes Qt send every widget a
// LanguageChange event, on which open forms translate themselves again.
class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };

    explicit LanguageDispatcher(QObject* parent = nullptr);
    ~LanguageDispatcher() override;

    int activeLanguage() const { return active_; }
    // Unknown numbers fall back to Portuguese.
    void setActiveLanguage(int language);
    static QString languageName(int language);

signals:
    void languageChanged(int language);

private:
    void removeTranslators();
    int active_ = 0;
    std::vector<std::unique_ptr<QTranslator>> installed_;
};

} // namespace korva::i18n
