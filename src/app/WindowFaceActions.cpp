#include "WindowFaceActions.h"

#include "app/CCheckerDlg.h"

FaceActions WindowFaceActions(CCheckerDlg& window)
{
    return FaceActions{[&window] { window.OnBnClickedStart(); }, [&window] { window.OnBnClickedStop(); },
                       [&window] { window.BringToFront(); },    [&window] { window.ShowNewMailsAgain(); },
                       [&window] { window.OnEndRequested(); }};
}
