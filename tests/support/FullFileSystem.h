#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

// A small tmpfs mounted on `folder` and filled up, as a disk that is full;
// unmounted at the end. Mounting needs the superuser: check isMounted() and
// skip the test where it is not.
class FullFileSystem {
public:
    FullFileSystem(const QString& folder, const QString& size = QStringLiteral("64k"))
        : m_folder(folder)
    {
        m_mounted = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=" + size + ",mode=0700", "tmpfs", folder}) == 0;
    }
    ~FullFileSystem()
    {
        if (m_mounted)
            QProcess::execute("umount", {"-l", m_folder});
    }
    bool isMounted() const { return m_mounted; }

    // The rest of the space taken (call after putting what the test needs).
    void Fill() const
    {
        QFile filler(m_folder + "/filler");
        if (!filler.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

private:
    QString m_folder;
    bool m_mounted = false;
};

inline const char* const kMountNotAllowed = "a tmpfs cannot be mounted here (the test needs the superuser)";
