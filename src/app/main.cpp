#include "app/headless.h"
#include "app/remote_commands.h"
#include "app/startup.h"

#include <QApplication>
#include <algorithm>
#include <string_view>

int main(int argc, char* argv[])
{
    const auto given = [&](std::string_view option) { return std::find(argv + 1, argv + argc, option) != argv + argc; };
    if (given("--ring"))
        return runRingCommand(argc, argv);
    if (given("--headless"))
        return runHeadless(argc, argv);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    createWindows();
    return app.exec();
}
