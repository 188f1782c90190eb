/*
 * Ties an Esc shortcut, owned by the window, to its close() slot.
 */
#include "ui/escape_closes.h"

#include <QShortcut>
#include <QWidget>

void closeOnEscape(QWidget* window)
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}
