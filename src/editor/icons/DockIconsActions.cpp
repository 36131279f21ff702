#include "DockIconsActions.h"

#include "DockIconsRules.h"
#include "IconThemeEditor.h"
#include "IconThemeFile.h"
#include "editor/frame/Varnokit.h"
#include "model/AppSettings.h"
#include "platform/MacPath.h"
#include "platform/MacRoot.h"

#include <QFileDialog>

namespace {

DockIconsActions::AppChooser& appChooser()
{
    static DockIconsActions::AppChooser chooser;
    return chooser;
}

QString appPanel(QWidget* parent)
{
    const QString folder = MacRoot::path(QStringLiteral("/Applications"));
    QFileDialog panel(parent, DockIconsRules::chooseAppMessage, folder, QStringLiteral("Applications (*.app)"));
    // An app is a folder on this Mac.
    panel.setFileMode(QFileDialog::Directory);
    panel.setOption(QFileDialog::DontUseNativeDialog);
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return QString();
    return MacPath::fromRealPath(panel.selectedFiles().constFirst()).value_or(QString());
}

} // namespace

void DockIconsActions::setDockIconShape(Varnokit& editor, int percent, const DockIconItem& item,
                                        const QString& identifier)
{
    if (editor.lockedFeatures())
        return;
    DockThemeDetails draft = editor.state().dock.details;
    if (const std::optional<QString> refused = DockIconsRules::setShape(draft, percent, item, identifier)) {
        editor.setStatus(*refused, false);
        return;
    }
    editor.editDraftDetails([&draft](DockThemeDetails& details) { details = draft; });
}

void DockIconsActions::chooseAppToShape(Varnokit& editor, QWidget* parent)
{
    const QString path = appChooser() ? appChooser()(parent) : appPanel(parent);
    if (path.isEmpty())
        return;
    const std::optional<DockIconItem> app = DockIconsRules::chosenApp(path);
    if (!app) {
        editor.setStatus(DockIconsRules::noBundleIdentifier, false);
        return;
    }
    editor.changeState([&app](VarnokitState& state) { state.dockIcons.additionalDockIcon = app; });
    selectDockIcon(editor, app->id);
}

void DockIconsActions::setAppChooser(AppChooser chooser)
{
    appChooser() = std::move(chooser);
}

void DockIconsActions::reconcileIndividualIconSelection(Varnokit& editor)
{
    const DockIconsPageState& page = editor.state().dockIcons;
    const std::optional<QString> kept =
        DockIconsRules::reconciled(DockIconsRules::choices(page, editor.state().dock.details), page.selectedDockIconID,
                                   AppSettings::lastIndividualDockIcon());
    if (kept == page.selectedDockIconID)
        return;
    if (kept)
        selectDockIcon(editor, *kept);
    else
        editor.changeState([](VarnokitState& state) { state.dockIcons.selectedDockIconID.reset(); });
}

void DockIconsActions::selectDockIcon(Varnokit& editor, const QString& id)
{
    if (editor.state().dockIcons.selectedDockIconID == id)
        return;
    AppSettings::setLastIndividualDockIcon(id);
    editor.changeState([&id](VarnokitState& state) { state.dockIcons.selectedDockIconID = id; });
}

QWidget* DockIconsActions::showIconTheme(Varnokit& editor, QWidget* parent)
{
    // No sheet stands empty while native theming is blocked: the requirements say why.
    if (editor.lockedFeatures()) {
        editor.showRequirements();
        return nullptr;
    }
    const DockThemeDetails& draft = editor.state().dock.details;
    editor.changeState([&draft](VarnokitState& state) {
        state.dockIcons.dockIconThemeDraft = DockIconsRules::sheetTheme(draft);
        state.dockIcons.showDockIconTheme = true;
    });
    std::optional<DockArtwork> source = editor.state().dockIcons.iconShapePreviewArtwork;
    if (const std::optional<DockAppIcon> finder = DockIconsRules::entry(draft, QStringLiteral("com.apple.finder")))
        source = finder->artwork;
    Varnokit* root = &editor;
    auto* sheet = new IconThemeEditor(
        source, [root](const IconTheme& theme) { root->stageIconTheme(theme); },
        {[root] { return root->state().dockIcons.dockIconThemeDraft; },
         [root](const IconTheme& theme) {
             root->state().dockIcons.dockIconThemeDraft = theme;
         }},
        [root](QWidget* owner) { return root->openJsonPanel(owner, IconThemeFile::openMessage); },
        [root](QWidget* owner, const QString& name) { return root->saveJsonPanel(owner, name); }, parent);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    QObject::connect(sheet, &QDialog::finished, root, [root] {
        root->changeState([](VarnokitState& state) { state.dockIcons.showDockIconTheme = false; });
    });
    sheet->show();
    return sheet;
}
