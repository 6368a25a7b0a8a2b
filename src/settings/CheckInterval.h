#pragma once

#include <QString>
#include <optional>

// The check interval box holds whole minutes. An empty box stands for the
// default; any other text is read as atoi reads it and brought into the
// range whose milliseconds fit a signed 32-bit timer period.
inline constexpr int kDefaultIntervalMinutes = 4;
inline constexpr int kMinIntervalMinutes = 1;
inline constexpr int kMaxIntervalMinutes = 35791;
inline constexpr int kMillisecondsPerMinute = 60000;

// nullopt for an empty text; otherwise the bounded number of minutes.
std::optional<int> IntervalMinutesFromText(const QString& text);

// atoi: leading blanks, a sign, then digits up to the first other character;
// 0 without digits. Saturates instead of overflowing.
int AtoiValue(const QString& text);
