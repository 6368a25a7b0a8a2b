#pragma once

#include <QString>
#include <QUrl>
#include <QWebEngineHttpRequest>

#include <algorithm>
#include <vector>

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The stand-in's login form as the session sends it, for the bare loads
// the benchmarks compare a check with.
inline QWebEngineHttpRequest DemoLoginRequest(const QString& base)
{
    QWebEngineHttpRequest login(QUrl(base + QStringLiteral("login")), QWebEngineHttpRequest::Post);
    login.setHeader("Content-Type", "application/x-www-form-urlencoded");
    login.setPostData("login=demo&passwd=demo");
    return login;
}
