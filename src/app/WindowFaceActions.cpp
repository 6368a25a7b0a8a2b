/*
 * Fills the face's actions with lambdas calling the window's handlers; they hold the window by
 * reference, so the window must outlive them.
 */
#include "WindowFaceActions.h"

#include "app/CCheckerDlg.h"
#include "windows/NewMailsPresenter.h"

FaceActions WindowFaceActions(CCheckerDlg& window)
{
    return FaceActions{[&window] { window.OnBnClickedStart(); }, [&window] { window.OnBnClickedStop(); },
                       [&window] { window.BringToFront(); }, [&window] { window.presenter().ShowNewMailsAgain(); },
                       [&window] { window.OnEndRequested(); }};
}
