/*
 * Asks sway over its local socket for the workspace list with one GET_WORKSPACES message. It reads
 * the fixed reply header and then the payload, both under one shared deadline. From that JSON,
 * SwayUsableArea picks the visible workspace that lies inside the given output, and it does this
 * JSON step alone when handed an answer directly.
 */
#include "SwayUsableArea.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

#include <cstring>

namespace {

// sway's IPC (i3's): the magic, the payload's length and the message type,
// both 32-bit in the machine's own byte order, then the payload.
constexpr char kMagic[] = "i3-ipc";
constexpr qsizetype kMagicSize = 6;
// The header is 6 bytes of magic plus two 32-bit words, 14 bytes in all.
constexpr qsizetype kHeaderSize = kMagicSize + 8;
constexpr quint32 kGetWorkspaces = 1;
// A larger declared payload is refused before any reading, so the declared length cannot make the
// buffer grow to gigabytes.
constexpr quint32 kLongestAnswer = 16 * 1024 * 1024;

QRect RectOf(const QJsonObject& rect)
{
    return QRect(rect.value(QLatin1String("x")).toInt(), rect.value(QLatin1String("y")).toInt(),
                 rect.value(QLatin1String("width")).toInt(), rect.value(QLatin1String("height")).toInt());
}

// Appends to `into` until it holds `size` bytes, asking only for the missing part so that later
// bytes stay in the socket. It returns false with a partial buffer when the wait for more data
// fails before the deadline.
bool ReadExactly(QLocalSocket& socket, QByteArray& into, qsizetype size, const QDeadlineTimer& deadline)
{
    while (into.size() < size) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
        into += socket.read(size - into.size());
    }
    return true;
}

}  // namespace

std::optional<QRect> SwayUsableArea(const QByteArray& workspacesJson, const QRect& output)
{
    // Malformed JSON or a value that is not an array gives an empty array, and so nullopt.
    const QJsonArray workspaces = QJsonDocument::fromJson(workspacesJson).array();
    for (const QJsonValue& value : workspaces) {
        const QJsonObject workspace = value.toObject();
        if (!workspace.value(QLatin1String("visible")).toBool())
            continue;
        const QRect area = RectOf(workspace.value(QLatin1String("rect")).toObject());
        // The first visible workspace lying wholly inside the output wins. For example, output 0,0
        // 1920x1080 with a workspace at 0,30 1920x1050 (a 30-pixel bar on top) returns the
        // workspace.
        if (area.isValid() && output.contains(area))
            return area;
    }
    return std::nullopt;
}

std::optional<QRect> AskSwayUsableArea(const QRect& output, int timeoutMs)
{
    const QString path = qEnvironmentVariable("SWAYSOCK");
    if (path.isEmpty())
        return std::nullopt;
    // One deadline covers the connect, the write and both reads, so the whole exchange waits at
    // most timeoutMs.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return std::nullopt;
    QByteArray ask(kMagic, kMagicSize);
    // A payload length of 0, because GET_WORKSPACES carries no payload.
    quint32 header[2] = {0, kGetWorkspaces};
    ask.append(reinterpret_cast<const char*>(header), sizeof header);
    socket.write(ask);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return std::nullopt;
    QByteArray answerHeader;
    if (!ReadExactly(socket, answerHeader, kHeaderSize, deadline) || !answerHeader.startsWith(kMagic))
        return std::nullopt;
    quint32 length = 0;
    quint32 type = 0;
    memcpy(&length, answerHeader.constData() + kMagicSize, sizeof length);
    memcpy(&type, answerHeader.constData() + kMagicSize + 4, sizeof type);
    // The reply's type must echo the request's.
    if (type != kGetWorkspaces || length > kLongestAnswer)
        return std::nullopt;
    QByteArray answer;
    if (!ReadExactly(socket, answer, qsizetype(length), deadline))
        return std::nullopt;
    return SwayUsableArea(answer, output);
}
