#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <map>
#include <unistd.h>
#include <vector>

// The processes of a tree as /proc shows them: `root` and all its
// descendants (the browser engine's helpers, for the program).
inline std::vector<int> ProcessTree(int root)
{
    std::map<int, std::vector<int>> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children[fields[1].toInt()].push_back(pid);
    }
    std::vector<int> tree{root};
    for (size_t i = 0; i < tree.size(); ++i)
        for (int child : children[tree[i]])
            tree.push_back(child);
    return tree;
}

// User and system time of the tree in seconds, with that of the helpers
// that have already ended and been reaped by a process of the tree.
inline double TreeCpuSeconds(int root)
{
    const double ticks = double(sysconf(_SC_CLK_TCK));
    double total = 0;
    for (int pid : ProcessTree(root)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // utime, stime, cutime, cstime are fields 14 to 17 of the line.
        for (int i = 11; i <= 14 && i < fields.size(); ++i)
            total += fields[i].toDouble() / ticks;
    }
    return total;
}
