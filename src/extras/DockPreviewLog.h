#pragma once

#include <QLoggingCategory>

// The window previews' diagnostics: subsystem "local.varnokit", category "DockPreview".
Q_DECLARE_LOGGING_CATEGORY(dockPreviewLog)
