#pragma once
// What the program's own drawn controls share to behave like buttons from the keyboard.
class QKeyEvent;
class QWidget;

// Space, Enter or Return without modifiers: the keys that press a focused button.
bool isPressKey(const QKeyEvent& event);
// A frame along the widget's edge in the highlight colour, drawn over its picture while it has
// the keyboard focus, so that the user sees where Tab has arrived.
void drawFocusMark(QWidget& widget);
