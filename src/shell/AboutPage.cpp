/*
 * Creates the About view and passes the update state on.
 */
#include "AboutPage.h"

#include "DockVantrelAbout.h"

QWidget* AboutPage::makeContent(QWidget* parent)
{
    return new DockVantrelAbout(m_updateCheck, m_checkForUpdates, parent);
}
