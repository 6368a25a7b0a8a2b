#pragma once

#include <QStringList>

// The new mails of the last inbox scan: three strings per mail (sender,
// subject, absolute link) in table order. Mails are added whole, so the
// string count is always a multiple of three.
class NewMailList {
public:
    void appendMail(const QString& sender, const QString& subject, const QString& link)
    {
        m_strings << sender << subject << link;
    }
    void clear() { m_strings.clear(); }
    bool isEmpty() const { return m_strings.isEmpty(); }
    int mailCount() const { return int(m_strings.size() / 3); }
    const QString& sender(int mail) const { return m_strings[3 * mail]; }
    const QString& subject(int mail) const { return m_strings[3 * mail + 1]; }
    const QString& link(int mail) const { return m_strings[3 * mail + 2]; }
    const QStringList& strings() const { return m_strings; }
    // The mails' links, those dropped (empty) left out.
    QStringList links() const
    {
        QStringList links;
        for (int mail = 0; mail < mailCount(); ++mail) {
            if (!link(mail).isEmpty())
                links << link(mail);
        }
        return links;
    }
    bool containsLink(const QString& link) const
    {
        for (int mail = 0; mail < mailCount() && !link.isEmpty(); ++mail) {
            if (this->link(mail) == link)
                return true;
        }
        return false;
    }
    bool operator==(const NewMailList&) const = default;

private:
    QStringList m_strings;
};
