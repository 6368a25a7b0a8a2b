/*
 * Turns the interval box's text into minutes by reading it as C's atoi does, without overflow.
 */
#include "CheckInterval.h"

#include <algorithm>
#include <limits>

int AtoiValue(const QString& text)
{
    qsizetype pos = 0;
    while (pos < text.size()
           && (text[pos] == QLatin1Char(' ') || (text[pos] >= QLatin1Char('\t') && text[pos] <= QLatin1Char('\r'))))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-')))
        negative = text[pos++] == QLatin1Char('-');
    long long value = 0;
    // Digits build up capped at INT_MAX + 1, so "99999999999" stops at 2147483648. Negated, that
    // is exactly INT_MIN; unnegated, it is cut to INT_MAX.
    constexpr long long limit = std::numeric_limits<int>::max() + 1LL;
    for (; pos < text.size() && text[pos] >= QLatin1Char('0') && text[pos] <= QLatin1Char('9'); ++pos)
        value = std::min(limit, value * 10 + (text[pos].unicode() - '0'));
    if (negative)
        return int(-value);
    return int(std::min<long long>(value, std::numeric_limits<int>::max()));
}

std::optional<int> IntervalMinutesFromText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // For example, "0", "-5" and "abc" all give 1.
    return std::clamp(AtoiValue(text), kMinIntervalMinutes, kMaxIntervalMinutes);
}
