// The list of bell schemes of the current source and its file spisok.ini.
#include "app/shared_state.h"
#include "bells/form1.h"
#include "schemes/scheme_list_file.h"
#include "settings/form3.h"
#include "timetable/form2.h"
#include "ui/code_page.h"
#include "ui/second_timer.h"

#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

namespace {
constexpr qint64 kMaxListFileSize = 64 * 1024;

QString listFilePath() { return schemeFolder() + u"/spisok.ini"; }
} // namespace

void TForm3::LoadSpisok()
{
    Form1->Timer2->stop();
    if (dir_spis == u"local")
        Timer2->stop();
    sListView2->clear();
    for (auto& lesson : shema)
        lesson.fill(QString());

    QFile file(listFilePath());
    if (file.open(QIODevice::ReadOnly)) {
        const SchemeListFile list = parseSchemeList(decodeLocalText(file.read(kMaxListFileSize)));
        zakonch1 = list.zakonch1;
        zakonch2 = list.zakonch2;
        zakonch3 = list.zakonch3;
        zakonch4 = list.zakonch4;
        const QStringList names = dir_spis == u"server" ? plainFileNames(list.names) : list.names;
        sListView2->addItems(names);
        if (dir_spis == u"server")
            storeServerSchemes(names);
    }

    if (sListView2->count() == 0) {
        showEmptyList();
        return;
    }
    Form1->applyTextColour(!sRadioButton2->isChecked());
    sGroupBox6->setEnabled(true);
    const bool remembered =
        !tek_spis.isEmpty() && !sListView2->findItems(tek_spis, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty();
    selectRunningScheme(remembered ? tek_spis : sListView2->item(0)->text());
}

void TForm3::selectRunningScheme(const QString& name)
{
    const auto found = sListView2->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        return;
    const int row = sListView2->row(found.first());
    shem_num = row + 1;
    sListView2->setCurrentRow(row);
    ListView2Click();
    putSchemeInForce(name);
}

void TForm3::showEmptyList()
{
    sGroupBox6->setEnabled(false);
    blankAllBoxes();
    Form1->hideArrows();
    Form1->Label1->setText(QStringLiteral("Список звонков пуст"));
    Form1->Label1->show();
    Form2->Rectangle3->Tag = 0;
}

void TForm3::putSchemeInForce(const QString& name)
{
    Form1->LoadFile(name);
    start_prog = 1;
    star_status = 0;
    Form1->Timer2->start();
}
