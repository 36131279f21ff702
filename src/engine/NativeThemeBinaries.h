#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// Which Dock and Finder builds native theming accepts: the bundled compatibility catalog
// ("native-theme-binaries.json"), the digests of the installed executables and the targets whose layout the
// appearance helper's probe resolved. Computed once per process.
struct NativeThemeBinaries
{
    enum class Target
    {
        dock,
        finder,
    };

    struct Observation
    {
        struct Binary
        {
            QString sha256;

            static std::optional<Binary> fromJson(const QJsonValue& value);
            bool operator==(const Binary&) const = default;
        };

        QString macOSVersion;
        QString macOSBuild;
        QMap<QString, Binary> binaries;

        static std::optional<Observation> fromJson(const QJsonValue& value);
        bool operator==(const Observation&) const = default;
    };

    struct Catalog
    {
        // Target name to the digests (64 lower-case hexadecimal digits) of its supported executables.
        QMap<QString, QStringList> supported{};
        QList<Observation> observed{};

        // Every member required, every value of its type; nothing otherwise.
        static std::optional<Catalog> fromJson(const QJsonValue& value);
        static std::optional<Catalog> decode(const QByteArray& bytes);
        bool operator==(const Catalog&) const = default;
    };

    struct Status
    {
        enum Kind
        {
            observed,
            supported,
            layoutMatched,
            unknown,
        };

        Kind kind = unknown;
        // The first observation that lists the digest, for observed.
        std::optional<Observation> observation{};

        bool operator==(const Status&) const = default;
    };

    Catalog catalog{};
    // Target name to the digest of its executable; no entry when the executable could not be read.
    QMap<QString, QString> installed{};
    QSet<QString> layoutMatches{};

    static QString rawValue(Target target);
    static std::optional<Target> targetFromRawValue(const QString& raw);
    static const QList<Target>& allTargets();
    // The Mac path of the target's executable inside its application bundle.
    static QString executable(Target target);

    // The value for this process: computed on the first call (others wait for it), unchanged afterwards.
    static NativeThemeBinaries current();
    // Forgets the value of this process, so that the next current() computes it again for a new root.
    static void resetCurrentForTesting();

    Status status(Target target) const;

    // The names whose object in the probe's reply has "status" "resolved"; nothing for a reply of another form.
    static QSet<QString> layoutMatchesFromProbe(const QByteArray& output);

    bool operator==(const NativeThemeBinaries&) const = default;

private:
    static NativeThemeBinaries compute();
    static QSet<QString> probeLayouts();
};
