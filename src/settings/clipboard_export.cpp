// Copying the bell times of the day shown in the editor to the clipboard as an HTML table.
#include "schemes/html_clipboard.h"
#include "settings/settings_window.h"
#include "ui/clickable_image.h"
#include "ui/clipboard.h"

void SettingsWindow::copySchemeToClipboard()
{
    putHtmlOnClipboard(bellTableHtml(shownGrid()));
    noteCopied(clipboardButton);
}
