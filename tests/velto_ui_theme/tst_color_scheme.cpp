// The scheme derivation against vectors produced by the published reference implementation
// (tools/theme-vectors/make_vectors.mjs): every role of every seed must match exactly.

#include "color_scheme.h"
#include "material_color.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QtTest>

using namespace velto::color;

namespace {

// Reads the text as base 16. A bad colour ends the whole run through qFatal: this helper must
// return a value, and the QVERIFY macros can be used just where a plain return is possible.
Argb parseArgb(const QString &text)
{
    bool ok = false;
    const Argb value = text.toUInt(&ok, 16);
    if (!ok)
        qFatal("bad colour in vectors: %s", qPrintable(text));
    return value;
}

// Colours are compared as these texts so that a failure prints hex digits instead of decimal
// numbers.
QString hex(Argb argb)
{
    // The padding to eight digits keeps leading zeros. toUpper also raises the x of the prefix,
    // which the replace turns back: 0xff050505 becomes 0XFF050505, then 0xFF050505.
    return QStringLiteral("0x%1").arg(argb, 8, 16, QLatin1Char('0')).toUpper().replace("0X", "0x");
}

} // namespace

class TestColorScheme : public QObject {
    Q_OBJECT

private slots:
    void darkTonalSpotMatchesReference_data();
    void darkTonalSpotMatchesReference();
    void hctRoundTripsInGamutColours_data();
    void hctRoundTripsInGamutColours();
    void qmlMapCarriesEveryRole();
    void controlsSettingsFollowTheDerivedScheme();
};

void TestColorScheme::darkTonalSpotMatchesReference_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QString>("role");
    QTest::addColumn<quint32>("expected");

    QFile file(QStringLiteral(VECTORS_FILE));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonArray schemes = root.value("schemes").toArray();
    // A file that does not parse gives an empty array, which would leave the test with no rows to
    // check; the minimum turns that into a failure.
    QVERIFY(schemes.size() >= 6);
    for (const QJsonValue &entry : schemes) {
        const QJsonObject scheme = entry.toObject();
        const Argb seed = parseArgb(scheme.value("seed").toString());
        const QJsonObject roles = scheme.value("roles").toObject();
        // The rows below come from the file alone, so a role absent from it would go unchecked
        // without this count.
        QCOMPARE(roles.size(), roleCount);
        for (auto it = roles.begin(); it != roles.end(); ++it) {
            // Seed and role together name the row, so a failure points at one colour of one
            // scheme.
            const QByteArray tag = (scheme.value("seed").toString() + " " + it.key()).toLatin1();
            QTest::newRow(tag.constData())
                    << quint32(seed) << it.key() << quint32(parseArgb(it.value().toString()));
        }
    }
}

void TestColorScheme::darkTonalSpotMatchesReference()
{
    QFETCH(quint32, seed);
    QFETCH(QString, role);
    QFETCH(quint32, expected);

    const auto &names = roleNames();
    // The position of the name in roleNames() is cast to Role below, so the list and the enum must
    // keep the same order.
    const auto found = std::find(names.begin(), names.end(), role.toStdString());
    QVERIFY2(found != names.end(), qPrintable(role));
    const TonalSpotScheme scheme(seed, Brightness::Dark);
    const Argb actual = scheme.argb(static_cast<Role>(found - names.begin()));
    QCOMPARE(hex(actual), hex(expected));
}

void TestColorScheme::hctRoundTripsInGamutColours_data()
{
    QTest::addColumn<quint32>("argb");
    QTest::newRow("accent") << 0xFFD81B60u;
    QTest::newRow("blue") << 0xFF0000FFu;
    QTest::newRow("yellow") << 0xFFFFFF00u;
    QTest::newRow("dark teal") << 0xFF004D40u;
    QTest::newRow("near black") << 0xFF050505u;
    QTest::newRow("white") << 0xFFFFFFFFu;
}

// A colour that exists in sRGB must come back unchanged from its own HCT coordinates: this
// catches a broken solver independently of the scheme rules.
void TestColorScheme::hctRoundTripsInGamutColours()
{
    QFETCH(quint32, argb);
    // The way back gets hue, chroma and tone, not the argb value that an Hct also holds.
    const Hct hct = Hct::fromArgb(argb);
    QCOMPARE(hex(Hct::from(hct.hue, hct.chroma, hct.tone).argb), hex(argb));
}

void TestColorScheme::qmlMapCarriesEveryRole()
{
    // The count alone cannot show that names and colours are paired rightly; the two fixed colours
    // for this seed do.
    const QVariantMap map = velto::colorSchemeRoles(0xFFD81B60);
    QCOMPARE(map.size(), roleCount);
    QCOMPARE(map.value("surfaceContainerLow").value<QColor>(), QColor(0x22, 0x19, 0x1B));
    QCOMPARE(map.value("primary").value<QColor>(), QColor(0xFF, 0xB2, 0xBF));
}

void TestColorScheme::controlsSettingsFollowTheDerivedScheme()
{
    // The controls read their colours from a settings file, not from this derivation: the two
    // must not drift apart when the seed or the derivation changes.
    using namespace velto::color;
    const TonalSpotScheme scheme(velto::ColorScheme::appSeed, Brightness::Dark);
    QSettings conf(QStringLiteral(CONTROLS_CONF_FILE), QSettings::IniFormat);
    conf.beginGroup(QStringLiteral("Material"));
    // A colour written without alpha is read as opaque, which matches the FF alpha of the app's
    // seed.
    const auto colour = [&conf](const char *key) {
        return QColor(conf.value(QLatin1String(key)).toString()).rgba();
    };
    QCOMPARE(hex(colour("Accent")), hex(velto::ColorScheme::appSeed));
    // The file's Primary is held against the Surface role, not against the scheme's own primary
    // colour.
    QCOMPARE(hex(colour("Primary")), hex(scheme.argb(Role::Surface)));
    QCOMPARE(hex(colour("Foreground")), hex(scheme.argb(Role::OnSurface)));
    QCOMPARE(conf.value(QStringLiteral("Theme")).toString(), QStringLiteral("Dark"));
}

// The core application object is enough here, as QColor and QSettings need no display.
QTEST_GUILESS_MAIN(TestColorScheme)
#include "tst_color_scheme.moc"
