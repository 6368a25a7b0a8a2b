#include "QuietSwitch.h"

void QuietSwitch::setQuiet(bool quiet)
{
    if (quiet == m_quiet)
        return;
    m_quiet = quiet;
    emit changed(quiet);
}
