/*
 * Checks a service description's JSON field by field and fills a ServiceDescription from it.
 * ReadServiceDescription rejects bad JSON, a root that is not an object and a wrong format number
 * at once. It then reads every field through one Reader, which goes on after a fault but keeps
 * only the first sentence, so the field that fails first in reading order is the one reported.
 * Selectors must pass IsSafeSelector, class or attribute names a name pattern, and the address
 * IsWebmailAddress.
 */
#include "ServiceDescription.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace {

constexpr int kFormat = 1;
constexpr int kLongestSelector = 500;

struct Text {
    Q_DECLARE_TR_FUNCTIONS(ServiceDescription)
};

// Reads the fields of a description one by one; the first fault found is
// kept, with the field's place in the file.
class Reader {
public:
    explicit Reader(QString origin)
        : m_origin(std::move(origin))
    {
    }

    // An absent optional field gives an empty string without fault. A field that is present but
    // not a string, null included, is a fault even when optional, and a required one must also
    // hold more than blanks. On a fault the answer is empty.
    QString text(const QJsonObject& object, const QString& path, const QString& key, bool required)
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() && !required)
            return {};
        if (!value.isString() || (required && value.toString().trimmed().isEmpty())) {
            fail(Text::tr("%1: \"%2\" must be a text").arg(m_origin, place(path, key)));
            return {};
        }
        return value.toString();
    }

    QString selector(const QJsonObject& object, const QString& path, const QString& key, bool required = true)
    {
        // An empty result, from an absent optional field or one that already failed, is not
        // checked again, so one field reports one fault.
        const QString found = text(object, path, key, required);
        if (!found.isEmpty() && !IsSafeSelector(found))
            fail(Text::tr("%1: \"%2\" is not a selector: %3").arg(m_origin, place(path, key), found));
        return found;
    }

    QString name(const QJsonObject& object, const QString& path, const QString& key, bool required = true)
    {
        // A name starts with a letter or underscore and goes on with letters, digits, _ and -:
        // "msg-new" passes, "1st" and "a b" fail.
        static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_-]*$"));
        const QString found = text(object, path, key, required);
        if (!found.isEmpty() && !valid.match(found).hasMatch())
            fail(Text::tr("%1: \"%2\" is not a class or attribute name: %3").arg(m_origin, place(path, key), found));
        return found;
    }

    QStringList texts(const QJsonObject& object, const QString& path, const QString& key)
    {
        const QJsonValue value = object.value(key);
        QStringList found;
        if (value.isUndefined())
            return found;
        if (!value.isArray()) {
            fail(Text::tr("%1: \"%2\" must be a list of texts").arg(m_origin, place(path, key)));
            return found;
        }
        // One item that is not a text, or is only blanks, fails the whole list, which then comes
        // back empty. The other items are kept trimmed.
        for (const QJsonValue& item : value.toArray()) {
            if (!item.isString() || item.toString().trimmed().isEmpty()) {
                fail(Text::tr("%1: \"%2\" must be a list of texts").arg(m_origin, place(path, key)));
                return {};
            }
            found << item.toString().trimmed();
        }
        return found;
    }

    QJsonObject object(const QJsonObject& parent, const QString& key)
    {
        const QJsonValue value = parent.value(key);
        // A missing or non-object value gives an empty object, so each required field read from it
        // fails as well, after the object's own fault. The sentence names the key without a path.
        if (!value.isObject())
            fail(Text::tr("%1: \"%2\" must be an object").arg(m_origin, key));
        return value.toObject();
    }

    void fail(const QString& sentence)
    {
        if (m_fault.isEmpty())
            m_fault = sentence;
    }
    const QString& fault() const { return m_fault; }
    const QString& origin() const { return m_origin; }

private:
    static QString place(const QString& path, const QString& key)
    {
        // Gives the field's place in the file: "login" and "user" give "login.user", and a root
        // field has an empty path and stands alone.
        return path.isEmpty() ? key : path + QLatin1Char('.') + key;
    }

    QString m_origin;
    QString m_fault;
};

}  // namespace

QString ServiceDescription::hint(const QString& language) const
{
    // The language as given, then without its country, then English.
    for (const QString& wanted : {language, language.section(QLatin1Char('_'), 0, 0), QStringLiteral("en")}) {
        for (const auto& [tag, text] : hints) {
            if (tag == wanted)
                return text;
        }
    }
    return {};
}

QList<std::pair<QString, QString>> ServiceDescription::selectors() const
{
    QList<std::pair<QString, QString>> all = {
        {QStringLiteral("pages.login"), loginPage},
        {QStringLiteral("pages.inbox"), inboxPage},
        {QStringLiteral("pages.mail"), mailPage},
        {QStringLiteral("pages.error"), errorPage},
        {QStringLiteral("busy"), busy},
        {QStringLiteral("login.user"), userField},
        {QStringLiteral("login.password"), passwordField},
        {QStringLiteral("login.form"), loginForm},
        {QStringLiteral("login.answer"), loginAnswer},
        {QStringLiteral("login.notice"), notice},
        {QStringLiteral("inbox.ready"), inboxReady},
        {QStringLiteral("inbox.row"), row},
        {QStringLiteral("inbox.sender"), sender},
        {QStringLiteral("inbox.subject"), subject},
        {QStringLiteral("signOut"), signOut},
    };
    // Optional selectors left out of the file are empty and are dropped, so only those to check
    // remain.
    all.removeIf([](const auto& entry) { return entry.second.isEmpty(); });
    return all;
}

