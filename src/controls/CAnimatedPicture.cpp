/*
 * Loads a picture from a file or from bytes and shows it through an offscreen surface that
 * painting copies in one step. LoadData sends anything that is not a GIF, and a GIF with one
 * frame, to the image loaders. A GIF with more frames is parsed twice: once to count its frames
 * and once to decode each frame into its own image. PrepareSurface then sizes the control and the
 * surface and marks it ready. Play either starts a worker thread that draws frame after frame into
 * the surface under m_surfaceLock, or draws the still picture once. StopAnimation and Unload end
 * that thread before anything it reads is released.
 */
#include "CAnimatedPicture.h"

#include <QFile>
#include <QPaintEvent>
#include <QPainter>

#include <chrono>

CAnimatedPicture::CAnimatedPicture(QWidget* parent)
    : QWidget(parent)
{
    // Painting covers the whole control itself: no erase before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CAnimatedPicture::~CAnimatedPicture()
{
    // The thread reads the frames and the surface through this, so it is stopped and joined before
    // any member is destroyed.
    Unload();
}

bool CAnimatedPicture::LoadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    // A read that fails partway gives false rather than a picture built from part of the file.
    if (file.error() != QFileDevice::NoError)
        return false;
    return LoadData(data);
}

bool CAnimatedPicture::LoadData(const QByteArray& data)
{
    // Every load starts from the state Unload leaves, so a running animation is stopped before the
    // frames it reads are replaced.
    Unload();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.constData());
    // The parser takes a 32-bit size, so data longer than that goes to the image loaders, as does
    // anything without the GIF signature.
    if (data.size() > qsizetype(UINT32_MAX) || !IsGifSignature(bytes, std::size_t(data.size())))
        return LoadSinglePicture(data);

    m_bIsGif = true;
    if (!m_parser.Begin(bytes, std::uint32_t(data.size()))) {
        // A stream the parser rejects leaves nothing of a GIF behind.
        m_bIsGif = false;
        return false;
    }
    m_nWidth = m_parser.screenWidth();
    m_nHeight = m_parser.screenHeight();
    int frames = 0;
    // This first pass only counts graphic blocks: no frames fails the load, and a single frame is
    // shown as a still picture.
    while (m_parser.SkipGraphicBlock())
        ++frames;

    if (frames == 0) {
        m_parser = {};
        return false;
    }
    if (frames == 1) {
        m_parser = {};
        if (!LoadSinglePicture(data))
            return false;
        // A one-frame GIF keeps the screen size from the parser, not the pixel size of the decoded
        // picture.
        return PrepareSurface(m_nWidth, m_nHeight);
    }

    // The second pass turns each frame into a stand-alone GIF stream for the decoder.
    m_parser.Rewind();
    GifFrameDescription description;
    while (std::optional<std::vector<std::uint8_t>> stream = m_parser.BuildNextFrame(description)) {
        QImage picture = QImage::fromData(stream->data(), int(stream->size()), "GIF");
        if (picture.isNull())
            continue;  // a frame the decoder refuses is left out
        const QRect area(description.left, description.top, description.width, description.height);
        // The decoder gives the whole screen with the frame in its place;
        // the frame is drawn at its own position, so keep its area only.
        if (picture.size() == QSize(m_nWidth, m_nHeight) && area.size() != picture.size() && !area.isEmpty())
            picture = picture.copy(area);
        m_arrFrames.push_back({picture, description.width, description.height, description.left, description.top,
                               description.delay, description.disposal});
    }
    m_parser = {};
    // If the decoder refused every frame, there is nothing to animate.
    if (m_arrFrames.empty())
        return false;
    return PrepareSurface(m_nWidth, m_nHeight);
}

bool CAnimatedPicture::LoadSinglePicture(const QByteArray& data)
{
    QImage picture;
    if (!picture.loadFromData(data))
        return false;
    m_singlePicture = picture;
    if (m_bIsGif)
        return true;  // a one-frame GIF keeps its screen size
    // The natural size: the picture's pixels at its own resolution, shown at
    // the screen's logical resolution.
    auto scaled = [](int pixels, int dotsPerMeter, double screenDpi) {
        // A resolution of 0 or less counts as the screen's own, so the size stays in pixels. For
        // 200 pixels at 7559 dots per metre (about 192 dpi) on a 96 dpi screen, 200*96/192 + 0.5
        // gives 100.
        const double dpi = dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : screenDpi;
        return int(pixels * screenDpi / dpi + 0.5);
    };
    m_nWidth = scaled(picture.width(), picture.dotsPerMeterX(), logicalDpiX());
    m_nHeight = scaled(picture.height(), picture.dotsPerMeterY(), logicalDpiY());
    return PrepareSurface(m_nWidth, m_nHeight);
}

