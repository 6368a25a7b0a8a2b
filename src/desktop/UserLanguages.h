#pragma once

#include <QStringList>

class QCoreApplication;

// The program speaks the first of the user's languages (LANGUAGE, then
// LC_ALL/LC_MESSAGES/LANG, as QLocale reads them) that it has a translation
// for, with Qt's own translation of the standard dialogs in the same
// language. English is the language of the program itself: a user who puts
// English before a translated language gets English.
class UserLanguages {
public:
    // `folder` holds the program's .qm files.
    UserLanguages(QStringList preferred, QString folder);

    // The language to speak, as its .qm file names it ("de", "pt_BR"); empty
    // for English.
    QString Chosen() const;

    // Installs the translators for Chosen() on `application`, which owns
    // them, and makes that language's forms of times and numbers the
    // default (English ones where English is chosen); answers whether the
    // program's own translator was loaded.
    bool Install(QCoreApplication& application) const;

    // Where an installed or built program keeps its .qm files: beside it.
    static QString FolderBeside(const QString& exeDir);

private:
    QStringList m_preferred;
    QString m_folder;
};
