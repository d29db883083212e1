// The reference for start-up: the smallest Qt Quick window with one coloured page.
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        Window {
            width: 1100; height: 760; visible: true; title: "Minimal"
            Rectangle { anchors.fill: parent; color: "#0F4C81" }
        })");
    return app.exec();
}
