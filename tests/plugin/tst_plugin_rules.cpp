// The rules both backends share: icon file names and the uninstaller filter.
#include "common/icon_file_name.h"
#include "common/uninstall_filter.h"

#include <QTest>

using namespace velto_windows_apps;

// Checks icon file names and the uninstaller filter by tables. Qt Test runs each test function
// once per row of the _data function that shares its name, passing the columns on through QFETCH.
// The one test without a table compares names with each other instead of with fixed text. No state
// is shared, so order doesn't matter.
class PluginRulesTest : public QObject {
    Q_OBJECT

private slots:
    void iconFileName_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("three units") << "abc"
                                     << "e16801510db89efd.png";
        QTest::newRow("empty id is the start value") << ""
                                                     << "14650fb0739d0383.png";
    }
    void iconFileName()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QCOMPARE(QString::fromStdString(IconFileName(id.toStdU16String())), name);
    }

    void iconFileNameHashesCodeUnitsNotBytes()
    {
        // "é" is one UTF-16 unit (two UTF-8 bytes); a surrogate pair is two units. Names are
        // 20 characters and differ from a byte-wise hash of the same text.
        const std::u16string accented = u"caf\u00e9";
        // One code point above U+FFFF, stored as the units D83D DE00; U+1F601 below is D83D DE01,
        // so the last check fails if the second unit is left out of the hash.
        const std::u16string pair = u"\U0001F600";
        const std::string a = IconFileName(accented);
        const std::string p = IconFileName(pair);
        QCOMPARE(a.size(), 20u);
        QCOMPARE(p.size(), 20u);
        QVERIFY(a != IconFileName(u"caf\u00c3\u00a9"));
        QVERIFY(p != IconFileName(u"\U0001F601"));
    }

    void uninstaller_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("skipped");
        QTest::newRow("the word alone") << "Uninstall" << true;
        QTest::newRow("any letter case") << "uNINSTALL" << true;
        QTest::newRow("word and program") << "Uninstall Foo" << true;
        QTest::newRow("run together") << "Uninstaller" << true;
        // One letter short of the nine in "uninstall", so a text shorter than the word must not
        // match.
        QTest::newRow("first eight letters") << "Uninstal" << false;
        QTest::newRow("word further on") << "Foo Uninstall" << false;
        QTest::newRow("leading space") << " Uninstall" << false;
        QTest::newRow("non-ASCII lookalike") << QStringLiteral("Ünınstall") << false;
        QTest::newRow("empty") << "" << false;
    }
    void uninstaller()
    {
        QFETCH(QString, label);
        QFETCH(bool, skipped);
        // The temporary string lives until the end of this expression, which keeps the view valid
        // for the call; a view stored in a variable first would dangle.
        QCOMPARE(IsUninstaller(std::u16string_view(label.toStdU16String())), skipped);
        QCOMPARE(IsUninstaller(std::string_view(label.toStdString())), skipped);
    }
};

QTEST_GUILESS_MAIN(PluginRulesTest)
#include "tst_plugin_rules.moc"
