#pragma once
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

// The message window: every message to the user goes through Soob. Showing never blocks; the kind
// of the last message decides whether closing the window ends the program.
class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);

    // er: 0 information, 1 fatal (closing the window ends the process).
    void Soob(const QString& s, int er);

    QLabel* Label1;
    QPushButton* Button1;
    QLabel* LabError;
    QTimer* Timer1;

    // How a fatal message ends the process; tests replace it.
    std::function<void()> endProcess;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Timer1Timer();
};

extern TForm6* Form6;

// Shows a message through the message window.
void showMessage(const QString& s, int er = 0);
