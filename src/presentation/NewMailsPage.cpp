#include "NewMailsPage.h"

#include "desktop/FileDescriptorIo.h"
#include "presentation/MailText.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kOpening[] = "<HTML>\n<BODY>\n<table border='1' width='100%' id='table1' bordercolor='#000000' "
                        "style='border-collapse: collapse; border: 1px solid #000000'>\n";
const char kClosing[] = "</TABLE>\n</BODY>\n</HTML>\n";
const char kFont[] = "<font face='Arial' size='1'>";

// The viewer's list says its language and title, for a screen reader's
// voice and the window's name, and is drawn in the viewer's colours (its
// lines in the text's); the popup's page stays as it always was.
const char kListOpening[] = "<!DOCTYPE html>\n<html lang='%1'>\n<head>\n<meta charset='utf-8'>\n"
                            "<meta name='color-scheme' content='%3'>\n<title>%2</title>\n"
                            "<style>html { background: %4; color: %5 } a:link { color: %6 } a:visited { color: %7 } "
                            "td, th { border-color: %5 }</style>\n"
                            "</head>\n<BODY>\n<table border='1' width='100%' id='table1' bordercolor='%5' "
                            "style='border-collapse: collapse; border: 1px solid %5'>\n";

// The row that names the columns, in the user's language; in the viewer's
// list as column headers, which a reader names each cell by.
QString HeaderRow(NewMailsPageForm form)
{
    const QLatin1String tag(form == NewMailsPageForm::Popup ? "td" : "th");
    const QString attributes = form == NewMailsPageForm::Popup ? QString()
                                                               : QStringLiteral(" scope='col' align='left'");
    const auto cell = [&](const char* text) {
        return QLatin1Char('<') + tag + attributes + QLatin1Char('>') + QLatin1String(kFont)
            + EscapeForNewMailsPage(QCoreApplication::translate("NewMailsPage", text)) + QLatin1String("</font></")
            + tag + QLatin1Char('>');
    };
    return QLatin1String("<tr>") + cell(QT_TRANSLATE_NOOP("NewMailsPage", "From:"))
        + cell(QT_TRANSLATE_NOOP("NewMailsPage", "Subject:")) + QLatin1String("</tr>\n");
}

// One cell of a mail: its text isolated, so that direction marks in it
// cannot turn the text around it; wrapped anywhere, so that a long word
// cannot widen the column; cut when long, the whole text in the cell's
// title; a link to the mail where it has one.
QString MailCell(const QString& text, const QString& link)
{
    QString cell = text.size() > kMailTextLimit
        ? QLatin1String("<td title='") + EscapeForNewMailsPage(text) + QLatin1String("'>")
        : QStringLiteral("<td>");
    const QString shown = QLatin1String(kFont) + QLatin1String("<bdi style='overflow-wrap: anywhere'>")
        + EscapeForNewMailsPage(ShortenedMailText(text)) + QLatin1String("</bdi></font>");
    if (link.isEmpty())
        return cell + shown + QLatin1String("</td>");
    return cell + QLatin1String("<a href='") + EscapeForNewMailsPage(link) + QLatin1String("' target='_blank'>") + shown
        + QLatin1String("</a></td>");
}

}  // namespace

QString EscapeForNewMailsPage(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            escaped += QLatin1String("&amp;");
            break;
        case '<':
            escaped += QLatin1String("&lt;");
            break;
        case '>':
            escaped += QLatin1String("&gt;");
            break;
        case '\'':
            escaped += QLatin1String("&#39;");
            break;
        default:
            escaped += c;
            break;
        }
    }
    return escaped;
}

QString NewMailsPageText(const NewMailList& mails, NewMailsPageForm form, const NewMailsListColors& colors)
{
    // Form controls and scroll bars drawn to match: dark on a dark page.
    const QLatin1String scheme(colors.background.lightness() < 128 ? "dark" : "light");
    QString page = form == NewMailsPageForm::Popup
        ? QLatin1String(kOpening)
        : QString::fromLatin1(kListOpening)
              .arg(EscapeForNewMailsPage(QLocale().bcp47Name()),
                   EscapeForNewMailsPage(NewMailsNotificationSummary(mails)), scheme, colors.background.name(),
                   colors.text.name(), colors.link.name(), colors.visitedLink.name());
    page += HeaderRow(form);
    for (int k = 0; k < mails.mailCount(); ++k) {
        page += QLatin1String("<tr>") + MailCell(mails.sender(k), mails.link(k))
            + MailCell(mails.subject(k), mails.link(k)) + QLatin1String("</tr>\n");
    }
    return page + QLatin1String(kClosing);
}

QByteArray NewMailsPageFileBytes(const NewMailList& mails, NewMailsPageForm form, const NewMailsListColors& colors)
{
    return NewMailsPageText(mails, form, colors).toUtf8().replace("\n", "\r\n");
}

std::optional<QString> WriteNewMailsPage(const QString& folder, const NewMailList& mails, NewMailsPageForm form,
                                         const NewMailsListColors& colors)
{
    const QString path = folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/"))
        + QLatin1String(form == NewMailsPageForm::Popup ? kNewMailsPageFileName : kNewMailsListFileName);
    // O_NOFOLLOW: a link at the page's name is refused, not written through.
    const int fd = open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
                        0600);
    if (fd < 0)
        return std::nullopt;
    const QByteArray bytes = NewMailsPageFileBytes(mails, form, colors);
    struct stat info { };
    bool written = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // The same list as last time: the page on disk is already this one,
    // and the disk is left alone.
    if (written && info.st_size == bytes.size()) {
        QByteArray stored(bytes.size(), Qt::Uninitialized);
        if (ReadFully(fd, stored.data(), std::size_t(stored.size())) && stored == bytes)
            return close(fd) == 0 ? std::optional<QString>(path) : std::nullopt;
    }
    written = written && lseek(fd, 0, SEEK_SET) == 0 && ftruncate(fd, 0) == 0
        && WriteFully(fd, bytes.constData(), std::size_t(bytes.size()));
    written = close(fd) == 0 && written;
    if (!written)
        return std::nullopt;
    return path;
}
