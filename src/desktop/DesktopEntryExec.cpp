/*
 * Converts between the Exec value of a desktop entry and argument lists. An argument is quoted
 * before the string escapes are applied to the whole line. Reading runs the other way: the escapes
 * are undone, then the line is split, then the field codes are expanded. Quoting and splitting
 * share one set of characters that take a backslash inside quotes.
 */
#include "DesktopEntryExec.h"

namespace {

bool IsExecEscapable(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\');
}

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

}  // namespace

QString DesktopExecQuote(const QString& argument)
{
    // Each argument is quoted, even one without blanks, and "%" is doubled since the line reads
    // "%%" as a percent; a$b%c becomes "a\$b%%c" with its quotes.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (IsExecEscapable(c))
            quoted += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

QString DesktopStringEscape(const QString& text)
{
    QString escaped;
    // Only a space in the first position becomes "\s"; later spaces, trailing ones included, pass
    // unchanged.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            escaped += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            escaped += QStringLiteral("\\r");
        else if (c == QLatin1Char(' ') && i == 0)
            escaped += QStringLiteral("\\s");
        else
            escaped += c;
    }
    return escaped;
}

QString DesktopStringUnescape(const QString& value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash that ends the value is kept as it is.
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (value[++i].unicode()) {
        case 's':
            text += QLatin1Char(' ');
            break;
        case 'n':
            text += QLatin1Char('\n');
            break;
        case 't':
            text += QLatin1Char('\t');
            break;
        case 'r':
            text += QLatin1Char('\r');
            break;
        case '\\':
            text += QLatin1Char('\\');
            break;
        // An unknown escape keeps both characters, so a quoted "\$" survives this step for
        // SplitDesktopExec to undo.
        default:
            text += QLatin1Char('\\');
            text += value[i];
            break;
        }
    }
    return text;
}

std::optional<QStringList> SplitDesktopExec(const QString& commandLine)
{
    QStringList arguments;
    QString current;
    // inArgument records that an argument has begun, so an empty pair of quotes still yields an
    // empty argument while a run of blanks yields none.
    bool inArgument = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < commandLine.size(); ++i) {
        const QChar c = commandLine[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else if (c == QLatin1Char('\\')) {
                // Inside quotes a backslash may escape only " ` $ or \; anything else, or a
                // backslash ending the line, rejects the whole line.
                if (i + 1 == commandLine.size() || !IsExecEscapable(commandLine[i + 1]))
                    return std::nullopt;
                current += commandLine[++i];
            } else {
                current += c;
            }
        } else if (IsBlank(c)) {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else if (c == QLatin1Char('"')) {
            inQuotes = true;
            inArgument = true;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inQuotes)
        return std::nullopt;
    if (inArgument)
        arguments << current;
    // A line of only blanks is refused like an unbalanced quote.
    if (arguments.isEmpty())
        return std::nullopt;
    return arguments;
}

QStringList ExpandDesktopExecFieldCodes(const QStringList& arguments, const DesktopExecContext& context)
{
    QStringList expanded;
    for (const QString& argument : arguments) {
        // A list code counts only when it is the whole argument; inside a longer argument %U and
        // %F fall to the default case and vanish.
        if (argument == QLatin1String("%U") || argument == QLatin1String("%F")) {
            expanded << context.urls;
            continue;
        }
        if (argument == QLatin1String("%i")) {
            // An empty icon drops %i altogether rather than passing "--icon" with no value.
            if (!context.icon.isEmpty())
                expanded << QStringLiteral("--icon") << context.icon;
            continue;
        }
        QString text;
        for (qsizetype i = 0; i < argument.size(); ++i) {
            // A "%" at the very end of an argument is kept literally.
            if (argument[i] != QLatin1Char('%') || i + 1 == argument.size()) {
                text += argument[i];
                continue;
            }
            switch (argument[++i].unicode()) {
            case '%':
                text += QLatin1Char('%');
                break;
            case 'u':
            case 'f':
                // Inside an argument %u and %f take only the first URL, or nothing when there are
                // none.
                if (!context.urls.isEmpty())
                    text += context.urls.first();
                break;
            case 'c':
                text += context.name;
                break;
            case 'k':
                text += context.entryLocation;
                break;
            default:
                break;  // deprecated or unknown codes stand for nothing
            }
        }
        // An argument that was one code standing for nothing goes entirely.
        const bool loneCode = argument.size() == 2 && argument[0] == QLatin1Char('%')
            && argument[1] != QLatin1Char('%');
        // With no URLs a lone "%u" is dropped while "--file=%u" stays as "--file="; "%%" is
        // excluded from loneCode, so it always yields "%".
        if (!(loneCode && text.isEmpty()))
            expanded << text;
    }
    return expanded;
}