bool IsSafeSelector(const QString& selector)
{
    if (selector.trimmed().isEmpty() || selector.size() > kLongestSelector)
        return false;
    // Rules, at-rules, comments, escapes and markup have no place in a
    // selector; a quote or bracket left open would take in what follows.
    int square = 0;
    int round = 0;
    QChar quote;
    // Control characters fail anywhere, even inside quotes. Inside a quote every other character
    // is taken until the same quote comes again, so a[title="a;b"] passes while a;b fails.
    for (const QChar c : selector) {
        if (c.category() == QChar::Other_Control)
            return false;
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        // Letters, digits and the combinator, class, id, pseudo and attribute-operator characters
        // pass. Anything else not handled below fails, such as braces, semicolons, at signs,
        // slashes, backslashes and <.
        if (c.isLetterOrNumber() || QStringLiteral(" -_#.>+~*:=|^$!,").contains(c))
            continue;
        switch (c.unicode()) {
        case '[':
            ++square;
            break;
        case ']':
            // A closing bracket with none open fails at once: "a)(" is refused even though its
            // counts would end at zero.
            if (--square < 0)
                return false;
            break;
        case '(':
            ++round;
            break;
        case ')':
            if (--round < 0)
                return false;
            break;
        case '"':
        case '\'':
            quote = c;
            break;
        default:
            return false;
        }
    }
    // A quote or bracket still open at the end fails: "a[href" and "a[title='x]" are both refused.
    return quote.isNull() && square == 0 && round == 0;
}

bool IsWebmailAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty() && url.userInfo().isEmpty();
}

DescriptionReading ReadServiceDescription(const QByteArray& bytes, const QString& origin)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return Text::tr("%1 is not JSON: %2 at character %3").arg(origin, error.errorString()).arg(error.offset);
    if (!document.isObject())
        return Text::tr("%1 holds no description (an object is expected)").arg(origin);
    const QJsonObject root = document.object();
    // toInt(-1) makes a missing format, or one given as text, fail alongside any number other than
    // kFormat.
    if (root.value(QLatin1String("format")).toInt(-1) != kFormat)
        return Text::tr("%1: \"format\" must be %2").arg(origin).arg(kFormat);

    Reader reader(origin);
    ServiceDescription d;
    d.name = reader.text(root, {}, QStringLiteral("name"), true);
    const QJsonValue hint = root.value(QLatin1String("hint"));
    // A single text is taken as the English hint. In an object, each key is a language tag and
    // each value a required text.
    if (hint.isString()) {
        d.hints.append({QStringLiteral("en"), hint.toString()});
    } else if (hint.isObject()) {
        const QJsonObject hints = hint.toObject();
        for (auto it = hints.begin(); it != hints.end(); ++it)
            d.hints.append({it.key(), reader.text(hints, QStringLiteral("hint"), it.key(), true)});
    } else if (!hint.isUndefined()) {
        reader.fail(Text::tr("%1: \"hint\" must be a text, or texts by language").arg(origin));
    }
    d.address = reader.text(root, {}, QStringLiteral("address"), false);
    if (!d.address.isEmpty() && !IsWebmailAddress(d.address))
        reader.fail(Text::tr("%1: \"address\" is not an http or https address: %2").arg(origin, d.address));

    const QJsonObject pages = reader.object(root, QStringLiteral("pages"));
    d.loginPage = reader.selector(pages, QStringLiteral("pages"), QStringLiteral("login"));
    d.inboxPage = reader.selector(pages, QStringLiteral("pages"), QStringLiteral("inbox"));
    d.mailPage = reader.selector(pages, QStringLiteral("pages"), QStringLiteral("mail"));
    // Of the pages, only the error page may be left out. busy and signOut are optional and sit at
    // the root.
    d.errorPage = reader.selector(pages, QStringLiteral("pages"), QStringLiteral("error"), false);
    d.busy = reader.selector(root, {}, QStringLiteral("busy"), false);

    const QJsonObject login = reader.object(root, QStringLiteral("login"));
    const QString l = QStringLiteral("login");
    d.userField = reader.selector(login, l, QStringLiteral("user"));
    d.passwordField = reader.selector(login, l, QStringLiteral("password"));
    d.loginForm = reader.selector(login, l, QStringLiteral("form"));
    d.loginAnswer = reader.selector(login, l, QStringLiteral("answer"), false);
    d.notice = reader.selector(login, l, QStringLiteral("notice"), false);
    d.refusedTexts = reader.texts(login, l, QStringLiteral("refused"));
    d.startOverTexts = reader.texts(login, l, QStringLiteral("startOver"));
    d.lockedTexts = reader.texts(login, l, QStringLiteral("locked"));

    const QJsonObject inbox = reader.object(root, QStringLiteral("inbox"));
    const QString i = QStringLiteral("inbox");
    d.inboxReady = reader.selector(inbox, i, QStringLiteral("ready"));
    d.row = reader.selector(inbox, i, QStringLiteral("row"));
    d.unreadClass = reader.name(inbox, i, QStringLiteral("unreadClass"));
    d.sender = reader.selector(inbox, i, QStringLiteral("sender"));
    d.senderAddress = reader.name(inbox, i, QStringLiteral("senderAddress"), false);
    d.subject = reader.selector(inbox, i, QStringLiteral("subject"));
    d.signOut = reader.selector(root, {}, QStringLiteral("signOut"), false);

    // Every field has been read by now; the first fault found, if any, is answered instead of the
    // description.
    if (!reader.fault().isEmpty())
        return reader.fault();
    return d;
}
