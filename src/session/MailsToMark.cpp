#include "MailsToMark.h"

#include <utility>

namespace {

// Mail pages failing one after the other say more of the service than of
// the mails: the check goes to the inbox, whose read tells.
constexpr int kFailuresBeforeInbox = 3;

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
    while (!m_links.isEmpty() && !listedNew.containsLink(m_links.first())) {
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
