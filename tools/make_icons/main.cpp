// Writes the program's logo as PNG files of the icon theme's sizes: make_icons FOLDER SIZE...
// makes FOLDER/SIZE.png for each size, from the drawing the tray uses when logo.ico is missing.
#include "desktop/desktop_pictures.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    for (const QString& size : args.mid(2))
        if (!logoPixmap(size.toInt()).save(args.at(1) + u'/' + size + u".png"))
            return 1;
    return args.size() > 2 ? 0 : 2;
}
