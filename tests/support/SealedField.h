#pragma once

#include <QString>

// A sealed password field (upper-case hexadecimal) with one bit of byte
// `index` changed: damaged the way a corrupt file would be.
inline QString FlipOneByte(QString hex, int index)
{
    const int value = hex.mid(index * 2, 2).toInt(nullptr, 16) ^ 0x01;
    return hex.replace(index * 2, 2, QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper());
}
