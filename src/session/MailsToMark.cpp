#include "MailsToMark.h"

#include "desktop/Log.h"

#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// Mail pages failing one after the other say more of the service than of
// the mails: the check goes to the inbox, whose read tells.
constexpr int kFailuresBeforeInbox = 3;

// The same page: only a fragment or a path's dot segments may differ.
QUrl PageOf(const QString& address)
{
    return QUrl(address).adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments);
}

}  // namespace

void MailsToMark::add(const QStringList& links)
{
    for (const QString& link : links) {
        if (!link.isEmpty() && !m_links.contains(link))
            m_links.append(link);
    }
}

std::optional<QString> MailsToMark::openNext(const NewMailList& listedNew)
{
    m_opening = false;
    if (m_held)
        return std::nullopt;
    const auto ownPage = [this](const QString& link) {
        const QUrl page = PageOf(link);
        return std::any_of(m_ownPages.begin(), m_ownPages.end(),
                           [&page](const QString& own) { return PageOf(own) == page; });
    };
    while (!m_links.isEmpty() && (!listedNew.containsLink(m_links.first()) || ownPage(m_links.first()))) {
        // Opening the sign-out or the settings would sign the checker out
        // or change the account: a row that links there is a hostile or
        // broken one.
        if (listedNew.containsLink(m_links.first()))
            qCWarning(lcSession, "a mail's link leads to a page of the session's own; it is not opened");
        m_links.removeFirst();
        m_reopened = false;
    }
    if (m_links.isEmpty())
        return std::nullopt;
    m_opening = true;
    return m_links.first();
}

void MailsToMark::opened()
{
    if (!std::exchange(m_opening, false))
        return;
    m_links.removeFirst();
    m_reopened = false;
    m_failuresInARow = 0;
}

void MailsToMark::metLoginForm()
{
    if (!std::exchange(m_opening, false))
        return;
    if (std::exchange(m_reopened, true)) {
        m_links.removeFirst();
        m_reopened = false;
    }
}

void MailsToMark::failed()
{
    if (!std::exchange(m_opening, false))
        return;
    m_notMarked << m_links.takeFirst();
    m_reopened = false;
    if (++m_failuresInARow >= kFailuresBeforeInbox)
        m_held = true;
}

QStringList MailsToMark::takeNotMarked()
{
    return std::exchange(m_notMarked, {});
}

void MailsToMark::beginCheck()
{
    m_opening = false;
    m_held = false;
    m_failuresInARow = 0;
}

void MailsToMark::clear()
{
    beginCheck();
    m_links.clear();
    m_reopened = false;
    m_notMarked.clear();
}
