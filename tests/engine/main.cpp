/*
 * Runs the four test objects in turn under one GUI application and ORs their results, so a failure
 * in one still fails the process.
 */
#include <QGuiApplication>
#include <QTest>

#include <memory>

std::unique_ptr<QObject> makeCodecTest();
std::unique_ptr<QObject> makeChannelTest();
std::unique_ptr<QObject> makeWindowMessagesTest();
std::unique_ptr<QObject> makeWholeFileTest();

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int status = 0;
    for (auto &test :
         {makeCodecTest(), makeChannelTest(), makeWindowMessagesTest(), makeWholeFileTest()})
        status |= QTest::qExec(test.get(), argc, argv);
    return status;
}
