#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <variant>

// A webmail the checker does not know by code, told by a data file (JSON,
// see the README): how each of its pages is recognised by its content,
// which fields and form log in, how a refused login, a request to start
// over and a locked account are told apart, when the inbox is ready, which
// rows are unread and where their sender, subject and link are.
struct ServiceDescription {
    QString name;
    // The hint beside the user ID box, by language ("en", "de", "pt_BR");
    // empty: none.
    QList<std::pair<QString, QString>> hints;
    // The webmail's address where the description is for one webmail only;
    // empty where the user gives it.
    QString address;

    // The pages, each recognised by a selector that matches on it alone.
    QString loginPage;
    QString inboxPage;
    QString mailPage;
    QString errorPage;
    // Matches while the page's script is still at work (a request under
    // way): nothing is read or clicked on such a page.
    QString busy;

    // The login form.
    QString userField;
    QString passwordField;
    QString loginForm;
    // Matches on a login page that answers a login sent (rather than one
    // that asks for a first login).
    QString loginAnswer;
    // Where the answer's notice stands, and its texts (the service's, in
    // every language it speaks): a refused password, a request to start
    // over (the form had gone stale), an account locked for a while.
    QString notice;
    QStringList refusedTexts;
    QStringList startOverTexts;
    QStringList lockedTexts;

    // The inbox: ready once this matches (rows, or the note of an empty
    // list); its rows, the class token of an unread one, the sender in a
    // row (its text, and the attribute that holds the address), the
    // subject's link in a row.
    QString inboxReady;
    QString row;
    QString unreadClass;
    QString sender;
    QString senderAddress;
    QString subject;

    // What signs out (clicked, so that the page's own script runs).
    QString signOut;

    // The hint in `language` ("de_DE" finds "de"), else the English one.
    QString hint(const QString& language) const;
    // Every selector, with the name it has in the file, for a check of each.
    QList<std::pair<QString, QString>> selectors() const;
};

// A description read, or a sentence that says what is wrong and where.
using DescriptionReading = std::variant<ServiceDescription, QString>;

// Reads a description from its file's bytes; `origin` names the file in
// the sentence of a refusal.
DescriptionReading ReadServiceDescription(const QByteArray& bytes, const QString& origin);

// Whether a text can be a CSS selector the checker hands to the page: the
// characters of selectors only, brackets and quotes closed, nothing that
// ends a rule or a style sheet.
bool IsSafeSelector(const QString& selector);

// Whether an address is one the checker may load as a webmail: http or
// https, a host, no user name or password in it.
bool IsWebmailAddress(const QString& address);
