#include "app/window_wiring.h"

#include "desktop/form4.h"
#include "settings/form3.h"
#include "timetable/form2.h"

void connectWindows()
{
    QObject::connect(Form3, &TForm3::sidePanelChosen, Form4, &QWidget::setVisible);
    QObject::connect(Form3, &TForm3::columnWidthChosen, Form2, &TForm2::setColumnWidth);
    Form2->storeSetting = [](SettingCell cell, const QString& value) { return Form3->writeCell(cell, value); };
}
