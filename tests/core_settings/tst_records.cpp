/*
 * Checks the record types as plain values: what they write as JSON, what they accept back, and the
 * fixed texts tied to their enumerations. The slots share no fields, so they can run in any order.
 * Most JSON checks compare the dumped text, which makes member order part of what is tested. The
 * fromJson slot takes its rows from fromJson_data and sorts the outcome into three kinds: a bar,
 * no bar, or an exception.
 */
#include "common/records.h"
#include "tiles/app_icon_source.h"

#include <QBuffer>
#include <QTest>

#include <stdexcept>

using json = nlohmann::ordered_json;

class RecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void toJsonWritesOptionalMembersOnlyWhenSet()
    {
        QuickBar bar;
        bar.id = QStringLiteral("1700000000000000");
        bar.top = true;
        bar.kind = BarKind::Often;
        bar.packages = {QStringLiteral("a")};
        bar.cap = 4;
        // The whole text is compared, so this fixes the member order and also the absence of
        // right, pinLeft, pinRight and skip while they are unset.
        QCOMPARE(
                bar.toJson().dump(),
                std::string(
                        R"({"id":"1700000000000000","top":true,"kind":"often","packages":["a"],"cap":4})"));

        bar.right = {QStringLiteral("r")};
        bar.pinLeft = QStringLiteral("l");
        bar.pinRight = QStringLiteral("p");
        bar.skip = {QStringLiteral("s")};
        // With the optional members set, right goes between packages and cap, not at the end.
        QCOMPARE(bar.toJson().dump(),
                 std::string(
                         R"({"id":"1700000000000000","top":true,"kind":"often","packages":["a"],)"
                         R"("right":["r"],"cap":4,"pinLeft":"l","pinRight":"p","skip":["s"]})"));
        // Reading back what was written must give an equal bar, so a member that one direction
        // handles and the other drops shows up here.
        QCOMPARE(QuickBar::fromJson(bar.toJson()), std::optional(bar));
    }

    void fromJson_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected"); // the bar's toJson text, "none" or "error"

        QTest::newRow("not an object") << R"(["kind","custom"])"
                                       << "none";
        QTest::newRow("text") << R"("custom")"
                              << "none";
        // kind is the one member a bar can't do without. The rest have defaults, and a missing id
        // becomes the four-letter text "null", not an empty text.
        QTest::newRow("kind only")
                << R"({"kind":"custom"})"
                << R"({"id":"null","top":false,"kind":"custom","packages":[],"cap":0})";
        // An unusable kind, whether unknown, missing or not text, gives no bar and raises no
        // error. Names are matched with their case.
        QTest::newRow("kind in wrong case") << R"({"kind":"Custom","id":"1"})"
                                            << "none";
        QTest::newRow("kind missing") << R"({"id":"1","top":true})"
                                      << "none";
        QTest::newRow("kind not text") << R"({"kind":1})"
                                       << "none";
        QTest::newRow("cap truncated")
                << R"({"kind":"often","id":"1","cap":3.9})"
                << R"({"id":"1","top":false,"kind":"often","packages":[],"cap":3})";
        // Truncation goes toward zero: -2.7 gives -2, where rounding down would give -3.
        QTest::newRow("negative cap toward zero")
                << R"({"kind":"recent","id":"1","cap":-2.7})"
                << R"({"id":"1","top":false,"kind":"recent","packages":[],"cap":-2})";
        // List elements that aren't text are kept as their JSON spelling, so null becomes "null"
        // and 1.5 becomes "1.5"; none is skipped.
        QTest::newRow("elements in text form")
                << R"({"kind":"custom","id":"1","packages":[1,true,null,"a",1.5]})"
                << R"({"id":"1","top":false,"kind":"custom","packages":["1","true","null","a","1.5"],"cap":0})";
        // id takes a number and turns it into text, but top is strict: the text "true" isn't the
        // boolean and reads as false.
        QTest::newRow("id and top of other types")
                << R"({"kind":"custom","id":12,"top":"true"})"
                << R"({"id":"12","top":false,"kind":"custom","packages":[],"cap":0})";
        // From this row on the kind is valid and another member has a type that can't be read.
        // That throws, whereas a bad kind above quietly gives no bar.
        QTest::newRow("packages not a list") << R"({"kind":"custom","packages":"a"})"
                                             << "error";
        QTest::newRow("right not a list") << R"({"kind":"custom","right":{}})"
                                          << "error";
        QTest::newRow("skip not a list") << R"({"kind":"often","skip":1})"
                                         << "error";
        QTest::newRow("cap not a number") << R"({"kind":"often","cap":"3"})"
                                          << "error";
        // The pins don't convert as id does: a number here is an error.
        QTest::newRow("pinLeft not text") << R"({"kind":"often","pinLeft":5})"
                                          << "error";
        QTest::newRow("pinRight not text") << R"({"kind":"often","pinRight":["a"]})"
                                           << "error";
    }

    void fromJson()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // The inputs are all valid JSON, so an exception seen below comes from the record's
        // reading and not from the parser.
        const json value = json::parse(input.toStdString());
        if (expected == u"error") {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, QuickBar::fromJson(value));
            return;
        }
        const auto bar = QuickBar::fromJson(value);
        if (expected == u"none") {
            QVERIFY(!bar);
            return;
        }
        // QVERIFY leaves the function on failure, so the dereference below is reached with a bar
        // present.
        QVERIFY(bar);
        // Comparing the written text shows the defaults as well as the members the row gave.
        QCOMPARE(QString::fromStdString(bar->toJson().dump()), expected);
    }

    void copyWith()
    {
        QuickBar bar;
        bar.id = QStringLiteral("7");
        bar.top = true;
        bar.kind = BarKind::Often;
        bar.packages = {QStringLiteral("a")};
        bar.pinLeft = QStringLiteral("left");
        bar.pinRight = QStringLiteral("right");

        QCOMPARE(bar.copyWith(), bar);

        // A pin has three cases in a change: left out keeps the old value, a null QString clears
        // it to nullopt, and a text replaces it.
        const QuickBar cleared = bar.copyWith({.pinLeft = QString()});
        QCOMPARE(cleared.pinLeft, std::nullopt);
        QCOMPARE(cleared.pinRight, bar.pinRight);

        // Designated initialisers must follow the declaration order of the members, so a new
        // member has to be named in its place here.
        const QuickBar changed = bar.copyWith({.kind = BarKind::Custom,
                                               .packages = QStringList {QStringLiteral("b")},
                                               .cap = 2,
                                               .pinRight = QStringLiteral("other")});
        // Members the change doesn't name, here id, top and pinLeft, must come through untouched.
        QCOMPARE(changed.id, bar.id);
        QCOMPARE(changed.top, bar.top);
        QCOMPARE(changed.kind, BarKind::Custom);
        QCOMPARE(changed.packages, QStringList {QStringLiteral("b")});
        QCOMPARE(changed.cap, 2);
        QCOMPARE(changed.pinLeft, bar.pinLeft);
        QCOMPARE(changed.pinRight, std::optional(QStringLiteral("other")));
    }

    void topButtonIds()
    {
        QCOMPARE(topButtonOf(QStringLiteral("top:torch")), std::optional(TopButton::Torch));
        QCOMPARE(topButtonOf(QStringLiteral("top:homeSettings")),
                 std::optional(TopButton::HomeSettings));
        // Both the "top:" prefix and the exact case of the name are required.
        QCOMPARE(topButtonOf(QStringLiteral("torch")), std::nullopt);
        QCOMPARE(topButtonOf(QStringLiteral("top:Torch")), std::nullopt);
        // Going from button to id and back must give the same button for whatever allValues lists.
        for (TopButton button : allValues<TopButton>())
            QCOMPARE(topButtonOf(topButtonId(button)), std::optional(button));
        QCOMPARE(topButtonId(TopButton::Refresh), QStringLiteral("top:refresh"));
    }

    void enumerationNames()
    {
        // Stored names are part of the file format: a changed name loses the user's setting.
        const auto names = [](const auto &values) {
            // Joining the names into one text checks their order and number together with their
            // spelling.
            QStringList list;
            for (auto value : values)
                list.append(nameOf(value));
            return list.join(u',');
        };
        QCOMPARE(names(allValues<BarKind>()), QStringLiteral("custom,often,recent"));
        QCOMPARE(names(allValues<AppSort>()), QStringLiteral("az,za,recent,often"));
        QCOMPARE(names(allValues<HomeSection>()), QStringLiteral("clock,widgets,apps"));
        QCOMPARE(names(allValues<HomeTool>()),
                 QStringLiteral("torch,wifi,bluetooth,airplane,wifiSettings,bluetoothSettings,"
                                "androidSettings"));
        QCOMPARE(names(allValues<TopButton>()),
                 QStringLiteral("torch,refresh,androidSettings,homeSettings"));

        // "often" is a name in both enumerations; the template argument decides which value it
        // gives.
        QCOMPARE(parseName<AppSort>(QStringLiteral("often")), std::optional(AppSort::Often));
        QCOMPARE(parseName<BarKind>(QStringLiteral("often")), std::optional(BarKind::Often));
        QCOMPARE(parseName<AppSort>(QStringLiteral("Az")), std::nullopt);
        QCOMPARE(parseName<HomeTool>(QString()), std::nullopt);

        // Labels are texts for display, apart from the stored names checked above.
        QCOMPARE(labelOf(AppSort::Often), QStringLiteral("Sort Used Most Often In Last 7 Days"));
        QCOMPARE(labelOf(BarKind::Recent), QStringLiteral("Automatic: Recently Used"));
        QCOMPARE(labelOf(HomeSection::Widgets), QStringLiteral("Velto Suite Widgets"));
        QCOMPARE(labelOf(HomeTool::BluetoothSettings), QStringLiteral("Bluetooth Settings"));
        QCOMPARE(labelOf(TopButton::HomeSettings), QStringLiteral("Home Screen Settings"));
    }

    void widgetDecodesItsPreview()
    {
        // Width and height differ, so a decoded picture with the two swapped would fail the size
        // check.
        QImage picture(3, 2, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        // The buffer writes into png, which holds the encoded file once save has returned.
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "PNG"));
        const QString base64 = QString::fromLatin1(png.toBase64());

        const auto widget = Widget::make(QStringLiteral("w"), QStringLiteral("Notes"), base64);
        QCOMPARE(widget->image.size(), QSize(3, 2));
        QVERIFY(widget->same(QStringLiteral("w"), QStringLiteral("Notes"), base64));
        // The preview takes part in the comparison: equal id and name aren't enough when one side
        // has no picture.
        QVERIFY(!widget->same(QStringLiteral("w"), QStringLiteral("Notes"), std::nullopt));

        const auto plain = Widget::make(QStringLiteral("w"), QStringLiteral("Notes"), std::nullopt);
        QVERIFY(plain->image.isNull());
        QVERIFY(plain->same(QStringLiteral("w"), QStringLiteral("Notes"), std::nullopt));

        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 Widget::make(QStringLiteral("w"), QStringLiteral("n"),
                                              QStringLiteral("not base64!")));
        // This has the length and padding of a base64 group, but é is outside the alphabet, so the
        // shape alone must not be accepted.
        QVERIFY_THROWS_EXCEPTION(
                std::runtime_error,
                Widget::make(QStringLiteral("w"), QStringLiteral("n"), QStringLiteral("aé==")));
    }

    void appIconUrl()
    {
        const App withIcon {QStringLiteral("Files"), QStringLiteral("files.desktop"),
                            QStringLiteral("/icons/a b.png")};
        // The space in the path checks that iconUrl gives the same address as the icon source does
        // for that path.
        QCOMPARE(withIcon.iconUrl(), AppIconSource::of(QStringLiteral("/icons/a b.png")));
        const App without {QStringLiteral("Files"), QStringLiteral("files.desktop"), std::nullopt};
        // An app without an icon still has an address, the one for an empty path.
        QCOMPARE(without.iconUrl(), AppIconSource::of({}));
        QVERIFY(withIcon.iconUrl() != without.iconUrl());
    }
};

// No window system is needed: QImage encodes and decodes without a GUI application.
QTEST_GUILESS_MAIN(RecordsTest)
#include "tst_records.moc"
