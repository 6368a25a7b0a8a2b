#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The Exec key of a desktop entry, both ways, by the Desktop Entry rules:
// the value is first a string value (\s \n \t \r \\ escapes), then a command
// line of arguments split at blanks, where an argument in double quotes may
// hold anything and escapes " ` $ \ with a backslash; "%%" stands for "%".

// One argument, quoted, for an Exec line (string escapes not yet applied).
QString DesktopExecQuote(const QString& argument);

// The string-value escapes of a desktop entry, and back.
QString DesktopStringEscape(const QString& text);
QString DesktopStringUnescape(const QString& value);

// The arguments of a command line (string escapes already undone), quotes
// and backslashes removed, field codes left as they stand. nullopt for a
// line a launcher must refuse (unbalanced quote, bad escape, empty).
std::optional<QStringList> SplitDesktopExec(const QString& commandLine);

// What the field codes of one entry stand for.
struct DesktopExecContext {
    QStringList urls;  // %u %f take the first, %U %F all
    QString icon;  // %i: "--icon" and this, or nothing
    QString name;  // %c
    QString entryLocation;  // %k
};

// Expands the field codes of split arguments: an argument that is only a
// list code (%U %F, or %i) becomes as many arguments as it stands for, none
// included; deprecated codes vanish; "%%" becomes "%".
QStringList ExpandDesktopExecFieldCodes(const QStringList& arguments, const DesktopExecContext& context);
