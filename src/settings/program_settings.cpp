/*
 * Keeps a copy of every settings cell in memory and writes changes through to the settings file.
 * The constructor only prepares the store; load has to run to fill the copy, after which it brings
 * the capacities up to date and emits loaded. If the file is locked, a timer retries every two
 * seconds and loads afresh once the store answers. A change through set reaches the copy first,
 * then the file, and is announced even when the write fails.
 */
#include "settings/program_settings.h"

#include "messages/message_window.h"
#include "server/address_check.h"
#include "settings/capacity_reset.h"
#include "settings/settings_store.h"
#include "ui/clock.h"
#include "ui/short_date.h"

#include <QScopedValueRollback>
#include <QTimer>

namespace {
const QString kTable = QStringLiteral("Setting");

QString columnOf(SettingCell cell) { return QString::fromLatin1(cell.column); }
} // namespace

ProgramSettings::ProgramSettings(const QString& folder, QObject* parent)
    : QObject(parent), values_(cellCount()), lockTimer_(new QTimer(this))
{
    SettingsStore::provision(folder + u"/data.bcs", folder + u"/data.000");
    store_ = std::make_unique<SettingsStore>(folder + u"/data.bcs", folder + u"/data.000");
    lockTimer_->setInterval(2000);
    connect(lockTimer_, &QTimer::timeout, this, [this] {
        if (!store_->tryAgain())
            return;
        // Stopped first because load ends in watchLock, which does nothing while the timer runs; a
        // file locked again can then start a new wait.
        lockTimer_->stop();
        load();
    });
}

ProgramSettings::~ProgramSettings() = default;

void ProgramSettings::load()
{
    {
        // The inner block ends loading_ before loaded is emitted, so a slot that calls set has its
        // failed writes reported.
        const QScopedValueRollback reading(loading_, true);
        for (int i = 0; i < cellCount(); ++i)
            values_[i] = store_->read(columnOf(cellAt(i)), kTable, QString::number(cellAt(i).id));
        resetCapacitiesWhenDue();
        fillEmptyCapacity(Cells::classCapacity);
        fillEmptyCapacity(Cells::lessonCapacity);
    }
    emit loaded();
    watchLock();
}

bool ProgramSettings::waitsForLock() const { return lockTimer_->isActive(); }

QString ProgramSettings::serverAddress() const
{
    const QString address = text(Cells::serverAddress);
    return isIpv4Address(address) ? address : QString();
}

QString ProgramSettings::serverPort() const
{
    const QString port = text(Cells::serverPort);
    bool isInteger = false;
    const int value = port.toInt(&isInteger);
    return isInteger && value != -1 ? port : QString();
}

bool ProgramSettings::set(SettingCell cell, const QString& text)
{
    values_[cellIndex(cell)] = text;
    const auto error = store_->write(kTable, columnOf(cell), text, QString::number(cell.id));
    // A write that fails during a load because the file is locked stays silent here; watchLock
    // tells the user once at the end of load.
    if (error && !(loading_ && store_->isLocked()))
        showMessage(u"Не удалось сохранить настройку в файл data.bcs:\r\n" + *error);
    emit changed(cell);
    return !error;
}

// The timetable grid's capacities grow while in use and go back to the template's now and then.
void ProgramSettings::resetCapacitiesWhenDue()
{
    const QDate today = appClock().now().date();
    const CapacityReset reset = capacityResetFor(text(Cells::capacityResetDate), today);
    if (reset.resetCapacities) {
        setNumber(Cells::classCapacity, templateNumber(Cells::classCapacity));
        setNumber(Cells::lessonCapacity, templateNumber(Cells::lessonCapacity));
    }
    if (reset.storeToday)
        set(Cells::capacityResetDate, shortDateText(today));
}

// Tests for empty only; any other text, even one that is no number, stays as stored.
void ProgramSettings::fillEmptyCapacity(SettingCell cell)
{
    if (text(cell).isEmpty())
        setNumber(cell, templateNumber(cell));
}

void ProgramSettings::watchLock()
{
    if (!store_->isLocked() || lockTimer_->isActive())
        return;
    showMessage(QStringLiteral("Файл настроек data.bcs занят другой программой. Пока он занят, "
                               "действуют настройки по умолчанию; сохранённые будут загружены, как только он освободится."));
    lockTimer_->start();
}
