// The floor Зорвик is measured against: the least a Qt Widgets program can do to show a status
// strip. One frameless label whose two-line text a 1 s timer updates, nothing else.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label;
    label.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(Qt::AlignCenter);
    label.resize(302, 40);
    // The seconds make the text change at every tick, so every tick repaints.
    const auto showTime = [&label] {
        label.setText(u"Время\r\n" + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    };
    showTime();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &label, showTime);
    timer.start(1000);
    label.show();
    return app.exec();
}
