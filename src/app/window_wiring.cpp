#include "app/window_wiring.h"

#include "app/engine_wiring.h"
#include "desktop/form4.h"
#include "settings/form3.h"
#include "timetable/form2.h"
#include "ui/hidden_window.h"

#include <QSlider>

void connectWindows()
{
    QObject::connect(Form3, &TForm3::sidePanelChosen, Form4, &QWidget::setVisible);
}

TForm2* timetableWindow()
{
    if (Form2)
        return Form2;
    new TForm2;
    Form2->setColumnWidth(Form3->TrackBar3->value());
    QObject::connect(Form3, &TForm3::columnWidthChosen, Form2, &TForm2::setColumnWidth);
    Form2->storeSetting = [](SettingCell cell, const QString& value) { return Form3->writeCell(cell, value); };
    showBellStatusOnTimetableWindow();
    releaseWhenHidden(Form2);
    return Form2;
}
