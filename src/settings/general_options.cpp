// The general options of the settings window: each is stored the moment it changes.
#include "settings/settings_window.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>

// Stores what the box shows at the moment of the call, so a handler using it has to run after the
// box has changed.
void SettingsWindow::storeOnOff(QCheckBox* box, SettingCell cell) { store(cell, onOff(box->isChecked())); }

void SettingsWindow::statusWindowToggled() { storeOnOff(statusWindowBox, Cells::statusWindow); }

void SettingsWindow::breakMusicToggled() { storeOnOff(breakMusicBox, Cells::breakMusic); }

void SettingsWindow::zeroLessonToggled() { storeOnOff(zeroLessonBox, Cells::zeroLesson); }

void SettingsWindow::schemesInTurnToggled() { storeOnOff(schemesInTurnBox, Cells::schemesInTurn); }

void SettingsWindow::breakInsteadOfEndToggled() { storeOnOff(breakInsteadOfEndBox, Cells::breakInsteadOfEnd); }

void SettingsWindow::sidePanelToggled() { storeOnOff(sidePanelBox, Cells::sidePanel); }

void SettingsWindow::whiteTextChosen()
{
    // The chosen button is checked before the other is cleared: Qt does not let the checked button
    // of an exclusive group be unchecked directly.
    whiteTextButton->setChecked(true);
    blackTextButton->setChecked(false);
    store(Cells::whiteText, onOff(true));
}

void SettingsWindow::blackTextChosen()
{
    blackTextButton->setChecked(true);
    whiteTextButton->setChecked(false);
    // Both colours share one cell, so black is kept as white text switched off.
    store(Cells::whiteText, onOff(false));
}

void SettingsWindow::columnWidthChanged()
{
    // Dragging passes every value; only the slider's steps of 5 are stored.
    const int step = columnWidthSlider->singleStep();
    // Integer division rounds to the nearest step: with 5, 102 gives 104 / 5 * 5 = 100 and 103
    // gives 105.
    const int onStep = (columnWidthSlider->value() + step / 2) / step * step;
    if (onStep != columnWidthSlider->value()) {
        columnWidthSlider->setValue(onStep);
        return;
    }
    store(Cells::columnWidth, QString::number(columnWidthSlider->value()));
}