bool CAnimatedPicture::PrepareSurface(int width, int height)
{
    resize(width, height);
    // A zero or unusable size gives a null surface: the load fails and m_bReady stays false,
    // although the control has already been resized.
    QImage surface(width, height, QImage::Format_ARGB32_Premultiplied);
    if (surface.isNull())
        return false;
    // Disposal and each restart of the loop clear to the Button colour, while the first fill uses
    // the Window colour.
    m_clrBackground = palette().color(QPalette::Button);
    surface.fill(palette().color(QPalette::Window));
    {
        std::lock_guard lock(m_surfaceLock);
        m_surface = surface;
    }
    m_bReady = true;
    return true;
}

bool CAnimatedPicture::Play()
{
    if (!m_bReady)
        return false;
    // Whether the thread has just started or was already running, Play returns false here.
    if (m_bIsGif && m_arrFrames.size() > 1) {
        // A thread that outlived its stop is joined before a new one starts;
        // a running animation is left as it is.
        if (m_thread.joinable() && m_bExitThread)
            JoinAnimationThread();
        if (m_thread.joinable())
            return false;
        // Cleared before the thread starts, so isAnimating reads true and StopAnimation waits for
        // this run.
        m_threadDone = false;
        m_thread = std::thread([this] {
            RunAnimation();
            m_threadDone = true;
            // The notify happens under m_stopMutex, so a StopAnimation checking m_threadDone
            // cannot miss the wake-up.
            std::lock_guard lock(m_stopMutex);
            m_stopChanged.notify_all();
        });
        return false;
    }
    if (m_singlePicture.isNull())
        return false;
    {
        std::lock_guard lock(m_surfaceLock);
        QPainter painter(&m_surface);
        painter.drawImage(QRect(0, 0, m_nWidth, m_nHeight), m_singlePicture);
    }
    update();
    return true;
}

void CAnimatedPicture::FillSurface(const QRect& area)
{
    QPainter painter(&m_surface);
    painter.fillRect(area, m_clrBackground);
}

void CAnimatedPicture::ApplyDisposal(const AnimationFrame& frame)
{
    const QRect area(frame.nLeft, frame.nTop, frame.nWidth, frame.nHeight);
    std::lock_guard lock(m_surfaceLock);
    // Disposal 2 clears the frame's area to the background, and disposal 3 puts back what lay
    // under the frame. Any other value leaves the frame in place.
    if (frame.nDisposal == 2) {
        FillSurface(area);
    } else if (frame.nDisposal == 3 && !m_savedArea.isNull()) {
        QPainter painter(&m_surface);
        // Source mode writes the saved pixels as they are, alpha included, instead of blending
        // them over the frame.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(area.topLeft(), m_savedArea);
        painter.end();
        m_savedArea = QImage();
    }
}

void CAnimatedPicture::RunAnimation()
{
    // A resumed animation first disposes of the frame it stopped on.
    ApplyDisposal(m_arrFrames[std::size_t(m_nCurrentFrame)]);
    while (!m_bExitThread) {
        WaitWhilePaused();
        // The stop event also ends the pause, so the exit flag is checked again after waking.
        if (m_bExitThread)
            break;
        const int index = m_nCurrentFrame;
        const AnimationFrame& frame = m_arrFrames[std::size_t(index)];
        const QRect area(frame.nLeft, frame.nTop, frame.nWidth, frame.nHeight);
        {
            std::lock_guard lock(m_surfaceLock);
            // The area is saved before the frame covers it, for its disposal-3 restore.
            if (frame.nDisposal == 3)
                m_savedArea = m_surface.copy(area);
            if (!frame.image.isNull()) {
                QPainter painter(&m_surface);
                painter.drawImage(area, frame.image);
            }
        }
        if (!frame.image.isNull()) {
            // The widget may only be repainted on its own thread, so update is queued to it.
            QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
            emit frameDrawn(index);
        }
        if (m_bExitThread)
            break;
        // The wait ends early when the stop event is set; its result is not needed, because the
        // exit flag is checked next.
        WaitForStop(GifFrameDelayMs(frame.nDelay));
        if (m_bExitThread)
            break;
        ApplyDisposal(frame);
        if (index + 1 < int(m_arrFrames.size())) {
            m_nCurrentFrame = index + 1;
        } else {
            // After the last frame the loop wraps to frame 0 and clears the whole surface, so each
            // cycle starts from the background.
            m_nCurrentFrame = 0;
            std::lock_guard lock(m_surfaceLock);
            FillSurface(QRect(0, 0, m_nWidth, m_nHeight));
        }
    }
}

