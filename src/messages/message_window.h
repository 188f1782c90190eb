#pragma once
#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

// The message window: every message to the user goes through tell. Showing never blocks. Messages
// are shown in turn: one that comes while another is shown waits until the user closes that one.
// The kind of the message shown decides whether closing the window ends the program.
class MessageWindow : public QWidget {
    Q_OBJECT
public:
    explicit MessageWindow(QWidget* parent = nullptr);

    // er: 0 information, 1 fatal (closing the window ends the process).
    void tell(const QString& s, int er);
    // How many messages wait behind the one shown.
    qsizetype waiting() const { return waiting_.size(); }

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

private:
    struct Message {
        QString text;
        int kind = 0;
        bool operator==(const Message&) const = default;
    };
    QList<Message> waiting_;

    void present(const Message& message);
};

extern MessageWindow* messageWindow;

// Shows a message through the message window.
void showMessage(const QString& s, int er = 0);
