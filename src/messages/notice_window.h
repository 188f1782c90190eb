#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

// A note that asks nothing of the user, such as the clock warning: a small frame at the bottom
// right of the screen, above the status window, that takes the focus from no window and stays in
// front of none of them until it is read. "Понятно" closes it.
class NoticeWindow : public QWidget {
    Q_OBJECT
public:
    explicit NoticeWindow(QWidget* parent = nullptr);
    // Shows `text`, replacing a note still shown.
    void showNotice(const QString& text);

    QLabel* textLabel;
    QPushButton* closeButton;

private:
    void placeAtTheSide();
};

// Shows a note through the notice window, made at its first use.
void showNotice(const QString& text);
NoticeWindow* noticeWindowIfMade();
