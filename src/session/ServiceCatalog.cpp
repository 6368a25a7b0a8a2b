/*
 * Lists and loads service descriptions from two folders: the shipped resource folder and the
 * user's folder, where a file of a given name is tried first. Names are .json file names that pass
 * IsServiceName. find checks the name, picks the file and hands its bytes to
 * ReadServiceDescription, answering every failure as a translated sentence.
 */
#include "ServiceCatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QString kShipped = QStringLiteral(":/services");
const QString kSuffix = QStringLiteral(".json");
// The largest description read: Roundcube's, with its notices in every
// language, is some 20 KB.
constexpr qint64 kLargestFile = 1024 * 1024;

struct Text {
    Q_DECLARE_TR_FUNCTIONS(ServiceCatalog)
};

// A name is a file name without folders in it.
bool IsServiceName(const QString& name)
{
    // The first character must be a letter or digit, and the rest may add only _ . and -, so no
    // slash enters the path and no name starts with a dot: "my.mail" passes, "../x" fails.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_.-]*$"));
    return valid.match(name).hasMatch();
}

QStringList NamesIn(const QString& folder)
{
    QStringList names;
    // Only readable files ending in .json count, "inbox.json" giving "inbox". A folder that does
    // not exist gives no names.
    for (const QString& file : QDir(folder).entryList({QLatin1Char('*') + kSuffix}, QDir::Files | QDir::Readable)) {
        const QString name = file.chopped(kSuffix.size());
        if (IsServiceName(name))
            names << name;
    }
    return names;
}

}  // namespace

ServiceCatalog::ServiceCatalog(QString userFolder)
    : m_userFolder(std::move(userFolder))
{
}

QString ServiceCatalog::DefaultUserFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/larkspur-mail-checker/services");
}

QStringList ServiceCatalog::names() const
{
    QStringList names = NamesIn(kShipped) + NamesIn(m_userFolder);
    // A name found in both folders is listed once.
    names.removeDuplicates();
    names.sort();
    return names;
}

DescriptionReading ServiceCatalog::find(const QString& name) const
{
    if (!IsServiceName(name))
        return Text::tr("\"%1\" is not the name of a service").arg(name);
    QString path = m_userFolder + QLatin1Char('/') + name + kSuffix;
    if (!QFile::exists(path))
        path = kShipped + QLatin1Char('/') + name + kSuffix;
    QFile file(path);
    // The sentence names the path in the user's folder, not the shipped one.
    if (!file.exists())
        return Text::tr("There is no service \"%1\" (no %2)")
            .arg(name, QDir::toNativeSeparators(m_userFolder + QLatin1Char('/') + name + kSuffix));
    if (!file.open(QIODevice::ReadOnly))
        return Text::tr("%1 cannot be read: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    // kLargestFile is 1 MiB; a larger file is refused without its bytes being read.
    if (file.size() > kLargestFile)
        return Text::tr("%1 is too large for a service description").arg(QDir::toNativeSeparators(path));
    return ReadServiceDescription(file.readAll(), QDir::toNativeSeparators(path));
}
