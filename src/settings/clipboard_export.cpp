// Copying the bell times of the day shown in the editor to the clipboard as an HTML table.
#include "schemes/html_clipboard.h"
#include "settings/settings_window.h"
#include "ui/clickable_image.h"
#include "ui/clipboard.h"

#include <QToolTip>

namespace {
constexpr int kNoteMilliseconds = 3000;
}

// A copy changes nothing in view: a short note at the image says it was made.
void SettingsWindow::copySchemeToClipboard()
{
    putHtmlOnClipboard(bellTableHtml(shownGrid()));
    QToolTip::showText(clipboardButton->mapToGlobal(QPoint(0, clipboardButton->height())),
                       QStringLiteral("Скопировано в буфер обмена"), clipboardButton, {}, kNoteMilliseconds);
}
