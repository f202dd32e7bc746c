#pragma once

#include <QString>
#include <QStringList>

namespace korva::library {

// Settings of an installation, kept out of the program text: the environment first, then the
// file "extrato.ini" of the user's configuration folder (section [deployment]).
//   KORVA_DB_DRIVER / driver            SQLITE or POSTGRESQL, for a connection of its own
//   KORVA_DB_SERVER / server            SQLite folder, or PostgreSQL connection string
//   KORVA_DB_USER / user, KORVA_DB_PASSWORD / password
//   KORVA_ROLE / role, KORVA_ROLE_PASSWORD / role_password
//   KORVA_TEXT_LAYOUT_HELP / text_layout_help   address of the 200-column layout document
class DeploymentSettings {
public:
    static QString value(const char* environment, const char* key);
    static QString role() { return value("KORVA_ROLE", "role"); }
    static QString rolePassword() { return value("KORVA_ROLE_PASSWORD", "role_password"); }
    static QString textLayoutHelp() { return value("KORVA_TEXT_LAYOUT_HELP", "text_layout_help"); }
    // The parameter list the database starts with, before the host hands over its own.
    static QStringList designTimeParams();
};

} // namespace korva::library
