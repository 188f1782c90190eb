#include "timetable/form2.h"

#include "settings/form3.h"

#include <QGuiApplication>
#include <QSlider>
#include <QLabel>
#include <QScreen>

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), Rectangle3(new TRectangle(this)),
      Label3(new QLabel(Rectangle3))
{
    Form2 = this;
    setWindowTitle(QStringLiteral("Расписание Меню Звонки"));
    resize(927, 480);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    Rectangle3->setGeometry(0, 0, 927, 40);
    Label3->setGeometry(0, 0, 927, 40);
    Label3->setTextFormat(Qt::PlainText);
    Label3->setAlignment(Qt::AlignCenter);
}

void TForm2::ShirColon()
{
    const int w = Form3->TrackBar3->value();
    resize(kol_klas * w + 45, height());
}

void TForm2::setStatusText(const QString& text)
{
    if (Label3->text() != text)
        Label3->setText(text);
}
