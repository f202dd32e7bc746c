/*
 * Keeps the application's installed Qt translators in step with one active language. A switch
 * removes the old translators, installs the new ones and then emits the signal; construction takes
 * the same path for Portuguese, and destruction removes whatever is installed.
 */
#include "platform/i18n/LanguageDispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace korva::i18n {

LanguageDispatcher::LanguageDispatcher(QObject* parent) : QObject(parent) {
    // active_ starts at 0, which is no language, so this call passes the equality check and does
    // load.
    setActiveLanguage(Portuguese);
}

LanguageDispatcher::~LanguageDispatcher() {
    removeTranslators();
}

QString LanguageDispatcher::languageName(int language) {
    switch (language) {
    case Spanish:
        return QStringLiteral("Spanish");
    case English:
        return QStringLiteral("English");
    default:
        return QStringLiteral("Portuguese");
    }
}

void LanguageDispatcher::removeTranslators() {
    // The application holds plain pointers to these translators, so they are withdrawn before
    // clear() destroys them.
    for (auto& t : installed_)
        QCoreApplication::removeTranslator(t.get());
    installed_.clear();
}

void LanguageDispatcher::setActiveLanguage(int language) {
    // Normalised before the comparison: 7 while Portuguese is active changes nothing and emits
    // nothing.
    if (language != Spanish && language != English)
        language = Portuguese;
    if (language == active_)
        return;
    removeTranslators();
    // Qt's own texts (standard buttons, dialogs) and then the module's, which win.
    const QString qtLocale = language == Spanish   ? QStringLiteral("es")
                             : language == English ? QStringLiteral("en")
                                                   : QStringLiteral("pt_BR");
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + qtLocale,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        installed_.push_back(std::move(qt));
    }
    // Qt asks the translator installed last first, so this one must follow Qt's own.
    if (language != Portuguese) {
        auto own = std::make_unique<QTranslator>();
        const QString file = language == Spanish ? QStringLiteral(":/i18n/korva_es.qm")
                                                 : QStringLiteral(":/i18n/korva_en.qm");
        if (own->load(file)) {
            QCoreApplication::installTranslator(own.get());
            installed_.push_back(std::move(own));
        }
    }
    active_ = language;
    emit languageChanged(language);
}

} // namespace korva::i18n
