/*
 * Starts the application and runs Qt's event loop.
 */
#include "shell/app_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Declared after app, so destroyed before it.
    kalvora::App kalvora;
    kalvora.Start();
    return app.exec();
}
