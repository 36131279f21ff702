#include "ActionControls.h"
#include "PanelPieces.h"
#include "Varnokit.h"
#include "editor/state/StartupRecovery.h"
#include "engine/DeveloperAccess.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace PanelPieces;

QWidget* Varnokit::startupRecovery(QWidget* parent)
{
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("startupRecovery"));
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* rows = new QVBoxLayout(view);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    auto* controls = new ActionControls(this, view);
    const Refreshes refreshes = refreshesOf(this, view);

    auto* failure = new QWidget;
    failure->setObjectName(QStringLiteral("loginFailure"));
    auto* failureRow = new QHBoxLayout(failure);
    failureRow->setContentsMargins(0, 0, 0, 0);
    auto* symbol = new QLabel;
    const int side = symbol->fontMetrics().height();
    symbol->setPixmap(symbol->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(side, side));
    auto* failureText = new QLabel(StartupRecovery::failureText);
    failureText->setObjectName(QStringLiteral("loginFailureText"));
    failureText->setWordWrap(true);
    QSizePolicy wide = failureText->sizePolicy();
    wide.setHorizontalPolicy(QSizePolicy::Expanding);
    failureText->setSizePolicy(wide);
    failureRow->addWidget(symbol, 0, Qt::AlignTop);
    failureRow->addWidget(failureText, 1);
    rows->addWidget(failure);
    QPushButton* reapplyNow = button(StartupRecovery::reapplyNow, QStringLiteral("reapplyNow"));
    connect(reapplyNow, &QPushButton::clicked, this, &Varnokit::reapplySavedLook);
    controls->add(reapplyNow);
    rows->addWidget(reapplyNow, 0, Qt::AlignLeft);

    QLabel* accessNote = note(QString(), QStringLiteral("developerAccessNote"), 0.85);
    rows->addWidget(accessNote);
    QPushButton* access = button(QString(), QStringLiteral("developerAccess"));
    controls->add(access);
    rows->addWidget(access, 0, Qt::AlignLeft);
    auto allow = std::make_shared<bool>(true);
    connect(access, &QPushButton::clicked, this, [this, allow] {
        m_state.confirmDeveloperAccess = *allow;
        Q_EMIT stateChanged();
    });

    refreshes->push_back([this, view, failure, failureText, reapplyNow, accessNote, access, allow] {
        const StartupRecovery::Rows shown =
            StartupRecovery::rows({m_state.startup.enabled, m_state.startup.loginFailure,
                                   m_state.developerAccessAllowed, DeveloperAccess::changedByDockVantrel()});
        failure->setVisible(shown.failureHelp.has_value());
        failureText->setToolTip(shown.failureHelp.value_or(QString()));
        reapplyNow->setVisible(shown.failureHelp.has_value());
        accessNote->setText(shown.accessNote.value_or(QString()));
        accessNote->setVisible(shown.accessNote.has_value());
        access->setVisible(shown.accessButton.has_value());
        if (shown.accessButton) {
            access->setText(shown.accessButton->title);
            access->setAccessibleName(shown.accessButton->title);
            *allow = shown.accessButton->allow;
        }
        // Shown by the layout that takes it; a view without a parent would become a window.
        if (view->parentWidget() || shown.empty())
            view->setVisible(!shown.empty());
    });
    for (const std::function<void()>& refresh : *refreshes)
        refresh();
    return view;
}

void Varnokit::setStartupEnabled(bool on)
{
    if (busy())
        return;
    AppSettings::setDockStartupChosenByUser(true);
    const DockStyle look = m_state.dock.appliedDockAppearance.value_or(DockStyle());
    perform(
        QStringLiteral("Updating login settings…"), {},
        [set = m_services.setStartupEnabled, on, look] { return set ? set(on, look) : ActionResult{}; },
        [this] {
            if (m_services.startupState)
                m_state.startup = m_services.startupState();
            Q_EMIT stateChanged();
        });
}
