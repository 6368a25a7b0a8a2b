#pragma once

#include "presentation/GifStreamParser.h"

#include <QImage>
#include <QWidget>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// One frame of an animated GIF, decoded once when the picture is loaded.
struct AnimationFrame {
    QImage image;
    std::int32_t nWidth = 0;
    std::int32_t nHeight = 0;
    std::int32_t nLeft = 0;
    std::int32_t nTop = 0;
    std::uint32_t nDelay = kNoGraphicControlDelay;
    std::int32_t nDisposal = 0;
};

// Shows a picture: a GIF of two or more frames is animated by a worker
// thread, anything else the image loaders read is drawn once. All drawing
// goes into an offscreen surface; painting is one copy of it, so nothing
// flickers.
//
// Stopping the thread, in one place:
// - the stop event (m_stopSignalled under m_stopMutex, announced on
//   m_stopChanged) is manual-reset: set, it ends every wait of the thread
//   at once and stays set until reset;
// - m_bExitThread tells the thread, once awake, to leave its loop;
// - m_threadDone is set by the thread as its last act (and announced on
//   m_stopChanged), so that a stop can wait for it with a bound.
// While the control is hidden the thread sleeps before its next frame
// (m_paused, under m_stopMutex) and goes on from that frame when shown;
// the stop event ends that sleep too.
// StopAnimation sets both flags, waits up to kStopWaitMs for m_threadDone,
// then joins and resets both. A thread that did not end in time is left
// running with its flags set: nothing it uses is released, and Unload or
// the next Play joins it (JoinAnimationThread) before anything else.
class CAnimatedPicture : public QWidget {
    Q_OBJECT

public:
    explicit CAnimatedPicture(QWidget* parent = nullptr);
    ~CAnimatedPicture() override;

    bool LoadFile(const QString& path);
    bool LoadData(const QByteArray& data);
    // True only when a single picture was drawn; starting an animation
    // gives false, as does having nothing to show.
    bool Play();
    // Ends the animation thread; frames, surface and current frame remain.
    void StopAnimation();
    void Unload();

    // The longest StopAnimation waits for the thread.
    static constexpr int kStopWaitMs = 5000;

    // What a test or a caller may look at.
    bool isAnimating() const { return m_thread.joinable() && !m_threadDone; }
    bool isReady() const { return m_bReady; }
    int frameCount() const { return int(m_arrFrames.size()); }
    int currentFrame() const { return m_nCurrentFrame; }
    QSize pictureSize() const { return {m_nWidth, m_nHeight}; }
    QColor backgroundColor() const { return m_clrBackground; }
    const std::vector<AnimationFrame>& frames() const { return m_arrFrames; }
    // A copy of the surface as it stands.
    QImage surface() const;

signals:
    // The animation drew a frame (emitted from the animation thread).
    void frameDrawn(int frame);

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool LoadSinglePicture(const QByteArray& data);
    bool PrepareSurface(int width, int height);
    void RunAnimation();
    void ApplyDisposal(const AnimationFrame& frame);
    void FillSurface(const QRect& area);
    bool WaitForStop(std::uint32_t milliseconds);
    void WaitWhilePaused();
    void SetPaused(bool paused);
    void SetStopEvent(bool signalled);
    void JoinAnimationThread();

    GifStreamParser m_parser;  // the state of one load
    bool m_bIsGif = false;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    QColor m_clrBackground = Qt::white;
    QImage m_singlePicture;  // the picture of a still image
    std::vector<AnimationFrame> m_arrFrames;
    std::atomic<int> m_nCurrentFrame{0};
    bool m_bReady = false;

    // The surface and the area saved under a disposal-3 frame; the thread
    // draws and painting copies, never at once.
    mutable std::mutex m_surfaceLock;
    QImage m_surface;
    QImage m_savedArea;

    std::thread m_thread;
    std::atomic_bool m_bExitThread{false};
    std::atomic_bool m_threadDone{false};
    // The stop event, manual reset: stays signalled until reset.
    std::mutex m_stopMutex;
    std::condition_variable m_stopChanged;
    bool m_stopSignalled = false;
    bool m_paused = false;
};
