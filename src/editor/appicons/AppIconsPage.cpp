/*
 * Connects the icon library with the editor, the system's file dialogs and the gallery view.
 * Requests from the library go out through callbacks and panels, while the editor's signals bring
 * fresh inputs back in through follow. The library lives as long as the page; the widgets belong
 * to their Qt parent, so the page holds them by guarded pointers that become null when the widgets
 * go.
 */
#include "AppIconsPage.h"

#include "AppIconsView.h"
#include "editor/frame/Varnokit.h"
#include "platform/MacPath.h"
#include "platform/MacRoot.h"
#include "platform/UrlOpener.h"

#include <QFileDialog>
#include <QImageReader>
#include <QVBoxLayout>

namespace {

QString imageFilter()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    for (const char* extra : {"heic", "heif", "icns"}) {
        const QString pattern = QStringLiteral("*.") + QLatin1String(extra);
        // The reader's plugins may already list one of these formats, and a pattern should appear
        // once. The result looks like "Images (*.png *.heic)".
        if (!patterns.contains(pattern))
            patterns.append(pattern);
    }
    return QStringLiteral("Images (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

AppIconLibrary::Panels panels(QWidget* view)
{
    AppIconLibrary::Panels panels;
    // The file dialogs return an empty string when the user cancels; saveIcon below keeps to the
    // same rule.
    panels.chooseFolder = [view](const QString& message) {
        return QFileDialog::getExistingDirectory(view, message, MacRoot::home());
    };
    panels.chooseImageFile = [view](const QString& prompt) {
        return QFileDialog::getOpenFileName(view, prompt, MacRoot::home(), imageFilter());
    };
    panels.saveIcon = [view](const QString& suggestedName) {
        QFileDialog panel(view, QString(), MacRoot::home(), QStringLiteral("PNG (*.png)"));
        panel.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an ending gets ".png".
        panel.setDefaultSuffix(QStringLiteral("png"));
        panel.selectFile(suggestedName);
        if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
            return QString();
        return panel.selectedFiles().constFirst();
    };
    // The Finder's window of the folder that holds the item.
    panels.revealInFinder = [](const QString& macPath) {
        UrlOpener::open(QUrl::fromLocalFile(MacRoot::path(MacPath::standardized(macPath + QStringLiteral("/..")))));
    };
    return panels;
}

} // namespace

AppIconsPage::AppIconsPage(Varnokit& editor, TrashAppearance trashAppearance)
    : m_editor(editor), m_trashAppearance(std::move(trashAppearance))
{
    AppIconLibrary::Callbacks callbacks;
    callbacks.showDockRequirements = [this] {
        m_editor.showRequirements();
    };
    callbacks.restoreDockArtwork = m_editor.restoreDockArtwork();
    callbacks.applyDockIcon = [this](const AppIconEntry& entry, const std::optional<DockArtwork>& artwork,
                                     const AppIconLibrary::Completion& done) {
        m_editor.applyGalleryDockIcon(entry, artwork, done);
    };
    callbacks.applyTrashIcon = [this](TrashIconState state, const std::optional<DockArtwork>& artwork,
                                      const AppIconLibrary::Completion& done) {
        m_editor.applyTrashIcon(state, artwork, done);
    };
    // The callbacks are moved in, so they must be complete by now. The Trash function is called
    // here already, so it must not be empty.
    m_library = std::make_unique<AppIconLibrary>(inputs(m_editor, m_trashAppearance()), std::move(callbacks));
    QObject::connect(&m_editor, &Varnokit::stateChanged, m_library.get(), [this] { follow(); });
    QObject::connect(&m_editor, &Varnokit::setupArrived, m_library.get(), [this] { follow(); });
    QObject::connect(&m_editor, &Varnokit::busyChanged, m_library.get(), [this](bool busy) {
        // The editor can turn busy before makeContent has run or after the frame is gone.
        if (m_frame)
            m_frame->setDisabled(busy);
    });
}

AppIconsPage::~AppIconsPage() = default;

AppIconsView* AppIconsPage::view() const
{
    // Null until makeContent has run and again once the view is destroyed.
    return static_cast<AppIconsView*>(m_view.data());
}

AppIconLibrary::Inputs AppIconsPage::inputs(const Varnokit& editor, const DockTrashAppearance& trash)
{
    AppIconLibrary::Inputs inputs;
    inputs.dockRequirement = editor.lockedFeatures();
    const SIPStatus sip = editor.state().setup.sip;
    // Any status other than enabled counts as not enabled here, while the label still tells the
    // user the exact one.
    inputs.sipEnabled = sip.value() == SIPStatus::enabled;
    inputs.securityStatus = sip.label();
    const std::optional<DockStyle>& applied = editor.state().dock.appliedDockAppearance;
    // Without an applied look, or with one that has no details, default details stand in.
    inputs.appliedDockDetails = applied && applied->details ? *applied->details : DockThemeDetails();
    inputs.trashAppearance = trash;
    return inputs;
}

void AppIconsPage::follow()
{
    m_library->setInputs(inputs(m_editor, m_trashAppearance()));
}

QWidget* AppIconsPage::makeContent(QWidget* parent)
{
    // The frame takes no input while the editor is busy; the view itself none while an icon write runs.
    auto* frame = new QWidget(parent);
    frame->setObjectName(QStringLiteral("appIconsPage"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new AppIconsView(*m_library, frame);
    m_view = view;
    layout->addWidget(view);
    m_library->setPanels(panels(view));
    m_frame = frame;
    // A busy signal sent before the frame existed reached nothing, so the present state is read
    // once here.
    frame->setDisabled(m_editor.busy());
    return frame;
}

void AppIconsPage::selected()
{
    // The inputs go in first, so that the refresh already works with the editor's present state.
    follow();
    m_library->refresh();
}
