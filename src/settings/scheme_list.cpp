// The settings window's view of the scheme list the bells run from.
#include "bells/bell_engine.h"
#include "server/server_link.h"
#include "settings/settings_window.h"

#include <QFont>
#include <QListWidget>
#include <QPalette>
#include <QRadioButton>

namespace {
// Named in the server's list but not on the server: a classroom without a stored copy has no bells
// from it until the server has it.
void markMissingOnServer(QListWidgetItem* item)
{
    if (bellEngine->localSource() || !serverLink || !serverLink->schemesMissingOnServer().contains(item->text()))
        return;
    // Greyed by mixing the list's text colour a third of the way toward its background: set apart,
    // and still well readable in a light and in a dark theme.
    const QPalette palette = item->listWidget()->palette();
    const QColor text = palette.color(QPalette::Text), base = palette.color(QPalette::Base);
    const auto mix = [](int from, int to) { return from + (to - from) / 3; };
    item->setForeground(QColor(mix(text.red(), base.red()), mix(text.green(), base.green()), mix(text.blue(), base.blue())));
    item->setToolTip(QStringLiteral("Этой схемы нет на сервере: программа спрашивает её снова"));
}
} // namespace

void SettingsWindow::reloadSchemeList()
{
    bellEngine->loadSchemeList();
}

void SettingsWindow::showSchemeList()
{
    for (auto& lesson : editedScheme)
        lesson.fill(QString());
    schemeList->clear();
    schemeList->addItems(bellEngine->schemeNames());
    if (schemeList->count() == 0) {
        showEmptyList();
        return;
    }
    editorArea->setEnabled(true);
    schemeList->setCurrentRow(std::clamp(bellEngine->schemeInForceNumber() - 1, 0, schemeList->count() - 1));
    schemeSelected();
    markSchemeInForce();
}

void SettingsWindow::markSchemeInForce()
{
    for (int row = 0; row < schemeList->count(); ++row) {
        QListWidgetItem* item = schemeList->item(row);
        const bool inForce = row == bellEngine->schemeInForceNumber() - 1;
        QFont font = item->font();
        font.setBold(inForce);
        item->setFont(font);
        item->setToolTip(inForce ? QStringLiteral("Звонки идут по этой схеме") : QString());
        markMissingOnServer(item);
    }
}

void SettingsWindow::selectRunningScheme(const QString& name)
{
    const auto found = schemeList->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        return;
    const int row = schemeList->row(found.first());
    bellEngine->setSchemeInForceNumber(row + 1);
    schemeList->setCurrentRow(row);
    schemeSelected();
    putSchemeInForce(name);
}

void SettingsWindow::showEmptyList()
{
    editorArea->setEnabled(false);
    blankAllBoxes();
}

void SettingsWindow::putSchemeInForce(const QString& name)
{
    bellEngine->putSchemeInForce(name);
}