bool CAnimatedPicture::WaitForStop(std::uint32_t milliseconds)
{
    std::unique_lock lock(m_stopMutex);
    // Gives true when the stop event was set before the time ran out.
    return m_stopChanged.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_stopSignalled; });
}

void CAnimatedPicture::WaitWhilePaused()
{
    std::unique_lock lock(m_stopMutex);
    m_stopChanged.wait(lock, [this] { return !m_paused || m_stopSignalled; });
}

void CAnimatedPicture::SetPaused(bool paused)
{
    std::lock_guard lock(m_stopMutex);
    m_paused = paused;
    m_stopChanged.notify_all();
}

void CAnimatedPicture::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    SetPaused(true);
}

void CAnimatedPicture::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SetPaused(false);
}

void CAnimatedPicture::SetStopEvent(bool signalled)
{
    std::lock_guard lock(m_stopMutex);
    m_stopSignalled = signalled;
    m_stopChanged.notify_all();
}

void CAnimatedPicture::StopAnimation()
{
    // The exit flag is set before the stop event, so the thread sees it as soon as the event wakes
    // it.
    m_bExitThread = true;
    SetStopEvent(true);
    if (m_thread.joinable()) {
        std::unique_lock lock(m_stopMutex);
        // Waiting on m_threadDone rather than joining keeps this wait bounded.
        const bool ended = m_stopChanged.wait_for(lock, std::chrono::milliseconds(kStopWaitMs),
                                                  [this] { return bool(m_threadDone); });
        lock.unlock();
        if (!ended)
            return;  // still running: the flag stays set, and nothing it uses is released
        m_thread.join();
    }
    // The event is reset only after the join, so a new thread never starts with it set.
    SetStopEvent(false);
    m_bExitThread = false;
}

void CAnimatedPicture::JoinAnimationThread()
{
    m_thread.join();
    SetStopEvent(false);
    m_bExitThread = false;
}

void CAnimatedPicture::Unload()
{
    StopAnimation();
    // StopAnimation may give up on a thread that is still running; here the join waits for that
    // thread without a bound.
    if (m_thread.joinable())
        JoinAnimationThread();  // frames and surface outlive the thread
    m_singlePicture = QImage();
    m_arrFrames.clear();
    {
        std::lock_guard lock(m_surfaceLock);
        m_surface = QImage();
        m_savedArea = QImage();
    }
    m_parser = {};
    m_bReady = false;
    m_bIsGif = false;
    m_nCurrentFrame = 0;
    m_clrBackground = Qt::white;
}

QImage CAnimatedPicture::surface() const
{
    std::lock_guard lock(m_surfaceLock);
    // This is a deep copy taken under the lock, so the caller's image never changes while the
    // thread draws.
    return m_surface.copy();
}

void CAnimatedPicture::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The lock is held for the whole paint, so the thread never draws into the surface halfway
    // through a copy.
    std::lock_guard lock(m_surfaceLock);
    if (m_surface.isNull()) {
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
        return;
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), m_surface, QRect(0, 0, m_nWidth, m_nHeight));
    // Beyond the picture (the control was larger) the window shows through.
    const QRegion rest = QRegion(event->rect()) - QRect(0, 0, m_nWidth, m_nHeight);
    for (const QRect& r : rest)
        painter.fillRect(r, palette().color(QPalette::Window));
}
