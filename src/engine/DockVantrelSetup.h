#pragma once

#include "NativeThemeBinaries.h"
#include "RecoveryHardware.h"
#include "SIPStatus.h"

#include <QString>
#include <optional>

// One snapshot of whether native theming can run on this Mac: Apple silicon, macOS 27 or later, a Dock and
// Finder build that the catalog or the layout probe accepts, SIP off and Apple's Command Line Tools present.
// Every read() runs the system tools again; only the executable compatibility is kept for the process.
struct DockVantrelSetup
{
    RecoveryHardware hardware = RecoveryHardware::intel;
    // As sw_vers prints them; empty when they could not be read.
    QString version{};
    QString build{};
    SIPStatus sip = SIPStatus::unknown;
    bool developerTools = false;
    NativeThemeBinaries nativeBinaries{};

    // Never fails: a tool that cannot be started, fails or does not answer in time gives an empty field.
    static DockVantrelSetup read();

    bool supportsNativeThemes() const { return supports(NativeThemeBinaries::Target::dock); }
    bool supportsFinderSelection() const { return supports(NativeThemeBinaries::Target::finder); }
    // Why native Dock theming (the Finder file-selection corners) may not run; nothing when it may.
    std::optional<QString> featureBlock() const { return featureBlock(NativeThemeBinaries::Target::dock); }
    std::optional<QString> finderSelectionBlock() const { return featureBlock(NativeThemeBinaries::Target::finder); }
    // The target's line of the compatibility list.
    QString compatibilityDescription(NativeThemeBinaries::Target target) const;

    // The reason followed by the sentence that points to Help, with exactly one full stop between them
    // (a reason may end with one of its own).
    static QString withHelpPointer(const QString& reason);
    // text, one full stop and a space, then sentence.
    static QString joiningSentence(const QString& text, const QString& sentence);

    bool operator==(const DockVantrelSetup&) const = default;

private:
    // The trimmed standard output of a tool run with LC_ALL=C; "" when it could not run or failed.
    static QString command(const QString& macPath, const QString& argument);
    static bool findsDeveloperTools(const QString& developerFolder);
    bool supports(NativeThemeBinaries::Target target) const;
    std::optional<QString> featureBlock(NativeThemeBinaries::Target target) const;
    // Rows 3 to 6 of the reasons: the SIP and developer-tools part alone.
    std::optional<QString> sipBlock() const;
};
