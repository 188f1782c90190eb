// The settings window's view of the scheme list the bells run from.
#include "app/shared_state.h"
#include "bells/bell_engine.h"
#include "bells/form1.h"
#include "server/server_link.h"
#include "settings/form3.h"

#include <QFont>
#include <QListWidget>
#include <QRadioButton>

namespace {
// Named in the server's list but not on the server: a classroom without a stored copy has no bells
// from it until the server has it.
void markMissingOnServer(QListWidgetItem* item)
{
    // Applies only while Switch is 0 and a server link exists; the link is tested before it is
    // used.
    if (Switch != 0 || !serverLink || !serverLink->schemesMissingOnServer().contains(item->text()))
        return;
    item->setForeground(Qt::gray);
    item->setToolTip(QStringLiteral("Этой схемы нет на сервере: программа спрашивает её снова"));
}
} // namespace

void TForm3::LoadSpisok()
{
    bellEngine->loadSchemeList();
}

void TForm3::showSchemeList()
{
    // LoadShema leaves shema untouched when a file cannot be read, so the former values are
    // removed first.
    for (auto& lesson : shema)
        lesson.fill(QString());
    sListView2->clear();
    sListView2->addItems(bellEngine->schemeNames());
    if (sListView2->count() == 0) {
        showEmptyList();
        return;
    }
    Form1->applyTextColour(!sRadioButton2->isChecked());
    sGroupBox6->setEnabled(true);
    // shem_num counts from 1 and may lie beyond a list that got shorter: 5 with three schemes
    // selects row 2. The early return above guarantees the non-empty range that clamp needs.
    sListView2->setCurrentRow(std::clamp(shem_num - 1, 0, sListView2->count() - 1));
    ListView2Click();
    markSchemeInForce();
}

void TForm3::markSchemeInForce()
{
    // Every row is set, not just the new one, so that the scheme formerly in force loses its bold
    // font and tooltip.
    for (int row = 0; row < sListView2->count(); ++row) {
        QListWidgetItem* item = sListView2->item(row);
        const bool inForce = row == shem_num - 1;
        QFont font = item->font();
        font.setBold(inForce);
        item->setFont(font);
        item->setToolTip(inForce ? QStringLiteral("Звонки идут по этой схеме") : QString());
        // Comes after the tooltip is set, because for a missing scheme it replaces that text.
        markMissingOnServer(item);
    }
}

void TForm3::selectRunningScheme(const QString& name)
{
    // A name that is not in the list changes neither the selection nor shem_num, and the engine is
    // not called.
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
    // The selection and shem_num stay as they are; only the editor is blanked and disabled.
    sGroupBox6->setEnabled(false);
    blankAllBoxes();
    Form1->hideArrows();
}

void TForm3::putSchemeInForce(const QString& name)
{
    bellEngine->putSchemeInForce(name);
}
