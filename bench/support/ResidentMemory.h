/*
 * Reads the kernel's status text for this process and turns its resident-set figure into bytes.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

namespace nimbrel::bench {

// This process's resident set, in bytes.
inline qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The kernel counts in kB: "VmRSS: 2048 kB" gives 2097152.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

} // namespace nimbrel::bench
