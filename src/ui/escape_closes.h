#pragma once
class QWidget;

// Esc closes the window the way its close button does, so that its close handling runs.
void closeOnEscape(QWidget* window);
