#pragma once

#include "EditorFixture.h"
#include "model/ProfileLibrary.h"
#include "platform/MacRoot.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

// An editor on a fresh stand-in Mac, ready for native theming or blocked by SIP, on the Dock Icons section so a
// selection visibly moves it to the Dock page, with the profile panels answered by the test.
class ProfilesFixture
{
public:
    explicit ProfilesFixture(bool locked = false, const QList<DockProfile>& stored = {})
    {
        if (!stored.isEmpty() && !ProfileLibrary::save(stored))
            qWarning("The profiles could not be stored.");
        DockVantrelSetup setup = EditorFixture::readyMac();
        for (NativeThemeBinaries::Target target : NativeThemeBinaries::allTargets()) {
            const QString name = NativeThemeBinaries::rawValue(target);
            setup.nativeBinaries.installed.insert(name, QString(64, u'a'));
            setup.nativeBinaries.layoutMatches.insert(name);
        }
        if (locked)
            setup.sip = SIPStatus::enabled;
        Varnokit::Bindings bindings;
        bindings.section = {[this] { return section; },
                            [this](const EditorSection& value) {
                                section = value;
                            }};
        editor = std::make_unique<Varnokit>(nullptr, std::function<void()>(), bindings, nullptr, nullptr,
                                            EditorFixture::services(setup));
        Varnokit* const made = editor.get();
        if (!QTest::qWaitFor([made] { return !made->state().checkingSetup; }, 30000))
            qWarning("The editor's readiness snapshot did not arrive.");
        editor->setProfilePanels(
            [this](QWidget*) {
                ++openPanels;
                return openAnswer;
            },
            [this](QWidget*, const QString& suggested) {
                suggestedNames.append(suggested);
                return saveAnswer;
            });
    }

    static QString libraryPath() { return ProfileLibrary::libraryURL().value(); }
    static QByteArray libraryBytes()
    {
        QFile file(libraryPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // From now on the profile file cannot be written: its folder moves aside and a file takes its place. The
    // moved folder keeps the file as it was.
    QString blockProfileWrites()
    {
        const QString folder = QFileInfo(libraryPath()).absolutePath();
        const QString aside = folder + QStringLiteral(" aside");
        if (!QDir().rename(folder, aside))
            qWarning("The profile folder could not be moved.");
        QFile blocker(folder);
        if (!blocker.open(QIODevice::WriteOnly))
            qWarning("The blocking file could not be made.");
        return aside + QStringLiteral("/Dock Themes.json");
    }

    TestRoot root;
    QTemporaryDir files;
    EditorSection section = EditorSection::icons;
    std::unique_ptr<Varnokit> editor;
    QString openAnswer;
    QString saveAnswer;
    int openPanels = 0;
    QStringList suggestedNames;
};
