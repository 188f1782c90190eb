/*
 * Builds the small frameless window that stays on top, with a text label between two arrow
 * positions, and passes arrow clicks on to the global bellEngine. The four images form two pairs
 * that share the same two places, one pair per text colour. All four start hidden, so no arrow
 * shows until applyTextColour picks a pair.
 */
#include "bells/form1.h"

#include "bells/arrow_images.h"
#include "bells/bell_engine.h"
#include "bells/weekday.h"

#include <QApplication>
#include <QCloseEvent>

TForm1* Form1 = nullptr;

namespace {
constexpr int kWidth = 302;
constexpr int kHeight = 40;
constexpr int kArrowWidth = 15;
constexpr int kArrowHeight = 36;
} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      Label1(new FittingLabel(QStringLiteral("Перейдите в настройки"), this)), Image1(new ClickableImage(this)),
      Image2(new ClickableImage(this)), Image3(new ClickableImage(this)), Image4(new ClickableImage(this))
{
    Form1 = this;
    setWindowTitle(QStringLiteral("Время"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kWidth, kHeight);
    // The label gets what the arrows leave: 302 - 2 * 15 = 272 pixels.
    Label1->setGeometry(kArrowWidth, 0, kWidth - 2 * kArrowWidth, kHeight);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setTextFormat(Qt::PlainText);
    QFont font = Label1->font();
    font.setBold(true);
    font.setPixelSize(13);
    Label1->setFont(font);
    // Centres the arrows vertically: (40 - 36) / 2 = 2 pixels from the top.
    const int arrowTop = (kHeight - kArrowHeight) / 2;
    const struct {
        ClickableImage* image;
        bool white;
        bool right;
    } arrows[] = {{Image1, true, false}, {Image2, true, true}, {Image3, false, false}, {Image4, false, true}};
    for (const auto& a : arrows) {
        a.image->setPixmap(arrowPixmap(a.white, a.right, QSize(kArrowWidth, kArrowHeight)));
        a.image->setGeometry(a.right ? kWidth - kArrowWidth : 0, arrowTop, kArrowWidth, kArrowHeight);
        a.image->setCursor(Qt::PointingHandCursor);
        a.image->hide();
        connect(a.image, &ClickableImage::clicked, this, a.right ? &TForm1::Image2Click : &TForm1::Image1Click);
    }
}

QString TForm1::DenNed(int i) { return weekdayName(i); }

void TForm1::Image1Click() { bellEngine->Image1Click(); }

void TForm1::Image2Click() { bellEngine->Image2Click(); }

void TForm1::showStatus(const QString& text)
{
    // Repaint only when the text changes: the strip is drawn once a second all day long.
    if (Label1->text() != text)
        Label1->setText(text);
}

void TForm1::applyTextColour(bool white)
{
    // This shows a pair even after hideArrows, so a caller that wants no arrows must call
    // hideArrows after setting the colour.
    Image1->setVisible(white);
    Image2->setVisible(white);
    Image3->setVisible(!white);
    Image4->setVisible(!white);
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, white ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x02, 0x02, 0x02));
    Label1->setPalette(pal);
}

void TForm1::hideArrows()
{
    for (QLabel* image : {Image1, Image2, Image3, Image4})
        image->hide();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closing a Qt::Tool window does not by default end a Qt application, so the quit is requested
    // explicitly.
    QApplication::quit();
}
