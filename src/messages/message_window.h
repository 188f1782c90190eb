#pragma once
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

// The message window: every message to the user goes through tell. Showing never blocks; the kind
// of the last message decides whether closing the window ends the program.
class MessageWindow : public QWidget {
    Q_OBJECT
public:
    explicit MessageWindow(QWidget* parent = nullptr);

    // er: 0 information, 1 fatal (closing the window ends the process).
    void tell(const QString& s, int er);

    QLabel* messageText;
    QPushButton* okButton;
    QLabel* errorMark;
    QTimer* autoCloseTimer; // a second's beat while the program runs

    // How a fatal message ends the process; tests replace it.
    std::function<void()> endProcess;

signals:
    // The message is about to show, or the window closes: windows kept on top make way for it.
    void aboutToShow();
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern MessageWindow* messageWindow;

// Shows a message through the message window.
void showMessage(const QString& s, int er = 0);
