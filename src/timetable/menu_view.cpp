// The menu of the chosen date, shown in the timetable window.
#include "timetable/menu_view.h"

#include "app/form6.h"
#include "app/shared_state.h"
#include "server/http_text.h"
#include "server/server_urls.h"
#include "server/server_link.h"
#include "timetable/form2.h"

#include <QComboBox>
#include <QTextDocument>

namespace {
// Relative references of the document resolve here; the address names no real page.
const QUrl kDummyBase(QStringLiteral("http://menu.invalid/"));
constexpr int kMenuWidth = 480;
constexpr int kMenuHeight = 700;
} // namespace

namespace {
// The document itself reads local files (file:// and absolute paths) when its view gives it
// nothing; this one gives nothing either.
class MenuDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};
} // namespace

MenuBrowser::MenuBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setDocument(new MenuDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
}

QVariant MenuBrowser::loadResource(int, const QUrl&) { return {}; }

void TForm2::TextInWeb(QTextBrowser* web, const QString& s)
{
    web->clear();
    web->document()->setBaseUrl(kDummyBase);
    web->setHtml(s);
}

void TForm2::LoadMenu()
{
    setWindowTitle(QStringLiteral("Меню "));
    const QString text = serverLink->ZaprosHTTP(serverFileUrl(ip_serv, port_HTTP, menuPath(dateText())));
    if (text == downloadError()) {
        hide();
        showMessage(QStringLiteral("Сервер временно недоступен"), 0);
        return;
    }
    if (text.contains(QStringView(kNoMenuPhrase))) {
        showPanel(Panel::Empty);
        ComboBox1->setFocus();
    } else {
        showPanel(Panel::Menu);
        TextInWeb(WebBrowser1, text);
        resize(kMenuWidth, kMenuHeight);
        centre();
    }
    show();
}
