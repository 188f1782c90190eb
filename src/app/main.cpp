#include "app/headless.h"
#include "app/startup.h"

#include <QApplication>
#include <algorithm>
#include <string_view>

int main(int argc, char* argv[])
{
    if (std::find(argv + 1, argv + argc, std::string_view("--headless")) != argv + argc)
        return runHeadless(argc, argv);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    createWindows();
    return app.exec();
}
