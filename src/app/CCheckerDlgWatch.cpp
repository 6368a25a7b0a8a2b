// The main window's watch through a desktop day: each check numbered and
// bounded in time, an unreachable service retried sooner than the interval,
// a lost renderer replaced, and one status value for all to show.
#include "CCheckerDlg.h"

#include "desktop/AppInfo.h"
#include "desktop/TrayIconPainter.h"
#include "session/CExplorer1.h"
#include "session/SessionDriver.h"
#include "ui_CCheckerDlg.h"

#include <QLabel>

#include <algorithm>

void CCheckerDlg::StartCheck()
{
    m_driver->BeginCheck();
    m_session.m_sessionState = StateEntry;
    m_browser->Navigate(m_config.entryUrl);
    m_checkDeadline.start(m_config.checkTimeoutMs);
    // A watch already under way keeps showing its last news until the
    // check ends; only the first check of a run shows as checking.
    if (m_status.kind != WatchStatus::LastCheck && m_status.kind != WatchStatus::Unreachable)
        SetStatus({WatchStatus::Checking, Now(), 0});
}

void CCheckerDlg::EndCheck()
{
    m_checkDeadline.stop();
    m_driver->EndChecks();
}

void CCheckerDlg::CheckNow()
{
    if (m_bRunning && !m_reportingFailure)
        StartCheck();
}

void CCheckerDlg::ReportServiceUnreachable()
{
    EndCheck();
    if (!m_bRunning)
        return;
    if (m_status.kind != WatchStatus::Unreachable)
        SetStatus({WatchStatus::Unreachable, Now(), 0});
    // Sooner than the interval, later each time, never later than the interval.
    const std::vector<int>& delays = m_config.retryDelaysMs;
    const int delay = delays.empty() ? m_nRunningIntervalMs
                                     : delays[std::size_t(std::min<int>(m_retryStep, int(delays.size()) - 1))];
    ++m_retryStep;
    // One try at a time: the retry check is not cut off by the next tick;
    // its own end (or its time bound) arms the next.
    m_checkTimer.setSingleShot(true);
    m_checkTimer.start(std::min(delay, m_nRunningIntervalMs));
}

void CCheckerDlg::OnCheckDeadline()
{
    // A page that never finishes, or a renderer that hangs: the check is
    // abandoned, and counts as the service being out of reach.
    m_browser->stop();
    ReportServiceUnreachable();
}

void CCheckerDlg::OnRendererEnded()
{
    // Between checks the next navigation makes a new renderer anyway.
    if (!m_bRunning || m_reportingFailure || !m_checkDeadline.isActive())
        return;
    // Once per check the same check begins again in a new renderer; a
    // renderer that keeps dying is an outage like any other.
    if (!m_rendererRetried) {
        m_rendererRetried = true;
        StartCheck();
    } else {
        ReportServiceUnreachable();
    }
}

void CCheckerDlg::SetStatus(WatchStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    ShowStatus();
    emit statusChanged(m_status);
}

void CCheckerDlg::ShowStatus()
{
    const QString text = WatchStatusText(m_status);
    ui->statusLabel->setText(text);
    if (!m_trayIcon)
        return;
    // The tip's first line names the program, as it always has.
    m_trayIcon->setToolTip(QString::fromUtf8(kMainWindowCaption) + QLatin1Char('\n') + text);
    const TrayIconLook look{m_bRunning,
                            m_status.kind == WatchStatus::Unreachable || m_status.kind == WatchStatus::LoginFailed,
                            m_bRunning ? m_session.m_newMails.mailCount() : 0};
    if (look != m_trayLook || m_trayIcon->icon().isNull()) {
        m_trayLook = look;
        m_trayIcon->setIcon(TrayIcon(look));
    }
}

QTime CCheckerDlg::Now() const
{
    return m_config.clock ? m_config.clock() : QTime::currentTime();
}
