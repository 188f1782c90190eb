// The general options of the settings window: each is stored the moment it changes.
#include "status_strip/status_strip.h"
#include "settings/settings_window.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>

void SettingsWindow::storeOnOff(QCheckBox* box, SettingCell cell) { writeCell(cell, onOff(box->isChecked())); }

void SettingsWindow::statusWindowToggled()
{
    statusStrip->setVisible(statusWindowBox->isChecked());
    storeOnOff(statusWindowBox, Cells::statusWindow);
}

void SettingsWindow::breakMusicToggled() { storeOnOff(breakMusicBox, Cells::breakMusic); }

void SettingsWindow::zeroLessonToggled() { storeOnOff(zeroLessonBox, Cells::zeroLesson); }

void SettingsWindow::schemesInTurnToggled() { storeOnOff(schemesInTurnBox, Cells::schemesInTurn); }

void SettingsWindow::breakInsteadOfEndToggled() { storeOnOff(breakInsteadOfEndBox, Cells::breakInsteadOfEnd); }

void SettingsWindow::sidePanelToggled()
{
    emit sidePanelChosen(sidePanelBox->isChecked());
    storeOnOff(sidePanelBox, Cells::sidePanel);
}

void SettingsWindow::whiteTextChosen()
{
    statusStrip->applyTextColour(true);
    whiteTextButton->setChecked(true);
    blackTextButton->setChecked(false);
    writeCell(Cells::whiteText, onOff(true));
}

void SettingsWindow::blackTextChosen()
{
    statusStrip->applyTextColour(false);
    blackTextButton->setChecked(true);
    whiteTextButton->setChecked(false);
    writeCell(Cells::whiteText, onOff(false));
}

void SettingsWindow::columnWidthChanged()
{
    // Dragging passes every value; only the slider's steps of 5 are stored.
    const int step = columnWidthSlider->singleStep();
    const int onStep = (columnWidthSlider->value() + step / 2) / step * step;
    if (onStep != columnWidthSlider->value()) {
        columnWidthSlider->setValue(onStep);
        return;
    }
    if (writeCell(Cells::columnWidth, QString::number(columnWidthSlider->value())))
        emit columnWidthChosen(columnWidthSlider->value());
}
