// The menu of the chosen date, shown in the timetable window.
#include "timetable/menu_view.h"

#include "messages/message_window.h"
#include "server/http_text.h"
#include "server/server_urls.h"
#include "server/server_link.h"
#include "timetable/timetable_window.h"
#include "timetable/menu_page.h"
#include "ui/screen.h"

#include <QBuffer>
#include <QComboBox>
#include <QTextDocument>
#include <QImageReader>

namespace {
// Relative references of the document resolve here; the address names no real page.
const QUrl kDummyBase(QStringLiteral("http://menu.invalid/"));
constexpr int kMenuWidth = 480;
constexpr int kMenuHeight = 700;
} // namespace

namespace {
// The document itself reads local files (file:// and absolute paths) when its view gives it
// nothing; this one asks its view alone.
class MenuDocument : public QTextDocument {
public:
    explicit MenuDocument(MenuBrowser* view) : QTextDocument(view), view_(view) {}

protected:
    QVariant loadResource(int type, const QUrl& name) override { return view_->loadResource(type, name); }

private:
    MenuBrowser* view_;
};
} // namespace

MenuBrowser::MenuBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setDocument(new MenuDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
}

QVariant MenuBrowser::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::ImageResource)
        return {};
    // A picture refused is an empty one, never nothing: for nothing, the document would decode the
    // data address itself, whatever its size.
    const QImage picture = pictureOfThePage(name);
    return picture.isNull() ? QImage(1, 1, QImage::Format_ARGB32_Premultiplied) : picture;
}

QImage MenuBrowser::pictureOfThePage(const QUrl& name)
{
    // Only a picture the page carries itself, and only of a size that decodes in a moment: a few
    // bytes can describe a picture of a billion pixels.
    if (name.scheme() != u"data")
        return {};
    const QString data = name.path(QUrl::FullyDecoded);
    const qsizetype comma = data.indexOf(u',');
    if (comma < 0 || !data.first(comma).endsWith(u";base64"))
        return {};
    QByteArray bytes = QByteArray::fromBase64(data.sliced(comma + 1).toLatin1());
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > MenuLimits::imagePixels)
        return {};
    return reader.read();
}

void TimetableWindow::showDocument(QTextBrowser* web, const QString& s)
{
    web->clear();
    web->document()->setBaseUrl(kDummyBase);
    // Reduced first: the page comes from outside, and laying out any page it might be must take
    // the window no more than a moment.
    web->setHtml(simplifyMenuPage(s).html);
}

void TimetableWindow::loadMenu()
{
    setWindowTitle(QStringLiteral("Меню "));
    const QString text = serverLink->fetchText(serverLink->fileUrl(menuPath(dateText())));
    if (text == downloadError()) {
        hide();
        showMessage(QStringLiteral("Сервер временно недоступен"), 0);
        return;
    }
    if (text.contains(QStringView(kNoMenuPhrase))) {
        showPanel(Panel::Empty);
        teacherFilter->setFocus();
    } else {
        showPanel(Panel::Menu);
        showDocument(menuBrowser, text);
        fitIntoScreen(this, QSize(kMenuWidth, kMenuHeight), true);
    }
    show();
}
