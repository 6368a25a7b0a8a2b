#include "MailText.h"

#include <QCoreApplication>

namespace {

constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;
constexpr char16_t kLeftToRightIsolate = 0x2066;
constexpr char16_t kRightToLeftIsolate = 0x2067;

}  // namespace

QString ShortenedMailText(const QString& text)
{
    if (text.size() <= kMailTextLimit)
        return text;
    qsizetype cut = kMailTextLimit - 1;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

QString IsolatedMailText(const QString& text)
{
    QString isolated;
    isolated.reserve(text.size() + 2);
    isolated += QChar(kFirstStrongIsolate);
    int open = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == kLeftToRightIsolate || code == kRightToLeftIsolate || code == kFirstStrongIsolate) {
            ++open;
        } else if (code == kPopDirectionalIsolate) {
            if (open == 0)
                continue;
            --open;
        }
        isolated += c;
    }
    // Isolates the text opened and left open end with it.
    isolated += QString(open + 1, QChar(kPopDirectionalIsolate));
    return isolated;
}

QString NewMailsNotificationSummary(const NewMailList& mails)
{
    const int count = mails.mailCount();
    // One mail has a text of its own, so that English needs no translation
    // file; the languages with more than two forms take the rest from the
    // plural of "%n new mails".
    return count == 1 ? QCoreApplication::translate("MailText", "1 new mail")
                      : QCoreApplication::translate("MailText", "%n new mails", nullptr, count);
}

QStringList NewMailsNotificationLines(const NewMailList& mails)
{
    QStringList lines;
    const int count = mails.mailCount();
    for (int i = 0; i < count && i < kNotifiedMailLimit; ++i) {
        // A mail without a sender (or a subject) is told by what it has: no
        // dash before or after nothing.
        QStringList parts;
        for (const QString& text : {mails.sender(i), mails.subject(i)}) {
            if (!text.trimmed().isEmpty())
                parts << IsolatedMailText(ShortenedMailText(text));
        }
        lines << parts.join(QStringLiteral(" \u2014 "));
    }
    if (count > kNotifiedMailLimit)
        lines << QCoreApplication::translate("MailText", "and %n more", nullptr, count - kNotifiedMailLimit);
    return lines;
}
