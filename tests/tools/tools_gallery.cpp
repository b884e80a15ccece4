// Not a test: the clock, the tools, the top buttons and the suite widgets section on a real
// window, with the stand-in host reporting a suite with two widgets. For screenshots:
//     tools_gallery [edit]
#include "app/home_screen_state.h"
#include "fake_host.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>

// Opens a window on the gallery's QML file with a FakeHost behind it, for looking at and not for
// checking. The host's answers are filled in before the engine loads the QML, so they are ready
// for its first calls. The word "edit" on the command line reaches the QML as galleryEdit.
void qml_register_types_VeltoHome();

namespace {
// Draws a white ring on a coloured square and returns the PNG as plain base64, without a "data:"
// prefix.
QString previewPng(QColor color)
{
    QImage image(96, 96, QImage::Format_ARGB32);
    image.fill(color);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawEllipse(QRect(24, 24, 48, 48));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}
} // namespace

int main(int argc, char **argv)
{
    // Taking the address through a volatile variable keeps the linker from dropping the QML type
    // registration, which nothing else here refers to.
    volatile auto keep = &qml_register_types_VeltoHome;
    (void)keep;
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QGuiApplication app(argc, argv);
    FakeHost host;
    // The first two widgets carry drawn pictures, the third a fixed text in its place; w2 is the
    // active one.
    host.reportSuite({QVariantMap {{QStringLiteral("id"), QStringLiteral("w1")},
                                   {QStringLiteral("name"), QStringLiteral("Notes")},
                                   {QStringLiteral("png"), previewPng(QColor(0x1E, 0x88, 0xE5))}},
                      QVariantMap {{QStringLiteral("id"), QStringLiteral("w2")},
                                   {QStringLiteral("name"), QStringLiteral("Weather")},
                                   {QStringLiteral("png"), previewPng(QColor(0xF9, 0xA8, 0x25))}},
                      QVariantMap {{QStringLiteral("id"), QStringLiteral("w3")},
                                   {QStringLiteral("name"), QStringLiteral("Broken")},
                                   {QStringLiteral("png"), QStringLiteral("bm90IGEgcG5n")}}},
                     QStringLiteral("w2"));
    // Declared after the host, so the QML goes first at exit.
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.rootContext()->setContextProperty(QStringLiteral("galleryEdit"),
                                             app.arguments().contains(QStringLiteral("edit")));
    engine.load(QUrl::fromLocalFile(QStringLiteral(TOOLS_GALLERY_QML)));
    // A QML file that fails to load leaves no root object; without this the program would run on
    // with no window.
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
