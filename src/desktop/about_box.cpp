#include "ui/program_folder.h"
#include "desktop/about_box.h"

#include "messages/message_window.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

QString aboutText()
{
    return QStringLiteral("Зорвик %1 — школьные звонки и расписание.\n\nПапка программы:\n%2")
        .arg(QStringLiteral(ZORVIK_VERSION), programFolder());
}

void showAbout()
{
    static QPointer<QMessageBox> box;
    if (!box) {
        box = new QMessageBox(QMessageBox::Information, QStringLiteral("О программе"), QString());
        box->setAttribute(Qt::WA_DeleteOnClose);
        // Above the settings window, which stays on top, when it is opened from there or from the tray.
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
        box->setTextFormat(Qt::PlainText);
        QPushButton* open = box->addButton(QStringLiteral("Открыть папку программы"), QMessageBox::ActionRole);
        // Enter and Esc both close the box; opening the folder takes a deliberate click.
        box->setDefaultButton(box->addButton(QStringLiteral("Закрыть"), QMessageBox::RejectRole));
        QObject::connect(open, &QPushButton::clicked, open, [] {
            if (!QDesktopServices::openUrl(QUrl::fromLocalFile(programFolder())))
                showMessage(u"Не удалось открыть папку программы: " + programFolder(), 0);
        });
    }
    box->setText(aboutText());
    box->show();
    box->raise();
    box->activateWindow();
}
