// The general options of the settings window: each is stored the moment it changes.
#include "app/shared_state.h"
#include "bells/form1.h"
#include "settings/form3.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>

void TForm3::storeOnOff(QCheckBox* box, SettingCell cell) { writeCell(cell, onOff(box->isChecked())); }

void TForm3::CheckBox2Change()
{
    Form1->setVisible(CheckBox2->isChecked());
    storeOnOff(CheckBox2, Cells::statusWindow);
}

void TForm3::CheckBox3Change() { storeOnOff(CheckBox3, Cells::breakMusic); }

void TForm3::CheckBox4Change()
{
    nul_ur = CheckBox4->isChecked() ? 1 : 0;
    storeOnOff(CheckBox4, Cells::zeroLesson);
}

void TForm3::CheckBox6Change() { storeOnOff(CheckBox6, Cells::schemesInTurn); }

void TForm3::CheckBox7Change() { storeOnOff(CheckBox7, Cells::breakInsteadOfEnd); }

void TForm3::sCheckBox1Change()
{
    emit sidePanelChosen(sCheckBox1->isChecked());
    storeOnOff(sCheckBox1, Cells::sidePanel);
}

void TForm3::sRadioButton1Click()
{
    Form1->applyTextColour(true);
    sRadioButton1->setChecked(true);
    sRadioButton2->setChecked(false);
    writeCell(Cells::whiteText, onOff(true));
}

void TForm3::sRadioButton2Click()
{
    Form1->applyTextColour(false);
    sRadioButton2->setChecked(true);
    sRadioButton1->setChecked(false);
    writeCell(Cells::whiteText, onOff(false));
}

void TForm3::TrackBar3Change()
{
    // Dragging passes every value; only the slider's steps of 5 are stored.
    const int step = TrackBar3->singleStep();
    const int onStep = (TrackBar3->value() + step / 2) / step * step;
    if (onStep != TrackBar3->value()) {
        TrackBar3->setValue(onStep);
        return;
    }
    if (writeCell(Cells::columnWidth, QString::number(TrackBar3->value())))
        emit columnWidthChosen(TrackBar3->value());
}
