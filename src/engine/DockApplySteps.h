#pragma once

#include "ActionResult.h"
#include "DockIconCatalog.h"
#include "HelperCommandLine.h"
#include "model/DockIconItem.h"
#include "model/DockStyle.h"
#include "platform/FileError.h"
#include "platform/Result.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// The steps of applying a look to the Dock, in the order Backend::updateDock takes them. Each can be called on
// its own; none takes the store lock.
class DockApplySteps
{
public:
    // A radius, a glass other than the system's or a theme setting beyond the tint needs the appearance helper;
    // the tint alone does not, since this application's own panel draws it.
    static bool needsHelper(const DockStyle& style);
    // Why the look can't be applied now: settings out of range, a tint without Accessibility access to the Dock,
    // or a look that needs the helper while native theming isn't ready. Nothing when it can; changes nothing.
    static std::optional<ActionResult> gate(const DockStyle& style, bool native);

    // The look's details ready for the helper. With a global icon style, catalog gets a new folder with the icons
    // of the apps in the Dock and the installed ones, and the Trash artwork is themed; else the details as they
    // are. Nothing when the look has no details.
    static Result<std::optional<DockIconCatalog::Prepared>> iconCatalog(const DockStyle& style,
                                                                        DockIconCatalog& catalog);
    // The icon catalog, then the helper's whole command line for the look; icons that did not fit either are
    // counted together.
    static Result<HelperCommandLine::Arguments> helperCommandLine(const DockStyle& style, DockIconCatalog& catalog);
    // The sentence of a failed preparation, with the cause after it when the error names one.
    static ActionResult preparationFailure(const FileError& error);

    // The Dock preferences the look sets: its layout's and "show-process-indicators".
    static QVariantMap preferences(const DockStyle& style);
    // Rewrites "persistent-apps" in values: without the spacer tiles when removeSpacers, then with spacers
    // appended. Fails only when spacers are wanted and the pinned list can't be read; a list that can't be read
    // is otherwise left alone.
    static std::optional<ActionResult> addSpacers(QVariantMap& values, const QList<DockSpacer>& spacers,
                                                  bool removeSpacers);
    // Each reset key that still holds what this application applied gets its original back in values (or is
    // removed when it had none); the other reset keys are dropped from values. Gives the keys to write: those of
    // values and the reset keys to remove.
    static QStringList applyResetKeys(QVariantMap& values, const QStringList& resetPreferences);
    // Writes values under keys with a snapshot, then runs apply; a failed write or apply puts the snapshot back,
    // and after a failed apply restartDock reloads it. With no keys only apply runs.
    static ActionResult writeWithRollback(const QVariantMap& values, const QStringList& keys,
                                          const std::function<ActionResult()>& apply,
                                          const std::function<ActionResult()>& restartDock);
    // The success message, with the count of app icons that were left out.
    static QString withSkipped(const QString& message, int skipped);
};
