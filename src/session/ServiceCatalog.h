#pragma once

#include "ServiceDescription.h"

#include <QString>
#include <QStringList>

// The described services the checker can watch: those it ships (Roundcube)
// and those the user puts in a folder of the config, each a NAME.json file.
// A user's file of a shipped name takes its place.
class ServiceCatalog {
public:
    // userFolder: where the user's descriptions are (may not exist).
    explicit ServiceCatalog(QString userFolder);

    // $XDG_CONFIG_HOME/larkspur-mail-checker/services
    static QString DefaultUserFolder();

    // The names of every description found, shipped and the user's, sorted.
    QStringList names() const;
    // The description of that name, or the sentence that says why there is none.
    DescriptionReading find(const QString& name) const;

private:
    QString m_userFolder;
};
