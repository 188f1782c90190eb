// Copying the bell times of the day shown in the editor to the clipboard as an HTML table.
#include "schemes/html_clipboard.h"
#include "settings/form3.h"
#include "ui/clipboard.h"

void TForm3::Image9Click() { StrToClipboard(bellTableHtml(shownGrid())); }
