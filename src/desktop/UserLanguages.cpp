#include "UserLanguages.h"

#include "desktop/AppInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const QString kPrefix = QString::fromUtf8(kDesktopName) + QLatin1Char('_');

}  // namespace

UserLanguages::UserLanguages(QStringList preferred, QString folder)
    : m_preferred(std::move(preferred))
    , m_folder(std::move(folder))
{
}

QString UserLanguages::Chosen() const
{
    const auto shipped = [this](const QString& name) {
        return QFileInfo::exists(m_folder + QLatin1Char('/') + kPrefix + name + QStringLiteral(".qm"));
    };
    for (QString language : m_preferred) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        // The program's own language ends the search.
        if (language == QLatin1String("C") || language == QLatin1String("en")
            || language.startsWith(QLatin1String("en_")))
            return {};
        // "pt_BR" as it is; "de_AT" as the language without its country.
        const QString withoutCountry = language.section(QLatin1Char('_'), 0, 0);
        for (const QString& name : {language, withoutCountry})
            if (shipped(name))
                return name;
    }
    return {};
}

bool UserLanguages::Install(QCoreApplication& application) const
{
    const QString language = Chosen();
    if (language.isEmpty()) {
        // Times and numbers in English forms too: a system set to a
        // language the program does not speak (Arabic, say) would put its
        // digits and hour marks into English sentences.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::system().territory()));
        return false;
    }
    auto* own = new QTranslator(&application);
    if (!own->load(kPrefix + language, m_folder)) {
        delete own;
        return false;
    }
    // Qt's standard dialogs and the command line's help in the same
    // language, where Qt has it; "qt_pt_BR" or else "qt_pt".
    auto* qt = new QTranslator(&application);
    if (qt->load(QLocale(language), QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    QCoreApplication::installTranslator(own);
    // Times and numbers in the same language's own forms.
    QLocale::setDefault(QLocale(language));
    return true;
}

QString UserLanguages::FolderBeside(const QString& exeDir)
{
    return exeDir + QStringLiteral("/translations");
}
