// Changes in the scheme editor are not lost by the way: selecting another scheme or closing the
// window asks whether to save them first.
#include "settings/settings_window.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

bool SettingsWindow::mayLeaveEditedScheme()
{
    // The bells-only form cannot save: its changes only ever lived in the editor.
    if (!schemeEdited || shownScheme.isEmpty() || saveButton->isHidden())
        return true;
    const QString answer = ask(u"Сохранить изменения в расписании \"" + shownScheme + u"\"?",
                               {QStringLiteral("Сохранить"), QStringLiteral("Не сохранять"), QStringLiteral("Отмена")});
    if (answer == u"Сохранить") {
        saveScheme();
        return !schemeEdited; // a failed save keeps the changes, and the user has been told why
    }
    if (answer == u"Не сохранять") {
        schemeEdited = false;
        return true;
    }
    return false;
}

// A click on another scheme of the list, or a key that moves to another one.
bool SettingsWindow::leavesShownScheme(QObject* watched, QEvent* event) const
{
    const int row = schemeList->currentRow();
    if (watched == schemeList->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QListWidgetItem* target = schemeList->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        return target && schemeList->row(target) != row;
    }
    if (watched != schemeList || event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
        return row > 0;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_End:
        return row < schemeList->count() - 1;
    default:
        return false;
    }
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (leavesShownScheme(watched, event) && !mayLeaveEditedScheme())
        return true; // "Отмена": the scheme stays selected, with its changes
    return QWidget::eventFilter(watched, event);
}
