/*
 * Offers one HTML fragment in two formats through a single QMimeData, and shows a passing tooltip
 * under the control that made a copy.
 */
#include "ui/clipboard.h"

#include "schemes/html_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QToolTip>
#include <QWidget>

namespace {
constexpr int kNoteMilliseconds = 3000;
}

void putHtmlOnClipboard(const QString& fragment, const QByteArray& htmlFormatBlock)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/html"), fragment.toUtf8());
    // The block ends with a zero byte, as programs that read this format expect.
    data->setData(QStringLiteral("HTML Format"), htmlFormatBlock + '\0');
    // The clipboard takes ownership of the data, so it is not deleted here.
    clipboard->setMimeData(data);
}

void putHtmlOnClipboard(const QString& fragment)
{
    // The envelope is built from the fragment's UTF-8 bytes, the same ones that text/html gets.
    putHtmlOnClipboard(fragment, htmlFormatEnvelope(fragment.toUtf8()));
}

void noteCopied(QWidget* control)
{
    QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())), QStringLiteral("Скопировано в буфер обмена"),
                       control, {}, kNoteMilliseconds);
}
