#pragma once
#include <QImage>
#include <QTextBrowser>

// The menu's web view. It shows a document handed to it as text and fetches nothing: no page,
// picture or style sheet, neither from the network nor from local files. Links are not followed.
// Pictures the document carries inside itself (data addresses) are shown up to a size.
class MenuBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit MenuBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

private:
    static QImage pictureOfThePage(const QUrl& name);
};

// The phrase by which the server says that there is no menu for the date.
inline constexpr char16_t kNoMenuPhrase[] = u"На всех экранах смартфонов";
