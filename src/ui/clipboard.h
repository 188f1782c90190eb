#pragma once
#include <QByteArray>
#include <QString>

class QWidget;

// Puts HTML on the system clipboard as its only content: the fragment under text/html (what
// office programs on Linux read) and the whole "HTML Format" block under that name.
void putHtmlOnClipboard(const QString& fragment, const QByteArray& htmlFormatBlock);

// Puts an HTML fragment on the clipboard in both forms, with its "HTML Format" envelope.
void putHtmlOnClipboard(const QString& fragment);

// A copy changes nothing in view: a short note under `control`, the control that made it, says it
// was made.
void noteCopied(QWidget* control);
